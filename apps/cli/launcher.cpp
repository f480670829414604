// tavo: the command-line tool as users call it. The commands that need no pictures (frame, send)
// run here, in a program that links Qt Core alone and so starts in a fraction of the time Qt Gui
// and its libraries take to load; every other command, and the tool's help, is handed to
// tavo-full, which has every command.
#include "tool.h"

#include <QString>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The program with every command, at the same place relative to this program's own file in the
// build folder and in the installed tree (TAVO_FULL_PROGRAM), so neither PATH nor argv[0]
// decide which program runs.
QString handOver(char** argv) {
    char self[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self);
    if (size < 0 || size == ssize_t(sizeof self)) {
        const int error = size < 0 ? errno : ENAMETOOLONG;
        return QStringLiteral("/proc/self/exe: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    std::string program(self, size_t(size));
    program.resize(program.rfind('/') + 1);
    program += TAVO_FULL_PROGRAM;
    execv(program.c_str(), argv);
    const int error = errno;
    return QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(program.c_str()),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

int main(int argc, char** argv) {
    return tavo::cli::runTool(argc, argv, {.handOver = handOver});
}
