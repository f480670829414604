#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QTextEdit>

namespace tavo {

// The log of the port windows: read-only lines, each in its own colour; it follows its end
// unless the user has put the keyboard focus into it (to read or copy an older line).
class ColoredLog : public QTextEdit {
    Q_OBJECT
public:
    explicit ColoredLog(QWidget* parent = nullptr);

    void appendLine(const QString& text, const QColor& color) { appendLines({{text, color}}); }
    // Many lines in one edit: a fast stream costs one layout, not one per line.
    void appendLines(const QList<QPair<QString, QColor>>& lines);
    // The colour of the first place in the log that shows text; invalid when none does.
    QColor colorOf(const QString& text) const;
};

} // namespace tavo
