#include "consoleui.h"

#include "command.h"

#include <cstdio>

namespace tavo::cli {

// A message box of the core is a message of the command, as the command's own are.
void ConsoleUi::message(const QString& text, MessageIcon, const QString&) {
    ++told;
    err(QStringLiteral("tavo %1: %2").arg(runningCommand(), text));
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
