// The record bytes of new touch controls, placed and built with the command-line tool.

#include "common/files.h"
#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::runTavo;

// Places six touch controls, builds, and checks that the combined file holds each control's
// expected bytes.
TEST(TouchKindsCli, NewControlsKeepTheirRecordBytesThroughBuild) {
    QTemporaryDir dir;
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
    struct Case {
        const char* keyword;
        QStringList settings;
        QByteArray bytes; // bytes 14 on (the key value, then the control's own bytes)
    };
    const Case cases[] = {
        {"PressButton", {}, "fe08fe00000000000002fe00000000000002fe00000000000002"},
        {"RotateAdjust", {}, "fe09fe000000000000000001000100000000fe00010000"},
        {"RTC", {}, "fe04fe00000000000000000000100001ffff"},
        {"HardwareSet",
         {"--set", "Mode=3", "--set", "Digital packet=0102AB"},
         "fe07fe030102ab0000000000000000000000"},
        {"TextAsc", {}, "fe06fe000002000008100000000000000055"},
        {"TextGbk", {}, "fe06fe0000080000001010000000f80000aa"},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Each control sits 40 pixels below the previous one: row 0 at y 10, row 1 at y 50, up to
        // row 5 at y 210. With a height of 30, no two rectangles overlap.
        const QString rect = QStringLiteral("10,%1,100,30").arg(10 + 40 * row++);
        const CliRun added = runTavo(
            QStringList{"add-control", nx, "--page", "0", "--kind", c.keyword, "--rect", rect} +
            c.settings);
        ASSERT_EQ(added.code, 0) << c.keyword << ": " << added.err.toStdString();
    }
    const CliRun built = runTavo({"build", nx});
    ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
    QByteArray combined;
    // The project folder P comes from `--name`, and the combined file is NX_SET/TAVOII.bin inside
    // it.
    ASSERT_TRUE(tavo::readWholeFile(QDir(dir.filePath("P")).filePath("NX_SET/TAVOII.bin"),
                                    &combined, nullptr));
    // contains searches the whole file. This checks that the bytes are present, not where they are
    // or in what order.
    for (const Case& c : cases)
        EXPECT_TRUE(combined.contains(QByteArray::fromHex(c.bytes))) << c.keyword;
}
