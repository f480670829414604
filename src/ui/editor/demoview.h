#pragma once

#include <QScrollArea>

class QLabel;

namespace tavo {

class CDemoDoc;
class CDiagramEditor;
class UiServices;
struct KindInfo;

// The design view: shows the current page of the open project in the canvas (at 10, 10 on a
// grey surround), switches pages, arms the canvas with new controls and finds controls by name.
class CDemoView : public QScrollArea {
    Q_OBJECT
public:
    CDemoView(CDemoDoc& doc, UiServices& ui, QWidget* parent = nullptr);

    CDiagramEditor* canvas() const { return m_canvas; }
    // Shows the first page of a freshly opened project (or nothing without a project).
    void showProject();
    // Makes page index the current page. A page whose picture is missing from IMAGE is fetched
    // back from NX_SET, or the user may remove the page; false when the page is not shown.
    bool showPage(int index);
    int currentPage() const;
    // What the view says while it shows no page (empty when it shows one).
    QString hint() const;
    // Arms the canvas with a new control of the kind on the current page.
    bool createControl(const KindInfo& kind);
    // Visits the next control whose canvas name (with its ordinal when wholeWord) equals text;
    // false when no control matches.
    bool find(const QString& text, bool wholeWord, bool forward);

signals:
    void pageShown(int index);
    // Pages were removed (a page whose picture had vanished).
    void pagesChanged();

private:
    void showNothing();

    CDemoDoc& m_doc;
    UiServices& m_ui;
    QWidget* m_surface;
    CDiagramEditor* m_canvas;
    QLabel* m_hint;
    int m_findPage = -1;
    int m_findIndex = -1;
};

} // namespace tavo
