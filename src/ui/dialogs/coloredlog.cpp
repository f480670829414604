/*
 * Appends coloured runs of lines to a read-only text view in one cursor edit block, and finds the
 * colour at the first occurrence of a text by reading the format of the character where the match
 * begins.
 */
#include "coloredlog.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace tavo {

ColoredLog::ColoredLog(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
}

void ColoredLog::appendLines(const QList<QPair<QString, QColor>>& lines) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // Neighbouring lines of one colour go in as one text.
    for (qsizetype i = 0; i < lines.size();) {
        QString text;
        const QColor color = lines[i].second;
        for (; i < lines.size() && lines[i].second == color; ++i)
            text += lines[i].first + u'\n';
        QTextCharFormat format;
        format.setForeground(color);
        cursor.insertText(text, format);
    }
    cursor.endEditBlock();
    // The view follows the end only while it has no focus, as the class promises.
    if (!hasFocus())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QColor ColoredLog::colorOf(const QString& text) const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(text))
            continue;
        // A cursor's charFormat is that of the character before its position, so the position
        // after the first matched character is used to read that character's colour.
        const int at = int(block.position() + block.text().indexOf(text)) + 1;
        QTextCursor cursor(document());
        cursor.setPosition(at);
        return cursor.charFormat().foreground().color();
    }
    return {};
}

} // namespace tavo
