// tavo-full: the command-line tool with every command. `tavo` starts it for everything but the
// commands of tavo-quick, which need no pictures.
#include "tool.h"

#include <QGuiApplication>

namespace {

// Drawing text needs a GUI application, offscreen when no display is available.
std::unique_ptr<QCoreApplication> guiApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    return tavo::cli::runTool(argc, argv, {.guiApplication = guiApplication});
}
