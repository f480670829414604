/*
 * Lists one icon library. Each present icon gets a line "number width height 0xTTTT #RRGGBB", with
 * the transparent value shown raw in four upper-case hex digits and then as a colour. Then stderr
 * gets the error readIcon gives for each damaged entry. The list is always printed in full, but
 * any damaged entry makes the command return Failed.
 */
#include "command.h"

#include "common/color.h"
#include "resources/iconlibrary.h"

#include <QCommandLineParser>

namespace tavo::cli {
namespace {

extern const Command kIconListCommand;

int runIconList(const QStringList& args) {
    QCommandLineParser parser;
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(kIconListCommand, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(kIconListCommand, strings::text(strings::CliExpectedLibrary));
    IconLibrary library;
    if (!library.open(files[0])) {
        err(QStringLiteral("tavo icon-list: %1").arg(library.errorString()));
        return Failed;
    }
    for (int n : library.iconNumbers(IconEntry::State::Present)) {
        const IconEntry entry = library.entry(n);
        const ColorRef colour = fromRgb565(entry.transparent);
        // Each channel is padded to two hex digits, so a red of 8 prints as "08"; the whole string
        // is upper-cased when the line is built.
        const QString rgb = QStringLiteral("%1%2%3")
                                .arg(redOf(colour), 2, 16, QChar(u'0'))
                                .arg(greenOf(colour), 2, 16, QChar(u'0'))
                                .arg(blueOf(colour), 2, 16, QChar(u'0'));
        out(QStringLiteral("%1 %2 %3 0x%4 #%5")
                .arg(n)
                .arg(entry.width)
                .arg(entry.height)
                .arg(QStringLiteral("%1").arg(entry.transparent, 4, 16, QChar(u'0')).toUpper(),
                     rgb.toUpper()));
    }
    const QList<int> damaged = library.iconNumbers(IconEntry::State::Damaged);
    for (int n : damaged)
        err(QStringLiteral("tavo icon-list: %1").arg(library.readIcon(n).error));
    return damaged.isEmpty() ? Ok : Failed;
}

const Command kIconListCommand{QStringLiteral("icon-list"), strings::CliSummaryIconList,
                               strings::CliUsageIconList, runIconList};

const CommandRegistration registration(kIconListCommand);

} // namespace
} // namespace tavo::cli
