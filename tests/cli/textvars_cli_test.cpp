// The text and drawing display variables placed with `tavo add-control`, generated with
// `tavo build`, then read back from the combined file as the import and the preview do.

#include "common/files.h"
#include "compiler/combinedfile.h"
#include "compiler/configwriters.h"
#include "compiler/variablerecordreader.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "project/demodoc.h"
#include "support/fakeui.h"
#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace tavo;
using test::CliRun;
using test::runTavo;

// Places eight controls with the tool, builds the project, and compares each 32-byte slot of the
// variables section with the record expected at the same index. It then checks two spots of the
// initial-values section. Finally it reads the records back into a fresh document and rebuilds
// both sections, which must match byte for byte.
TEST(TextVariablesCli, RecordsAndInitialTextsThroughBuildAndBack) {
    QTemporaryDir dir;
    // `new` prints the project file's path on standard output. Trimming drops the trailing line
    // break, and the result is the project argument for every later command.
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "480x272"}).out.trimmed();
    ASSERT_FALSE(nx.isEmpty());
    // The adjacent string literals join into one literal, so the split into pieces is only layout.
    // Each joined record must come to 64 hex digits, which is the 32-byte slot compared below.
    struct Placed {
        QStringList args;
        const char* recordHex;
    } placed[] = {
        {{"--kind", "RollGBK", "--rect", "10,20,100,40", "--set", "138=0100", "--set", "413=AB"},
         "5a14ffff000b0100"
         "00000000f800000a0014006e003c"
         "0000081080000000"
         "0000"},
        {{"--kind", "GBK", "--rect", "10,70,100,40", "--set", "138=0200", "--set", "413=Hello",
          "--set", "Text length=10"},
         "5a11ffff000d0200"
         "000a0046f800000a0046006e006e"
         "000a"
         "0000081080000000"},
        {{"--kind", "RTCDisp", "--rect", "200,20,150,30", "--set", "Date format=H:Q"},
         "5a12ffff000d0000"
         "00c80014f8000010"
         "483a51"
         "00000000000000000000000000"},
        {{"--kind", "HexDisp", "--rect", "200,60,150,30", "--set", "342=2D2D"},
         "5a13ffff000d0000"
         "00c8003c0000010010"
         "2d2d"
         "00000000000000000000000000"},
        {{"--kind", "Trend", "--rect", "10,120,200,100", "--set", "345=170", "--set", "348=256"},
         "5a20ffff000a0000"
         "000a007800d200dc"
         "00aa000000000100"
         "0001000000000000"},
        {{"--kind", "Graph", "--rect", "220,120,100,100", "--set", "138=0300"},
         "5a21ffff00050300"
         "00dc0078014000dc"
         "0001010101"
         "0000000000000000000000"},
        {{"--kind", "ListDisp", "--rect", "330,120,100,100"},
         "5a22ffff000c0000"
         "0101010100e0"
         "014a007801ae00dc"
         "0000000000000810"
         "0000"},
        {{"--kind", "VariateTwoCode", "--rect", "350,20,100,90", "--set", "138=0400", "--set",
          "443=3"},
         "5a25ffff00040400"
         "015e00140003"
         "000000000000000000000000000000000000"},
    };
    // The controls are added in array order onto page 0. The comparison below matches slot i to
    // placed[i], so reordering the array changes what each slot must hold.
    for (const Placed& p : placed) {
        const CliRun run = runTavo(QStringList{"add-control", nx, "--page", "0"} + p.args);
        ASSERT_EQ(run.code, 0) << p.args.join(' ').toStdString() << run.err.toStdString();
    }
    const CliRun built = runTavo({"build", nx});
    ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();

    QByteArray combined;
    // The combined file lies under the folder named by `--name`. The null third argument passes no
    // place for an error text.
    ASSERT_TRUE(
        readWholeFile(QDir(dir.path()).filePath("P/NX_SET/TAVOII.bin"), &combined, nullptr));
    const ConfigSections sections = splitCombinedFile(combined);
    // Slot i starts at byte i * 32. If the section is too short, mid returns fewer bytes or none,
    // so a missing record fails the comparison instead of reading out of range.
    for (size_t i = 0; i < std::size(placed); ++i)
        EXPECT_EQ(sections.variables.mid(qsizetype(i) * 32, 32).toHex(),
                  QByteArray(placed[i].recordHex))
            << placed[i].args.join(' ').toStdString();
    // The expected value is written in hex: the two letters set with 413=AB, then two zero bytes.
    EXPECT_EQ(sections.initial.mid(0x206, 4).toHex(), "41420000") << "the text starts at VP + 3";
    // The explicit size 6 keeps the terminating zero in the expected bytes. Without it the
    // constructor would stop at the zero and leave the terminator unchecked.
    EXPECT_EQ(sections.initial.mid(0x400, 6), QByteArray("Hello\0", 6));

    // The records and initial texts come back as the same controls.
    CDemoDoc back;
    // The fresh document gets the screen size given to `new` and one page, because the records are
    // read back into page 0.
    back.screenWidth = 480;
    back.screenHeight = 272;
    back.addPage(QStringLiteral("0.jpg"), 0);
    test::FakeUi ui;
    // The initial section is passed so the read-back controls recover their initial texts. Any
    // warning would land in ui.messages.
    readVariableRecords(sections.variables, back, &sections.initial, &ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join('\n').toStdString();
    ASSERT_EQ(back.pages[0]->container->GetSize(), int(std::size(placed)));
    // The round trip holds only if reading loses nothing that the writers put into either section.
    EXPECT_EQ(buildVariableConfig(back), sections.variables);
    EXPECT_EQ(buildInitialValues(back), sections.initial);
}

// A font number too large for its record byte must stop the build with exit code 1 and an error
// naming font0.
TEST(TextVariablesCli, ValuesTheRecordCannotHoldFailTheBuild) {
    QTemporaryDir dir;
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "480x272"}).out.trimmed();
    ASSERT_EQ(
        runTavo({"add-control", nx, "--page", "0", "--kind", "GBK", "--rect", "0,0,50,30"}).code,
        0);
    // A hand-edited project line with a font number the record's byte cannot hold.
    CDemoDoc doc;
    test::FakeUi ui;
    // Opens the project as the tool saved it, so the GBK control is entry 0 of page 0.
    ASSERT_TRUE(doc.OnOpenDocument(nx, &ui));
    CDiagramEntity* e = doc.pages[0]->container->GetAt(0);
    QByteArray line = e->GetSaveLine();
    // QByteArray::replace edits the line in place. If the pattern were absent, the line would
    // parse unchanged and the build would succeed, failing the checks below. 300 is above 255, the
    // largest value one byte holds.
    ASSERT_TRUE(e->ParseLineTyped(line.replace(",0,0,8,16,128,", ",300,0,8,16,128,")));
    // The edited line must be saved back so that the separate build process reads it.
    ASSERT_TRUE(doc.OnSaveDocument());
    const CliRun built = runTavo({"build", nx});
    EXPECT_EQ(built.code, 1);
    EXPECT_TRUE(built.err.contains("font0")) << built.err.toStdString();
}

// A QR code at a text display's address shows that text: no clash. A number written into the
// middle of the text still is one.
TEST(TextVariablesCli, QrCodeOfATextIsNoAddressClash) {
    QTemporaryDir dir;
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--screen", "480x272"}).out.trimmed();
    // The QR code shares address 0100 with the 32-long text. The ASCII control at 0102 lies inside
    // that text.
    for (const QStringList& args :
         {QStringList{"--kind", "GBK", "--rect", "0,0,200,20", "--set", "138=0100", "--set",
                      "413=https://example.org", "--set", "Text length=32"},
          QStringList{"--kind", "VariateTwoCode", "--rect", "300,0,100,100", "--set", "138=0100"},
          QStringList{"--kind", "ASCII", "--rect", "0,40,100,30", "--set", "138=0102"}}) {
        const CliRun run = runTavo(QStringList{"add-control", nx, "--page", "0"} + args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
    }
    const CliRun info = runTavo({"info", nx});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    // Exactly one clash must be reported, listed under the GBK control at index 0.
    EXPECT_TRUE(info.out.contains("Address clashes: 1\n  page 0: 0: GBK"))
        << info.out.toStdString();
    // The QR code is index 1 on the page, so no overlap may be reported for it.
    EXPECT_FALSE(info.out.contains("overlaps 1:")) << info.out.toStdString();
}
