/*
 * Generates a project's configuration from the single project argument. The exit code is Failed
 * when the checks do not pass, Ok when generation succeeds, and GenerationError otherwise, with
 * the result text and each problem repeated on stderr.
 */
#include "compiler/generation.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"build", {}, strings::CliUsageBuild, {}};
    CDemoDoc doc;
    ConsoleUi ui;
    // openOnlyProjectArgument returns an exit code when the argument or the opening fails, and
    // nothing when the project is open.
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

const CommandRegistration registration({"build", strings::CliSummaryBuild, strings::CliUsageBuild,
                                        run});

} // namespace
} // namespace tavo::cli
