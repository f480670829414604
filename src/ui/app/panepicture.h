#pragma once

#include "common/translations.h"
#include <QSize>
#include <QWidget>

class QTreeWidget;
class QToolBar;

namespace tavo {

class CDemoDoc;
class ThumbnailCache;
class UiServices;

// What the resource panes say when a command needs an open project.
inline QString noProjectText() {
    return strings::text(strings::NoProjectOpen);
}

// The "Picture list" pane: one row per page ("Position" = page number, "File" with a thumbnail
// of the picture) with commands to add pictures, delete a page, replace its picture and move it
// up or down. Thumbnails are made off the UI thread and kept until their file changes.
class CPanePicture : public QWidget {
    Q_OBJECT
public:
    CPanePicture(CDemoDoc& doc, UiServices& ui, QWidget* parent = nullptr);

    void refresh();
    void selectRow(int row);
    int currentRow() const;
    QTreeWidget* list() const { return m_list; }
    ThumbnailCache* thumbnails() const { return m_thumbnails; }
    static constexpr QSize kThumbnailSize{64, 36};

    void addPictures();
    void deletePicture();
    void replacePicture();
    void movePicture(int delta);

signals:
    // The user chose a page, or the pages changed and this page should be shown (-1: none).
    void pageActivated(int index);
    void pagesChanged();

private:
    bool needProject();
    QString picturePath(int row) const;
    void showThumbnail(const QString& path);

    CDemoDoc& m_doc;
    UiServices& m_ui;
    QToolBar* m_tools;
    QTreeWidget* m_list;
    ThumbnailCache* m_thumbnails;
};

} // namespace tavo
