/*
 * Tests the GBK text input control: its record and 41-field line and how they read back, the
 * property page checks on sizes and the pinyin position, and preview typing. In the preview, a
 * Release opens the input. Letters then build a pinyin whose candidates are shown eight to a page.
 * A digit or space commits a candidate into a GBK byte text limited by textLength, and Ok writes
 * that text as big-endian words ending in 0xFFFF. Drawing the pinyin and its candidates depends on
 * the DZK font the preview holds for pinyinFont.
 */
#include "common/gbk.h"
#include "common/pinyinindex.h"
#include "common/translations.h"
#include "model/keycodes.h"
#include "model/touch/gbkinput.h"
#include "model/touch/touchtesting.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavo;
using test::record;
using test::tailHex;

namespace {

using K = CDiagramEntityGBK;

std::unique_ptr<K> gbkInput() {
    return test::placed<K>("TextGbk", 10, 20, 110, 60);
}

// Expected texts are compared as GBK bytes, the coding the control stores.
QByteArray gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

} // namespace

TEST(GbkInput, NewControlLineAndRecord) {
    auto e = gbkInput();
    // Bytes 16 to 31 of a new control.
    EXPECT_EQ(tailHex(*e).left(32), "fe0000080000001010000000f80000aa");
    // The record runs past byte 31, and this checks the bytes after the first tail.
    EXPECT_EQ(tailHex(*e).mid(32),
              "fe" + QByteArray(24, '0') + "010001" + "feffff" + QByteArray(24, '0') + "02");
    const QByteArray line = e->ToText();
    // 40 commas means 41 fields.
    EXPECT_EQ(line.count(','), 40);
    EXPECT_TRUE(line.endsWith(",65030,1,0,  0,8,0,0,255,0,0,16,16,0, 0,170,0,0,0,0,0,0,1,1,"
                              " -1,0,0,0,0,0,0,2,16777215"))
        << line.constData();
    K back;
    // A trailing extra field is ignored, so the line parsed back gives the same text.
    ASSERT_TRUE(back.ParseLineTyped(line + ",7;"));
    EXPECT_EQ(back.ToText(), line);
    // The kind is recognised from the record bytes alone, not from the line's keyword.
    EXPECT_STREQ(KindRegistry::byTouchRecord(record(*e))->keyword, "TextGbk");

    // An input kind other than 2 would read back as an ASCII input: generation refuses it.
    e->inputKind = 0;
    EXPECT_TRUE(e->recordProblem({480, 272}).contains("input kind"));
}

TEST(GbkInput, PropertyPageAndEdits) {
    test::TouchContext t;
    auto e = gbkInput();
    EXPECT_EQ(t.layout(*e),
              (QList<int>{-8000, 10000, 10001, 10002, 10003, 369, -442, 106, 135, 10004, 10006, 432,
                          -137,  138,   204,   205,   -148,  151, 149,  150, 152, 153,   -581,  209,
                          219,   221,   217,   225,   220,   222, 218,  227, 146, 208,   226}));
    EXPECT_EQ(t.item(*e, 222).caption, strings::text(222));

    t.set(*e, 208, false);
    // Unchecking item 208 sets record byte 31 to 0xFF.
    EXPECT_EQ(record(*e).at(31), char(0xFF));
    t.set(*e, 227, strings::text(224));
    t.set(*e, 146, strings::text(strings::ChoiceWhite));
    t.set(*e, 217, QStringLiteral("24"));
    t.set(*e, 226, QStringLiteral("4"));
    t.set(*e, 135, false);
    EXPECT_EQ(e->pinyinLeft, 1);
    EXPECT_EQ(e->cursorColor, 1);
    EXPECT_EQ(e->textSize, 24);
    EXPECT_EQ(e->candidateSpacing, 4);
    // The line's 65030 is 0xFE06, and unchecking item 135 turns it into 0xFD06.
    EXPECT_EQ(e->keyCode, 0xFD06);

    for (const char* size : {"6", "130"})
        EXPECT_FALSE(t.set(*e, 218, QString::fromLatin1(size)).modified) << size;
    EXPECT_EQ(e->pinyinSize, 16);
    // Each refused size leaves one message and keeps the earlier 16.
    EXPECT_EQ(t.ui.messages.size(), 2);
    // Odd sizes are taken: only the ASCII input's characters are half as wide as high.
    for (const int id : {217, 218})
        EXPECT_TRUE(t.set(*e, id, QStringLiteral("23")).modified) << id;
    EXPECT_EQ(e->textSize, 23);
    EXPECT_EQ(e->pinyinSize, 23);

    // The pinyin position is the upper left corner of the rectangle drawn on the page.
    t.ui.areas.push_back(AreaCorners{30, 200, 300, 240});
    // The area is picked on the picture at this path, and only its upper left corner is kept.
    EXPECT_TRUE(t.browse(*e, 225).modified);
    EXPECT_EQ(t.ui.areaRequests[0].picturePath, "/project/IMAGE/1_main.bmp");
    EXPECT_EQ(QPoint(e->pinyinX, e->pinyinY), QPoint(30, 200));
}

TEST(GbkInput, PinyinOffersCandidatesPageByPage) {
    auto e = gbkInput();
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    const QList<QByteArray> all = PinyinIndex::builtIn().candidates("zhuang");
    // More than eight candidates are needed so that a second page exists.
    ASSERT_GT(all.size(), 8);

    test::typeKeys(*e, preview, test::keysOf("zhuang"));
    EXPECT_EQ(e->pinyin(), "zhuang");
    EXPECT_EQ(e->shownCandidates(), all.mid(0, 8));
    test::typeKeys(*e, preview, {keys::Right});
    EXPECT_EQ(e->shownCandidates(), all.mid(8, 8));
    // Paging right stops at the last page that still has candidates.
    test::typeKeys(*e, preview, {keys::Right, keys::Right, keys::Right, keys::Right, keys::Left});
    EXPECT_FALSE(e->shownCandidates().isEmpty()) << "never past the last page";
    // A seventh letter is kept but only six are looked up; backspace takes letters back.
    test::typeKeys(*e, preview, {'x'});
    EXPECT_EQ(e->pinyin(), "zhuangx");
    EXPECT_EQ(e->shownCandidates(), all.mid(0, 8));
    test::typeKeys(*e, preview, {'y'});
    EXPECT_EQ(e->pinyin(), "zhuangx");
    test::typeKeys(*e, preview, {keys::Backspace});
    EXPECT_EQ(e->pinyin(), "zhuang");
    EXPECT_TRUE(preview.text.isEmpty()) << "pinyin is not the text";

    test::typeKeys(*e, preview, {'3'});
    // A digit counts from 1 on the shown page, so '3' takes all[2] and empties the pinyin.
    EXPECT_EQ(preview.text, all[2]);
    EXPECT_TRUE(e->pinyin().isEmpty());
    test::typeKeys(*e, preview, {'1'});
    EXPECT_EQ(preview.text, all[2] + "1") << "without pinyin a digit is a character";
}

TEST(GbkInput, ChineseAndAsciiCharactersShareTheText) {
    auto e = gbkInput();
    e->textLength = 3; // six bytes
    e->variableAddress = 0x200;
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // A space after the pinyin commits a candidate, which gives 我 here.
    test::typeKeys(*e, preview, test::keysOf("wo "));
    test::typeKeys(*e, preview, {keys::CapsLock, 0x4161, keys::CapsLock});
    test::typeKeys(*e, preview, test::keysOf("ai "));
    EXPECT_EQ(preview.text, gbk("我A爱"));
    test::typeKeys(*e, preview, test::keysOf("ren "));
    // 我A爱 already fills 5 of the 6 bytes, and another two-byte character would make 7.
    EXPECT_EQ(preview.text, gbk("我A爱")) << "no room: the character is not taken";
    EXPECT_EQ(e->pinyin(), "ren");
    // The three backspaces remove the pinyin letters, not text.
    test::typeKeys(*e, preview, {keys::Backspace, keys::Backspace, keys::Backspace});

    // The cursor and deleting step over whole characters.
    test::typeKeys(*e, preview, {keys::Left, keys::Left});
    // From the end at byte 5, Left steps over 爱 to byte 3 and then over A to byte 2.
    EXPECT_EQ(preview.textCursor, 2);
    test::typeKeys(*e, preview, {keys::Backspace});
    // Backspace at byte 2 removes the whole two-byte 我.
    EXPECT_EQ(preview.text, gbk("A爱"));
    test::typeKeys(*e, preview, {keys::Right, keys::Delete});
    EXPECT_EQ(preview.text, "A");

    test::typeKeys(*e, preview, {keys::Ok});
    ASSERT_EQ(preview.writes.size(), 1);
    // A is padded into the word 0x4100, and 0xFFFF ends the text.
    EXPECT_EQ(preview.writes[0].second, (QList<std::uint16_t>{0x4100, 0xFFFF}));
    EXPECT_EQ(preview.reported.size(), 1);
    // Ok reports once, since statusReturn is left at its default, and then closes the input.
    EXPECT_EQ(preview.input, nullptr);
}

TEST(GbkInput, ChosenCandidateIsStoredGbkCoded) {
    auto e = gbkInput();
    e->variableAddress = 0x300;
    e->statusReturn = K::kReportOff;
    test::FakePreview preview;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    // Each character chosen by its number on the page.
    for (const char* character : {"中", "文"}) {
        const char* pinyin = character == QByteArrayView("中") ? "zhong" : "wen";
        test::typeKeys(*e, preview, test::keysOf(pinyin));
        const qsizetype at = e->shownCandidates().indexOf(gbk(character));
        ASSERT_GE(at, 0) << pinyin;
        // '1' plus the candidate's index on the page selects it.
        test::typeKeys(*e, preview, {int('1' + at)});
    }
    test::typeKeys(*e, preview, {keys::Ok});
    const QByteArray text = gbk("中文");
    ASSERT_EQ(preview.writes.size(), 1);
    EXPECT_EQ(
        preview.writes[0].second,
        (QList<std::uint16_t>{std::uint16_t((uchar(text[0]) << 8) | uchar(text[1])),
                              std::uint16_t((uchar(text[2]) << 8) | uchar(text[3])), 0xFFFF}));
    EXPECT_TRUE(preview.reported.isEmpty());

    // "Modified text" starts from it.
    e->entryMode = 1;
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_EQ(preview.text, text);
}

TEST(GbkInput, PinyinAndCandidatesAreDrawnAtTheirPosition) {
    auto e = gbkInput();
    e->pinyinX = 20;
    e->pinyinY = 100;
    e->pinyinColor = 0x0000FF;
    test::FakePreview preview;
    preview.cursorOn = false;
    // Collects each row with at least one strongly red pixel, stopping at the first such pixel in
    // the row.
    auto redRows = [&](const QImage& image) {
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100) {
                    rows << y;
                    break;
                }
        return rows;
    };
    // Each call paints on a fresh white 480 by 200 image, so the results of different states do
    // not mix.
    auto draw = [&] {
        QImage image(480, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        e->PaintPreviewText(painter, preview);
        return image;
    };
    e->OnPreviewPress(PreviewPress::Release, {}, preview);
    EXPECT_TRUE(redRows(draw()).isEmpty()) << "nothing without pinyin";
    test::typeKeys(*e, preview, test::keysOf("ni"));
    // Candidates come glyph by glyph from the pinyin font's library: blank without it.
    const QList<int> lettersOnly = redRows(draw());
    ASSERT_FALSE(lettersOnly.isEmpty());
    EXPECT_LT(lettersOnly.last(), 116) << "no candidates without a font library";
    // Every byte is 0xFF, so every glyph from this library is fully set and each candidate is
    // drawn as a solid block.
    preview.dzkFonts.insert(e->pinyinFont, DzkFont(QByteArray(126 * 190 * 32, '\xff')));
    const QList<int> above = redRows(draw());
    ASSERT_FALSE(above.isEmpty());
    EXPECT_GE(above.first(), 100);
    // Placed below, the candidates reach row 116 or lower on the image.
    EXPECT_GE(above.last(), 116) << "the candidates below the pinyin";
    e->pinyinLeft = 1;
    const QList<int> beside = redRows(draw());
    ASSERT_FALSE(beside.isEmpty());
    EXPECT_LT(beside.last(), 116) << "the candidates on the right of the pinyin";
}
