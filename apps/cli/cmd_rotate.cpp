#include "compiler/rotateproject.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

const char* kUsage =
    "Usage: tavo rotate PROJECT.nx\n"
    "Turns the project by 180 degrees for a module mounted upside down: R4 in CONFIG.txt\n"
    "changes 0 <-> 2 or 1 <-> 3, TEMP and NX_SET are deleted and TEMP is made anew with the\n"
    "pictures rotated for the new value. Pages, controls and the project file stay as they\n"
    "are; build the project again afterwards.";

int run(const QStringList& args) {
    const Command self{"rotate", {}, QString::fromLatin1(kUsage), {}};
    CDemoDoc doc;
    ConsoleUi ui;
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
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli
