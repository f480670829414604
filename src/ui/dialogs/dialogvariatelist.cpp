/*
 * Fills a five-column table with one row per entry that variableRows returns for the document,
 * using each row's columns as given. The dialog offers only OK.
 */
#include "dialogvariatelist.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/strings.h"
#include "compiler/variablelist.h"
#include "model/uiservices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavo {

CDialogVariateList::CDialogVariateList(const CDemoDoc& doc, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget) {
    setWindowTitle(strings::text(32885));
    resize(602, 388); // 401 x 239 dialog units
    m_list->setObjectName(QStringLiteral("variables"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAlternatingRowColors(true);
    m_list->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    QStringList headers;
    // The string ids 386 to 390 inclusive give the five headers that match the five widths below.
    for (int id = 386; id <= 390; ++id)
        headers << strings::text(id);
    m_list->setHeaderLabels(headers);
    const int widths[] = {70, 168, 80, 168, 80};
    for (int c = 0; c < 5; ++c)
        m_list->header()->resizeSection(c, widths[c]);

    // Repainting is held off while the rows are inserted, so the view draws once at the end.
    m_list->setUpdatesEnabled(false);
    for (const VariableRow& row : variableRows(doc)) {
        new QTreeWidgetItem(m_list, row.columns);
        // This runs during construction, before the dialog is shown, and gives one message per row
        // of this class, so n such rows show n messages.
        if (row.rowClass == VariableRowClass::Other)
            ui.message(strings::text(448), MessageIcon::Information,
                       QApplication::applicationDisplayName());
    }
    m_list->setUpdatesEnabled(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    setTranslatedText(buttons->button(QDialogButtonBox::Ok), strings::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

} // namespace tavo
