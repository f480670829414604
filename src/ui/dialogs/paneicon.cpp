/*
 * Pane listing the project's icon library files from doc.iconFiles, showing the leading number of
 * each name. Add and Delete work on the project's ICON folder through addLibraryFiles and
 * removeLibraryFile, both of which are given iconFiles. After a change the document is marked
 * modified, the list is rebuilt from iconFiles, and librariesChanged is emitted. The list keeps no
 * state of its own, so refresh must follow any change to iconFiles.
 */
#include "paneicon.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/names.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "resources/librarylist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavo {

CPaneIcon::CPaneIcon(CDemoDoc& doc, UiServices& ui, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_ui(ui), m_list(new QTreeWidget) {
    setTranslatedText(this, 32921);
    m_list->setObjectName(QStringLiteral("libraries"));
    setTranslatedHeaders(m_list, {strings::PaneNumber, strings::PaneName});
    m_list->setRootIsDecorated(false);
    m_list->header()->resizeSection(0, 60);
    m_list->header()->resizeSection(1, 160);
    auto* add = translated(new QPushButton, strings::PaneAdd);
    add->setObjectName(QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &CPaneIcon::addLibraries);
    auto* remove = translated(new QPushButton, 4005);
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QPushButton::clicked, this, &CPaneIcon::deleteSelected);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    refresh();
}

void CPaneIcon::refresh() {
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const QString& name : m_doc.iconFiles)
        new QTreeWidgetItem(m_list, {QString::number(leadingNumber(name)), name});
    m_list->setUpdatesEnabled(true);
}

void CPaneIcon::addLibraries() {
    // Without an open project, adding stops at a warning before any file dialog appears.
    if (!m_doc.projectOpen) {
        m_ui.message(strings::text(strings::NoProjectOpen), MessageIcon::Warning);
        return;
    }
    const QStringList chosen =
        m_ui.openFiles(QString(), QString(), strings::text(strings::FilterIcons));
    // A cancelled file dialog returns an empty list and changes nothing.
    if (chosen.isEmpty())
        return;
    const LibraryAddition addition =
        addLibraryFiles(m_doc.folderPath(QStringLiteral("ICON")), m_doc.iconFiles, chosen);
    // A duplicate is reported in place of any error, so at most one message appears.
    if (!addition.duplicate.isEmpty())
        m_ui.message(strings::text(strings::AskReplaceFile).arg(addition.duplicate),
                     MessageIcon::Warning);
    else if (!addition.error.isEmpty())
        m_ui.message(addition.error, MessageIcon::Warning);
    // ok() alone decides whether the document is marked changed. The messages above only report.
    if (!addition.ok())
        return;
    m_doc.setModified(true);
    refresh();
    emit librariesChanged();
}

void CPaneIcon::deleteSelected() {
    // With no current item, indexOfTopLevelItem gets null and returns -1, so nothing happens.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0)
        return;
    // Only Yes goes on; No and Cancel both leave the file in place.
    if (m_ui.ask(strings::text(strings::AskDeleteFile), Buttons::YesNoCancel,
                 MessageIcon::Question) != Answer::Yes)
        return;
    const LibraryRemoval removal =
        removeLibraryFile(m_doc.folderPath(QStringLiteral("ICON")), m_doc.iconFiles, row);
    if (!removal.error.isEmpty()) {
        m_ui.message(removal.error, MessageIcon::Warning);
        return;
    }
    m_doc.setModified(true);
    refresh();
    // refresh clears the selection, so the row chosen by the removal is selected again. A negative
    // value selects nothing.
    if (removal.selectRow >= 0)
        m_list->setCurrentItem(m_list->topLevelItem(removal.selectRow));
    emit librariesChanged();
}

} // namespace tavo
