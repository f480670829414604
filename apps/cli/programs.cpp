/*
 * Finds this program's own file through /proc/self/exe, builds the path of a sibling program from
 * it and replaces the process with that program.
 */
#include "programs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace tavo::cli {

void runProgram(const char* folder, const char* name, char** argv, char* path, std::size_t size) {
    const char* self = "/proc/self/exe";
    const ssize_t length = readlink(self, path, size);
    // readlink adds no terminating zero and truncates silently, so a result that fills the whole
    // buffer counts as too long.
    if (length < 0 || std::size_t(length) >= size) {
        if (length >= 0)
            errno = ENAMETOOLONG;
        std::snprintf(path, size, "%s", self);
        return;
    }
    // Cut after the last '/': the folder of this program.
    std::size_t cut = std::size_t(length);
    while (cut > 0 && path[cut - 1] != '/')
        --cut;
    const int written =
        std::snprintf(path + cut, size - cut, *folder ? "%s/%s" : "%s%s", folder, name);
    if (written < 0 || std::size_t(written) >= size - cut) {
        errno = ENAMETOOLONG;
        return;
    }
    execv(path, argv);
}

} // namespace tavo::cli
