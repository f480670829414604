#include "compiler/generation.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

const char* kUsage =
    "Usage: tavo build PROJECT.nx\n"
    "Saves and checks the project and writes the module's files into its NX_SET\n"
    "folder, as \"Generate Configuration File\" (F7) does. Prints every output line\n"
    "and the result; messages go to stderr. Exit status: 0 success, 1 the project\n"
    "could not be opened or failed its checks, 3 a file could not be written.";

int run(const QStringList& args) {
    const Command self{"build", {}, QString::fromLatin1(kUsage), {}};
    CDemoDoc doc;
    ConsoleUi ui;
    if (const std::optional<int> failed = openOnlyProjectArgument(self, args, doc, ui))
        return *failed;
    ConsoleOutput output;
    const GenerationResult result = generateConfiguration(doc, ui, output);
    if (!result.checksPassed)
        return Failed;
    return result.errorCode == 0 ? Ok : GenerationError;
}

const CommandRegistration registration({"build", "generate the module's files",
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli
