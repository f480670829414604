/*
 * Keeps the controls of one page as owned pointers in a list whose order is the painting order:
 * index 0 is at the back, and moving a control to the front puts it last. Every change to the list
 * or to group numbers sets the modified flag. Undo and redo hold full snapshots of the list and
 * the paper size, taken as exact copies. Grouping, duplicating, clipboard copy and paste work on
 * the selection, and pasting gives the copied groups fresh numbers from a counter that every
 * container shares.
 */
#include "diagramentitycontainer.h"

#include "diagramentity.h"

#include <algorithm>
#include <atomic>

namespace tavo {

namespace {
// Shared by every container and only ever incremented, so a group number is not handed out twice
// while the program runs; the first number is 1, which keeps 0 free for "no group".
std::atomic<int> groupCounter{0};
}

CDiagramEntityContainer::CDiagramEntityContainer() = default;
CDiagramEntityContainer::~CDiagramEntityContainer() = default;

QByteArray CDiagramEntityContainer::GetPaperLine() const {
    // For a paper of 800 by 480 the line is "paper:800,480;".
    return "paper:" + QByteArray::number(paperWidth) + ',' + QByteArray::number(paperHeight) + ';';
}

// Example: "paper:800,480;" splits into keyword "paper" and "800,480;", chop drops the last
// character to give "800,480", and the halves read as 800 and 480; a half that is not a number
// reads as 0, and zero or two commas refuse the line.
bool CDiagramEntityContainer::ParsePaperLine(QByteArrayView line) {
    QByteArrayView keyword, size;
    CDiagramEntity::SplitLine(line, keyword, size);
    if (keyword != "paper")
        return false;
    size.chop(1); // the closing ";"
    const qsizetype comma = size.indexOf(',');
    if (comma < 0 || size.indexOf(',', comma + 1) >= 0)
        return false;
    paperWidth = parseIntField(size.first(comma));
    paperHeight = parseIntField(size.sliced(comma + 1));
    return true;
}

QList<QByteArray> CDiagramEntityContainer::ExportAll(int format) const {
    QList<QByteArray> lines;
    for (const auto& entity : m_entities)
        lines << entity->ExportAs(format);
    return lines;
}

// Null for any index outside the list; the index loops in Broadcast and CopySelected rely on this
// to stop.
CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_entities[size_t(index)].get();
}

void CDiagramEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity) {
    // The container takes ownership and becomes the owner the entity points back to; the entity
    // goes to the end, in front of all others.
    entity->owner = this;
    m_entities.push_back(std::move(entity));
    m_modified = true;
}

void CDiagramEntityContainer::RemoveAt(int index) {
    if (!GetAt(index))
        return;
    m_entities.erase(m_entities.begin() + index);
    m_modified = true;
}

void CDiagramEntityContainer::RemoveAll() {
    if (m_entities.empty())
        return;
    m_entities.clear();
    m_modified = true;
}

void CDiagramEntityContainer::RemoveSelected() {
    // Walks from the end so that erasing an entry never shifts an index still to be visited.
    for (int i = GetSize() - 1; i >= 0; --i)
        if (m_entities[size_t(i)]->GetSelected())
            RemoveAt(i);
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity) {
    const int index = IndexOf(entity);
    if (index >= 0)
        RemoveAt(index);
}

void CDiagramEntityContainer::SelectAll() {
    for (const auto& entity : m_entities)
        entity->SetSelected(true);
}

void CDiagramEntityContainer::UnselectAll() {
    for (const auto& entity : m_entities)
        entity->SetSelected(false);
}

int CDiagramEntityContainer::IndexOf(const CDiagramEntity* entity) const {
    // Returns -1 for null or for an entity this container does not hold.
    for (int i = GetSize() - 1; i >= 0; --i)
        if (m_entities[size_t(i)].get() == entity)
            return i;
    return -1;
}

int CDiagramEntityContainer::CountSelected() const {
    return int(std::count_if(m_entities.begin(), m_entities.end(),
                             [](const auto& e) { return e->GetSelected(); }));
}

void CDiagramEntityContainer::Reset() {
    RemoveAll();
    ClearUndo();
    // RemoveAll has just set the flag, so it is cleared after it.
    m_modified = false;
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

CUndoItem CDiagramEntityContainer::takeSnapshot() const {
    CUndoItem item;
    item.paperWidth = paperWidth;
    item.paperHeight = paperHeight;
    item.entities.reserve(m_entities.size());
    for (const auto& entity : m_entities)
        item.entities.push_back(entity->exactCopy());
    return item;
}

void CDiagramEntityContainer::restore(CUndoItem& item) {
    // The item's entities are moved out and left empty; the item cannot be restored twice.
    RemoveAll();
    for (auto& entity : item.entities)
        Add(std::move(entity));
    paperWidth = item.paperWidth;
    paperHeight = item.paperHeight;
}

void CDiagramEntityContainer::Snapshot() {
    if (undoLimit <= 0)
        return;
    if (int(m_undo.size()) >= undoLimit)
        m_undo.erase(m_undo.begin(), m_undo.begin() + (int(m_undo.size()) - undoLimit + 1));
    m_undo.push_back(takeSnapshot());
    // A new edit makes the redo history meaningless.
    m_redo.clear();
}

void CDiagramEntityContainer::Undo() {
    if (m_undo.empty())
        return;
    // The state being left is saved first, so Redo can return to it.
    m_redo.push_back(takeSnapshot());
    CUndoItem item = std::move(m_undo.back());
    m_undo.pop_back();
    restore(item);
}

void CDiagramEntityContainer::Redo() {
    if (m_redo.empty())
        return;
    m_undo.push_back(takeSnapshot());
    CUndoItem item = std::move(m_redo.back());
    m_redo.pop_back();
    restore(item);
}

void CDiagramEntityContainer::ClearUndo() {
    m_undo.clear();
    m_redo.clear();
}

// ---------------------------------------------------------------------------------------------
// Groups, clipboard, z-order

int CDiagramEntityContainer::NextGroupId() {
    return ++groupCounter;
}

void CDiagramEntityContainer::GroupSelected() {
    // A fresh number on each call, so grouping again splits the selection off from any earlier
    // group; the flag is set even when nothing is selected.
    const int group = NextGroupId();
    for (const auto& entity : m_entities)
        if (entity->GetSelected())
            entity->groupId = group;
    m_modified = true;
}

void CDiagramEntityContainer::UngroupSelected() {
    for (const auto& entity : m_entities)
        if (entity->GetSelected())
            entity->groupId = 0;
    m_modified = true;
}

int CDiagramEntityContainer::Duplicate(CDiagramEntity* entity) {
    if (IndexOf(entity) < 0)
        return -1;
    std::unique_ptr<CDiagramEntity> clone = entity->CloneEntity();
    // The clone is shifted 10 units right and down so it does not hide the original.
    clone->SetBounds(clone->left() + 10, clone->top() + 10, clone->right() + 10,
                     clone->bottom() + 10);
    Add(std::move(clone));
    // The clone was appended, so its index is the last one.
    return GetSize() - 1;
}

void CDiagramEntityContainer::Cut(CDiagramEntity* entity) {
    // Copy must come first: Remove destroys the entity, and the pointer must not be used
    // afterwards.
    Copy(entity);
    Remove(entity);
}

void CDiagramEntityContainer::Copy(CDiagramEntity* entity) {
    if (entity)
        clipboard().Copy(*entity);
}

void CDiagramEntityContainer::swap(int a, int b) {
    if (!GetAt(a) || !GetAt(b))
        return;
    std::swap(m_entities[size_t(a)], m_entities[size_t(b)]);
    m_modified = true;
}

void CDiagramEntityContainer::MoveForward(CDiagramEntity* entity) {
    const int index = IndexOf(entity);
    if (index >= 0)
        swap(index, index + 1);
}

void CDiagramEntityContainer::MoveBackward(CDiagramEntity* entity) {
    const int index = IndexOf(entity);
    if (index >= 0)
        swap(index, index - 1);
}

void CDiagramEntityContainer::MoveToFront(CDiagramEntity* entity) {
    const int index = IndexOf(entity);
    if (index < 0)
        return;
    // The other entities keep their relative order; only this one moves to the end.
    auto owned = std::move(m_entities[size_t(index)]);
    m_entities.erase(m_entities.begin() + index);
    m_entities.push_back(std::move(owned));
    m_modified = true;
}

void CDiagramEntityContainer::MoveToBack(CDiagramEntity* entity) {
    const int index = IndexOf(entity);
    if (index < 0)
        return;
    auto owned = std::move(m_entities[size_t(index)]);
    m_entities.erase(m_entities.begin() + index);
    m_entities.insert(m_entities.begin(), std::move(owned));
    m_modified = true;
}

CDiagramClipboardHandler& CDiagramEntityContainer::clipboard() {
    // Falls back on the container's own handler when no other handler has been set. ClipboardCount
    // is const and cannot do this, so it reads the own handler directly.
    if (!m_clipboard)
        m_clipboard = &m_ownClipboard;
    return *m_clipboard;
}

void CDiagramEntityContainer::Paste(int pageNumber) {
    clipboard().Paste(*this, pageNumber);
}
void CDiagramEntityContainer::CopySelected() {
    clipboard().CopySelected(*this);
}
int CDiagramEntityContainer::ClipboardCount() const {
    return m_clipboard ? m_clipboard->Count() : m_ownClipboard.Count();
}
void CDiagramEntityContainer::ClearClipboard() {
    clipboard().Clear();
}

void CDiagramEntityContainer::Broadcast(int command, bool selectedOnly, CDiagramEntity* sender) {
    // Entities may change the list (cut, z-order); walk by index and stop at the first taker.
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        if (selectedOnly && !entity->GetSelected())
            continue;
        // The flag is set for each entity offered the command, even one that does not take it.
        m_modified = true;
        if (entity->HandleCommand(command, sender))
            break;
    }
}

// ---------------------------------------------------------------------------------------------

void CDiagramClipboardHandler::Copy(const CDiagramEntity& entity) {
    m_entities.clear();
    // Replaces the clipboard's content with a single exact copy, detached from the container and
    // marked selected.
    auto clone = entity.exactCopy();
    clone->owner = nullptr;
    clone->SetSelected(true);
    m_entities.push_back(std::move(clone));
}

void CDiagramClipboardHandler::CopySelected(const CDiagramEntityContainer& container) {
    m_entities.clear();
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i) {
        if (!entity->GetSelected())
            continue;
        auto clone = entity->exactCopy();
        // Detached from the container: the clipboard copies belong to no page.
        clone->owner = nullptr;
        m_entities.push_back(std::move(clone));
    }
}

void CDiagramClipboardHandler::Paste(CDiagramEntityContainer& container, int pageNumber) const {
    // Copies of one group stay together in a new group: copied numbers 5, 5, 7 become, for
    // example, 12, 12, 13. Copies with group 0 stay ungrouped, since CloneEntity never groups.
    // Paste is const and leaves the clipboard as it is, so the same content can be pasted again.
    QList<QPair<int, int>> groups; // copied group number -> fresh group number
    for (const auto& entity : m_entities) {
        auto clone = entity->CloneEntity();
        clone->pageNumber = pageNumber;
        if (entity->groupId != 0) {
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const auto& g) { return g.first == entity->groupId; });
            if (it == groups.end())
                it = groups.insert(groups.end(),
                                   {entity->groupId, CDiagramEntityContainer::NextGroupId()});
            clone->groupId = it->second;
        }
        container.Add(std::move(clone));
    }
}

} // namespace tavo
