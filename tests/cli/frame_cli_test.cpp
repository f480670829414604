/*
 * Checks the frames that `tavo frame` prints and the arguments that `tavo frame` and `tavo send`
 * refuse, using a table of arguments with the expected exit code and stdout. Bad arguments give 2
 * with no output, and a serial port that cannot be opened gives 1.
 */
#include "support/runcli.h"

#include <gtest/gtest.h>

namespace {

struct FrameRun {
    int exitCode;
    QString out;
};

// stderr is dropped and stdout is trimmed, so only the frame text is compared.
FrameRun runFrame(const QStringList& args) {
    const tavo::test::CliRun run = tavo::test::runTavo(args);
    return {run.code, run.out.trimmed()};
}

} // namespace

TEST(FrameCli, PrintsFramesAndRefusesBadArguments) {
    struct Case {
        QStringList args;
        int exitCode;
        const char* out;
    } cases[] = {
        {{"frame", "write-vp", "0010", "0001", "--crc"}, 0, "A5 5A 07 82 00 10 00 01 9C 1B"},
        {{"frame", "read-vp", "1000", "02"}, 0, "A5 5A 04 83 10 00 02"},
        {{"frame", "write-reg", "1F", "5A", "15 05 30", "07123456"},
         0,
         "A5 5A 0A 80 1F 5A 15 05 30 07 12 34 56"},
        {{"frame", "read-reg", "03", "2", "--header", "1234"}, 0, "12 34 03 81 03 02"},
        {{"frame", "write-curve", "05", "0001000A"}, 0, "A5 5A 06 84 05 00 01 00 0A"},
        {{"frame", "write-curve", "05", "0001"}, 2, ""},
        {{"frame", "write-vp", "10000", "00"}, 2, ""},
        {{"frame", "write-vp", "0010", "0G"}, 2, ""},
        {{"frame", "write-vp", "0010", QString(2 * 253, u'0')}, 2, ""},
        {{"frame", "read-vp", "0010"}, 2, ""},
        {{"frame", "read-vp", "0010", "01", "--header", "A5"}, 2, ""},
        {{"frame", "jump"}, 2, ""},
        {{"frame"}, 2, ""},
        {{"send", "00"}, 2, ""},
        {{"send", "--port", "/dev/null", "--baud", "fast", "00"}, 2, ""},
        {{"send", "--port", "/dev/null", "A55A0X"}, 2, ""},
        {{"send", "--port", "/nonexistent/tty", "A55A0483000001"}, 1, ""},
    };
    // The byte after A5 5A counts the command byte and everything after it. For example, write-vp
    // 0010 0001 --crc gives 82 + 00 10 + 00 01 + two CRC bytes = 07, and read-vp 1000 02 gives 83
    // + 10 00 + 02 = 04. A data string of 2*253 hex digits, which is 253 bytes, is refused.
    for (const Case& c : cases) {
        const FrameRun run = runFrame(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.args.join(' ').toStdString();
    }
    // --help still prints usage text on stdout.
    EXPECT_TRUE(runFrame({"send", "--help"}).out.startsWith("Usage: tavo send"));
}
