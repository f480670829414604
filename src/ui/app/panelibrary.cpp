#include "panelibrary.h"

#include "common/names.h"
#include "icons.h"
#include "model/uiservices.h"
#include "panepicture.h"
#include "project/demodoc.h"
#include "resources/librarylist.h"

#include <QFileInfo>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace tavo {

CPaneLibrary::Kind fontLibraries() {
    return {
        QStringLiteral("FONT"), QStringLiteral("DZK File (*.DZK *.dzk)"), &CDemoDoc::fontFiles, {}};
}

CPaneLibrary::Kind audioLibraries() {
    return {QStringLiteral("AUDIO"), QStringLiteral("AUDIO File (*.MP3 *.mp3 *.WAV *.wav)"),
            &CDemoDoc::audioFiles, [](const QStringList& files) {
                // The module numbers sounds 0..4095 by their file names.
                for (const QString& file : files)
                    if (leadingDecimal(QFileInfo(file).completeBaseName()) > 4095)
                        return QStringLiteral("Please add the audio file named 0-4095!");
                return QString();
            }};
}

CPaneLibrary::CPaneLibrary(CDemoDoc& doc, UiServices& ui, Kind kind, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_ui(ui), m_kind(std::move(kind)),
      m_list(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    tools->addAction(icons::make(icons::Add), QStringLiteral("Add"), this, &CPaneLibrary::addFiles);
    tools->addAction(icons::make(icons::Remove), QStringLiteral("Delete"), this,
                     &CPaneLibrary::deleteFile);
    layout->addWidget(tools);
    layout->addWidget(m_list);
}

void CPaneLibrary::refresh() {
    m_list->clear();
    m_list->addItems(m_doc.*m_kind.list);
}

void CPaneLibrary::addFiles() {
    if (!m_doc.projectOpen) {
        m_ui.message(noProjectText(), MessageIcon::Warning);
        return;
    }
    const QStringList files = m_ui.openFiles(QString(), QString(), m_kind.filter);
    if (files.isEmpty())
        return;
    if (m_kind.check) {
        const QString refusal = m_kind.check(files);
        if (!refusal.isEmpty()) {
            m_ui.message(refusal, MessageIcon::Warning);
            return;
        }
    }
    const LibraryAddition added =
        addLibraryFiles(m_doc.folderPath(m_kind.folder), m_doc.*m_kind.list, files);
    if (!added.duplicate.isEmpty())
        m_ui.message(
            QStringLiteral("File%1 already exists, Do you want to replace?").arg(added.duplicate),
            MessageIcon::Warning);
    else if (!added.error.isEmpty())
        m_ui.message(added.error, MessageIcon::Error);
    if (!added.ok())
        return;
    m_doc.setModified(true);
    refresh();
    emit librariesChanged();
}

void CPaneLibrary::deleteFile() {
    const int row = m_list->currentRow();
    if (!m_doc.projectOpen || row < 0)
        return;
    const LibraryRemoval removed =
        removeLibraryFile(m_doc.folderPath(m_kind.folder), m_doc.*m_kind.list, row);
    if (!removed.error.isEmpty()) {
        m_ui.message(removed.error, MessageIcon::Error);
        return;
    }
    m_doc.setModified(true);
    refresh();
    m_list->setCurrentRow(removed.selectRow);
    emit librariesChanged();
}

} // namespace tavo
