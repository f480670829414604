#include "support/runcli.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::runToolProgram;

// `tavo` starts tavo-quick for frame and send and tavo-full for everything else, each found at
// the same place relative to tavo as installed. Copies with one program missing show which
// program runs what, that either runs a quick command, and that a broken installation says
// what is missing, in the user's language where the string table is at hand.
TEST(CliPrograms, LauncherPicksTheProgramAndReportsAMissingOne) {
    const QFileInfo tavo(tavo::test::cliPath());
    const QString folder =
        tavo.dir().relativeFilePath(QFileInfo(tavo::test::cliQuickPath()).path());
    const QStringList frame{"frame", "write-vp", "1000", "0001"};
    const QString frameLine = "A5 5A 05 82 10 00 00 01";
    const struct {
        QStringList programs; // the programs installed beside tavo
        QStringList args;
        const char* lang;
        int code;
        QString out; // stdout, trimmed
        QString err; // a part of stderr
    } cases[] = {
        {{"tavo-quick"}, frame, "C", 0, frameLine, ""},
        {{"tavo-full"}, frame, "C", 0, frameLine, ""},
        {{"tavo-quick"},
         {"--version"},
         "C",
         1,
         "",
         "tavo: cannot start the program that has every command: "},
        {{"tavo-quick"},
         {"info", "x.nx"},
         "zh_CN.UTF-8",
         1,
         "",
         "tavo: 无法启动包含全部命令的程序："},
        {{}, frame, "C", 1, "", "/tavo-quick: No such file or directory"},
    };
    for (const auto& c : cases) {
        const QString context = c.programs.join(' ') + " | " + c.args.join(' ');
        QTemporaryDir root;
        ASSERT_TRUE(QDir(root.path()).mkpath("bin/" + folder));
        const QString copy = root.filePath("bin/tavo");
        ASSERT_TRUE(QFile::copy(tavo.filePath(), copy));
        for (const QString& name : c.programs)
            ASSERT_TRUE(QFile::copy(tavo.dir().filePath(folder + '/' + name),
                                    root.filePath("bin/" + folder + '/' + name)));
        const CliRun run = runToolProgram(copy, c.args, {}, {QStringLiteral("LANG=") + c.lang});
        EXPECT_EQ(run.code, c.code) << context.toStdString() << "\n" << run.err.toStdString();
        EXPECT_EQ(run.out.trimmed(), c.out) << context.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << context.toStdString() << "\n"
                                             << run.err.toStdString();
        if (c.code == 1 && c.programs == QStringList{"tavo-quick"}) {
            EXPECT_TRUE(run.err.contains("/tavo-full: No such file or directory"))
                << run.err.toStdString();
        }
    }
}
