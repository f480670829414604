/*
 * Tests CDispVariateASC, the data variable display, from every side: its 32-byte config record,
 * its text save line, the initial value it writes into variable memory, its property sheet edits
 * and its painting from preview memory. dataVariable makes a 70 x 30 control, record serialises an
 * entity for a 480 x 272 screen, and previewWith places a value in a FakePreview's word memory.
 * Round-trip tests write, read back and compare byte for byte. Edit tests run through the KindEdit
 * fixture, which supplies the sheet, context, fake UI and font list used by edit().
 */
#include "common/asciifont.h"
#include "common/bytes.h"
#include "common/color.h"
#include "common/initialmemory.h"
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"
#include "support/kindtest.h"
#include "support/testfiles.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace tavo;

namespace {

using V = CDispVariateASC;

// The control is always 70 wide and 30 high, so property limits such as the X maximum of 480 - 70
// follow from it.
std::unique_ptr<V> dataVariable(double left = 10, double top = 20) {
    auto v = std::make_unique<V>();
    v->SetBounds(left, top, left + 70, top + 30);
    return v;
}

// The screen size 480 x 272 is passed to every record written in these tests.
QByteArray record(const CDiagramEntity& e) {
    ByteWriter out;
    e.WriteConfigRecord(out, {480, 272});
    return out.data();
}

// A preview whose variable memory holds one value of the given byte width at word address vp.
test::FakePreview previewWith(int vp, quint64 value, int bytes) {
    test::FakePreview preview;
    // Words are filled from the last one down, each taking the low 16 bits before the shift, so
    // the most significant word lands at vp; for bytes = 4 and value 0x11112222, memory[vp] =
    // 0x1111 and memory[vp + 1] = 0x2222. Words above 0xFFFF are skipped, which the last case of
    // TextForTheMemory relies on.
    for (int i = bytes / 2 - 1; i >= 0; --i, value >>= 16)
        if (vp + i <= 0xFFFF)
            preview.memory[size_t(vp + i)] = std::uint16_t(value);
    return preview;
}

} // namespace

// The kind is created through the registry by its keyword, so this also checks that "ASCII" maps
// to CDispVariateASC.
TEST(DataVariableRecord, DefaultsByteForByte) {
    auto kind = KindRegistry::byKeyword("ASCII");
    ASSERT_TRUE(kind);
    std::unique_ptr<CDiagramEntity> created = KindRegistry::create(*kind, 4);
    auto* v = dynamic_cast<V*>(created.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetDisplayName(), "Data variable display");
    EXPECT_EQ(v->kind(), KindVariable);
    EXPECT_EQ(v->GetPrimaryAddress(), 0);
    EXPECT_EQ(v->GetSecondaryAddress(), 0xFFFF);
    v->SetBounds(10, 20, 80, 50);
    // The bounds 10 and 20 show up as 000a0014, followed by f800, the RGB565 form of the default
    // red text colour.
    EXPECT_EQ(record(*v).toHex(), "5a10ffff000d0000"
                                  "000a0014f800"
                                  "00100008000000"
                                  "00000000000000000000"
                                  "00");

    // A ten-byte unit fills its field completely: the length byte 0x0a at offset 20 is followed
    // directly by the ten characters, with no terminator.
    v->unit = "0123456789"; // ten bytes fill the field without a terminator
    v->textColor = makeColorRef(0x12, 0x34, 0x56);
    const QByteArray full = record(*v);
    ASSERT_EQ(full.size(), 32);
    EXPECT_EQ(full.mid(20, 11), "\x0a"
                                "0123456789");
    // The text colour sits at offsets 12 and 13 in RGB565.
    EXPECT_EQ(full.mid(12, 2).toHex(), QByteArray::number(rgb565(0x12, 0x34, 0x56), 16));
    EXPECT_EQ(v->unitLength, 10);
    // Twelve bytes exceed the field; the record is still cut to 32 bytes.
    v->unit = "0123456789AB"; // too long (only a hand-edited line can hold this)
    EXPECT_EQ(record(*v).size(), 32) << "the record never grows past 32 bytes";

    EXPECT_EQ(toRgb565(makeColorRef(0xFF, 0, 0)), 0xF800);
    // RGB565 keeps only the top five bits of red, so 0xFF comes back as 0xF8.
    EXPECT_EQ(fromRgb565(0xF800), makeColorRef(0xF8, 0, 0));
}

// Each case writes the initial value into memory at byte address 2 x VP = 0x20, then reads the
// record back with that memory and expects the same record and the same memory again. HighByte
// 0x1234 is stored as 34 00 and LowByte as 00 34, and the Int64 value -0x123456789 is stored as
// fffffffedcba9877.
TEST(DataVariableRecord, WriteThenReadGivesTheSameControl) {
    struct Case {
        int type;
        qint64 initial;
        QByteArray unit;
        QByteArray memoryHex; // the bytes written at 2 x VP
    } cases[] = {
        {V::Int16, -5, "mV", "fffb"},
        {V::Int32, -2, "", "fffffffe"},
        {V::HighByte, 0x1234, "", "3400"},
        {V::LowByte, 0x1234, "", "0034"},
        {V::Int64, -0x123456789LL, "kg\xa8h", "fffffffedcba9877"},
        {V::UInt16, 65535, "%", "ffff"},
        {V::UInt32, 4294967295LL, "0123456789", "ffffffff"},
    };
    for (const Case& c : cases) {
        auto v = dataVariable(100, 60);
        v->VP = 0x10;
        v->SP = 0x0200;
        v->variableType = c.type;
        v->initialValue64 = c.initial;
        v->initialLow = qint32(c.initial);
        // The high 32 bits are only meaningful for Int64; every other type keeps initialHigh at
        // zero.
        v->initialHigh = c.type == V::Int64 ? qint32(c.initial >> 32) : 0;
        v->unit = c.unit;
        v->textColor = makeColorRef(0xF8, 0xFC, 0xF8);
        v->fontNumber = 3;
        v->fontX = 12;
        v->alignment = V::AlignCenter;
        v->integerDigits = 4;
        v->decimalDigits = 2;
        v->displayFlags = 0xDA;
        InitialMemory initial;
        v->WriteInitialValues(initial);
        const QByteArray& memory = initial.bytes();
        QByteArray expected = InitialMemory().bytes();
        const QByteArray written = QByteArray::fromHex(c.memoryHex);
        expected.replace(0x20, written.size(), written);
        EXPECT_EQ(memory, expected) << "type " << c.type;

        // 64 filler bytes sit before the record so that the offset argument of ReadConfigRecord is
        // exercised.
        const QByteArray bytes = QByteArray(64, '\x77') + record(*v);
        V back;
        back.ReadConfigRecord(bytes, 64, &memory);
        EXPECT_EQ(record(back), bytes.mid(64)) << c.type;
        EXPECT_EQ(back.GetBounds(), v->GetBounds());
        EXPECT_EQ(back.GetDisplayName(), "Data variable display");
        EXPECT_EQ(back.kind(), KindVariable);
        EXPECT_EQ(back.unit, c.unit);
        EXPECT_EQ(back.textColor, v->textColor);
        InitialMemory again;
        back.WriteInitialValues(again);
        EXPECT_EQ(again.bytes(), memory)
            << "the initial value survives the import, type " << c.type;
    }
}

// Without memory (nullptr) the initial value reads back as 0, and a ':' in the unit comes back as
// 0xA8.
TEST(DataVariableRecord, ImportEdgeCases) {
    auto v = dataVariable();
    v->unit = "a:b";
    V back;
    back.ReadConfigRecord(record(*v), 0, nullptr);
    EXPECT_EQ(back.unit, "a\xa8"
                         "b")
        << "an imported ':' is kept as the byte 0xA8";
    EXPECT_EQ(back.initialLow, 0);

    // A 31-byte buffer is one byte short; so is a full record read from offset 1, and both throw
    // FormatError.
    EXPECT_THROW(back.ReadConfigRecord(record(*v).left(31), 0, nullptr), FormatError);
    EXPECT_THROW(back.ReadConfigRecord(record(*v), 1, nullptr), FormatError);
}

// The save line escapes ',' in the name as "\comma" and ':' in the unit as "\colon", and ends with
// the display flags before the ';'.
TEST(DataVariableText, LineFormAndParsingRules) {
    auto v = dataVariable();
    v->pageNumber = 2;
    v->SetDisplayName("T,1");
    v->unit = "m:s";
    v->initialLow = -7;
    EXPECT_EQ(v->GetSaveLine(), "ASCII:10.000000,20.000000,80.000000,50.000000,T\\comma1,,0,2,"
                                "23056,65535,13,0,1, 0,0,255,0,16,0,8,0,0,0,16777215,m\\colons,"
                                "-7,0,0;");

    // This line has no trailing flags field; it still parses, with displayFlags left at 0.
    const QByteArray withoutFlags =
        "ASCII:1,2,100,40,a,b,0,0,23056,65535,13,5,1, 0,0,255,0,16,0,8,0,0,0,16777215,,9,0";
    V parsed;
    ASSERT_TRUE(parsed.ParseLineTyped(withoutFlags));
    EXPECT_EQ(parsed.VP, 5);
    EXPECT_EQ(parsed.initialLow, 9);
    EXPECT_EQ(parsed.displayFlags, 0);
    // The 4-byte limits come back exactly, so saving again changes nothing.
    for (qint32 limit : {INT_MIN, INT_MAX}) {
        v->initialLow = limit;
        V again;
        ASSERT_TRUE(again.ParseLineTyped(v->GetSaveLine()));
        EXPECT_EQ(again.initialLow, limit);
    }
    V rejected;
    // Dropping one more field makes the line too short; parsing fails and VP keeps its default 0.
    EXPECT_FALSE(rejected.ParseLineTyped(withoutFlags.left(withoutFlags.lastIndexOf(','))));
    EXPECT_EQ(rejected.VP, 0) << "a rejected line changes nothing";
}

// A full project save and open must keep a 64-bit initial value: -0x123456789 is stored as
// initialLow and initialHigh = -2, and initialValue64 is rebuilt from them as -4886718345, which
// the property sheet shows. VP = 0xFFFF and the GBK unit bytes check the edges of the line format.
TEST(DataVariableText, ProjectFileKeepsTheInitialValue) {
    QTemporaryDir dir;
    CDemoDoc doc;
    doc.projectFolder = dir.path();
    doc.projectFileName = QStringLiteral("P.nx");
    doc.screenWidth = 480;
    doc.screenHeight = 272;
    CObPicName& page = doc.addPage(QStringLiteral("0.jpg"), 0);
    auto v = dataVariable();
    v->variableType = V::Int64;
    v->initialValue64 = -0x123456789LL;
    v->initialLow = qint32(v->initialValue64);
    v->initialHigh = qint32(v->initialValue64 >> 32);
    v->unit = "\xa1\xe6"; // a GBK unit
    v->SP = 0x1234;
    v->VP = 0xFFFF;
    v->displayFlags = 0x80;
    const QByteArray line = v->GetSaveLine();
    page.container->Add(std::move(v));
    ASSERT_TRUE(doc.OnSaveDocument());

    CDemoDoc back;
    test::FakeUi ui;
    ASSERT_TRUE(back.OnOpenDocument(doc.projectFilePath(), &ui));
    ASSERT_EQ(back.pages.size(), 1u);
    const auto* read = dynamic_cast<const V*>(back.pages[0]->container->GetAt(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->initialLow, qint32(-0x123456789LL));
    EXPECT_EQ(read->initialHigh, -2);
    EXPECT_EQ(read->initialValue64, -0x123456789LL) << "the working copy is rebuilt";
    EXPECT_EQ(read->GetSaveLine(), line);

    PropertySheet sheet;
    EditContext context;
    read->FillPropertyGrid(sheet, context, true);
    EXPECT_EQ(sheet.find(strings::InitialValue)->text(), QStringLiteral("-4886718345"));
}

class DataVariableEdit : public test::KindEdit<V> {
protected:
    DataVariableEdit() : test::KindEdit<V>(dataVariable()) {}
};

// SP is shown as four hex digits ("FFFF") and VP as "0000". The initial value range follows the
// default Int16 type, -32768 to 32767. The font list is the fixture's, and the X maximum keeps the
// 70-wide control on a 480-wide screen.
TEST_F(DataVariableEdit, SheetLayout) {
    ASSERT_EQ(sheet.categories().size(), 2u);
    EXPECT_EQ(sheet.categories()[0].id, strings::RangeSetting);
    QList<int> ids;
    for (const PropertyItem& item : sheet.categories()[1].items)
        ids << item.id;
    EXPECT_EQ(ids,
              QList<int>({106, 232, 138, 413, 265, 273, 274, 143, 144, 145, 275, 555, 580, 305}));
    EXPECT_EQ(sheet.find(232)->text(), QStringLiteral("FFFF"));
    EXPECT_EQ(sheet.find(232)->mask, QStringLiteral("HHHH"));
    EXPECT_EQ(sheet.find(138)->text(), QStringLiteral("0000"));
    EXPECT_EQ(sheet.find(413)->minimum, -32768);
    EXPECT_EQ(sheet.find(413)->maximum, 32767);
    EXPECT_EQ(sheet.find(265)->entries.size(), 7);
    EXPECT_EQ(sheet.find(144)->entries, QStringList({"0.DZK", "5_big.DZK"}));
    EXPECT_TRUE(sheet.find(144)->browse);
    EXPECT_EQ(sheet.find(145)->minimum, 4);
    EXPECT_EQ(sheet.find(143)->description, strings::text(495));
    EXPECT_EQ(sheet.find(strings::XCoordinate)->maximum, 480 - 70);
}

// Addresses are applied while the text is still being typed as well as on commit. 0x1A2 is 418 in
// the save line, and the record holds SP at offsets 2 and 3 and VP at offsets 6 and 7.
TEST_F(DataVariableEdit, AddressesApplyWhileTypingAndOnCommit) {
    EXPECT_TRUE(edit(138, QStringLiteral("1A"), TextTyping).handled);
    EXPECT_EQ(v->VP, 0x1A);
    edit(138, QStringLiteral("01a2"));
    EXPECT_EQ(v->VP, 0x1A2);
    edit(232, QStringLiteral("00FF"), TextTyping);
    EXPECT_EQ(v->SP, 0xFF);
    EXPECT_TRUE(v->GetSaveLine().contains(",23056,255,13,418,1, "));
    EXPECT_EQ(record(*v).mid(2, 6).toHex(), "00ff000d01a2");
}

// Choosing Int64 turns the initial value item into a text field with a 20-place "#" mask, and an
// unknown type name is not handled. The check box 555 sets the bits 0x5A and 580 sets 0x80, so
// both together give 0xDA, which is 218 in the save line; the flags are stored in byte 31 of the
// record.
TEST_F(DataVariableEdit, DropDownsAndCheckBoxes) {
    EXPECT_TRUE(edit(265, strings::text(270)).refill);
    EXPECT_EQ(v->variableType, V::Int64);
    EXPECT_EQ(sheet.find(413)->kind, PropertyKind::Text);
    EXPECT_EQ(sheet.find(413)->mask, QString(20, u'#'));
    EXPECT_FALSE(edit(265, QStringLiteral("float")).handled);
    EXPECT_EQ(v->variableType, V::Int64);

    edit(275, strings::text(strings::RightAlignment));
    EXPECT_EQ(v->alignment, V::AlignRight);
    edit(144, QStringLiteral("5_big.DZK"));
    EXPECT_EQ(v->fontNumber, 5);

    edit(555, true);
    edit(580, true);
    EXPECT_EQ(v->displayFlags, 0xDA);
    EXPECT_TRUE(v->GetSaveLine().endsWith(",218;"));
    v->FillPropertyGrid(sheet, context, true);
    EXPECT_TRUE(sheet.find(555)->checked());
    EXPECT_TRUE(sheet.find(580)->checked());
    edit(555, false);
    EXPECT_EQ(v->displayFlags, 0x80);
    edit(555, true);
    edit(580, false);
    EXPECT_EQ(v->displayFlags, 0x5A);
    EXPECT_EQ(uchar(record(*v).at(31)), 0x5A);
}

// The pointer-to-member picks the field each case must leave unchanged while the out-of-range
// number is typed.
TEST_F(DataVariableEdit, LimitsAndRefusedValues) {
    // Numbers past an item's range are left alone while typed and refused when committed.
    struct Case {
        int id;
        const char* typed;
        int V::*field;
    } cases[] = {
        {145, "2", &V::fontX},           {145, "300", &V::fontX},
        {273, "999", &V::integerDigits}, {274, "-3", &V::decimalDigits},
        {144, "700", &V::fontNumber},
    };
    for (const Case& c : cases) {
        const int before = (*v).*c.field;
        EXPECT_TRUE(edit(c.id, QString::fromLatin1(c.typed), TextTyping).handled);
        EXPECT_EQ((*v).*c.field, before) << c.id << " " << c.typed;
    }
    const int initial = v->initialLow;
    // On commit, 40000 is refused for Int16, and the message names the range.
    edit(413, QStringLiteral("40000"));
    EXPECT_EQ(v->initialLow, initial);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains("-32768 to 32767"));
    ui.messages.clear();

    // For unsigned 32-bit, 4294967295 is stored in initialLow as the same 32 bits, -1, while
    // initialValue64 keeps 4294967295. One more overflows: a DataOverrun warning is shown, and
    // both the fields and the sheet text keep the old value.
    edit(265, strings::text(272)); // unsigned long
    EXPECT_EQ(sheet.find(413)->mask, QStringLiteral("0000000000"));
    edit(413, QStringLiteral("4294967295"));
    EXPECT_EQ(v->initialLow, -1);
    EXPECT_EQ(v->initialValue64, 4294967295LL);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(edit(413, QStringLiteral("4294967296")).handled);
    ASSERT_EQ(ui.texts(), QStringList({strings::text(strings::DataOverrun)}));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(v->initialLow, -1);
    EXPECT_EQ(v->initialValue64, 4294967295LL) << "a refused value is not written either";
    EXPECT_EQ(sheet.find(413)->text(), QStringLiteral("4294967295"));

    // Ten bytes of unit are accepted; eleven are refused with UnitTooLong, counted as handled but
    // not modified.
    edit(305, QStringLiteral("0123456789"));
    EXPECT_EQ(v->unit, "0123456789");
    const NotifyResult refused = edit(305, QStringLiteral("0123456789A"));
    EXPECT_TRUE(refused.handled);
    EXPECT_FALSE(refused.modified);
    EXPECT_EQ(v->unit, "0123456789");
    EXPECT_EQ(ui.messages.last().text, strings::text(strings::UnitTooLong));
    EXPECT_EQ(ui.messages.last().caption, QStringLiteral("TAVO 4.3"));
}

// The first browse copies 12font.DZK into FONT and takes its number. The second one finds the file
// already in FONT, so only the number 12 is taken again and the library list stays at two entries.
TEST_F(DataVariableEdit, FontBrowseCopiesOrOnlyTakesTheNumber) {
    QTemporaryDir project, elsewhere;
    QDir(project.path()).mkdir(QStringLiteral("FONT"));
    context.projectFolder = project.path();
    const QString source = QDir(elsewhere.path()).filePath(QStringLiteral("12font.DZK"));
    test::writeFile(source, "font");

    ui.files.push_back(source);
    NotifyResult result = edit(144, QVariant(), BrowsePressed);
    EXPECT_TRUE(result.refill && result.librariesChanged);
    EXPECT_EQ(v->fontNumber, 12);
    EXPECT_EQ(fonts, QStringList({"5_big.DZK", "12font.DZK"}));
    EXPECT_EQ(sheet.find(144)->entries.last(), QStringLiteral("12font.DZK"));

    edit(144, QStringLiteral("0"));
    ui.files.push_back(source); // already in FONT: the copy is refused
    result = edit(144, QVariant(), BrowsePressed);
    EXPECT_TRUE(result.refill);
    EXPECT_FALSE(result.librariesChanged);
    EXPECT_EQ(v->fontNumber, 12);
    EXPECT_EQ(fonts.size(), 2);
}

// n and d are the integer and decimal digit counts, and only the lowest n integer digits are kept.
// 12345 with n = 3 and d = 2 gives "123.45"; with n = 0 it gives ".45", and with n = 2 and d = 0
// it gives "45". Without zero fill, 5 becomes "0.05"; with it, "000.05". HighByte and LowByte of
// 0x1234 show 0x12 = 18 and 0x34 = 52. A stored 0xA8 shows as ':', and the unknown type 9 shows
// "0".
TEST(DataVariableValues, TextForTheMemory) {
    struct Case {
        int type;
        quint64 stored; // bytes at VP, by the type's width
        int n, d;
        bool zeroFill;
        QByteArray unit;
        QByteArray shown;
    } cases[] = {
        {V::Int16, 12345, 3, 2, false, "", "123.45"},
        {V::Int16, 5, 3, 2, false, "", "0.05"},
        {V::Int16, 5, 3, 2, true, "", "000.05"},
        {V::Int16, 12345, 0, 2, false, "", ".45"},
        {V::Int16, 12345, 2, 0, false, "", "45"},
        {V::Int16, 0xFFFF, 5, 0, false, "", "-1"},
        {V::Int16, 0xFFFB, 4, 0, true, "", "-0005"},
        {V::UInt16, 0xFFFF, 5, 0, false, "", "65535"},
        {V::Int32, quint32(-1234), 5, 1, false, "V", "-123.4V"},
        {V::UInt32, 0xFFFFFFFF, 10, 0, false, "", "4294967295"},
        {V::HighByte, 0x1234, 3, 0, false, "", "18"},
        {V::LowByte, 0x1234, 3, 0, false, "", "52"},
        {V::Int64, 0x8000000000000000ULL, 20, 0, false, "", "-9223372036854775808"},
        {V::Int64, 0x7FFFFFFFFFFFFFFFULL, 25, 22, false, "", "0.0009223372036854775807"},
        {V::Int16, 7, 1, 0, false, "m\xa8s", "7m:s"},
        {9, 7, 1, 0, false, "", "0"},
    };
    for (const Case& c : cases) {
        V v;
        v.VP = 0x100;
        v.variableType = c.type;
        v.integerDigits = c.n;
        v.decimalDigits = c.d;
        v.displayFlags = c.zeroFill ? V::kZeroFill : 0;
        v.unit = c.unit;
        // The byte width each type reads from memory; the byte types use one word.
        const int width = c.type == V::Int64                          ? 8
                          : c.type == V::Int32 || c.type == V::UInt32 ? 4
                                                                      : 2;
        EXPECT_EQ(v.ValueText(previewWith(0x100, c.stored, width)), c.shown)
            << "type " << c.type << " value " << c.stored;
    }
    V last;
    last.VP = 0xFFFF;
    last.variableType = V::Int64;
    last.integerDigits = 20;
    // VP 0xFFFF is the last word, so an Int64 read there gets 0x0102 followed by three zero words:
    // 0x0102 x 2^48 = 72620543991349248.
    EXPECT_EQ(last.ValueText(previewWith(0xFFFF, 0x0102, 2)), "72620543991349248")
        << "words past the end of the memory read as 0";
}

// Font 3 exists as a file. Font 8 does not, so its case expects the default file, whose glyphs set
// only the top row. Each glyph is eight bytes, one per row, and 0xF0 lights the left four pixels.
TEST(DataVariableValues, PaintsGlyphsOfTheNumberedFont) {
    // Two fonts of width-4 glyphs: 3_solid.DZK fills every glyph, the default ASCII font file
    // sets only the top row. Codes above 0x7F have no glyph.
    QTemporaryDir folder;
    auto font = [&](const QString& name, bool solid) {
        QByteArray data(AsciiFont::setOffset(5), '\0');
        for (int code = 0; code < AsciiFont::kGlyphs; ++code)
            for (int row = 0; row < 8; ++row)
                data[code * 8 + row] = char(row == 0 || solid ? 0xF0 : 0);
        test::writeFile(QDir(folder.path()).filePath(name), data);
    };
    font(QStringLiteral("3_solid.DZK"), true);
    font(QStringLiteral("0_NORD_ASC.HZK"), false);
    AsciiFontCache fonts(folder.path()); // the simulator's lookup of numbered fonts

    struct Case {
        int alignment;
        int fontNumber;
        int firstColumn; // of the text "-12" in a field of 4 + 1 + 1 = 6 places, x0 = 21
        bool solid;
    } cases[] = {
        {V::AlignLeft, 3, 21, true},
        {V::AlignRight, 3, 21 + 2 * 4, true},
        {V::AlignCenter, 3, 21 + 1 * 4, true},
        {V::AlignLeft, 8, 21, false},
    };
    for (const Case& c : cases) {
        V v;
        // At scale 2.0 the left edge 10.3 becomes x0 = 21 and the top 5 becomes y0 = 10. Glyphs
        // stay 4 x 8 pixels, so rows 10 to 17 are drawn and rows 9 and 18 stay white.
        v.SetBounds(10.3, 5, 100, 40);
        v.VP = 2;
        v.integerDigits = 4;
        v.decimalDigits = 1;
        v.variableType = V::Int16;
        v.fontX = 4;
        v.fontNumber = c.fontNumber;
        v.alignment = c.alignment;
        v.textColor = makeColorRef(0, 0, 255);
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // -12 with one decimal digit is the text "-1.2", four glyphs. Right alignment in the
        // six-place field starts two glyphs in, and centring starts one glyph in.
        test::FakePreview preview = previewWith(2, quint16(-12), 2);
        preview.fonts.insert(c.fontNumber, fonts.font(c.fontNumber));
        v.PaintWithValues(painter, 2.0, preview);
        painter.end();
        // "-1.2": four glyphs of 4 x 8 pixels at y0 = 10.
        const int last = c.firstColumn + 4 * 4 - 1;
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= c.firstColumn && x <= last;
            EXPECT_EQ(image.pixel(x, 10) == qRgb(0, 0, 255), inside) << x << " " << c.alignment;
            EXPECT_EQ(image.pixel(x, 17) == qRgb(0, 0, 255), inside && c.solid) << x;
        }
        EXPECT_EQ(image.pixel(c.firstColumn, 9), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(c.firstColumn, 18), qRgb(255, 255, 255));
    }
}

// With no font files, the built-in font is used. fontX = 16 gives 16 x 32 glyphs, and the default
// VP 0 holds 1234, shown as "123.4V" in the default red.
TEST(DataVariableValues, BuiltInFontWhenTheFolderHasNone) {
    QTemporaryDir empty;
    V v;
    v.SetBounds(0, 0, 200, 40);
    v.fontX = 16;
    v.integerDigits = 3;
    v.decimalDigits = 1;
    v.unit = "V";
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    AsciiFontCache fonts(empty.path());
    test::FakePreview preview = previewWith(0, 1234, 2);
    preview.fonts.insert(0, fonts.font(0));
    v.PaintWithValues(painter, 1.0, preview);
    painter.end();
    // "123.4V": six glyphs of 16 x 32 pixels, each with some red pixels and none beyond.
    auto redIn = [&image](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < image.height(); ++y)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    for (int k = 0; k < 6; ++k)
        EXPECT_GT(redIn(k * 16, k * 16 + 16), 0) << k;
    EXPECT_EQ(redIn(6 * 16, 200), 0);
}

// In the editor, Paint draws the sample "888.8" in the text colour only when settings.showText is
// on. More than 20 strongly blue pixels count as drawn text.
TEST(DataVariablePaint, SampleDigitsOnlyWhenTextIsShown) {
    for (bool showText : {true, false}) {
        V v;
        v.SetBounds(0, 0, 150, 40);
        v.integerDigits = 3;
        v.decimalDigits = 1;
        v.textColor = makeColorRef(0, 0, 255);
        QImage image(160, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintSettings settings;
        settings.showText = showText;
        v.Paint(painter, v.GetBounds(), settings);
        painter.end();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                blue += qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 60;
        EXPECT_EQ(blue > 20, showText) << "the sample \"888.8\" in the text colour";
    }
}
