/*
 * Shows one of the project's name lists (fonts or audio, chosen by a Kind) as numbered rows, and
 * edits that list together with the matching project folder. The Kind's member pointer selects
 * which CDemoDoc list is read and written. refresh rebuilds the rows from the list. addFiles and
 * deleteFile change the files and the list through the library helpers, then mark the document
 * modified, refresh and emit librariesChanged. Playable kinds also get a play command and a
 * player, which the pane owns when none is passed in.
 */
#include "panelibrary.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/names.h"
#include "icons.h"
#include "model/uiservices.h"
#include "panepicture.h"
#include "project/demodoc.h"
#include "resources/audiolist.h"
#include "resources/librarylist.h"
#include "soundplayer.h"

#include <QDir>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavo {

// Fonts have no pre-check and no player. The empty braces leave check empty, so addFiles skips the
// refusal step.
CPaneLibrary::Kind fontLibraries() {
    return {QStringLiteral("FONT"),
            strings::text(strings::FilterFonts),
            &CDemoDoc::fontFiles,
            {},
            false};
}

// Audio files go through audioAdditionRefusal, which is given the listed names and the chosen
// paths before anything is copied. Audio rows can also be played.
CPaneLibrary::Kind audioLibraries() {
    return {QStringLiteral("AUDIO"), strings::text(strings::FilterAudio), &CDemoDoc::audioFiles,
            &audioAdditionRefusal, true};
}

CPaneLibrary::CPaneLibrary(CDemoDoc& doc, UiServices& ui, Kind kind, QWidget* parent,
                           SoundPlayer* player)
    : QWidget(parent), m_doc(doc), m_ui(ui), m_kind(std::move(kind)), m_list(new QTreeWidget(this)),
      m_player(player) {
    m_list->setObjectName(QStringLiteral("libraries"));
    setTranslatedHeaders(m_list, {strings::PaneNumber, strings::PaneName});
    m_list->setRootIsDecorated(false);
    m_list->header()->resizeSection(0, 60);
    m_list->header()->resizeSection(1, 160);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    setTranslatedText(
        tools->addAction(icons::make(icons::Add), QString(), this, &CPaneLibrary::addFiles),
        strings::PaneAdd);
    setTranslatedText(
        tools->addAction(icons::make(icons::Remove), QString(), this, &CPaneLibrary::deleteFile),
        4005);
    if (m_kind.playable) {
        setTranslatedText(tools->addAction(style()->standardIcon(QStyle::SP_MediaPlay), QString(),
                                           this, &CPaneLibrary::playSelected),
                          strings::PanePlay);
        connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CPaneLibrary::playSelected);
        if (!m_player) {
            // The pane owns this player through m_ownPlayer, while m_player points to it in either
            // case, so the rest of the pane only uses m_player. Playback errors are shown as
            // warnings through the ui services.
            m_ownPlayer = std::make_unique<MultimediaSoundPlayer>(
                [this](const QString& text) { m_ui.message(text, MessageIcon::Warning); });
            m_player = m_ownPlayer.get();
        }
    }
    layout->addWidget(tools);
    layout->addWidget(m_list);
}

CPaneLibrary::~CPaneLibrary() = default;

void CPaneLibrary::refresh() {
    // Repaints are held off while the rows are rebuilt one by one.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    // Rows follow the list's order, so a row index is also an index into the list; deleteFile and
    // playSelected rely on this. The first column shows leadingNumber of each name.
    for (const QString& name : m_doc.*m_kind.list)
        new QTreeWidgetItem(m_list, {QString::number(leadingNumber(name)), name});
    m_list->setUpdatesEnabled(true);
}

int CPaneLibrary::selectedRow() const {
    // This is -1 when there is no current item, which the callers treat as nothing selected.
    return m_list->indexOfTopLevelItem(m_list->currentItem());
}

void CPaneLibrary::addFiles() {
    if (!m_doc.projectOpen) {
        m_ui.message(noProjectText(), MessageIcon::Warning);
        return;
    }
    const QStringList files = m_ui.openFiles(QString(), QString(), m_kind.filter);
    // An empty result means the dialog was cancelled.
    if (files.isEmpty())
        return;
    QStringList& listed = m_doc.*m_kind.list;
    // A refusal stops the whole addition before any file is copied or the list is touched.
    if (m_kind.check) {
        const QString refusal = m_kind.check(listed, files);
        if (!refusal.isEmpty()) {
            m_ui.message(refusal, MessageIcon::Warning);
            return;
        }
    }
    const LibraryAddition added = addLibraryFiles(m_doc.folderPath(m_kind.folder), listed, files);
    // A duplicate name is reported with the replace-file text as a plain warning. Whether the list
    // still changed is decided by added.ok() below.
    if (!added.duplicate.isEmpty())
        m_ui.message(strings::text(strings::AskReplaceFile).arg(added.duplicate),
                     MessageIcon::Warning);
    else if (!added.error.isEmpty())
        m_ui.message(added.error, MessageIcon::Error);
    // The modified mark, the refresh and the signal happen only when the helper reports success.
    if (!added.ok())
        return;
    m_doc.setModified(true);
    refresh();
    emit librariesChanged();
}

void CPaneLibrary::deleteFile() {
    const int row = selectedRow();
    if (!m_doc.projectOpen || row < 0)
        return;
    if (m_ui.ask(strings::text(strings::AskDeleteFile), Buttons::YesNoCancel,
                 MessageIcon::Question) != Answer::Yes)
        return;
    if (m_player)
        m_player->stop(); // the file may be the one playing
    // The row is passed as the list index; this relies on refresh keeping rows and list in the
    // same order.
    const LibraryRemoval removed =
        removeLibraryFile(m_doc.folderPath(m_kind.folder), m_doc.*m_kind.list, row);
    if (!removed.error.isEmpty()) {
        m_ui.message(removed.error, MessageIcon::Error);
        return;
    }
    m_doc.setModified(true);
    refresh();
    // A negative selectRow leaves nothing selected, since refresh cleared the list.
    if (removed.selectRow >= 0)
        m_list->setCurrentItem(m_list->topLevelItem(removed.selectRow));
    emit librariesChanged();
}

void CPaneLibrary::playSelected() {
    const int row = selectedRow();
    if (!m_player || row < 0)
        return;
    QString error;
    // The path is the kind's folder in the project plus the list name at the selected row.
    const QString path =
        QDir(m_doc.folderPath(m_kind.folder)).filePath((m_doc.*m_kind.list).at(row));
    // When playback fails, the player supplies the error text that is shown.
    if (!m_player->play(path, &error))
        m_ui.message(error, MessageIcon::Warning);
}

} // namespace tavo
