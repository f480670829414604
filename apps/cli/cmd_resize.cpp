#include "project/newproject.h"
#include "projectcommand.h"
#include "resources/resolution.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"resize", {}, strings::CliUsageResize, {}};
    QCommandLineParser parser;
    parser.addOptions({{"screen", "screen size", "WxH"}, {"preset", "screen preset", "N"}});
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(self, strings::text(strings::CliExpectedProject));
    if (parser.isSet("screen") == parser.isSet("preset"))
        return usageError(self, strings::text(strings::CliScreenOrPreset));
    QSize size;
    if (parser.isSet("preset")) {
        bool ok = false;
        size = screenPreset(parser.value("preset").toInt(&ok));
        if (!ok || size.isEmpty())
            return usageError(self, strings::text(strings::CliPresetRange));
    } else {
        // Any numbers are taken here; the resolution change itself refuses sizes it cannot use.
        const auto match = QRegularExpression(QStringLiteral("^(-?\\d{1,9})[xX](-?\\d{1,9})$"))
                               .match(parser.value("screen"));
        if (!match.hasMatch())
            return usageError(self, strings::text(strings::CliScreenForm));
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }

    QString error;
    if (!validScreenSize(size, &error)) {
        err(QStringLiteral("tavo resize: %1").arg(error));
        return Failed;
    }
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, self.name))
        return Failed;
    ConsoleOutput output;
    // Pictures that could not be rewritten are reported; the controls have moved all the same.
    const bool done = changeResolution(doc, size, output, &error);
    if (QSize(doc.screenWidth, doc.screenHeight) != size) {
        err(QStringLiteral("tavo resize: %1").arg(error));
        return Failed;
    }
    if (!saveProject(doc, self.name))
        return Failed;
    out(QStringLiteral("Saved %1 for %2 x %3.")
            .arg(QDir::toNativeSeparators(doc.projectFilePath()))
            .arg(size.width())
            .arg(size.height()));
    if (!done) {
        err(QStringLiteral("tavo resize: %1").arg(error));
        return Failed;
    }
    return Ok;
}

const CommandRegistration registration({"resize", strings::CliSummaryResize,
                                        strings::CliUsageResize, run});

} // namespace
} // namespace tavo::cli
