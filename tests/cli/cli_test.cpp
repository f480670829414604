/*
 * Runs the tavo command-line tool as a separate process through runTavo and checks its exit code,
 * standard output and standard error. Many tests also check the project afterwards with a further
 * info run. The tests expect 0 for success, 1 for a refused value or a failed operation, 2 for a
 * usage error, and 3 for a build whose files could not be written. Most tests create a project in
 * a QTemporaryDir, either with the new command or with newProject, and then add controls and
 * pictures to it with further commands. runTavo's third argument sets environment entries such as
 * LANG, which several tests use to check translated output.
 */
#include "model/kindregistry.h"
#include "support/runcli.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using tavo::test::CliRun;
using tavo::test::newProject;
using tavo::test::runTavo;

// Preset 3 rotated by 90 degrees must be reported as a 480 x 800 screen. The new command prints
// the project file's path, P/P.nx inside the folder it creates, and also writes the first page's
// picture TEMP/0.jpg.
TEST(Cli, NewRotatedPresetAndInfo) {
    QTemporaryDir dir;
    const CliRun created =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "3", "--rotation", "90"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    // The path is read from stdout and used by every later command in this test.
    const QString nx = created.out.trimmed();
    EXPECT_EQ(nx, QDir(dir.path()).filePath("P/P.nx"));
    EXPECT_TRUE(QFile::exists(dir.filePath("P/TEMP/0.jpg")));

    const CliRun info = runTavo({"info", nx});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Screen: 480 x 800"));
    EXPECT_TRUE(info.out.contains("File version: 0x43171019"));
    EXPECT_TRUE(info.out.contains("[0] 0.jpg  picture 0  entities: none"));

    // A property can be set by caption or by number; the 0x00F1 given for Keys (0x) is the 241 in
    // the printed record.
    const CliRun added = runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect",
                                  "10,20,100,40", "--set", "Keys (0x)=00F1", "--set", "10006=0"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(),
              "basic:10.000000,20.000000,110.000000,60.000000,Button,Button,0,0,-1,241,0,0;");
    // Five digits for Keys (0x) are refused with code 1, and the info check below shows the
    // project still has only the one basic control.
    EXPECT_EQ(runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "1,1,9,9",
                       "--set", "Keys (0x)=12345"})
                  .code,
              1);
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: basic=1"));

    // For an ASCII control, property 138 set to 00A0 must print as 160, the same value in decimal,
    // and an unsigned long initial value of 4294967295 must be accepted.
    const CliRun data = runTavo({"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect",
                                 "10,20,100,40", "--set", "Variable type=unsigned long(4 Byte)",
                                 "--set", "Initial value=4294967295", "--set", "138=00A0"});
    ASSERT_EQ(data.code, 0) << data.err.toStdString();
    EXPECT_TRUE(
        data.out.contains(",23056,65535,13,160,1, 0,0,255,0,16,0,8,0,6,0,16777215,,-1,0,0;"))
        << data.out.toStdString();
    // A display unit of eleven characters is refused with the character length message, and no
    // second ASCII control is added.
    const CliRun refused = runTavo({"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect",
                                    "10,20,100,40", "--set", "Display unit=0123456789A"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("Character length limit")) << refused.err.toStdString();
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: ASCII=1 basic=1"));
}

// A missing project is named in the error, and a three-byte file is reported as ending too early.
// The second written file is refused with a message naming TAVO3.2. The loop then expects code 2
// for no arguments, an unknown command, info without a file, new without a name, preset 9, and a
// screen size with no height.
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
    // Command names are the first word of each help line that starts with exactly two spaces. Each
    // command must have its own help beginning with "Usage: tavo NAME", and at least four commands
    // are expected.
    const auto commands =
        QRegularExpression(QStringLiteral("^  (\\S+)"), QRegularExpression::MultilineOption)
            .globalMatch(help.out);
    int count = 0;
    // The match iterator is copied so that the loop can count its matches.
    for (auto it = commands; it.hasNext(); ++count) {
        const QString name = it.next().captured(1);
        const CliRun commandHelp = runTavo({name, "--help"});
        EXPECT_EQ(commandHelp.code, 0) << name.toStdString();
        EXPECT_TRUE(commandHelp.out.startsWith("Usage: tavo " + name)) << name.toStdString();
    }
    EXPECT_GE(count, 4);
}

// LANG=C gives the English help and zh_CN.UTF-8 the Chinese one. In each, the first line must be
// the usage line and one line must describe build.
TEST(Cli, HelpFollowsTheLanguageOfTheEnvironment) {
    const struct {
        const char* lang;
        const char* usageLine;
        const char* buildLine;
    } cases[] = {
        {"C", "Usage: tavo COMMAND [ARGS...]", "  build         generate the module's files"},
        {"zh_CN.UTF-8", "用法：tavo 命令 [参数...]", "  build         生成模块的文件"},
    };
    for (const auto& c : cases) {
        const CliRun help = runTavo({"--help"}, {}, {QStringLiteral("LANG=") + c.lang});
        EXPECT_EQ(help.code, 0) << c.lang;
        EXPECT_EQ(help.lines().value(0), QString::fromUtf8(c.usageLine)) << c.lang;
        EXPECT_TRUE(help.lines().contains(QString::fromUtf8(c.buildLine)))
            << c.lang << "\n"
            << help.out.toStdString();
    }
}

TEST(Cli, BuildExitCodes) {
    QTemporaryDir dir;
    // Builds a fresh preset-1 project, first in English and then with LANG=zh_CN.UTF-8, expecting
    // the success message in each language.
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
    CliRun run = runTavo({"build", nx});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith("Configuration file generates successfully!\n"));
    // The messages come in the language the environment asks for.
    run = runTavo({"build", nx}, {}, {"LANG=zh_CN.UTF-8"});
    EXPECT_TRUE(run.out.endsWith(QString::fromUtf8("配置文件生成成功！\n")))
        << run.out.toStdString();

    // NX_SET cannot be made: every write into it fails and the error code says so.
    QDir(dir.filePath("P/NX_SET")).removeRecursively();
    // A plain file named NX_SET sits where the folder must go. The build must then exit with 3,
    // print error code 0x40 and name the file with the system's reason; the file is removed
    // afterwards.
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
    // Two basic buttons with the same rectangle fail the checks with code 1, the failure line on
    // stdout and the overlap on stderr. A missing project also gives 1.
    run = runTavo({"build", nx});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.endsWith("Legitimacy detection-failure\n"));
    EXPECT_TRUE(run.err.contains("touch button is overlapped"));
    EXPECT_EQ(runTavo({"build", dir.filePath("missing.nx")}).code, 1);
}

// Malformed numbers and names are usage errors naming the option; values the page or the
// property grid would refuse fail; none of them changes the project.
TEST(Cli, StrictInputOfAddControl) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    // These are the base arguments for adding an ASCII control at 10,10; the cases append --set
    // options to them.
    const QStringList place{"add-control", nx,      "--page", "0",
                            "--kind",      "ASCII", "--rect", "10,10,100,30"};
    // Each case gives the arguments, the expected code, and a text that stderr must contain.
    // Malformed input gives 2: a page or rect that is not a number, a rect of zero width, or an
    // unknown kind or property, for which stderr lists the known ones. Well-formed values that are
    // refused give 1: a rect reaching 490 on the 480-wide page, a missing page, values outside a
    // property's range or list, and an initial value above 4294967295 for a 4-byte type.
    struct Case {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"add-control", nx, "--page", "abc", "--kind", "basic", "--rect", "1,1,9,9"},
         2,
         "--page takes"},
        {{"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "a,b,10,10"},
         2,
         "--rect takes"},
        {{"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "1,1,0,9"}, 2, "--rect"},
        {{"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "470,0,20,10"},
         1,
         "outside the 480 x 272 page"},
        {{"add-control", nx, "--page", "7", "--kind", "basic", "--rect", "1,1,9,9"},
         1,
         "no page 7 (its pages: 0)"},
        {{"add-control", nx, "--page", "0", "--kind", "bogus", "--rect", "1,1,9,9"},
         2,
         "  VariateTwoCode   Qr Code Display"},
        {place + QStringList{"--set", "Bogus=1"}, 2, "  413 Initial value"},
        {place + QStringList{"--set", "Initial value=abc"}, 1,
         "\"Initial value\" takes a whole number from -32768 to 32767, not \"abc\""},
        {place + QStringList{"--set", "Initial value=100000"}, 1, "-32768 to 32767"},
        {place + QStringList{"--set", "Variable type=int"}, 1, "one of: int(2Byte) |"},
        {place + QStringList{"--set", "Zerofill to invalid bit=2"}, 1, "takes 0 or 1"},
        {place + QStringList{"--set", "Text color=red"}, 1, "#RRGGBB"},
        {place + QStringList{"--set", "Variable type=unsigned long(4 Byte)", "--set",
                             "Initial value=4294967296"},
         1, "Data overrun."},
        {{"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "1,1,9,9", "--set",
          "Key code=300"},
         1,
         "\"Key code\" takes null or one of: 0 to 255; not \"300\""},
        {{"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "1,1,9,9", "--set",
          "Page switch=7"},
         1,
         "one of: 0; not \"7\""},
        {{"info", dir.filePath("P/IMAGE/0.jpg")}, 1, "is no project file"},
        {{"new", "--path", dir.path(), "--name", "Q", "--screen", "99999x1"}, 2, "--screen"},
        {{"frame", "write-vp", "0010"}, 2, "data to write are required"},
    };
    for (const Case& c : cases) {
        const CliRun run = runTavo(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    // None of the cases added a control, and the refused new command left no folder Q.
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: none"));
    EXPECT_FALSE(QFile::exists(dir.filePath("Q")));

    // A valid colour and flag are accepted; #00FF80 becomes 0x80FF00, which is 8453888 in the
    // printed record.
    const CliRun ok = runTavo(
        place + QStringList{"--set", "Text color=#00FF80", "--set", "Zerofill to invalid bit=1"});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains(",8453888,")) << "#00FF80 as the 24-bit colour, red low";
}

TEST(Cli, AddControlHelpListsKindsAndProperties) {
    const CliRun kinds = runTavo({"add-control", "--help"});
    EXPECT_EQ(kinds.code, 0);
    // Every kind, in the order of the menus.
    qsizetype previous = -1;
    for (const char* line :
         {"  basic            Button\n", "  PopMenu          Pop Up Menu\n",
          "  PressButton      Press Data To Return\n", "  VariateIcon      Variable Icon\n",
          "  ASCII            Data Variable\n", "  GBK              Text Display\n",
          "  Dial             Clock Display\n", "  VariateTwoCode   Qr Code Display"}) {
        // Each kind line must be found after the previous one. A missing line gives -1, which
        // fails the comparison as well.
        const qsizetype at = kinds.out.indexOf(QString::fromUtf8(line));
        EXPECT_GT(at, previous) << line << kinds.out.toStdString();
        previous = at;
    }

    // Each property is listed with its number right-aligned in five columns, its caption, and its
    // default after '='. The next line says what the property takes.
    const CliRun properties = runTavo({"add-control", "--kind", "ASCII", "--help"});
    EXPECT_EQ(properties.code, 0);
    for (const char* line : {"  413 Initial value = 0\n      whole number -32768 to 32767",
                             "  138 Variable storage address (0x) = 0000\n"
                             "      4 hexadecimal digits",
                             "  275 Alignment = Left alignment\n      one of: Left alignment |",
                             "10000 X coordinates = 0\n      whole number 0 to 700"})
        EXPECT_TRUE(properties.out.contains(QString::fromUtf8(line)))
            << line << "\n"
            << properties.out.toStdString();
}

// Every control with its rectangle and address, as text and as JSON; overlapping variables
// are flagged, the same variable shown twice is not.
TEST(Cli, InfoListsControlsAndAddressClashes) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    // Adds an ASCII control at the given rect with the given --set options and expects it to
    // succeed.
    const auto place = [&](const QString& rect, const QStringList& sets) {
        QStringList args{"add-control", nx, "--page", "0", "--kind", "ASCII", "--rect", rect};
        for (const QString& set : sets)
            args << "--set" << set;
        const CliRun run = runTavo(args);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
    };
    ASSERT_EQ(
        runTavo({"add-control", nx, "--page", "0", "--kind", "basic", "--rect", "0,0,40,20"}).code,
        0);
    // A 4-byte long at 0x0010 takes two words, 0x0010 and 0x0011. The next control's word at
    // 0x0011 overlaps it, which is the one clash. The two controls at 0x0020 use exactly the same
    // address and are not counted.
    place("10,30,100,30", {"Variable type=long int(4Byte)", "138=0010", "Name definition=Long"});
    place("10,70,100,30", {"138=0011"});
    place("10,110,100,30", {"138=0020"});
    place("200,110,100,30", {"138=0020"});

    const CliRun info = runTavo({"info", nx});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    for (const char* line : {"      0: basic \"Button\" 0,0,40,20\n",
                             "      1: ASCII \"Long\" 10,30,100,30 VP 0x0010 (2 words to 0x0011)\n",
                             "      2: ASCII \"Data variable display\" 10,70,100,30 VP 0x0011\n",
                             "Address clashes: 1\n  page 0: 1: ASCII \"Long\""})
        EXPECT_TRUE(info.out.contains(QString::fromUtf8(line))) << info.out.toStdString();

    const CliRun json = runTavo({"info", nx, "--json"});
    ASSERT_EQ(json.code, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray controls = root["pages"].toArray()[0].toObject()["controls"].toArray();
    // There are five controls: the basic button and the four ASCII ones. The button has no vp key.
    ASSERT_EQ(controls.size(), 5);
    EXPECT_EQ(controls[1].toObject()["vp"].toInt(), 0x10);
    EXPECT_EQ(controls[1].toObject()["words"].toInt(), 2);
    EXPECT_FALSE(controls[0].toObject().contains("vp"));
    EXPECT_EQ(controls[2].toObject()["rect"].toObject()["y"].toInt(), 70);
    const QJsonArray clashes = root["addressClashes"].toArray();
    ASSERT_EQ(clashes.size(), 1);
    // The clash lists the indexes of the controls involved, 1 and 2.
    EXPECT_EQ(clashes[0].toObject()["controls"].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(root["screen"].toObject()["width"].toInt(), 480);
}

// A usage error is its message and one line pointing at the help; a refusal is one message
// that names what is wrong, worded as the tool's own.
TEST(Cli, MessagesSayOnceWhatIsWrong) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    // An empty plain file, used later as a parent folder so that creating a folder below it fails.
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList entry{"add-control", nx,           "--page", "0",
                            "--kind",      "valueInput", "--rect", "10,10,100,30"};
    // Every usage error must end with this line, filled in with the command's name.
    const QString help = QStringLiteral("Run \"tavo %1 --help\" for its arguments.\n");
    // stderr must equal the expected text exactly, so any repeated or extra message fails. Usage
    // errors give 2 and end with the help line; refusals give 1 and have no help line.
    const struct {
        QStringList args;
        int code;
        QString err;
    } cases[] = {
        {{"frame", "write-vp", "0010", "1"},
         2,
         "tavo frame: the data \"1\" are not hexadecimal byte pairs (such as 00 1F)\n" +
             help.arg("frame")},
        {{"frame", "read-vp", "0010", "100"},
         2,
         "tavo frame: \"100\" is not a count from 0 to FF\n" + help.arg("frame")},
        {{"bogus"}, 2, "tavo: unknown command \"bogus\"\nRun \"tavo --help\" for the commands.\n"},
        {{"info"}, 2, "tavo info: expected one project file\n" + help.arg("info")},
        {{"info", dir.path()},
         1,
         QStringLiteral("tavo info: %1 is no project file (PROJECT.nx is expected)\n")
             .arg(dir.path())},
        {entry + QStringList{"--set", "Name definition"}, 2,
         "tavo add-control: --set \"Name definition\" gives no value: write it as Name "
         "definition=VALUE\n" +
             help.arg("add-control")},
        {entry + QStringList{"--set", "In the page=77"}, 1,
         "tavo add-control: The project has no page 77.\n"},
        {entry + QStringList{"--set", "152=(1,2)"}, 1,
         "tavo add-control: The area is written as (left,top) (right,bottom).\n"},
        {{"new", "--path", file.fileName() + "/sub", "--name", "P", "--preset", "1"},
         1,
         QStringLiteral("tavo new: Cannot create the folder %1/sub: Not a directory\n")
             .arg(file.fileName())},
    };
    for (const auto& c : cases) {
        const CliRun run = runTavo(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(u' ').toStdString();
    }
    // None of the refused add-control runs added a control.
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("entities: none"));

    // The system's reasons come in the language of the messages, where the system has the
    // translation.
    if (QFile::exists("/usr/share/locale/zh_CN/LC_MESSAGES/libc.mo")) {
        const CliRun chinese =
            runTavo({"new", "--path", file.fileName() + "/sub", "--name", "P", "--preset", "1"}, {},
                    {"LANG=zh_CN.UTF-8"});
        EXPECT_EQ(chinese.code, 1);
        EXPECT_TRUE(chinese.err.contains(QString::fromUtf8("不是目录")))
            << chinese.err.toStdString();
    }
}

// Each file is reported for what became of it; a refused file does not stop the others.
TEST(Cli, AddPictureReportsEveryFileAndTakesAnswers) {
    QTemporaryDir dir;
    const QString nx = newProject(dir);
    // Writes a filled picture of the given size into the temporary folder under the given name and
    // returns its path.
    const auto picture = [&](const QString& name, QSize size) {
        const QString path = dir.filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString page = picture("1_page.bmp", {480, 272});
    const QString small = picture("2_small.bmp", {10, 10});
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text");
    text.close();

    // The inputs are a missing file, a folder, a text file, a 10 x 10 picture and a screen-sized
    // one. Only the last is added, each of the others gets its own reason on stderr, and the run
    // exits with 1 because some were refused.
    CliRun run = runTavo(
        {"add-picture", nx, dir.filePath("none.bmp"), dir.path(), text.fileName(), small, page});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "added page 1: 1_page.bmp\n");
    for (const char* reason : {"none.bmp does not exist", "is a folder, not a picture",
                               "notes.txt is not a picture that can be read",
                               "its size 10 x 10 is not the screen size 480 x 272"})
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(reason))) << run.err.toStdString();
    // The size mismatch must be reported only in the wording checked above.
    EXPECT_FALSE(run.err.contains("size is not consistent"));

    // Adding a picture for a page that already has one is refused unless --replace is given.
    run = runTavo({"add-picture", nx, page});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("give --replace")) << run.err.toStdString();
    run = runTavo({"add-picture", nx, page, "--replace"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "replaced the picture of page 1: 1_page.bmp\n");
    // --no answers the tool's question: the small picture stops the addition, so 3.bmp is reported
    // as not added and the project keeps two pages.
    run = runTavo({"add-picture", nx, small, picture("3.bmp", {480, 272}), "--no"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("3.bmp: not added: the addition stopped at"))
        << run.err.toStdString();
    EXPECT_TRUE(runTavo({"info", nx}).out.contains("Pages: 2"));
}

TEST(Cli, FailuresLeaveNothingAndStderrHoldsOnlyOurMessages) {
    QTemporaryDir dir;
    QFile damaged(dir.filePath("TAVOII.bin"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(100, '\x01'));
    damaged.close();
    // A file of 100 bytes of 0x01 cannot be split, and no output folder is left behind.
    CliRun run = runTavo({"split", damaged.fileName(), dir.filePath("out")});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));

    // A port path that does not exist gives 1 with the system's reason on stderr.
    run = runTavo({"send", "--port", dir.filePath("no-such-tty"), "A55A0483000001"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("does not exist or cannot be opened: No such file"))
        << run.err.toStdString();

    // A successful new run with XDG_RUNTIME_DIR passed in runTavo's second argument must leave
    // stderr empty.
    run =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}, {"XDG_RUNTIME_DIR"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, QString());
}
