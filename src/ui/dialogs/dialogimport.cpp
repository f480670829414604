/*
 * Builds the "Import Project" dialog: source folder, project name and storage folder, each a line
 * edit (two with a folder picker), plus a JPEG check box that starts checked. The constructor
 * writes default ImportSettings to the store as soon as the dialog opens. accept() refuses while
 * any field is blank after trimming; otherwise it stores the settings derived from the source
 * folder and check box, then syncs the store. params() reads the settings back from the store, so
 * it carries the recorded choice only after OK.
 */
#include "dialogimport.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "model/uiservices.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tavo {

namespace {

// A line edit with a "Browse..." button that picks a folder.
QHBoxLayout* folderRow(QLineEdit* edit, UiServices& ui, const char* buttonName) {
    // Both browse buttons share the same text, so the object name is what tells them apart.
    auto* browse = translated(new QPushButton, strings::ButtonBrowse);
    browse->setObjectName(QString::fromLatin1(buttonName));
    // The lambda holds ui by reference, so the UiServices must outlive the button; the edit as
    // context object ends the connection when the edit is destroyed.
    QObject::connect(browse, &QPushButton::clicked, edit, [edit, &ui] {
        const QString folder =
            ui.chooseFolder(strings::text(strings::ChooseProjectPath), edit->text());
        // An empty result, as when the folder chooser is cancelled, leaves the current text in
        // place.
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}

} // namespace

CdialogImport::CdialogImport(SettingsStore& store, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_store(store), m_ui(ui), m_source(new QLineEdit), m_name(new QLineEdit),
      m_path(new QLineEdit), m_jpeg(translated(new QCheckBox, strings::ImportJpeg)) {
    setTranslatedText(this, strings::ImportTitle);
    m_source->setObjectName(QStringLiteral("source"));
    m_name->setObjectName(QStringLiteral("name"));
    m_path->setObjectName(QStringLiteral("path"));
    m_jpeg->setObjectName(QStringLiteral("jpeg"));
    m_jpeg->setChecked(true);
    // Opening the dialog resets how a source is read; OK records what the chosen one needs.
    ImportSettings().store(m_store);

    auto* form = new QFormLayout(this);
    form->addRow(translated(new QLabel, strings::ImportPath),
                 folderRow(m_source, ui, "browseSource"));
    form->addRow(translated(new QLabel, strings::ImportName), m_name);
    form->addRow(translated(new QLabel, strings::ImportStorage),
                 folderRow(m_path, ui, "browsePath"));
    form->addRow(m_jpeg);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    setTranslatedText(buttons->button(QDialogButtonBox::Ok), strings::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &CdialogImport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CdialogImport::reject);
    form->addRow(buttons);
}

ImportParams CdialogImport::params() const {
    ImportParams params;
    params.sourceFolder = m_source->text().trimmed();
    params.name = m_name->text().trimmed();
    params.storagePath = m_path->text().trimmed();
    // The settings come from the store, not from the check box: before a successful accept() they
    // are the defaults written by the constructor.
    params.settings = ImportSettings::load(m_store);
    return params;
}

void CdialogImport::accept() {
    // Until all three fields are filled the dialog stays open without a word.
    if (m_source->text().trimmed().isEmpty() || m_name->text().trimmed().isEmpty() ||
        m_path->text().trimmed().isEmpty())
        return;
    // Stored before QDialog::accept() so that a params() call after exec() returns already sees
    // the settings for this source.
    ImportSettings::forSource(m_source->text().trimmed(), m_jpeg->isChecked()).store(m_store);
    m_store.sync();
    QDialog::accept();
}

} // namespace tavo
