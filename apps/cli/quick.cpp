// tavo-quick: the commands that need no pictures, in a program that links Qt Core alone and so
// starts in a fraction of the time Qt Gui and its libraries take to load. Whatever else it is
// asked hands it to tavo-full beside it.
#include "programs.h"
#include "tool.h"

#include <QString>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

QString handOver(char** argv) {
    char path[PATH_MAX];
    tavo::cli::runProgram("", "tavo-full", argv, path, sizeof path);
    const int error = errno;
    return QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(path),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

int main(int argc, char** argv) {
    return tavo::cli::runTool(argc, argv, {.handOver = handOver});
}
