/*
 * Runs `tavo simulate` on a copy of the example project that is built once for the whole suite.
 * The fixture copies examples/Nordaxis480x272 with cp -r into a temporary folder held in a static
 * pointer, builds it, and deletes the folder after the last test. Tests write their scripts and
 * screenshots into that same folder. Exit code 0 means the script passed, 1 a failed expectation
 * or an unbuilt project, and 2 a malformed script.
 */
#include "support/runcli.h"
#include "support/testfiles.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The default example project, built once into a temporary copy.
class SimulateCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // QProcess::execute returns cp's exit code, so this needs a cp on the PATH.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-r"),
                               tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                               dir->path()}),
            0);
        const tavo::test::CliRun built = tavo::test::runTavo({QStringLiteral("build"), project()});
        ASSERT_EQ(built.code, 0) << built.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static QString project() {
        return dir->filePath(QStringLiteral("Nordaxis480x272/Nordaxis480x272.nx"));
    }
    static QString file(const QString& name) { return dir->filePath(name); }
    // The named script is overwritten on every call, so cases can reuse one file name.
    static QString script(const QString& name, const QByteArray& text) {
        tavo::test::writeFile(file(name), text);
        return file(name);
    }

    static QTemporaryDir* dir;
};
QTemporaryDir* SimulateCli::dir = nullptr;

TEST_F(SimulateCli, SampleScriptPassesAndPrintsTheFrames) {
    const QString shot = file(QStringLiteral("main.png"));
    const tavo::test::CliRun run =
        tavo::test::runTavo({QStringLiteral("simulate"), project(), QStringLiteral("--script"),
                             tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272.sim")),
                             QStringLiteral("--screenshot"), shot});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(), QStringList({"RX A5 5A 05 82 00 10 00 FA", "RX A5 5A 04 83 00 10 01",
                                        "TX A5 5A 06 83 00 10 01 00 FA"}));
    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(480, 272));
    // The main page's Temperature shows the value written: white digits on the page.
    const QImage page(dir->filePath(QStringLiteral("Nordaxis480x272/IMAGE/1_main.bmp")));
    // The area of Temperature must differ from the bare page because the written value is drawn
    // there, while the area at 300,150 must match the page. The page is converted to the
    // screenshot's format so the images can be compared.
    EXPECT_NE(image.copy(20, 70, 200, 32),
              page.convertToFormat(image.format()).copy(20, 70, 200, 32));
    EXPECT_EQ(image.copy(300, 150, 50, 20),
              page.convertToFormat(image.format()).copy(300, 150, 50, 20));
}

TEST_F(SimulateCli, FailedExpectationsNameTheLineAndWhatWasSeen) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"touch 240 225\n\nexpect-page 3\n", ":3: expect-page 3: expected page 3, seen page 1"},
        {"# nothing sent\nexpect-tx A5 5A 03 81 00 01\n",
         ":2: expect-tx A5 5A 03 81 00 01: expected A5 5A 03 81 00 01, seen nothing sent"},
        {"frame A5 5A 05 82 00 20 12 34\nexpect-vp 1F 0 1234 5\n",
         ":2: expect-vp 1F 0 1234 5: expected 0000 1234 0005, seen 0000 1234 0000 at 001F"},
    };
    for (const Case& c : cases) {
        // The screen where the script failed is written all the same.
        const QString shot = file(QStringLiteral("failed.png"));
        // The old screenshot is removed so the size check proves that this run wrote one.
        QFile::remove(shot);
        const tavo::test::CliRun run =
            tavo::test::runTavo({QStringLiteral("simulate"), project(), QStringLiteral("--script"),
                                 script(QStringLiteral("failing.sim"), c.script),
                                 QStringLiteral("--screenshot"), shot});
        EXPECT_EQ(run.code, 1) << c.script;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_EQ(QImage(shot).size(), QSize(480, 272)) << c.script;
    }
}

TEST_F(SimulateCli, MalformedScriptsAndUnbuiltProjectsStopBeforeRunning) {
    const QString shot = file(QStringLiteral("never.png"));
    // Each bad line comes second, after a valid touch, so the error must name bad.sim:2:. No
    // screenshot appears, which shows that the whole script is checked before anything runs.
    for (const char* text : {"touch 1\n", "wait soon\n", "frame A5 5\n", "expect-vp 10\n",
                             "jump 3 4\n", "screenshot out.bmp\n", "expect-page -1\n"}) {
        const tavo::test::CliRun run = tavo::test::runTavo(
            {QStringLiteral("simulate"), project(), QStringLiteral("--screenshot"), shot,
             QStringLiteral("--script"),
             script(QStringLiteral("bad.sim"), QByteArray("touch 240 225\n") + text)});
        EXPECT_EQ(run.code, 2) << text;
        EXPECT_TRUE(run.err.contains(QLatin1String("bad.sim:2:"))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(shot));
    }

    QTemporaryDir fresh;
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"),
                                {QStringLiteral("-r"),
                                 tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                                 fresh.path()}),
              0);
    // A checkout where the example was built once holds its generated files: they go.
    QDir(fresh.filePath(QStringLiteral("Nordaxis480x272/NX_SET"))).removeRecursively();
    const tavo::test::CliRun run =
        tavo::test::runTavo({QStringLiteral("simulate"),
                             fresh.filePath(QStringLiteral("Nordaxis480x272/Nordaxis480x272.nx"))});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("run \"tavo build"))) << run.err.toStdString();
}

} // namespace
