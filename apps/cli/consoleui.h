#pragma once

#include "model/uiservices.h"

namespace tavo::cli {

// Answers the core's questions on a console without a user: messages go to stderr, questions
// take their safe answer (No / Cancel), choices are cancelled.
class ConsoleUi : public UiServices {
public:
    int told = 0; // messages shown so far
    void message(const QString& text, MessageIcon icon, const QString& caption) override;
    Answer ask(const QString& text, Buttons buttons, MessageIcon icon,
               const QString& caption) override;
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<int> pickKeyCode(int, const QString&) override { return std::nullopt; }
    std::optional<int> pickIcon(const QString&, int) override { return std::nullopt; }
    std::optional<AreaCorners> pickArea(const AreaRequest&) override { return std::nullopt; }
};

// Prints output-pane text on stdout as it arrives.
class ConsoleOutput : public OutputSink {
public:
    void clear() override {}
    void append(const QString& text) override;
};

} // namespace tavo::cli
