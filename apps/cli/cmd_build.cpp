#include "compiler/generation.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

const char* kUsage =
    "Usage: tavo build PROJECT.nx\n"
    "Saves and checks the project and writes the module's files into its NX_SET\n"
    "folder, as \"Generate Configuration File\" (F7) does. Prints every output line\n"
    "and the result; messages go to stderr. Exit status: 0 success, 1 the project\n"
    "could not be opened or failed its checks, 3 a file (the project itself or one of\n"
    "NX_SET) could not be written: the reasons follow the result on stderr.";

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
    if (result.succeeded())
        return Ok;
    // The result with its reasons on stderr too, for scripts that keep only that.
    err(QStringLiteral("tavo build: %1").arg(result.resultText));
    for (const QString& problem : result.problems)
        err(QStringLiteral("tavo build: %1").arg(problem));
    return GenerationError;
}

const CommandRegistration registration({"build", strings::CliSummaryBuild,
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli
