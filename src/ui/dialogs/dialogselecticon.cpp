/*
 * Lets the user pick one icon of a library from a thumbnail grid. The constructor wires OK, Cancel
 * and double click to the dialog's accept. showLibrary must run before exec so the grid has icons
 * and the current one is preselected. accept closes only while an icon is selected, and
 * pickIconFromLibrary runs the dialog modally and returns that selection.
 */
#include "dialogselecticon.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "icongridview.h"
#include "model/uiservices.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace tavo {

CDialogSelectIcon::CDialogSelectIcon(QWidget* parent) : QDialog(parent), m_view(new IconGridView) {
    setTranslatedText(this, strings::SelectIconTitle);
    resize(560, 420);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Making the item current first lets selectedIcon see it, so the overridden accept below
    // closes the dialog.
    connect(m_view, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_view->setCurrentItem(item);
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
}

bool CDialogSelectIcon::showLibrary(const QString& path, int current, QString* error) {
    if (!m_view->showLibrary(path, error))
        return false;
    // When the current number is not listed, no item gets selected and OK does nothing until the
    // user picks one.
    m_view->selectIcon(current);
    return true;
}

std::optional<int> CDialogSelectIcon::selectedIcon() const {
    return m_view->selectedIcon();
}

void CDialogSelectIcon::accept() {
    // OK without a chosen icon picks nothing; the dialog stays open.
    if (selectedIcon())
        QDialog::accept();
}

std::optional<int> pickIconFromLibrary(QWidget* parent, UiServices& ui, const QString& libraryPath,
                                       int current) {
    CDialogSelectIcon dialog(parent);
    // No error pointer is passed, so the reader's reason is dropped and only the generic message
    // is shown.
    if (!dialog.showLibrary(libraryPath, current)) {
        ui.message(strings::text(strings::IconLoadFailed), MessageIcon::Error);
        return std::nullopt;
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // accept closes with Accepted only once an item is selected, so this holds a number after OK
    // or a double click.
    return dialog.selectedIcon();
}

} // namespace tavo
