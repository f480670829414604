/*
 * Tests the QR code display variable: its configuration record keeps the defaults and bounds, and
 * its preview paints a symbol that an external decoder reads back as the text stored in preview
 * memory. Each value test writes text into the fake preview's word memory and paints onto a gray
 * image, so untouched pixels stand apart from the white quiet zone. It then checks the symbol's
 * corners and decodes the picture with zbarimg. Empty or overlong text must leave symbolValid
 * false and paint nothing.
 */
#include "common/gbk.h"
#include "model/kindregistry.h"
#include "model/variables/dispvariatetwocode.h"
#include "support/fakepreview.h"
#include "support/kindtest.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavo;

namespace {

using V = CDispVariateTwoCode;

// Stores the text from the address on, two bytes a word, high byte first.
void storeText(test::FakePreview& preview, int address, const QByteArray& text) {
    // For "ABC" the words are 0x4142 then 0x4300: an odd last byte goes high and the low byte is
    // zero.
    for (qsizetype i = 0; i < text.size(); i += 2)
        preview.memory[size_t(address + i / 2)] =
            std::uint16_t((uchar(text[i]) << 8) | (i + 1 < text.size() ? uchar(text[i + 1]) : 0));
}

// Neither white nor black, so a pixel of this color was not touched by the painter.
const QRgb kBackground = qRgb(0x80, 0x80, 0x80);

QImage paintCode(const V& v, const test::FakePreview& preview, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    v.PaintPreviewExtra(painter, preview);
    return image;
}

// The bytes zbarimg reads from the picture, as they are in the symbol.
QByteArray decode(const QImage& image) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("code.png"));
    EXPECT_TRUE(image.save(path));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    // Allows the decoder up to 60 seconds for the largest symbols.
    EXPECT_TRUE(zbar.waitForFinished(60000));
    QByteArray out = zbar.readAllStandardOutput();
    // zbarimg ends its output with a newline; only that one character is removed, so the rest is
    // compared as read.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace

TEST(QrCodeRecord, DefaultsByteForByte) {
    auto created = KindRegistry::create(*KindRegistry::byKeyword("VariateTwoCode"), 0);
    // SetBounds takes left, top, right and bottom: reading the record back gives a 70 x 30
    // rectangle at (10, 20).
    created->SetBounds(10, 20, 80, 50);
    EXPECT_EQ(created->GetDisplayName(), "Qr code display");
    EXPECT_EQ(test::recordHex(*created), "5a25ffff00040000"
                                         "000a00140004" +
                                             QByteArray(36, '0'));
    V back;
    // Read with no initial memory; unitPixels comes back as its default 4.
    back.ReadConfigRecord(test::record(*created), 0, nullptr);
    EXPECT_EQ(back.GetBounds(), QRect(10, 20, 70, 30));
    EXPECT_EQ(back.unitPixels, 4);
}

TEST(QrCodeValues, SymbolsDecodeToTheStoredText) {
    QByteArray longest;
    // Builds a repeating a-to-z text of 2331 bytes, the longest expected to make a symbol; the
    // empty-text test shows that one byte more draws nothing.
    for (int i = 0; longest.size() < 2331; ++i)
        longest += char('a' + i % 26);
    struct Case {
        QByteArray text;
        int unit;
        int modules; // symbol width with the quiet zone
    } cases[] = {
        {"Hello", 4, 21 + 8},
        {"ABC", 3, 21 + 8}, // odd length: the last word is 43 00
        {"https://www.nordaxis.com/tavo/manual?page=12&lang=en", 2, 0},
        {toGbk(QString::fromUtf8("串口屏二维码显示")), 3, 0},
        {longest, 2, 177 + 8},
    };
    for (const Case& c : cases) {
        V v;
        v.SetBounds(6, 9, 80, 50);
        v.VP = 0x3000;
        v.unitPixels = c.unit;
        test::FakePreview preview;
        storeText(preview, 0x3000, c.text);
        const QImage image = paintCode(v, preview, 400);
        ASSERT_TRUE(v.symbolValid) << c.text.toStdString();
        // A modules value of 0 skips the size check for that case.
        if (c.modules) {
            EXPECT_EQ(v.symbolSize, c.modules);
        }
        // The symbol with its quiet zone spans symbolSize modules of unit pixels each, from the
        // bounds' corner (6, 9): "Hello" gives 29 * 4 = 116 pixels.
        const int side = v.symbolSize * c.unit;
        EXPECT_EQ(image.pixel(6, 9), qRgb(255, 255, 255)) << "the quiet zone starts at the corner";
        EXPECT_EQ(image.pixel(6 + side - 1, 9 + side - 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(6 + side, 9 + side - 1), kBackground);
        EXPECT_EQ(image.pixel(5, 9), kBackground);
        EXPECT_EQ(decode(image), c.text) << c.text.left(40).toStdString();
    }
}

TEST(QrCodeValues, EmptyOrTooLongTextDrawsNothing) {
    for (int length : {0, 2332}) {
        V v;
        v.SetBounds(0, 0, 70, 30);
        v.VP = 0x10;
        test::FakePreview preview;
        storeText(preview, 0x10, QByteArray(length, 'x'));
        const QImage image = paintCode(v, preview, 100);
        EXPECT_FALSE(v.symbolValid) << length;
        EXPECT_EQ(image.pixel(0, 0), kBackground);
    }
    // A text up to the last word of the memory is read without running past it.
    V last;
    last.VP = 0xFFFF;
    test::FakePreview preview;
    preview.memory[0xFFFF] = 0x4142;
    EXPECT_EQ(last.memoryText(preview), "AB");
}
