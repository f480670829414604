#pragma once

#include "diagramclipboardhandler.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <memory>
#include <vector>

namespace tavo {

class CDiagramEntity;

// One undo snapshot: the paper size and clones of all entities in z-order.
struct CUndoItem {
    int paperWidth = 0;
    int paperHeight = 0;
    std::vector<std::unique_ptr<CDiagramEntity>> entities;
};

// The entities of one page in z-order (index 0 at the back), with the page's paper size,
// snapshots for undo and redo, and access to a clipboard.
class CDiagramEntityContainer {
public:
    CDiagramEntityContainer();
    ~CDiagramEntityContainer();
    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    QByteArray GetPaperLine() const;
    bool ParsePaperLine(QByteArrayView line);
    QList<QByteArray> ExportAll(int format) const;

    void SetClipboard(CDiagramClipboardHandler* clipboard) { m_clipboard = clipboard; }
    CDiagramClipboardHandler* GetClipboard() const { return m_clipboard; }

    int GetSize() const { return int(m_entities.size()); }
    CDiagramEntity* GetAt(int index) const;
    void Add(std::unique_ptr<CDiagramEntity> entity);
    void RemoveAt(int index);
    void RemoveAll();
    void RemoveSelected();
    void Remove(CDiagramEntity* entity);
    void SelectAll();
    void UnselectAll();
    int IndexOf(const CDiagramEntity* entity) const;
    int CountSelected() const;
    void Reset();

    // Undo keeps at most the undo limit of snapshots; redo is filled by undo and emptied by any
    // new snapshot.
    void Snapshot();
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void ClearUndo();
    int UndoCount() const { return int(m_undo.size()); }
    int undoLimit = 50;

    void GroupSelected();
    void UngroupSelected();
    // Takes the next number of the process-wide group counter.
    static int NextGroupId();

    int Duplicate(CDiagramEntity* entity);
    void Cut(CDiagramEntity* entity);
    void Copy(CDiagramEntity* entity);
    void MoveForward(CDiagramEntity* entity);
    void MoveBackward(CDiagramEntity* entity);
    void MoveToFront(CDiagramEntity* entity);
    void MoveToBack(CDiagramEntity* entity);
    void Paste(int pageNumber);
    void CopySelected();
    int ClipboardCount() const;
    void ClearClipboard();

    // Offers a command to the entities in z-order until one handles it.
    void Broadcast(int command, bool selectedOnly, CDiagramEntity* sender);

    int paperWidth = 0;
    int paperHeight = 0;
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    CDiagramClipboardHandler& clipboard();
    CUndoItem takeSnapshot() const;
    void restore(CUndoItem& item);
    void swap(int a, int b);

    std::vector<std::unique_ptr<CDiagramEntity>> m_entities;
    std::vector<CUndoItem> m_undo;
    std::vector<CUndoItem> m_redo;
    CDiagramClipboardHandler* m_clipboard = nullptr;
    CDiagramClipboardHandler m_ownClipboard;
    bool m_modified = false;
};

} // namespace tavo
