// tavo: the command-line tool as users call it. It only picks the program that runs the command:
// tavo-quick has the commands that need no pictures and links Qt Core alone, tavo-full has every
// command and links Qt Gui too. Loading Qt Core alone takes about half of a command's start-up,
// so this program links nothing but the C library and the choice costs about a millisecond.
#include "programs.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Whether `name` is one of TAVO_QUICK_COMMANDS (names separated by spaces).
bool isQuickCommand(const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = TAVO_QUICK_COMMANDS; *at;) {
        const char* end = std::strchr(at, ' ');
        if (!end)
            end = at + std::strlen(at);
        if (std::size_t(end - at) == length && std::strncmp(at, name, length) == 0)
            return true;
        at = *end ? end + 1 : end;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    using tavo::cli::runProgram;
    // Either program runs a quick command; given another, tavo-quick tries tavo-full again and
    // says in the user's language why it did not start.
    const bool quick = argc > 1 && isQuickCommand(argv[1]);
    char path[PATH_MAX];
    runProgram(TAVO_PROGRAM_FOLDER, quick ? "tavo-quick" : "tavo-full", argv, path, sizeof path);
    const int error = errno;
    char other[PATH_MAX];
    runProgram(TAVO_PROGRAM_FOLDER, quick ? "tavo-full" : "tavo-quick", argv, other, sizeof other);
    std::fprintf(stderr, "tavo: cannot start %s: %s\n", path, std::strerror(error));
    return 1;
}
