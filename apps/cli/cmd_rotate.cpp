/*
 * Opens the single project argument and passes it to rotateProject180; a failure prints its error
 * and returns Failed, and success prints nothing.
 */
#include "operations/rotateproject.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"rotate", {}, strings::CliUsageRotate, {}};
    CDemoDoc doc;
    ConsoleUi ui;
    // There is no option parser here: the raw arguments go to openOnlyProjectArgument as they are.
    if (const std::optional<int> failed = openOnlyProjectArgument(self, args, doc, ui))
        return *failed;
    ConsoleOutput output;
    QString error;
    if (!rotateProject180(doc, output, &error)) {
        err(QStringLiteral("tavo rotate: %1").arg(error));
        return Failed;
    }
    return Ok;
}

const CommandRegistration registration({"rotate", strings::CliSummaryRotate,
                                        strings::CliUsageRotate, run});

} // namespace
} // namespace tavo::cli
