// The ranges of property items from the command line: one rule with the grid and the build, an
// edit to the value an item has taken as it is, and the libraries that items name.

#include "common/files.h"
#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::newProject;
using tavo::test::runTavo;

TEST(RangesCli, EditsAreTakenOrRefusedByTheItemsRanges) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    struct Case {
        const char* kind;
        const char* rect;
        QStringList settings;
        const char* refusal; // empty: taken (the saved line then holds the text below)
        const char* line = "";
    };
    const Case cases[] = {
        // The value an item has is taken again.
        {"RTC", "10,10,40,20", {"--set", "150=-1"}, ""},
        {"Dial", "60,10,40,40", {"--set", "326=0", "--set", "327=0", "--set", "328=0"}, ""},
        {"valueInput", "110,10,40,20", {"--set", "150=-1"}, ""},
        {"PopMenu", "160,10,40,20", {"--set", "170=-1"}, ""},
        // A knob's centre may lie outside the knob.
        {"RotateAdjust", "100,100,40,40", {"--set", "336=110"}, ""},
        // A control may reach the page's right edge, placed or moved there.
        {"basic", "380,150,100,30", {"--set", "X coordinates=380"}, ""},
        {"TextGbk", "10,200,100,30", {"--set", "217=23", "--set", "218=23"}, ""},
        {"HexDisp", "120,200,60,20", {"--set", "341=--:"}, "", "2D2D3A"},
        // The encoding keeps the box's height.
        {"GBK",
         "200,100,50,40",
         {"--set", "322=255", "--set", "10003=20", "--set", "308=0x01=GB2312 code"},
         "",
         "200.000000,100.000000,456.000000,120.000000"},
        // One range with the record: a page item holds -1 to 65534.
        {"valueInput", "1,1,9,9", {"--set", "150=65535"}, "from -1 to 65534"},
        {"PopMenu", "1,1,9,9", {"--set", "170=65535"}, "from -1 to 65534"},
        // Points and numbers are refused past their ranges, never cut.
        {"Dial", "1,1,40,40", {"--set", "333=(256,0)"}, "from 0 to 255"},
        {"basic", "1,1,9,9", {"--set", "10002=99999"}, "from 1 to 479"},
        {"basic", "380,150,100,30", {"--set", "10000=381"}, "from 0 to 380"},
    };
    for (const Case& c : cases) {
        const CliRun run = runTavo(
            QStringList{"add-control", nx, "--page", "0", "--kind", c.kind, "--rect", c.rect} +
            c.settings);
        const std::string what = (QString::fromLatin1(c.kind) + u' ' + c.settings.join(u' ') +
                                  QStringLiteral(": ") + run.err)
                                     .toStdString();
        if (*c.refusal) {
            EXPECT_EQ(run.code, 1) << what;
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.refusal))) << what;
        } else {
            EXPECT_EQ(run.code, 0) << what;
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.line)))
                << what << run.out.toStdString();
        }
    }
    // What was placed builds: the build's checks take every value the command line took.
    const CliRun built = runTavo({"build", nx});
    EXPECT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
}

TEST(RangesCli, AudioAndFontsAreAddedAndNamedByNumberOrName) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    ASSERT_TRUE(tavo::writeFileAtomically(dir.filePath("7.WAV"), "RIFF", nullptr));
    ASSERT_TRUE(tavo::writeFileAtomically(dir.filePath("big.DZK"), "font", nullptr));
    const CliRun audio = runTavo({"add-audio", nx, dir.filePath("7.WAV")});
    ASSERT_EQ(audio.code, 0) << audio.err.toStdString();
    EXPECT_EQ(audio.out, "audio file 7: 7.WAV\n");
    EXPECT_TRUE(QFile::exists(dir.filePath("P/AUDIO/7.WAV")));
    EXPECT_EQ(runTavo({"add-audio", nx, dir.filePath("7.WAV")}).code, 1) << "already listed";
    const CliRun fonts = runTavo({"add-fonts", nx, dir.filePath("big.DZK")});
    ASSERT_EQ(fonts.code, 0) << fonts.err.toStdString();
    const QString fontName = fonts.out.section(u' ', 3).trimmed();
    EXPECT_TRUE(fonts.out.startsWith("font library ")) << fonts.out.toStdString();

    const QStringList place{"add-control", nx, "--page", "0"};
    const CliRun button = runTavo(
        place + QStringList{"--kind", "basic", "--rect", "10,10,40,20", "--set", "432=7.WAV"});
    EXPECT_EQ(button.code, 0) << button.err.toStdString();
    for (const QString& font : {fontName, fontName.section(u'_', 0, 0)}) {
        const CliRun data = runTavo(place + QStringList{"--kind", "ASCII", "--rect", "100,10,60,20",
                                                        "--set", "144=" + font});
        EXPECT_EQ(data.code, 0) << font.toStdString() << ": " << data.err.toStdString();
    }
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("7.WAV"));
}

TEST(RangesCli, ChineseNamesArePrintedReadably) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    const CliRun run =
        runTavo({"add-control", nx, "--page", "0", "--kind", "RTC", "--rect", "10,10,40,20"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("时钟设置"))) << run.out.toStdString();
}

TEST(RangesCli, PressDataWithAKeyCodeWritesNoInitialTexts) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    ASSERT_EQ(runTavo({"add-control", nx, "--page", "0", "--kind", "PressButton", "--rect",
                       "10,10,40,20", "--set", "369=5"})
                  .code,
              0);
    ASSERT_EQ(runTavo({"build", nx}).code, 0);
    QByteArray memory;
    ASSERT_TRUE(tavo::readWholeFile(dir.filePath("P/NX_SET/22.bin"), &memory, nullptr));
    EXPECT_EQ(memory.left(4), QByteArray(4, '\0'));
}
