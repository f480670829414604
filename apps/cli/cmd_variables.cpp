/*
 * Implements the variables command. It parses its arguments by hand, opens one project and lists
 * its variable rows on stdout as a table or as CSV. It can also write a JSON map, a header file
 * and a workbook. The variable map is built only when JSON or a header is asked for. Its renames
 * and clashes go to stderr, and clashes make the exit code Failed only under --strict.
 */
#include "common/files.h"
#include "common/strings.h"
#include "compiler/variablelist.h"
#include "compiler/variablemap.h"
#include "projectcommand.h"

#include <QDir>
#include <QJsonDocument>

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    // This local Command has no run function; it only gives usageError a name and a usage text.
    // The command that is actually registered is declared separately at the end.
    const Command self{"variables", {}, strings::CliUsageVariables, {}};
    QString project, workbook, header;
    bool csv = false, xlsx = false, json = false, strict = false, wantsHeader = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--csv")) {
            csv = true;
        } else if (arg == QLatin1String("--xlsx")) {
            xlsx = true;
            // The file name is optional: the next argument is it when it is no option and
            // not the project file.
            if (i + 1 < args.size() && !args[i + 1].startsWith(u'-') &&
                !args[i + 1].endsWith(QLatin1String(".nx"), Qt::CaseInsensitive))
                workbook = args[++i];
        } else if (arg.startsWith(QLatin1String("--xlsx="))) {
            xlsx = true;
            // mid(7) drops the seven characters of "--xlsx=", so a bare "--xlsx=" leaves an empty
            // name and is refused.
            workbook = arg.mid(7);
            if (workbook.isEmpty())
                return usageError(self, strings::text(strings::CliXlsxNeedsName));
        } else if (arg == QLatin1String("--header") || arg.startsWith(QLatin1String("--header="))) {
            wantsHeader = true;
            header = arg == QLatin1String("--header")
                         ? (i + 1 < args.size() ? args[++i] : QString())
                         : arg.mid(9);
            if (header.isEmpty() || header.startsWith(u'-'))
                return usageError(self, strings::text(strings::CliHeaderNeedsName));
        } else if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--strict")) {
            strict = true;
        } else if (arg.startsWith(u'-') || !project.isEmpty()) {
            return usageError(self, strings::text(strings::CliUnexpectedArgument).arg(arg));
        } else {
            project = arg;
        }
    }
    if (project.isEmpty())
        return usageError(self, strings::text(strings::CliExpectedProject));

    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, project, ui, self.name))
        return Failed;
    const std::vector<VariableRow> rows = variableRows(doc);
    // Each row of class Other causes its own warning, which ConsoleUi prints to stderr under the
    // running command's name.
    for (const VariableRow& row : rows)
        if (row.rowClass == VariableRowClass::Other)
            ui.message(strings::text(448), MessageIcon::Warning, QString());
    int status = Ok;
    if (json || wantsHeader) {
        const VariableMap map = variableMap(doc);
        for (const QString& note : map.renamed)
            err(QStringLiteral("tavo variables: %1").arg(note));
        if (!map.clashes.empty()) {
            err(strings::text(strings::CliMapClashes).arg(map.clashes.size()));
            if (strict)
                status = Failed;
        }
        QString error;
        if (wantsHeader && !writeFileAtomically(header, variableHeader(map, header), &error,
                                                Durability::UserData)) {
            err(QStringLiteral("tavo variables: %1").arg(error));
            return Failed;
        }
        if (json)
            std::fputs(QJsonDocument(variableMapJson(map)).toJson().constData(), stdout);
    }
    // Under --json, stdout carries only the JSON, so the table or CSV is skipped. Without --json,
    // --csv chooses CSV over the table.
    if (!json)
        std::fputs((csv ? variableCsv(rows) : variableTable(rows)).toLocal8Bit().constData(),
                   stdout);
    if (!xlsx)
        return status;
    // Without a given name, the workbook path is derived from the project by variableWorkbookPath.
    if (workbook.isEmpty())
        workbook = variableWorkbookPath(doc);
    QString error;
    if (!writeVariableWorkbook(rows, workbook, &error)) {
        err(QStringLiteral("tavo variables: %1").arg(error));
        return Failed;
    }
    // With --json stdout holds the map alone.
    (json ? err : out)(strings::format(395, {QDir::toNativeSeparators(workbook)}));
    // The status can still be Failed from clashes under --strict, even though every file was
    // written.
    return status;
}

const CommandRegistration registration({"variables", strings::CliSummaryVariables,
                                        strings::CliUsageVariables, run});

} // namespace
} // namespace tavo::cli
