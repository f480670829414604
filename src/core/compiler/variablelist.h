#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tavo {

class CDemoDoc;
class CDiagramEntity;

// What a row of the variable list shows of its control.
enum class VariableRowClass {
    Touch,            // picture, name, VP, type
    PlainTouch,       // picture, name, type (buttons and clock setting have no address)
    DisplayWithoutVP, // picture, name, type, SP (curves, clocks, picture animations)
    Display,          // picture, name, VP, type, SP
    Other,            // picture only
};

VariableRowClass variableRowClass(const CDiagramEntity& entity);

// An address as the list shows it: "0x" and four upper-case hexadecimal digits.
QString addressText(int address);

// One control of the project with its texts: the five columns "Picture position",
// "Variable name", "VP", "Variable type", "SP"; columns the row class does not show are empty.
struct VariableRow {
    VariableRowClass rowClass;
    int picture; // the page's picture number
    QStringList columns;
};

// Every control of every page, pages in list order and controls in z-order.
std::vector<VariableRow> variableRows(const CDemoDoc& doc);

// The sheets of the workbook, in their tab order.
enum class VariableSheet { All, Touch, Display };
QString sheetName(VariableSheet sheet);
// Whether a row goes into a sheet.
bool sheetTakes(VariableSheet sheet, VariableRowClass rowClass);

// The list as text: a table with aligned columns under a header line, or comma-separated
// values (fields quoted where needed).
QString variableTable(const std::vector<VariableRow>& rows);
QString variableCsv(const std::vector<VariableRow>& rows);

// The workbook's default place: "VariateConfig.xlsx" in the project folder.
QString variableWorkbookPath(const CDemoDoc& doc);

// Writes the workbook: the sheets "All variables", "Touch variable" and "Display variable", each
// with the header row "Image ID", "Name", "Var Pointer", "Var Type", "SP" and the rows it takes
// from row 2 on without gaps. The file is replaced only when complete.
bool writeVariableWorkbook(const std::vector<VariableRow>& rows, const QString& path,
                           QString* error);

} // namespace tavo
