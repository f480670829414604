#include "consoleui.h"

#include "command.h"

#include <cstdio>

namespace tavo::cli {

void ConsoleUi::message(const QString& text, MessageIcon icon, const QString& caption) {
    const char* kind = icon == MessageIcon::Error     ? "error"
                       : icon == MessageIcon::Warning ? "warning"
                                                      : "note";
    err(QStringLiteral("%1 [%2]: %3").arg(caption, QLatin1String(kind), text));
}

Answer ConsoleUi::ask(const QString& text, Buttons buttons, MessageIcon icon,
                      const QString& caption) {
    const Answer answer = buttons == Buttons::YesNo         ? Answer::No
                          : buttons == Buttons::YesNoCancel ? Answer::Cancel
                          : buttons == Buttons::OkCancel    ? Answer::Cancel
                                                            : Answer::Ok;
    message(text, icon, caption);
    return answer;
}

void ConsoleOutput::append(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    if (!text.endsWith(u'\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace tavo::cli
