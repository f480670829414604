/*
 * Checks the conversion of BMP files into raw pictures: little-endian 5-6-5 words, top row first,
 * followed by a 16-bit little-endian sum of every byte before it. It also checks the reading of
 * such pictures back into images. The Bmp builder assembles each input byte by byte, so a test can
 * vary depth, header size, row order, masks, palette and run-length data, or patch single header
 * fields to make damaged files that must raise FormatError. The last test runs the command-line
 * tool's raw command and checks its exit codes and that a failed run leaves an existing target
 * unchanged.
 */
#include "common/bytes.h"
#include "compiler/rawpicture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/testpaths.h"
#include <functional>
#include <vector>

using namespace tavo;

namespace {

// Builds BMP files for the tests: rows are given top row first and stored in the order the
// height's sign asks for.
struct Bmp {
    int width = 1;
    int height = 1; // negative: top-down
    int bits = 24;
    quint32 compression = 0;
    quint32 infoSize = 40;
    std::vector<quint32> extra;   // masks or palette entries (0x00RRGGBB), right behind the header
    std::vector<QByteArray> rows; // packed pixels of each row, top row first
    QByteArray encoded;           // run-length data, used instead of rows when set

    // The header is the 14-byte file header plus infoSize bytes, zero except the fields written
    // here, so a 124-byte header only moves what follows it; extra, encoded data and rows are then
    // appended in that order.
    QByteArray bytes() const {
        // Each row is padded to a multiple of 4 bytes: 24 bits at width 2 gives (48 + 31) / 32 * 4
        // = 8.
        const int stride = (bits * width + 31) / 32 * 4;
        QByteArray out(14 + infoSize, '\0');
        auto le32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
        out[0] = 'B';
        out[1] = 'M';
        // The pixel data starts right behind the masks or palette, each entry taking 4 bytes.
        le32(10, quint32(14 + infoSize + 4 * extra.size()));
        le32(14, infoSize);
        le32(18, quint32(width));
        // A negative height is stored as its two's complement, which a reader takes as a top-down
        // picture.
        le32(22, quint32(height));
        qToLittleEndian(quint16(1), out.data() + 26);
        qToLittleEndian(quint16(bits), out.data() + 28);
        le32(30, compression);
        for (quint32 v : extra) {
            out.resize(out.size() + 4);
            qToLittleEndian(v, out.data() + out.size() - 4);
        }
        out += encoded;
        const bool topDown = height < 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Bottom-up files store the last given row first, so both orders describe the same
            // picture.
            QByteArray row = rows[topDown ? i : rows.size() - 1 - i];
            row.resize(stride, '\0');
            out += row;
        }
        // The file size is written last, once the whole file is known.
        le32(2, quint32(out.size()));
        return out;
    }
};

// Each value is truncated to one byte.
QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The 5-6-5 words of a raw picture, without its byte sum.
std::vector<quint16> pixelsOf(const QByteArray& raw) {
    std::vector<quint16> pixels;
    // The condition stops before the last two bytes, the sum: a 6-byte picture yields 2 words.
    for (qsizetype i = 0; i + 2 < raw.size(); i += 2)
        pixels.push_back(qFromLittleEndian<quint16>(raw.constData() + i));
    return pixels;
}

} // namespace

TEST(RawPicture, RedAndWhitePixelWithByteSum) {
    Bmp bmp;
    bmp.width = 2;
    bmp.rows = {bytesOf({0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})};
    // Red (B=00, G=00, R=FF) becomes 0xF800 and white 0xFFFF; the sum 0x00 + 0xF8 + 0xFF + 0xFF =
    // 0x02F6 is stored low byte first.
    EXPECT_EQ(bmpToRawPicture(bmp.bytes()).toHex(' '), "00 f8 ff ff f6 02");
}

TEST(RawPicture, BottomUpAndTopDownGiveTheSameRows) {
    Bmp bmp;
    bmp.width = 2;
    bmp.height = 3;
    // Colours chosen so truncation shows: 0x07 blue and 0x03 green vanish, 0x08/0x04 remain.
    bmp.rows = {bytesOf({0x08, 0x00, 0x00, 0x07, 0x00, 0x00}),
                bytesOf({0x00, 0x04, 0x00, 0x00, 0x03, 0x00}),
                bytesOf({0x00, 0x00, 0x08, 0x12, 0x34, 0x56})};
    const QByteArray bottomUp = bmpToRawPicture(bmp.bytes());
    bmp.height = -3;
    EXPECT_EQ(bmpToRawPicture(bmp.bytes()), bottomUp);
    // The last pixel B=12, G=34, R=56 gives red 0x56 >> 3 = 0x0A at bit 11, green 0x34 >> 2 = 0x0D
    // at bit 5 and blue 0x12 >> 3 = 2.
    EXPECT_EQ(pixelsOf(bottomUp), (std::vector<quint16>{0x0001, 0x0000, 0x0020, 0x0000, 0x0800,
                                                        0x5000 | 0x01A0 | 0x0002}));
}

// Rows wide enough for the vectorised loop, with a tail it leaves to the scalar one, against
// the 5-6-5 reduction worked out pixel by pixel; a buffer reused from a larger picture gives
// the same bytes as a fresh one.
TEST(RawPicture, WideTwentyFourBitRowsAndReusedBuffers) {
    QByteArray raw;
    // 67 comes first, so the width-3 picture is written into a buffer left larger by the previous
    // one.
    for (int width : {67, 3, 40}) {
        Bmp bmp;
        bmp.width = width;
        bmp.height = 2;
        std::vector<quint16> expected;
        for (int y = 0; y < 2; ++y) {
            QByteArray row;
            for (int x = 0; x < width; ++x) {
                const int blue = (x * 37 + y) & 0xFF, green = (x * 101 + 7) & 0xFF,
                          red = (255 - x * 13) & 0xFF;
                row += char(blue);
                row += char(green);
                row += char(red);
                expected.push_back(quint16(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3)));
            }
            bmp.rows.push_back(row);
        }
        // Fills the given buffer, which must come out equal to a freshly returned picture.
        bmpToRawPicture(bmp.bytes(), raw);
        EXPECT_EQ(raw, bmpToRawPicture(bmp.bytes())) << width;
        EXPECT_EQ(pixelsOf(raw), expected) << width;
        quint32 sum = 0;
        // The sum covers every byte but the two holding it and is truncated to 16 bits by the
        // cast.
        for (qsizetype i = 0; i + 2 < raw.size(); ++i)
            sum += uchar(raw[i]);
        EXPECT_EQ(qFromLittleEndian<quint16>(raw.constData() + raw.size() - 2), quint16(sum))
            << width;
    }
}

TEST(RawPicture, PalettedDepthsUseThePaletteBehindAnyHeaderSize) {
    // Palette entries 0xRRGGBB; a large (124-byte) header moves the palette, as image editors
    // write it.
    const std::vector<quint32> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        int bits;
        // With 4 bits two indices share a byte, high nibble first, and the last low nibble is
        // padding; with 1 bit the byte 10001000 gives 1, 0, 0, 0, 1.
        QByteArray row; // indices 1, 0, 2, 3, 1 packed
    } cases[] = {{8, bytesOf({1, 0, 2, 3, 1})},
                 {4, bytesOf({0x10, 0x23, 0x10})},
                 {1, bytesOf({0b10001000})}};
    for (const Case& c : cases) {
        for (quint32 infoSize : {40u, 124u}) {
            Bmp bmp;
            bmp.width = 5;
            bmp.bits = c.bits;
            bmp.infoSize = infoSize;
            // Each entry is written little-endian, giving the blue, green, red and zero bytes of a
            // BMP palette entry.
            bmp.extra = palette;
            bmp.rows = {c.row};
            const std::vector<quint16> expected =
                c.bits == 1 ? std::vector<quint16>{0xF800, 0, 0, 0, 0xF800}
                            : std::vector<quint16>{0xF800, 0, 0x07E0, 0x001F, 0xF800};
            EXPECT_EQ(pixelsOf(bmpToRawPicture(bmp.bytes())), expected)
                << c.bits << " bits, header " << infoSize;
        }
    }
}

TEST(RawPicture, RunLengthCompressedPictures) {
    Bmp rle8;
    rle8.width = 3;
    rle8.height = 3;
    rle8.bits = 8;
    rle8.compression = 1;
    rle8.extra = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Bottom row: a run of 3 red; middle row: 3 literal pixels and a padding byte; top row: a
    // jump of one pixel, one blue, then the end mark leaves the rest at index 0.
    rle8.encoded = QByteArray::fromHex("03010000 0003020301000000 00020100 0103 0001");
    // Rows are decoded bottom first but listed top first; the jumped-over top-left pixel and the
    // ones after the end mark come out as palette index 0, black.
    EXPECT_EQ(pixelsOf(bmpToRawPicture(rle8.bytes())),
              (std::vector<quint16>{0, 0x001F, 0, 0x07E0, 0x001F, 0xF800, 0xF800, 0xF800, 0xF800}));

    Bmp rle4 = rle8;
    rle4.width = 6;
    rle4.height = 1;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.encoded = QByteArray::fromHex("0312 00033010 0001"); // run 1 2 1, literal 3 0 1
    // The palette is inherited from the copied RLE8 picture.
    EXPECT_EQ(pixelsOf(bmpToRawPicture(rle4.bytes())),
              (std::vector<quint16>{0xF800, 0x07E0, 0xF800, 0x001F, 0, 0xF800}));

    rle8.encoded = QByteArray::fromHex("03010000 0003020301");
    // The literal of three pixels lacks its padding byte.
    EXPECT_THROW(bmpToRawPicture(rle8.bytes()), FormatError) << "literal cut short";
    rle8.encoded = QByteArray::fromHex("03010000");
    // Only the bottom row is coded before the data ends.
    EXPECT_THROW(bmpToRawPicture(rle8.bytes()), FormatError) << "rows missing";
    rle8.width = 4000;
    rle8.height = 4000;
    rle8.encoded = QByteArray::fromHex("0001");
    // A bare end mark for 4000 x 4000 pixels must be refused rather than filled with index 0.
    EXPECT_THROW(bmpToRawPicture(rle8.bytes()), FormatError) << "far more pixels than data";
}

TEST(RawPicture, SixteenAndThirtyTwoBitPixels) {
    struct Case {
        int bits;
        quint32 compression;
        std::vector<quint32> masks;
        QByteArray row;
        std::vector<quint16> expected;
    } cases[] = {
        // 5-5-5 white becomes 0xFFDF: the lowest green bit stays 0.
        {16, 0, {}, bytesOf({0xFF, 0x7F, 0x1F, 0x00}), {0xFFDF, 0x001F}},
        {16, 3, {0xF800, 0x07E0, 0x001F}, bytesOf({0x34, 0x12, 0xFF, 0xFF}), {0x1234, 0xFFFF}},
        {16, 3, {0x7C00, 0x03E0, 0x001F}, bytesOf({0xFF, 0x7F, 0x00, 0x7C}), {0xFFDF, 0xF800}},
        {32, 0, {}, bytesOf({0xFF, 0x00, 0x00, 0x12, 0x00, 0xFF, 0x00, 0xFF}), {0x001F, 0x07E0}},
        {32, 3, {0xFF0000, 0xFF00, 0xFF}, bytesOf({0, 0, 0xFF, 0, 0, 0, 0, 0xFF}), {0xF800, 0}},
    };
    // Without masks 16 bits means 5-5-5, whose 5-bit green is shifted up one place; 32 bits
    // without masks reads blue, green, red and ignores the fourth byte; a 32-bit value lying
    // outside all masks, here 0xFF000000, gives black.
    for (const Case& c : cases) {
        Bmp bmp;
        bmp.width = 2;
        bmp.bits = c.bits;
        bmp.compression = c.compression;
        bmp.extra = c.masks;
        bmp.rows = {c.row};
        EXPECT_EQ(pixelsOf(bmpToRawPicture(bmp.bytes())), c.expected)
            << c.bits << " bits, compression " << c.compression;
    }
}

TEST(RawPicture, DamagedOrUnsupportedBmpIsRefused) {
    Bmp good;
    good.width = 4;
    good.height = 2;
    // 24 bits at width 4 gives 12-byte rows, so the valid file is 14 + 40 + 24 = 78 bytes.
    good.rows = {QByteArray(12, 'x'), QByteArray(12, 'y')};
    const QByteArray valid = good.bytes();
    ASSERT_NO_THROW(bmpToRawPicture(valid));

    // Patches one little-endian field: offset 10 is the data offset, 14 the header size, 18 the
    // width, 22 the height.
    auto patched = [&](int at, quint32 value) {
        QByteArray b = valid;
        qToLittleEndian(value, b.data() + at);
        return b;
    };
    auto withBits = [&](int bits, quint32 compression, std::vector<quint32> extra = {}) {
        Bmp b = good;
        b.bits = bits;
        b.compression = compression;
        b.extra = extra;
        return b.bytes();
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not BM", QByteArray("PK") + valid.mid(2)},
        {"header cut", valid.left(40)},
        {"info header past end", patched(14, 0x7FFFFFF0)},
        {"core header", patched(14, 12)},
        {"zero width", patched(18, 0)},
        {"negative width", patched(18, quint32(-4))},
        {"absurd height", patched(22, 0x7FFFFFFF)},
        {"most negative height", patched(22, 0x80000000)},
        {"huge width", patched(18, 1u << 30)},
        {"data offset past end", patched(10, 0xFFFFFFF0)},
        {"data offset in header", patched(10, 20)},
        {"rows past end", valid.left(valid.size() - 13)},
        {"2 bits", withBits(2, 0)},
        {"RLE8 with 24 bits", withBits(24, 1)},
        {"JPEG inside", withBits(24, 4)},
        {"odd masks", withBits(16, 3, {0x0F00, 0x00F0, 0x000F})},
        {"masks cut", withBits(16, 3, {0xF800, 0x07E0, 0x001F}).left(60)},
    };
    // Header cut keeps 40 of the 54 header bytes; rows past end drops 13 of the 24 pixel bytes;
    // masks cut keeps only 6 of the 12 mask bytes.
    for (const auto& c : cases)
        EXPECT_THROW(bmpToRawPicture(c.bytes), FormatError) << c.what;
}

TEST(RawPicture, ReadsBackWideningByShiftingAndChecksLengthAndSum) {
    Bmp bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.rows = {bytesOf({0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}),
                bytesOf({0xFF, 0xFF, 0xFF, 0, 0, 0, 0x0F, 0x0F, 0x0F})};
    const QByteArray raw = bmpToRawPicture(bmp.bytes());
    // Widening shifts each field back up with zero low bits: 0x0F becomes 0x0F >> 3 = 1 then 0x08
    // for red and blue, and 0x0F >> 2 = 3 then 0x0C for green.
    const std::vector<QRgb> expected = {qRgb(0xF8, 0, 0), qRgb(0, 0xFC, 0),
                                        qRgb(0, 0, 0xF8), qRgb(0xF8, 0xFC, 0xF8),
                                        qRgb(0, 0, 0),    qRgb(0x08, 0x0C, 0x08)};
    auto pixels = [](const QImage& image) {
        std::vector<QRgb> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                out.push_back(image.pixel(x, y));
        return out;
    };
    EXPECT_EQ(pixels(rawPictureToImage(raw, 3, 2)), expected);
    // A BMP kept under the module's picture name reads the same; so do swapped bytes.
    EXPECT_EQ(pixels(readModulePicture(bmp.bytes(), 3, 2)), expected);
    EXPECT_EQ(pixels(readModulePicture(raw, 3, 2)), expected);
    QByteArray swapped = raw;
    // Only the pixel words are swapped; the sum keeps its byte order.
    for (qsizetype i = 0; i + 2 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    EXPECT_EQ(pixels(rawPictureToImage(swapped, 3, 2, RawByteOrder::HighFirst)), expected);

    // 2 x 4 asks for 8 pixels where the data holds 6.
    EXPECT_THROW(rawPictureToImage(raw, 2, 3 + 1), FormatError);
    EXPECT_THROW(rawPictureToImage(raw.left(raw.size() - 1), 3, 2), FormatError);
    QByteArray damaged = raw;
    // Flipping one bit changes the byte sum, which readModulePicture checks.
    damaged[0] = char(damaged[0] ^ 1);
    EXPECT_THROW(readModulePicture(damaged, 3, 2), FormatError);
    // The 78-byte BMP is cut inside its rows.
    EXPECT_THROW(readModulePicture(bmp.bytes().left(60), 3, 2), FormatError);
}

TEST(RawPicture, CommandConvertsAndKeepsTargetOnFailure) {
    QTemporaryDir dir;
    Bmp bmp;
    bmp.width = 2;
    bmp.rows = {bytesOf({0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})};
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write("0.bmp", bmp.bytes());
    // The full file is 14 + 40 + 8 = 62 bytes, so 58 cuts the single row short.
    write("bad.bmp", bmp.bytes().left(58));
    auto run = [&](const QString& in, const QString& out) {
        QProcess p;
        p.start(tavo::test::cliPath(), {"raw", dir.filePath(in), dir.filePath(out)});
        p.waitForFinished();
        // Exit code 0 is success, 1 a failed conversion, 2 a usage error.
        return p.exitCode();
    };
    ASSERT_EQ(run("0.bmp", "0.IMG"), 0);
    QFile result(dir.filePath("0.IMG"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().toHex(), "00f8fffff602");
    result.close();

    EXPECT_EQ(run("bad.bmp", "0.IMG"), 1);
    EXPECT_EQ(run("missing.bmp", "1.IMG"), 1);
    QProcess usage;
    usage.start(tavo::test::cliPath(), {"raw", dir.filePath("0.bmp")});
    usage.waitForFinished();
    EXPECT_EQ(usage.exitCode(), 2);
    // The failed run into 0.IMG left the earlier result in place, and the missing input created no
    // 1.IMG.
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().toHex(), "00f8fffff602");
    EXPECT_FALSE(QFile::exists(dir.filePath("1.IMG")));
}
