#pragma once

#include <memory>

class QCoreApplication;
class QString;

namespace tavo::cli {

// What differs between the two programs that run the tool's commands: tavo-quick, which has
// the commands that need no pictures, and tavo-full, which has every command.
struct ToolStart {
    // Makes the GUI application a command that draws text needs; null in a program without
    // such commands.
    std::unique_ptr<QCoreApplication> (*guiApplication)(int& argc, char** argv) = nullptr;
    // Hands whatever this program has no command for (no command, the tool's help, --version,
    // the other commands) to the program that has every command, with the same arguments.
    // Returns only when that program cannot be started, with the path and the reason. Null in
    // that program.
    QString (*handOver)(char** argv) = nullptr;
};

// Runs the command argv[1] names with the arguments after it; returns the exit code.
int runTool(int& argc, char** argv, const ToolStart& start);

} // namespace tavo::cli
