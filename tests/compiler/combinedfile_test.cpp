/*
 * Checks the combined configuration file that packs the variable, touch and initial-value sections
 * behind a 0x200-byte directory. assembleCombinedFile writes it and splitCombinedFile takes it
 * apart; the tests compare exact bytes, the rounding of sections to 4096-byte blocks, the refusal
 * of damaged directories with a FormatError, and the command-line "split" tool, which must write
 * nothing for a bad file. InitialMemory, the source of the initial section, is checked to store
 * big-endian values at twice the word address.
 */
#include "common/bytes.h"
#include "common/initialmemory.h"
#include "compiler/combinedfile.h"

#include "support/testpaths.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavo;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A fixed marker makes a missing file differ from any expected content, the empty one
    // included.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// One page with one data variable of variable type 1 at address 0x0010, initial value -2.
ConfigSections onePageExample() {
    ConfigSections s;
    s.variables = hex("5a10ffff000d0010" // head: type, no description pointer, address 0x10
                      "00140028f800"     // X 20, Y 40, red
                      "00100008000100"   // font 0, width 16, left, 8 digits, 0 decimals, type 1
                      "0000000000000000000000");
    // The variable section is padded to one 4096-byte block.
    s.variables.resize(4096, '\0');
    InitialMemory memory;
    // Word address 0x10 is byte 0x20, so the big-endian -2 lands at bytes 0x20 to 0x23, inside the
    // 0x1E window checked below.
    memory.setLong(0x0010, std::uint32_t(-2));
    s.initial = memory.bytes();
    return s;
}

} // namespace

TEST(CombinedFile, OnePageExampleByteForByte) {
    const ConfigSections sections = onePageExample();
    ASSERT_EQ(sections.initial.size(), 0x20000);
    EXPECT_EQ(sections.initial.mid(0x1E, 8).toHex(), "0000fffffffe0000");

    const QByteArray file = assembleCombinedFile(sections);
    // 0x200 of directory, 0x1000 of variables, no touch section and 0x20000 of initial values give
    // 0x21200.
    ASSERT_EQ(file.size(), 0x21200);
    // Byte sums: 0x3d2 over the record, 3 x 0xff + 0xfe over the initial values.
    EXPECT_EQ(file.left(52).toHex(' '), hex("0000000000000200 00001000 000003d2"
                                            "0000000000001200 00000000 00000000"
                                            "0000000000001200 00020000 000003fb"
                                            "43171019")
                                            .toHex(' '));
    // The rest of the directory, from byte 52 to 0x200, is zero.
    EXPECT_EQ(file.mid(52, 460), QByteArray(460, '\0'));
    EXPECT_EQ(file.mid(0x200, 4096), sections.variables);
    EXPECT_EQ(file.mid(0x1200), sections.initial);
}

TEST(CombinedFile, SectionsRoundToWholeBlocksAndSplitBack) {
    // Expected layout: variables from 0x200 round up to 4096 bytes, the touch section follows and
    // rounds the same way, and the initial section is not rounded. For example, 8193 variable
    // bytes take 0x3000, so touch starts at 0x3200, and its 32 bytes take 0x1000, so initial
    // values start at 0x4200.
    const struct {
        qsizetype variables, touch, touchOffset, initialOffset;
    } cases[] = {{0, 0, 0x200, 0x200},
                 {1, 16, 0x1200, 0x2200},
                 {4096, 4097, 0x1200, 0x3200},
                 {8193, 32, 0x3200, 0x4200}};
    for (const auto& c : cases) {
        ConfigSections in{QByteArray(c.variables, char(0x5A)), QByteArray(c.touch, char(0xA5)),
                          QByteArray(6, char(0x11))};
        const QByteArray file = assembleCombinedFile(in);
        // Reading starts at the second 16-byte directory entry; each 8-byte offset is read as a
        // high and then a low 32-bit word.
        ByteReader dir(file, 16);
        EXPECT_EQ((quint64(dir.u32()) << 32) | dir.u32(), quint64(c.touchOffset)) << c.variables;
        // Skips the touch entry's length and sum to reach the initial-value entry's offset.
        dir.skip(8);
        EXPECT_EQ((quint64(dir.u32()) << 32) | dir.u32(), quint64(c.initialOffset)) << c.variables;
        // Six initial bytes end the file unpadded.
        EXPECT_EQ(file.size(), c.initialOffset + 6);

        const ConfigSections out = splitCombinedFile(file);
        const qsizetype roundedVariables = (c.variables + 4095) / 4096 * 4096;
        EXPECT_EQ(out.variables, in.variables.leftJustified(roundedVariables, '\0'));
        if (c.touch > 0)
            EXPECT_EQ(out.touch,
                      in.touch.leftJustified(c.initialOffset - c.touchOffset, '\0') + hex("ffff"));
        else
            EXPECT_TRUE(out.touch.isEmpty());
        // The initial values survive even when the touch section is empty.
        EXPECT_EQ(out.initial, in.initial);
    }
}

TEST(CombinedFile, DamagedDirectoryIsRefused) {
    const QByteArray good =
        assembleCombinedFile({QByteArray(40, 1), QByteArray(16, 2), QByteArray(8, 3)});
    auto patched = [&](int at, const char* bytes) {
        QByteArray b = good;
        const QByteArray patch = hex(bytes);
        b.replace(at, patch.size(), patch);
        return b;
    };
    // Each directory entry is 8 offset bytes, 4 length bytes and 4 sum bytes, so byte 16 patches
    // the touch offset, 32 the initial offset and 40 the initial length.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"shorter than the directory", good.left(300)},
        {"variables past the end", patched(0, "0000000100000200")},
        {"touch offset past the end", patched(16, "00000000ffff0000")},
        {"initial length past the end", patched(40, "00000009")},
        {"offset and length overflow", patched(32, "ffffffffffffffffffffffff")},
        {"section inside the directory", patched(0, "0000000000000010")},
        {"last section cut short", good.left(good.size() - 1)},
    };
    for (const auto& c : cases) {
        try {
            splitCombinedFile(c.bytes);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FormatError& e) {
            // The message says the file is damaged and what to do, never a raw offset.
            const std::string message = e.what();
            EXPECT_NE(message.find("damaged"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find("generate the project again"), std::string::npos) << message;
        }
    }
}

TEST(CombinedFile, SplitThroughTheCommand) {
    QTemporaryDir work;
    const ConfigSections sections = onePageExample();
    writeFile(work.filePath(kCombinedFile), assembleCombinedFile(sections));

    auto split = [&](const QString& file, const QString& folder) {
        QProcess p;
        // Runs the "split" subcommand of the built command-line tool and returns its exit code.
        p.start(tavo::test::cliPath(), {"split", file, folder});
        p.waitForFinished();
        return p.exitCode();
    };
    const QString out = work.filePath("out");
    ASSERT_EQ(split(work.filePath(kCombinedFile), out), 0);
    EXPECT_EQ(readFile(out + "/" + kVariableConfigFile), sections.variables);
    EXPECT_EQ(readFile(out + "/" + kTouchConfigFile), QByteArray());
    EXPECT_EQ(readFile(out + "/" + kInitialValueFile), sections.initial);

    // A file without initial values leaves no stale initial-value file behind.
    writeFile(work.filePath("noinit.bin"), assembleCombinedFile({sections.variables, {}, {}}));
    ASSERT_EQ(split(work.filePath("noinit.bin"), out), 0);
    EXPECT_FALSE(QFile::exists(out + "/" + kInitialValueFile));

    // A damaged file writes nothing.
    writeFile(work.filePath("bad.bin"), readFile(work.filePath(kCombinedFile)).left(0x1300));
    const QString badOut = work.filePath("bad");
    EXPECT_EQ(split(work.filePath("bad.bin"), badOut), 1);
    EXPECT_TRUE(QDir(badOut).isEmpty());
}

TEST(InitialMemory, BigEndianValuesAtTwiceTheAddress) {
    InitialMemory memory;
    // Word address 1 is bytes 2 and 3.
    memory.setWord(0x0001, 0x1234);
    memory.setLongLong(0x0004, 0x0102030405060708);
    // setBytesAt takes a byte offset, so these two writes hit different halves of adjacent words.
    memory.setBytesAt(2 * 0x0010, QByteArray(1, char(0x34)));     // high byte of word 0x10
    memory.setBytesAt(2 * 0x0011 + 1, QByteArray(1, char(0x34))); // low byte of word 0x11
    memory.setBytes(0x0100 + 3, "AB");
    EXPECT_EQ(memory.bytes().mid(0, 16).toHex(), "00001234000000000102030405060708");
    EXPECT_EQ(memory.word(0x0010), 0x3400);
    EXPECT_EQ(memory.word(0x0011), 0x0034);
    EXPECT_EQ(memory.bytes().mid(0x206, 2), "AB");

    // Text at the last word is cut at the end of the memory.
    memory.setBytes(0xFFFF, "XYZ");
    EXPECT_EQ(memory.bytes().size(), InitialMemory::kSize);
    EXPECT_EQ(memory.bytes().right(2), "XY");
}
