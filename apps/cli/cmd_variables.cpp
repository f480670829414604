#include "common/strings.h"
#include "compiler/variablelist.h"
#include "projectcommand.h"

#include <QDir>

namespace tavo::cli {
namespace {

int run(const QStringList& args) {
    const Command self{"variables", {}, strings::CliUsageVariables, {}};
    QString project, workbook;
    bool csv = false, xlsx = false;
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
            workbook = arg.mid(7);
            if (workbook.isEmpty())
                return usageError(self, strings::text(strings::CliXlsxNeedsName));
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
    for (const VariableRow& row : rows)
        if (row.rowClass == VariableRowClass::Other)
            ui.message(strings::text(448), MessageIcon::Warning, QString());
    std::fputs((csv ? variableCsv(rows) : variableTable(rows)).toLocal8Bit().constData(), stdout);
    if (!xlsx)
        return Ok;
    if (workbook.isEmpty())
        workbook = variableWorkbookPath(doc);
    QString error;
    if (!writeVariableWorkbook(rows, workbook, &error)) {
        err(QStringLiteral("tavo variables: %1").arg(error));
        return Failed;
    }
    out(strings::format(395, {QDir::toNativeSeparators(workbook)}));
    return Ok;
}

const CommandRegistration registration({"variables", strings::CliSummaryVariables,
                                        strings::CliUsageVariables, run});

} // namespace
} // namespace tavo::cli
