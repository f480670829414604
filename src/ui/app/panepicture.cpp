/*
 * Lists the document's pages as rows, each showing its picture file and a thumbnail, and edits the
 * pages through PictureList. Every edit command checks for a project and a current row, asks for
 * confirmation where needed, and calls PictureList. It then refreshes and emits pagesChanged and
 * pageActivated with the row to show. Thumbnails come from ThumbnailCache: refresh uses the ones
 * already made, and the cache's ready signal lets showThumbnail fill in every row whose stored
 * path matches.
 */
#include "panepicture.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/strings.h"
#include "icons.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/picturelist.h"
#include "resources/imagecodec.h"
#include "thumbnailcache.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavo {

CPanePicture::CPanePicture(CDemoDoc& doc, UiServices& ui, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_ui(ui), m_tools(new QToolBar(this)),
      m_list(new QTreeWidget(this)), m_thumbnails(new ThumbnailCache(kThumbnailSize, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tools->setIconSize(QSize(16, 16));
    setTranslatedText(
        m_tools->addAction(icons::make(icons::Add), QString(), this, &CPanePicture::addPictures),
        4004);
    setTranslatedText(m_tools->addAction(icons::make(icons::Remove), QString(), this,
                                         &CPanePicture::deletePicture),
                      4005);
    setTranslatedText(m_tools->addAction(icons::make(icons::Replace), QString(), this,
                                         &CPanePicture::replacePicture),
                      strings::PaneReplace);
    setTranslatedText(
        m_tools->addAction(icons::make(icons::Up), QString(), this, [this] { movePicture(-1); }),
        strings::PaneMoveUp);
    setTranslatedText(
        m_tools->addAction(icons::make(icons::Down), QString(), this, [this] { movePicture(1); }),
        strings::PaneMoveDown);
    layout->addWidget(m_tools);
    layout->addWidget(m_list);
    m_list->setColumnCount(2);
    setTranslatedHeaders(m_list, {strings::PanePosition, strings::PaneFile});
    m_list->header()->resizeSection(0, 60);
    m_list->header()->resizeSection(1, 160);
    // Row icons take the thumbnail size, 64 by 36, so thumbnails are not scaled again.
    m_list->setIconSize(m_thumbnails->size());
    connect(m_thumbnails, &ThumbnailCache::ready, this, &CPanePicture::showThumbnail);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows map one to one onto pages, so the clicked row index is sent as the page index.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit pageActivated(m_list->indexOfTopLevelItem(item));
    });
}

QString CPanePicture::picturePath(int row) const {
    // An out-of-range row gives an empty path.
    if (row < 0 || row >= int(m_doc.pages.size()))
        return {};
    return QDir(m_doc.folderPath(QStringLiteral("IMAGE")))
        .filePath(m_doc.pages[size_t(row)]->pictureFile);
}

void CPanePicture::refresh() {
    // The current row is kept across the rebuild so the same index stays selected. If that index
    // no longer exists, selectRow does nothing.
    const int row = currentRow();
    m_list->clear();
    for (int i = 0; i < int(m_doc.pages.size()); ++i) {
        const auto& page = m_doc.pages[size_t(i)];
        auto* item = new QTreeWidgetItem(
            QStringList{QString::number(page->pictureNumber), page->pictureFile});
        const QString path = picturePath(i);
        // The full path is stored on the file column; showThumbnail finds rows by comparing
        // against it.
        item->setData(1, Qt::UserRole, path);
        item->setToolTip(1, QDir::toNativeSeparators(path));
        // Ready thumbnails show at once; the others arrive through showThumbnail.
        if (const QPixmap thumbnail = m_thumbnails->thumbnail(path); !thumbnail.isNull())
            item->setIcon(1, thumbnail);
        m_list->addTopLevelItem(item);
    }
    selectRow(row);
}

void CPanePicture::showThumbnail(const QString& path) {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // Several pages can use the same file, so every matching row receives the icon, not just
        // the first.
        if (item->data(1, Qt::UserRole).toString() == path)
            item->setIcon(1, m_thumbnails->thumbnail(path));
    }
}

void CPanePicture::selectRow(int row) {
    // topLevelItem returns null for an index out of range, including -1, so such a row leaves the
    // selection as it is.
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item);
}

int CPanePicture::currentRow() const {
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

bool CPanePicture::needProject() {
    if (m_doc.projectOpen)
        return true;
    m_ui.message(noProjectText(), MessageIcon::Warning);
    return false;
}

void CPanePicture::addPictures() {
    if (!needProject())
        return;
    const QStringList files =
        m_ui.openFiles(strings::text(4004), QString(), Picture::fileDialogFilter());
    if (files.isEmpty())
        return;
    // A wait cursor covers the copy and decode of the chosen files and is restored before any
    // further UI work.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int added = PictureList(m_doc, m_ui).addPictures(files).changed();
    QApplication::restoreOverrideCursor();
    // With nothing added, the list is not refreshed and no signal is sent.
    if (added == 0)
        return;
    refresh();
    emit pagesChanged();
    // After an addition, the first page is selected and shown.
    selectRow(0);
    emit pageActivated(0);
}

void CPanePicture::deletePicture() {
    const int row = currentRow();
    if (!m_doc.projectOpen || row < 0)
        return;
    if (m_ui.ask(strings::text(strings::AskDeletePicture), Buttons::YesNoCancel,
                 MessageIcon::Question) != Answer::Yes)
        return;
    PictureList(m_doc, m_ui).deletePage(row);
    refresh();
    emit pagesChanged();
    // Deleting row 3 shows row 2, and deleting row 0 shows the new first page. Deleting the last
    // remaining page gives -1, so nothing is selected and pageActivated(-1) is sent.
    const int shown = m_doc.pages.empty() ? -1 : std::max(0, row - 1);
    selectRow(shown);
    emit pageActivated(shown);
}

void CPanePicture::replacePicture() {
    const int row = currentRow();
    if (!m_doc.projectOpen || row < 0)
        return;
    if (m_ui.ask(strings::text(strings::AskReplacePicture), Buttons::YesNoCancel,
                 MessageIcon::Question) != Answer::Yes)
        return;
    const QString file = m_ui.openFile(QString(), QString(), Picture::fileDialogFilter());
    // A cancelled dialog or a refused replacement leaves the list and the signals untouched.
    if (file.isEmpty() || !PictureList(m_doc, m_ui).replacePicture(row, file))
        return;
    refresh();
    emit pagesChanged();
    emit pageActivated(row);
}

void CPanePicture::movePicture(int delta) {
    const int row = currentRow();
    // When movePage refuses the move, nothing is refreshed or emitted.
    if (!m_doc.projectOpen || row < 0 || !PictureList(m_doc, m_ui).movePage(row, delta))
        return;
    refresh();
    // The selection follows delta: moving row 2 up (-1) selects and activates row 1.
    selectRow(row + delta);
    emit pagesChanged();
    emit pageActivated(row + delta);
}

} // namespace tavo
