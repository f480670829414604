/*
 * Builds the "Resolution setting" dialog over the shared screen size fields. size() reads the
 * chosen size. accept() rejects an invalid size with a message and then asks for backup
 * confirmation. The choice is remembered only after Yes.
 */
#include "dialogresolution.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "model/uiservices.h"
#include "operations/resolution.h"
#include "project/newproject.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace tavo {

CDialogResolution::CDialogResolution(SettingsStore& store, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_store(store), m_ui(ui), m_size(store, this) {
    setTranslatedText(this, strings::ResolutionTitle);
    auto* form = new QFormLayout(this);
    form->addRow(translated(new QLabel, strings::ResolutionSize), m_size.list);
    form->addRow(translated(new QLabel, strings::ResolutionLength), m_size.width);
    form->addRow(translated(new QLabel, strings::NewWidth), m_size.height);
    form->addRow(translated(new QLabel, strings::ResolutionNote));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    setTranslatedText(buttons->button(QDialogButtonBox::Ok), strings::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialogResolution::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialogResolution::reject);
    form->addRow(buttons);
}

QSize CDialogResolution::size() const {
    return m_size.chosen();
}

void CDialogResolution::accept() {
    QString error;
    // validScreenSize() fills the message for an invalid size; the dialog stays open.
    if (!validScreenSize(size(), &error)) {
        m_ui.message(error, MessageIcon::Warning);
        return;
    }
    if (m_ui.ask(strings::text(strings::ResolutionBackupQuestion), Buttons::YesNo,
                 MessageIcon::Question) != Answer::Yes) {
        // Anything other than Yes closes the dialog as cancelled, so callers see Rejected and
        // nothing is remembered.
        reject();
        return;
    }
    // Stored only after the confirmation, so a size the user backed out of is not offered next
    // time.
    m_size.remember(m_store);
    m_store.sync();
    QDialog::accept();
}

} // namespace tavo
