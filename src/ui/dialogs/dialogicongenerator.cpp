/*
 * Runs a tool window that lists the pictures of a chosen folder, builds an ICO library from them,
 * adds that library to the open project and previews single icons or whole libraries. listFolder
 * fills m_sources and the tree in the same order, so a tree row index is also the index into
 * m_sources; generate and preview rely on that. Generation reports progress through a callback
 * that repaints the bar while it works. showIconGeneratorWindow keeps at most one window alive at
 * a time.
 */
#include "dialogicongenerator.h"
#include "app/translatedtext.h"
#include "common/translations.h"
#include "toolwindow.h"

#include "common/strings.h"
#include "icongridview.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "resources/librarylist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Both letter cases of the extension are listed so either spelling shows in the file dialogs.
const QString kIcoFilter = QStringLiteral("ICO (*.ICO *.ico)");

// Makes a translated push button parented to owner, names it and connects its clicks to the given
// slot on target.
QPushButton* button(int text, const QString& name, QWidget* owner,
                    void (CDialogIconGenerator::*slot)(), CDialogIconGenerator* target) {
    auto* b = translated(new QPushButton(owner), text);
    b->setObjectName(name);
    QObject::connect(b, &QPushButton::clicked, target, slot);
    return b;
}

} // namespace

// m_ui refers to the window's own UI services when forWindow returns some, and otherwise to the
// shared ui passed in.
CDialogIconGenerator::CDialogIconGenerator(CDemoDoc& doc, UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_ownUi(ui.forWindow(this)),
      m_ui(m_ownUi ? *m_ownUi : ui), m_pictures(new QTreeWidget),
      m_large(translated(new QCheckBox, strings::IconLargeAllowed)), m_progress(new QProgressBar),
      m_status(new QLabel), m_preview(new IconGridView) {
    setTranslatedText(this, strings::IconGeneratorTitle);
    m_pictures->setObjectName(QStringLiteral("pictures"));
    setTranslatedHeaders(m_pictures,
                         {strings::PaneNumber, strings::IconColumnFile, strings::IconColumnSize});
    m_pictures->setRootIsDecorated(false);
    setTranslatedToolTip(m_pictures, strings::IconPreviewToolTip);
    connect(m_pictures, &QTreeWidget::itemDoubleClicked, this, &CDialogIconGenerator::preview);
    m_pictures->header()->resizeSection(0, 60);
    m_pictures->header()->resizeSection(1, 180);
    m_large->setObjectName(QStringLiteral("large"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_status->setObjectName(QStringLiteral("status"));
    m_preview->setObjectName(QStringLiteral("preview"));
    // Progress and status stay hidden until generate() runs.
    m_progress->hide();
    m_status->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(strings::IconChooseFolder, QStringLiteral("chooseFolder"), this,
                              &CDialogIconGenerator::chooseFolder, this));
    buttons->addWidget(
        button(470, QStringLiteral("generate"), this, &CDialogIconGenerator::generate, this));
    buttons->addWidget(button(strings::IconPreview, QStringLiteral("previewButton"), this,
                              &CDialogIconGenerator::preview, this));
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(m_large);
    left->addWidget(m_pictures, 1);
    left->addWidget(m_status);
    left->addWidget(m_progress);
    auto* layout = new QHBoxLayout(this);
    // The list side and the preview share the width in a 3:2 ratio.
    layout->addLayout(left, 3);
    auto* previewBox = translated(new QGroupBox, strings::IconPreview);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview);
    layout->addWidget(previewBox, 2);
    resize(820, 480);
}

CDialogIconGenerator::~CDialogIconGenerator() = default;

QString CDialogIconGenerator::iconFolder() const {
    // Empty when no project is open; it serves as the starting folder for the save and open
    // dialogs and as the target folder in addToProject.
    return m_doc.projectOpen ? m_doc.folderPath(QStringLiteral("ICON")) : QString();
}

void CDialogIconGenerator::chooseFolder() {
    // The dialog starts from the last listed folder; an empty result means the user cancelled, and
    // the current list is kept.
    const QString folder =
        m_ui.chooseFolder(strings::text(strings::ChooseIconPictureFolder), m_folder);
    if (!folder.isEmpty())
        listFolder(folder);
}

void CDialogIconGenerator::listFolder(const QString& folder) {
    m_folder = folder;
    m_sources = scanIconFolder(folder);
    // Updates are paused while the tree is rebuilt, so it repaints once rather than once per item.
    m_pictures->setUpdatesEnabled(false);
    m_pictures->clear();
    for (const IconSource& source : m_sources) {
        // A valid size is shown as width×height, for example "32×32"; an unreadable size is shown
        // as "?".
        const QString size =
            source.size.isValid()
                ? QStringLiteral("%1×%2").arg(source.size.width()).arg(source.size.height())
                : QStringLiteral("?");
        new QTreeWidgetItem(m_pictures, {QString::number(source.number), source.fileName, size});
    }
    m_pictures->setUpdatesEnabled(true);
    // The large option is only ever switched on here; a folder that does not need it leaves the
    // box as it was.
    if (needsLargeIcons(m_sources))
        m_large->setChecked(true);
}

void CDialogIconGenerator::generate() {
    // Without listed pictures no save dialog is shown.
    if (m_sources.isEmpty()) {
        m_ui.message(strings::text(strings::IconFolderFirst), MessageIcon::Information);
        return;
    }
    QString path = m_ui.saveFile(strings::text(470), iconFolder(), kIcoFilter);
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".ICO", so "icons" becomes "icons.ICO", while "icons.bin" is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ICO");

    m_progress->setRange(0, int(m_sources.size()));
    m_progress->show();
    m_status->show();
    const IconGenerationResult result = generateIconLibrary(
        m_sources, path, m_large->isChecked() ? IconLayout::Large : IconLayout::Normal,
        [this](int position, int, const QString& status) {
            m_progress->setValue(position);
            m_status->setText(status);
            // User input is excluded so the bar and status repaint while clicks cannot re-enter
            // generate().
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    m_progress->hide();
    m_status->hide();

    // On failure the library is not added; skipped pictures only cause a warning, and the library
    // is still added.
    if (!result.ok) {
        m_ui.message(result.error, MessageIcon::Warning);
        return;
    }
    if (!result.skippedMessage.isEmpty())
        m_ui.message(result.skippedMessage, MessageIcon::Warning);
    addToProject(path);
}

// A library written into the project's ICON folder under a listed name only replaces that
// library; any other joins the list under the numbering rules of the list.
void CDialogIconGenerator::addToProject(const QString& libraryPath) {
    // Without an open project the library is written but not listed.
    if (!m_doc.projectOpen)
        return;
    const QFileInfo info(libraryPath);
    const bool inIconFolder = QFileInfo(info.absolutePath()) == QFileInfo(iconFolder());
    // The file's folder is compared with the ICON folder through QFileInfo; a name already in the
    // list, matched case-insensitively, means the file was rewritten in place and nothing else
    // changes.
    if (inIconFolder && m_doc.iconFiles.contains(info.fileName(), Qt::CaseInsensitive))
        return;
    const LibraryAddition addition = addLibraryFiles(iconFolder(), m_doc.iconFiles, {libraryPath});
    // A duplicate or an error from addLibraryFiles stops before the document is marked modified or
    // iconListChanged is emitted.
    if (!addition.duplicate.isEmpty()) {
        m_ui.message(strings::text(strings::AskReplaceFile).arg(addition.duplicate),
                     MessageIcon::Warning);
        return;
    }
    if (!addition.error.isEmpty()) {
        m_ui.message(addition.error, MessageIcon::Warning);
        return;
    }
    m_doc.setModified(true);
    emit iconListChanged();
}

// The picture chosen in the list is shown as its icon will look; with none chosen, a library
// is chosen and shown.
void CDialogIconGenerator::preview() {
    // indexOfTopLevelItem gives -1 when nothing is current, so the range check falls through to
    // choosing a library.
    const int row = m_pictures->indexOfTopLevelItem(m_pictures->currentItem());
    if (row >= 0 && row < m_sources.size()) {
        QString error;
        // A null image means the picture could not be read, and error then holds the text to show.
        const QImage icon = iconPreview(m_sources[row].path, &error);
        if (icon.isNull())
            m_ui.message(error, MessageIcon::Warning);
        else
            m_preview->showIcon(icon, m_sources[row].number);
        return;
    }
    const QString path =
        m_ui.openFile(strings::text(strings::IconPreview), iconFolder(),
                      kIcoFilter + QStringLiteral(";;") + strings::text(strings::FilterAllFiles));
    if (path.isEmpty())
        return;
    if (!m_preview->showLibrary(path))
        m_ui.message(strings::text(strings::IconLoadFailed), MessageIcon::Error);
}

CDialogIconGenerator* showIconGeneratorWindow(QWidget* mainWindow, CDemoDoc& doc, UiServices& ui) {
    // The QPointer becomes null once WA_DeleteOnClose deletes the window, so the next call creates
    // a fresh one; while a window exists, later calls only bring it forward and ignore the doc and
    // ui they pass.
    static QPointer<CDialogIconGenerator> window;
    if (!window) {
        window = new CDialogIconGenerator(doc, ui, mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        centreOver(window, mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace tavo
