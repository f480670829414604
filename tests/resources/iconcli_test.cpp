/*
 * Runs the tavo command-line program through test::runTavo and checks its icon commands. icons
 * builds a library file from a folder of pictures, icon-list prints one line per stored icon, and
 * icon-export writes one icon as a picture. The fixture makes a folder with a 10 x 10 magenta
 * picture carrying one other pixel and a 300 x 2 blue picture. Failures end with exit code 1 and
 * usage errors with 2, each with a message on the error output.
 */
#include "resources/iconlibrary.h"
#include "support/runcli.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

using test::CliRun;
CliRun tavo(const QStringList& args) {
    return test::runTavo(args);
}

class IconCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(path("pics"));
        QImage small(10, 10, QImage::Format_RGB32);
        // The fill colour also covers pixel (0, 0), and icon-list later shows it as this icon's
        // key.
        small.fill(qRgb(255, 0, 255));
        small.setPixel(4, 4, qRgb(0x12, 0x34, 0x56));
        ASSERT_TRUE(small.save(path("pics/0.png")));
        QImage wide(300, 2, QImage::Format_RGB32);
        wide.fill(qRgb(0, 0, 255));
        ASSERT_TRUE(wide.save(path("pics/2_wide.bmp")));
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(IconCliTest, GenerateListAndExport) {
    CliRun run = tavo({"icons", path("pics"), path("lib.ICO")});
    EXPECT_EQ(run.code, 1); // the wide picture needs --large
    // The refusal names the oversized picture with its size, and no library file is written.
    EXPECT_TRUE(run.err.contains(QStringLiteral("2_wide.bmp (300 x 2)"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("lib.ICO")));

    run = tavo({"icons", path("pics"), path("lib.ICO"), "--large"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(), (QStringList{QStringLiteral("icon 0: 0.png 10 x 10"),
                                        QStringLiteral("icon 2: 2_wide.bmp 300 x 2"),
                                        QStringLiteral("2 icons written to ") + path("lib.ICO")}));

    run = tavo({"icon-list", path("lib.ICO")});
    EXPECT_EQ(run.code, 0);
    // Each line gives number, width, height, the key as a 5-6-5 value, and that value widened by
    // shifting. Magenta 0xF81F becomes #F800F8, not #FF00FF, and blue 0x001F becomes #0000F8.
    EXPECT_EQ(run.lines(), (QStringList{QStringLiteral("0 10 10 0xF81F #F800F8"),
                                        QStringLiteral("2 300 2 0x001F #0000F8")}));

    run = tavo({"icon-export", path("lib.ICO"), "0", path("icon.png"), "--transparent"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage exported(path("icon.png"));
    // The pixel is reduced to 5-6-5 and widened again: 0x12 keeps its top five bits as 0x10, 0x34
    // keeps six bits and stays 0x34, and 0x56 becomes 0x50. --transparent gives the key pixel at
    // (0, 0) alpha 0.
    EXPECT_EQ(exported.pixel(4, 4), qRgb(0x10, 0x34, 0x50));
    EXPECT_EQ(qAlpha(exported.pixel(0, 0)), 0);
}

// Two pictures with one number make one icon: the count says what the library holds and the
// earlier picture is named as skipped.
TEST_F(IconCliTest, SharedNumberCountsOneIcon) {
    QImage other(4, 4, QImage::Format_RGB32);
    other.fill(Qt::green);
    ASSERT_TRUE(other.save(path("pics/0_other.png")));
    const CliRun run = tavo({"icons", path("pics"), path("lib.ICO"), "--large"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Sorting puts 0.png before 0_other.png, so the later one owns icon 0 and the earlier one is
    // reported as skipped.
    EXPECT_EQ(run.lines(),
              (QStringList{QStringLiteral("skipped 0.png: replaced by 0_other.png, which has the "
                                          "same icon number"),
                           QStringLiteral("icon 0: 0_other.png 4 x 4"),
                           QStringLiteral("icon 2: 2_wide.bmp 300 x 2"),
                           QStringLiteral("2 icons written to ") + path("lib.ICO")}));
    EXPECT_EQ(tavo({"icon-list", path("lib.ICO")}).lines().size(), 2);
}

TEST_F(IconCliTest, FailuresAndUsageErrors) {
    ASSERT_EQ(tavo({"icons", path("pics"), path("lib.ICO"), "--large"}).code, 0);
    QFile damaged(path("lib.ICO"));
    // Dropping the last byte cuts into the pixels of icon 2, the last stored, so commands touching
    // it report damage while icon 0 is still found.
    ASSERT_TRUE(damaged.resize(damaged.size() - 1));

    struct Case {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"icons", path("nowhere"), path("x.ICO")}, 1, "is not a folder"},
        {{"icons", path("pics")}, 2, "expected DIR and OUT.ICO"},
        {{"icon-list", path("none.ICO")}, 1, "Cannot open icon library"},
        {{"icon-list", path("lib.ICO")}, 1, "Icon 2 of \"lib.ICO\" is damaged"},
        {{"icon-list"}, 2, "expected LIB.ICO"},
        {{"icon-export", path("lib.ICO"), "5", path("o.png")}, 1, "holds no icon 5"},
        {{"icon-export", path("lib.ICO"), "2", path("o.png")}, 1, "is damaged"},
        {{"icon-export", path("lib.ICO"), "0", path("o.xyz")}, 1, "cannot write pictures"},
        {{"icon-export", path("lib.ICO"), "x", path("o.png")}, 2, "not an icon number"},
    };
    for (const Case& c : cases) {
        const CliRun run = tavo(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
    // Every icon-export case above fails, so no o.png may be left behind.
    EXPECT_FALSE(QFile::exists(path("o.png")));
}

} // namespace
