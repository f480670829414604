#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::runTavo;

TEST(Cli, NewRotatedPresetAndInfo) {
    QTemporaryDir dir;
    const CliRun created =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "3", "--rotation", "90"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    const QString nx = created.out.trimmed();
    EXPECT_EQ(nx, QDir(dir.path()).filePath("P/P.nx"));
    EXPECT_TRUE(QFile::exists(dir.filePath("P/TEMP/0.jpg")));

    const CliRun info = runTavo({"info", nx});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Screen: 480 x 800"));
    EXPECT_TRUE(info.out.contains("File version: 0x43171019"));
    EXPECT_TRUE(info.out.contains("[0] 0.jpg  picture 0  entities: none"));

    const CliRun added = runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect",
                                  "10,20,100,40", "--set", "Keys (0x)=00F1", "--set", "10006=0"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(),
              "basic:10.000000,20.000000,110.000000,60.000000,Button,Button,0,0,-1,241,0,0;");
    EXPECT_EQ(runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "1,1,9,9",
                       "--set", "Keys (0x)=12345"})
                  .code,
              1);
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: basic=1"));

    const CliRun data = runTavo({"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect",
                                 "10,20,100,40", "--set", "Variable type=unsigned long(4 Byte)",
                                 "--set", "Initial value=4294967295", "--set", "138=00A0"});
    ASSERT_EQ(data.code, 0) << data.err.toStdString();
    EXPECT_TRUE(
        data.out.contains(",23056,65535,13,160,1, 0,0,255,0,16,0,8,0,6,0,16777215,,-1,0,0;"))
        << data.out.toStdString();
    const CliRun refused = runTavo({"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect",
                                    "10,20,100,40", "--set", "Display unit=0123456789A"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("Character length limit")) << refused.err.toStdString();
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: ASCII=1 basic=1"));
}

TEST(Cli, ErrorsAndUsage) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.nx");
    CliRun run = runTavo({"info", missing});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("none.nx"));

    QFile truncated(dir.filePath("cut.nx"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(QByteArray::fromHex("0100ff"));
    truncated.close();
    run = runTavo({"info", truncated.fileName()});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("ends too early"));

    QFile older(dir.filePath("old.nx"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(QByteArray::fromHex("00002003000060010000000000000000"));
    older.close();
    run = runTavo({"info", older.fileName()});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("TAVO3.2"));

    for (const QStringList& args :
         {QStringList{}, QStringList{"bogus"}, QStringList{"info"},
          QStringList{"new", "--path", dir.path()},
          QStringList{"new", "--path", dir.path(), "--name", "x", "--preset", "9"},
          QStringList{"new", "--path", dir.path(), "--name", "x", "--screen", "80x"}})
        EXPECT_EQ(runTavo(args).code, 2) << args.join(' ').toStdString();
}

TEST(Cli, HelpOnEveryCommand) {
    const CliRun help = runTavo({"--help"});
    ASSERT_EQ(help.code, 0);
    const auto commands =
        QRegularExpression(QStringLiteral("^  (\\S+)"), QRegularExpression::MultilineOption)
            .globalMatch(help.out);
    int count = 0;
    for (auto it = commands; it.hasNext(); ++count) {
        const QString name = it.next().captured(1);
        const CliRun commandHelp = runTavo({name, "--help"});
        EXPECT_EQ(commandHelp.code, 0) << name.toStdString();
        EXPECT_TRUE(commandHelp.out.startsWith("Usage: tavo " + name)) << name.toStdString();
    }
    EXPECT_GE(count, 4);
}

TEST(Cli, BuildExitCodes) {
    QTemporaryDir dir;
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
    CliRun run = runTavo({"build", nx});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith("Configuration file generates successfully!\n"));

    // NX_SET cannot be made: every write into it fails and the error code says so.
    QDir(dir.filePath("P/NX_SET")).removeRecursively();
    QFile blocker(dir.filePath("P/NX_SET"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    run = runTavo({"build", nx});
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.out.contains("error code:0x40"));
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Cannot create the folder %1: Not a directory").arg(blocker.fileName())))
        << run.err.toStdString();
    QFile::remove(blocker.fileName());

    // Overlapping buttons fail the checks.
    for (int i = 0; i < 2; ++i)
        runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "10,10,50,50"});
    run = runTavo({"build", nx});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.endsWith("Legitimacy detection-failure\n"));
    EXPECT_TRUE(run.err.contains("touch button is overlapped"));
    EXPECT_EQ(runTavo({"build", dir.filePath("missing.nx")}).code, 1);
}
