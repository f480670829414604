/*
 * Tests variableMap, which names each page and each addressed control as C identifiers, counts
 * each control's words and marks controls that upload. It also reports the names it had to change
 * and the addresses that clash on a page. variableMapJson and variableHeader turn the same map
 * into JSON and a C header. The first test builds a small document with awkward names, checks the
 * map field by field, then compiles the header with cc as strict C11 against its constants. The
 * second runs the tavo variables command on the example project.
 */
#include "common/gbk.h"
#include "compiler/variablemap.h"
#include "model/touch/valueinput.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "support/printers.h"
#include "support/runcli.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// Names go through toGbk as the document stores them. Only the low part of the initial value is
// set, cast to int.
std::unique_ptr<CDispVariateASC> data(const QString& name, int vp, int type, qint64 initial) {
    auto d = std::make_unique<CDispVariateASC>();
    d->SetDisplayName(toGbk(name));
    d->SetCanvasName("Data variable display");
    d->VP = vp;
    d->variableType = type;
    d->initialLow = int(initial);
    return d;
}

// Page "4_set up.bmp" with names a C identifier cannot hold as they are, and page 0 whose file
// name has no letters, with two displays of one address but different initial values (a clash).
void fill(CDemoDoc& doc) {
    doc.screenWidth = 480;
    doc.screenHeight = 272;
    // The page's file name without its extension gives the page identifier, so "4_set up.bmp"
    // becomes TAVO_PAGE_4_SET_UP.
    CDiagramEntityContainer& setup = *doc.addPage("4_set up.bmp", 4).container;
    setup.Add(data("Temp, inside", 0x10, CDispVariateASC::Int32, 0));
    setup.Add(data("temp-inside */", 0x20, CDispVariateASC::Int16, 0)); // the same C name
    // This name has no ASCII letters or digits, so the control is named by its place on the page:
    // CONTROL2.
    setup.Add(data(QStringLiteral("温度"), 0x30, CDispVariateASC::Int64, 0));
    auto entry = std::make_unique<CDiagramEntityValueInput>();
    entry->SetDisplayName("Set point");
    entry->SetCanvasName("Data entry");
    entry->variableAddress = 0x40;
    setup.Add(std::move(entry));
    CDiagramEntityContainer& zero = *doc.addPage("0.jpg", 0).container;
    // The same address 0x50 and type with initial values 1 and 2 make the one clash on page 0.
    zero.Add(data("Level", 0x50, CDispVariateASC::Int16, 1));
    zero.Add(data("Level", 0x50, CDispVariateASC::Int16, 2));
}

TEST(VariableMap, NamesEveryAddressOnceAndListsTheClashes) {
    CDemoDoc doc;
    fill(doc);
    const VariableMap map = variableMap(doc);
    ASSERT_EQ(map.pages.size(), 2u);
    EXPECT_EQ(map.pages[0].identifier, "TAVO_PAGE_4_SET_UP");
    EXPECT_EQ(map.pages[1].identifier, "TAVO_PAGE_0");

    QStringList identifiers;
    QList<int> vps, words;
    for (const MappedPage& page : map.pages)
        for (const MappedControl& c : page.controls)
            identifiers << c.identifier, vps << c.vp, words << (c.uploads ? -1 : c.words);
    // A repeated name takes a _2 suffix in page order. Words follow the data type: Int32 is 2,
    // Int16 is 1 and Int64 is 4 16-bit words.
    EXPECT_EQ(identifiers,
              QStringList({"TAVO_VP_4_SET_UP_TEMP_INSIDE", "TAVO_VP_4_SET_UP_TEMP_INSIDE_2",
                           "TAVO_VP_4_SET_UP_CONTROL2", "TAVO_VP_4_SET_UP_SET_POINT",
                           "TAVO_VP_0_LEVEL", "TAVO_VP_0_LEVEL_2"}));
    EXPECT_EQ(vps, QList<int>({0x10, 0x20, 0x30, 0x40, 0x50, 0x50}));
    EXPECT_EQ(words, QList<int>({2, 1, 4, -1, 1, 1}));
    EXPECT_EQ(map.renamed.size(), 2) << map.renamed.join(u'\n').toStdString();
    ASSERT_EQ(map.clashes.size(), 1u);
    // The clash holds the page number 0, not the page's index in the list, which is 1.
    EXPECT_EQ(map.clashes[0].page, 0);

    // JSON keeps the names `tavo info --json` uses for the same fields.
    const QJsonObject json = variableMapJson(map);
    const QJsonObject first = json["pages"][0]["controls"][0].toObject();
    EXPECT_EQ(first["vp"].toInt(), 0x10);
    EXPECT_EQ(first["words"].toInt(), 2);
    EXPECT_EQ(first["keyword"].toString(), QString::fromLatin1(CDispVariateASC().GetTypeName()));
    // The value input, fourth on page 4, is flagged as uploading in the JSON too.
    EXPECT_TRUE(json["pages"][0]["controls"][3]["uploads"].toBool());
    // A clash lists its page number and the indexes of the clashing controls on that page.
    EXPECT_EQ(json["addressClashes"][0].toObject(),
              QJsonObject({{"page", 0}, {"controls", QJsonArray{0, 1}}}));

    // The header compiles as strict C, and its constants have the values of the map.
    QTemporaryDir dir;
    const QString header = dir.filePath("my-map.h");
    QFile file(header);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(variableHeader(map, header));
    file.close();
    QFile check(dir.filePath("check.c"));
    ASSERT_TRUE(check.open(QIODevice::WriteOnly));
    // The header is included twice to check its include guard. Each _Static_assert fails the
    // compile if a constant has another value.
    check.write("#include \"my-map.h\"\n#include \"my-map.h\"\n"
                "_Static_assert(TAVO_PAGE_4_SET_UP == 4, \"page\");\n"
                "_Static_assert(TAVO_VP_4_SET_UP_TEMP_INSIDE == 0x10, \"vp\");\n"
                "_Static_assert(TAVO_VP_4_SET_UP_TEMP_INSIDE_WORDS == 2, \"words\");\n"
                "_Static_assert(TAVO_VP_4_SET_UP_SET_POINT == 0x40, \"touch\");\n"
                "_Static_assert(TAVO_VP_0_LEVEL_2 == 0x50, \"renamed\");\n"
                "int main(void) { return 0; }\n");
    check.close();
    QProcess cc;
    cc.setWorkingDirectory(dir.path());
    // -fsyntax-only checks without producing output, and -Werror with -pedantic turns any warning
    // the header causes into a failure. It needs cc on the PATH.
    cc.start("cc",
             {"-std=c11", "-Wall", "-Wextra", "-Werror", "-pedantic", "-fsyntax-only", "check.c"});
    ASSERT_TRUE(cc.waitForFinished(60000));
    EXPECT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(variableHeader(map, header));
    // The guard is made from the header's file name: my-map.h gives TAVO_MY_MAP_H. The clash is
    // also written into the header's comment as the two overlapping constants.
    EXPECT_TRUE(text.contains("#ifndef TAVO_MY_MAP_H")) << text.toStdString();
    EXPECT_TRUE(text.contains(" *   page 0: TAVO_VP_0_LEVEL (0x0050, 1 word) overlaps "
                              "TAVO_VP_0_LEVEL_2 (0x0050, 1 word)"))
        << text.toStdString();
}

TEST(VariableMap, CommandWritesTheHeaderAndTheJsonOfTheExample) {
    QTemporaryDir dir;
    const QString project =
        tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272/Nordaxis480x272.nx"));
    const QString header = dir.filePath("nordaxis.h");
    const tavo::test::CliRun run =
        tavo::test::runTavo({"variables", project, "--json", "--strict", "--header=" + header});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json["project"].toString(), "Nordaxis480x272");
    EXPECT_EQ(json["pages"][4]["identifier"].toString(), "TAVO_PAGE_4_CONTROLS");
    EXPECT_EQ(json["pages"][4]["controls"][0]["identifier"].toString(),
              "TAVO_VP_4_CONTROLS_SETPOINT");
    QFile file(header);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Addresses are written as four-digit hex with a u suffix, which makes each constant unsigned
    // in C.
    EXPECT_TRUE(file.readAll().contains("#define TAVO_VP_4_CONTROLS_SETPOINT 0x0040u"));

    // A header option without a file is a usage error, and nothing is written.
    EXPECT_EQ(tavo::test::runTavo({"variables", project, "--header"}).code, 2);
    EXPECT_EQ(tavo::test::runTavo({"variables", project, "--header="}).code, 2);
}

} // namespace
