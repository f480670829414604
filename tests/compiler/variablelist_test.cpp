/*
 * Tests the variable list built from a document's controls. variableRows turns each control into a
 * row with a row class and the columns page, name, VP, type and SP. variableTable, variableCsv and
 * writeVariableWorkbook then render those rows as aligned text, CSV and an .xlsx file. Probe
 * controls take a kind's keyword and flags with fixed addresses, so their flags decide which
 * columns fill. The workbook is read back with openpyxl in a Python process, and the last test
 * drives the same output through the tavo variables command.
 */
#include "compiler/variablelist.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "support/printers.h"
#include "support/runcli.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// The kind of a keyword; the Button's for a keyword the table does not know.
const KindInfo& kindOf(const char* keyword) {
    // byKeyword returns null for a keyword the registry lacks. The Probe is then built on
    // CDiagramEntity's own descriptor, while SetTypeName still gives it the asked keyword.
    const KindInfo* kind = KindRegistry::byKeyword(keyword);
    return kind ? *kind : CDiagramEntity::descriptor;
}

// A control of the given keyword's kind with the given kind flags and fixed addresses (VP 0x1A,
// SP 0x02B0).
class Probe : public CDiagramEntity {
public:
    Probe(const char* keyword, int kind, const char* name) : CDiagramEntity(kindOf(keyword)) {
        SetTypeName(keyword);
        // The flags take the kind value, which is all that differs between probes apart from
        // names, so one class yields every row class.
        flags = quint32(kind);
        SetDisplayName(name);
        SetCanvasName(QByteArray(keyword) + " type");
    }
    // Fixed addresses: 0x1A shows as VP 0x001A and 0x2B0 as SP 0x02B0 in the rows whose kind fills
    // those columns.
    int GetPrimaryAddress() const override { return 0x1A; }
    int GetSecondaryAddress() const override { return 0x2B0; }
};

// Pages 7 and 0 (in that list order) holding one control of every row class.
void fill(CDemoDoc& doc) {
    doc.screenWidth = 800;
    doc.screenHeight = 480;
    // Page 7 is added first, so its rows come before page 0's. Rows follow the document's page
    // order, not page numbers.
    CDiagramEntityContainer& seven = *doc.addPage("7.jpg", 7).container;
    seven.Add(std::make_unique<Probe>("basic", KindAudio, "Start"));
    seven.Add(std::make_unique<Probe>("valueInput", KindExternalKey, "Entry"));
    // Kind 8 is none of the named kind flags. Its row keeps only the page and is classed Other.
    seven.Add(std::make_unique<Probe>("Other", 8, "Odd"));
    seven.Add(std::make_unique<Probe>("Trend", KindVariable, "Curve"));
    // A real data display with VP 0xBEEF. Its name holds a comma, which the CSV has to quote.
    auto data = std::make_unique<CDispVariateASC>();
    data->SetDisplayName("Temp, inside");
    data->SetCanvasName("Data variable display");
    data->VP = 0xBEEF;
    seven.Add(std::move(data));
    CDiagramEntityContainer& zero = *doc.addPage("0.jpg", 0).container;
    zero.Add(std::make_unique<Probe>("Dial", KindVariable, "Clock"));
    zero.Add(std::make_unique<Probe>("RTC", KindTouch, "Set time"));
}

// Expected columns in row order: page, name, VP, type and SP. An empty text stands where the row
// has no such value.
const QList<QStringList> kExpectedRows = {
    {"7", "Start", "", "basic type", ""},
    {"7", "Entry", "0x001A", "valueInput type", ""},
    {"7", "", "", "", ""},
    {"7", "Curve", "", "Trend type", "0x02B0"},
    {"7", "Temp, inside", "0xBEEF", "Data variable display", "0xFFFF"},
    {"0", "Clock", "", "Dial type", "0x02B0"},
    {"0", "Set time", "", "RTC type", ""},
};

// Reads a workbook with openpyxl: sheet names in tab order, column widths and every cell.
QJsonObject readWorkbook(const QString& path) {
    // The script prints one JSON object on standard output. Widths are read for columns A to E and
    // rows are cut at five columns. It needs /usr/bin/python3 with openpyxl installed.
    const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": []}
for ws in book.worksheets:
    out["sheets"].append({
        "name": ws.title,
        "widths": [ws.column_dimensions[c].width for c in "ABCDE"],
        "rows": [[cell.value for cell in row] for row in ws.iter_rows(max_col=5)],
    })
print(json.dumps(out))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    // These are EXPECTs, so a missing interpreter still returns, with an empty object. The
    // sheet-count assertion then stops the test.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

TEST(VariableList, RowClassesAndTexts) {
    CDemoDoc doc;
    fill(doc);
    const std::vector<VariableRow> rows = variableRows(doc);
    ASSERT_EQ(rows.size(), size_t(kExpectedRows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].columns, kExpectedRows[int(i)]) << i;
    EXPECT_EQ(rows[2].rowClass, VariableRowClass::Other);

    // Each text column is as wide as its widest cell plus two spaces. "Picture position" has 16
    // characters, so column one is 18 wide, and the 7 in row four is followed by 17 spaces.
    const QStringList table = variableTable(rows).split('\n');
    EXPECT_EQ(table[0], "Picture position  Variable name  VP      Variable type          SP");
    EXPECT_EQ(table[4], "7                 Curve                  Trend type             0x02B0");
    EXPECT_EQ(variableCsv(rows).split('\n')[5],
              "7,\"Temp, inside\",0xBEEF,Data variable display,0xFFFF");
}

TEST(VariableList, WorkbookReadBackWithOpenpyxl) {
    CDemoDoc doc;
    fill(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath("VariateConfig.xlsx");
    // A file already at the path must be replaced. Afterwards the folder holds only the workbook,
    // so no temporary or backup file stays beside it.
    test::writeFile(path, "an older workbook");
    QString error;
    ASSERT_TRUE(writeVariableWorkbook(variableRows(doc), path, &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VariateConfig.xlsx"});

    const QJsonArray sheets = readWorkbook(path)["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonArray header{"Image ID", "Name", "Var Pointer", "Var Type", "SP"};
    // Which expected rows each sheet holds, in its tab order; skipped rows leave no gap.
    const struct {
        const char* name;
        QList<int> rows;
    } kSheets[] = {{"All variables", {0, 1, 3, 4, 5, 6}},
                   {"Touch variable", {0, 1, 6}},
                   {"Display variable", {3, 4, 5}}};
    for (int s = 0; s < 3; ++s) {
        const QJsonObject sheet = sheets[s].toObject();
        EXPECT_EQ(sheet["name"].toString(), kSheets[s].name);
        const QJsonArray widths = sheet["widths"].toArray();
        const double expectedWidths[] = {12, 18, 12, 18, 12};
        for (int c = 0; c < 5; ++c) {
            EXPECT_GE(widths[c].toDouble(), expectedWidths[c]);
            EXPECT_LT(widths[c].toDouble(), expectedWidths[c] + 1);
        }
        const QJsonArray rows = sheet["rows"].toArray();
        ASSERT_EQ(rows.size(), kSheets[s].rows.size() + 1) << kSheets[s].name;
        EXPECT_EQ(rows[0].toArray(), header);
        for (int r = 0; r < kSheets[s].rows.size(); ++r) {
            const QStringList& expected = kExpectedRows[kSheets[s].rows[r]];
            // The page cell reads back as a number. Empty texts read back as no value, which
            // openpyxl gives as None and JSON as null.
            QJsonArray cells{expected[0].toInt()};
            for (int c = 1; c < 5; ++c)
                cells.append(expected[c].isEmpty() ? QJsonValue() : QJsonValue(expected[c]));
            // r + 2 is the sheet's own row number: rows count from 1 and row 1 is the header.
            EXPECT_EQ(rows[r + 1].toArray(), cells) << kSheets[s].name << " row " << r + 2;
        }
    }
}

TEST(VariableList, CommandLine) {
    QTemporaryDir dir;
    // new prints the path of the created project file, trimmed here so later commands can take it.
    const QString nx =
        test::runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
    // The address is typed as hex text 0123 and appears as 0x0123 in the listing.
    test::runTavo({"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect", "10,10,80,40",
                   "--set", "Variable storage address (0x)=0123"});
    test::runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "100,10,180,40"});

    // --xlsx with no file after it writes VariateConfig.xlsx in the project's folder P and reports
    // that path as the last line. --csv makes the listing comma-separated.
    test::CliRun run = test::runTavo({"variables", nx, "--csv", "--xlsx"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString workbook = dir.filePath("P/VariateConfig.xlsx");
    EXPECT_EQ(
        run.lines(),
        QStringList({"Picture position,Variable name,VP,Variable type,SP",
                     "0,Data variable display,0x0123,Data variable display,0xFFFF",
                     "0,Button,,Button,", "Excel generated successfully, save to.." + workbook}));
    EXPECT_TRUE(QFileInfo::exists(workbook));

    const QString other = dir.filePath("other.xlsx");
    // Here --xlsx takes the next argument as its file and comes before the project path. Without
    // --csv the listing is the aligned text table.
    run = test::runTavo({"variables", "--xlsx", other, nx});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.lines().first().startsWith("Picture position  Variable name"));
    EXPECT_TRUE(QFileInfo::exists(other));
    // A target folder that does not exist gives exit code 1, and a missing project argument gives
    // 2, the usage code.
    EXPECT_EQ(test::runTavo({"variables", nx, "--xlsx", dir.filePath("none/x.xlsx")}).code, 1);
    EXPECT_EQ(test::runTavo({"variables"}).code, 2);
}
