/*
 * Shows reported text as list rows and keeps the newest row selected and in view. Each row is one
 * line of an appended text.
 */
#include "paneoutput.h"

namespace tavo {

CPaneOutput::CPaneOutput(QWidget* parent) : QListWidget(parent) {
    QFont font(QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(15);
    setFont(font);
    setSelectionMode(QAbstractItemView::SingleSelection);
    addItem(strings::text(564));
}

void CPaneOutput::clear() {
    QListWidget::clear();
}

void CPaneOutput::append(const QString& text) {
    QString body = text;
    // Trailing line breaks are dropped, so "Done\n" adds one row and "a\nb" adds two.
    while (body.endsWith(u'\n') || body.endsWith(u'\r'))
        body.chop(1);
    for (const QString& line : body.split(u'\n'))
        addItem(line);
    setCurrentRow(count() - 1);
    scrollToBottom();
    // Long operations report step by step: show each line as it arrives.
    repaint();
}

QStringList CPaneOutput::lines() const {
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << item(i)->text();
    return result;
}

} // namespace tavo
