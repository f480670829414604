#pragma once

#include <cstddef>

namespace tavo::cli {

// Runs a program of the tool in place of this one (execv) with the same arguments. `folder` is
// where it lies relative to the folder of this program's own file (/proc/self/exe; empty: the
// same folder); the two keep the same places in the build folder and in the installed tree, so
// neither PATH nor argv[0] decide which program runs. Returns only when it cannot be started, with
// errno set and the path it tried in `path`. Plain C library calls only: the launcher links nothing
// else.
void runProgram(const char* folder, const char* name, char** argv, char* path, std::size_t size);

} // namespace tavo::cli
