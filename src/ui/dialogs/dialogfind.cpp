/*
 * Builds the find dialog: a text field, a whole-word checkbox and up/down radio buttons that are
 * mutually exclusive because they share one parent. Each Find Next passes the text, the whole-word
 * state and "down is checked" as the forward flag to the finder, and shows a not-found message
 * when the finder returns false.
 */
#include "dialogfind.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/strings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace tavo {

CDialogFind::CDialogFind(Finder finder, QWidget* parent)
    : QDialog(parent), m_finder(std::move(finder)), m_text(new QLineEdit),
      m_wholeWord(translated(new QCheckBox, strings::FindWholeWord)),
      m_down(translated(new QRadioButton, strings::FindDown)) {
    setTranslatedText(this, strings::FindTitle);
    auto* up = translated(new QRadioButton, strings::FindUp);
    m_wholeWord->setChecked(true);
    m_down->setChecked(true);
    auto* next = translated(new QPushButton, strings::FindNext);
    next->setDefault(true);
    auto* close = translated(new QPushButton, strings::ButtonCancel);
    auto* grid = new QGridLayout(this);
    grid->addWidget(translated(new QLabel, strings::FindWhat), 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    grid->addWidget(next, 0, 3);
    grid->addWidget(m_wholeWord, 1, 0, 1, 2);
    grid->addWidget(up, 1, 2);
    grid->addWidget(m_down, 1, 3);
    grid->addWidget(close, 2, 3);
    connect(next, &QPushButton::clicked, this, &CDialogFind::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogFind::findNext() {
    // An empty search text neither calls the finder nor shows a message.
    if (m_text->text().isEmpty())
        return;
    if (!m_finder(m_text->text(), m_wholeWord->isChecked(), m_down->isChecked()))
        QMessageBox::information(this, messageCaption(), strings::text(strings::FindNotFound));
}

} // namespace tavo
