// The contract every control kind keeps, checked over every kind the kind table can create: a
// kind added later is covered here without a test of its own. The values come from the kind's
// field list, at each field's extremes.

#include "common/bytes.h"
#include "common/color.h"
#include "common/strings.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariate.h"
#include "support/fakeui.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace tavo;

namespace {

// The keywords of every kind of the table.
std::vector<std::string> allKinds() {
    std::vector<std::string> kinds;
    for (const KindInfo& kind : KindRegistry::all())
        kinds.push_back(kind.keyword);
    return kinds;
}

bool isVariable(const KindInfo& kind) {
    return kind.group == KindGroup::Variable;
}

// Bytes of the record head that the kind's fields never touch.
int headBytes(const KindInfo& kind) {
    return isVariable(kind) ? 8 : 16;
}

QByteArray record(const CDiagramEntity& e) {
    ByteWriter out;
    e.WriteConfigRecord(out, {480, 272});
    return out.take();
}

// A text of the given length made of the characters the text form escapes.
QByteArray escapedText(int length) {
    QByteArray text;
    while (text.size() < length)
        text += "a:b;c,d\r\n";
    return text.left(length);
}

enum class Extreme { Low, High };

// Sets every field to one end of what the text form holds: the type's range for numbers, empty
// or long texts full of escaped characters.
void setTextExtremes(CDiagramEntity& e, Extreme end) {
    for (const Field& f : e.fieldList().fields()) {
        if (f.text == TextForm::Number)
            f.setNumber(e, end == Extreme::Low ? f.minimum : f.maximum);
        else if (f.text == TextForm::Text)
            f.setBytes(e, end == Extreme::Low ? QByteArray() : escapedText(f.size ? f.size : 64));
    }
}

// Sets every record field to one end of what its place in the record holds.
void setRecordExtremes(CDiagramEntity& e, Extreme end) {
    const bool low = end == Extreme::Low;
    for (const Field& f : e.fieldList().fields()) {
        switch (f.record) {
        case RecordForm::Byte:
            f.setNumber(e, low ? 0 : 0xFF);
            break;
        case RecordForm::Word:
            f.setNumber(e, low ? 0 : 0xFFFF);
            break;
        case RecordForm::SignedWord:
            f.setNumber(e, low ? -32768 : 32767);
            break;
        case RecordForm::PageWord:
            f.setNumber(e, low ? -1 : 0xFFFE);
            break;
        case RecordForm::LibraryByte:
            f.setNumber(e, low ? -1 : 0xFE);
            break;
        case RecordForm::DWord:
            f.setNumber(e, low ? f.minimum : f.maximum);
            break;
        case RecordForm::Rgb565:
            f.setNumber(e, low ? 0 : makeColorRef(0xF8, 0xFC, 0xF8));
            break;
        case RecordForm::FixedText: {
            QByteArray text;
            for (int i = 0; !low && i < f.size; ++i)
                text += char('A' + i % 26);
            f.setBytes(e, text);
            break;
        }
        case RecordForm::None:
        case RecordForm::Constant:
            break;
        }
    }
}

// Non-default values in the common fields as well.
void setCommonFields(CDiagramEntity& e, Extreme end) {
    const bool low = end == Extreme::Low;
    e.SetBounds(10, 20, 110, 60);
    e.SetDisplayName(low ? QByteArray() : escapedText(30));
    e.SetCanvasName(low ? QByteArray("c") : escapedText(12));
    e.groupId = low ? 0 : 7;
    e.pageNumber = low ? 0 : 65535;
    if (auto* v = dynamic_cast<CDispVariate*>(&e)) {
        v->SP = low ? 0 : 0xFFFF;
        v->VP = low ? 0 : 0xFFFF;
    } else {
        e.switchPage = low ? -1 : 65535;
        e.effectPage = low ? -1 : 0;
        e.keyCode = low ? 0 : 0xFFFF;
        e.flags = low ? 0 : (0xFFFu << 16) | (0xA5u << 8) | KindExternalKey | KindAudio;
    }
}

// The values of all fields as text, for comparing two entities field by field.
QList<QByteArray> fieldValues(const CDiagramEntity& e, bool recordFieldsOnly) {
    QList<QByteArray> values;
    for (const Field& f : e.fieldList().fields()) {
        if (recordFieldsOnly && !f.inRecord())
            continue;
        if (f.bytes)
            values << QByteArray(f.name) + '=' + f.bytes(e).toHex();
        else if (f.number)
            values << QByteArray(f.name) + '=' + QByteArray::number(f.number(e));
    }
    return values;
}

class KindContract : public ::testing::TestWithParam<std::string> {
protected:
    const KindInfo& kind() const {
        return *KindRegistry::byKeyword(QByteArray::fromStdString(GetParam()));
    }
    std::unique_ptr<CDiagramEntity> create() const { return KindRegistry::create(kind(), 3); }
    // A fresh entity of the kind, read from a record as the touch record reader or the import
    // does it.
    std::unique_ptr<CDiagramEntity> fromRecord(const QByteArray& bytes) const {
        std::unique_ptr<CDiagramEntity> e = kind().factory();
        if (auto* v = dynamic_cast<CDispVariate*>(e.get()))
            v->ReadConfigRecord(bytes, 0, nullptr);
        else
            EXPECT_TRUE(e->ReadTouchRecordTail(bytes.mid(16)));
        return e;
    }
};

} // namespace

TEST_P(KindContract, FieldsLieInsideTheRecordWithoutOverlap) {
    const auto e = create();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetTypeName(), kind().keyword);
    EXPECT_EQ(record(*e).size(), kind().recordBytes);
    QList<QByteArray> owner(kind().recordBytes);
    for (const Field& f : e->fieldList().fields()) {
        if (f.record == RecordForm::None)
            continue;
        ASSERT_GE(f.offset, headBytes(kind())) << f.name << " overwrites the record head";
        ASSERT_LE(f.offset + f.recordBytes(), kind().recordBytes) << f.name;
        for (int i = f.offset; i < f.offset + f.recordBytes(); ++i) {
            EXPECT_TRUE(owner[i].isEmpty()) << f.name << " overlaps " << owner[i].constData();
            owner[i] = f.name;
        }
    }
    EXPECT_LE(e->fieldList().requiredTextFields(), e->fieldList().textFieldCount());
}

TEST_P(KindContract, DefaultControlReopensToTheSameBytes) {
    const auto e = create();
    e->SetBounds(10, 20, 110, 60);
    const QByteArray line = e->GetSaveLine();
    const auto back = kind().factory();
    ASSERT_TRUE(back->ParseLineTyped(line)) << line.constData();
    EXPECT_EQ(back->GetSaveLine(), line);
    EXPECT_EQ(record(*back), record(*e));

    // A line without the fields a kind requires is refused and changes nothing.
    const int required = 12 + (isVariable(kind()) ? 1 : 0) + e->fieldList().requiredTextFields();
    const QByteArray shortLine =
        line.left(line.indexOf(':') + 1) +
        line.mid(line.indexOf(':') + 1).split(',').mid(0, required - 1).join(',');
    const auto refused = kind().factory();
    const QByteArray before = refused->GetSaveLine();
    EXPECT_FALSE(refused->ParseLineTyped(shortLine)) << shortLine.constData();
    EXPECT_EQ(refused->GetSaveLine(), before);
}

TEST_P(KindContract, TextFormKeepsEveryFieldAtItsExtremes) {
    for (Extreme end : {Extreme::Low, Extreme::High}) {
        const auto e = create();
        setCommonFields(*e, end);
        setTextExtremes(*e, end);
        const QByteArray line = e->GetSaveLine();
        const auto back = kind().factory();
        ASSERT_TRUE(back->ParseLineTyped(line)) << line.constData();
        EXPECT_EQ(fieldValues(*back, false), fieldValues(*e, false));
        EXPECT_EQ(back->GetSaveLine(), line);
    }
}

TEST_P(KindContract, RecordKeepsEveryFieldAtItsExtremes) {
    for (Extreme end : {Extreme::Low, Extreme::High}) {
        const auto e = create();
        setCommonFields(*e, end);
        setRecordExtremes(*e, end);
        const QByteArray bytes = record(*e); // refreshes the fields the record computes
        ASSERT_EQ(bytes.size(), kind().recordBytes);
        const auto back = fromRecord(bytes);
        EXPECT_EQ(fieldValues(*back, true), fieldValues(*e, true));
        const int from = isVariable(kind()) ? 0 : 16; // a touch header is read by the reader
        EXPECT_EQ(record(*back).mid(from).toHex(), bytes.mid(from).toHex());
    }
}

TEST_P(KindContract, ClonesAndCopiesEqualTheOriginal) {
    const auto e = create();
    setCommonFields(*e, Extreme::High);
    setTextExtremes(*e, Extreme::High);
    const QByteArray line = e->GetSaveLine();
    EXPECT_EQ(e->exactCopy()->GetSaveLine(), line);
    const auto clone = e->CloneEntity();
    EXPECT_EQ(clone->GetTypeName(), e->GetTypeName());
    EXPECT_EQ(clone->groupId, 0) << "a clone is never grouped";
    clone->groupId = e->groupId;
    EXPECT_EQ(clone->GetSaveLine(), line);
    EXPECT_EQ(record(*clone), record(*e));
}

namespace {

// A project of one 480 x 272 page with a library of each kind, as the grid is filled for.
struct GridProject {
    test::FakeUi ui;
    QStringList fonts{QStringLiteral("5_big.DZK")}, icons{QStringLiteral("3_arrows.ICO")};
    EditContext context;
    GridProject() {
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.pageNumbers = {0, 3};
        context.audioFiles = {QStringLiteral("12.wav")};
        context.fontFiles = &fonts;
        context.iconFiles = &icons;
        context.ui = &ui;
    }
};

// Every item of the control's filled grid, sub-items after their item.
std::vector<PropertyItem> gridItems(const CDiagramEntity& e, const EditContext& context) {
    PropertySheet sheet;
    e.FillPropertyGrid(sheet, context, true);
    std::vector<PropertyItem> items;
    for (const PropertyCategory& category : sheet.categories())
        for (const PropertyItem& item : category.items) {
            items.push_back(item);
            items.insert(items.end(), item.subItems.begin(), item.subItems.end());
        }
    return items;
}

} // namespace

TEST_P(KindContract, EveryShownPropertyItemIsHandled) {
    const auto e = create();
    e->SetBounds(10, 20, 110, 60);
    e->SetCanvasName(e->GetDisplayName()); // the name item sets both names
    GridProject project;
    EditContext& context = project.context;
    const std::vector<PropertyItem> items = gridItems(*e, context);
    EXPECT_FALSE(items.empty());
    QByteArray line = e->GetSaveLine();

    for (const PropertyItem& item : items) {
        const auto& rows = e->propertyRows();
        EXPECT_TRUE(
            std::any_of(rows.begin(), rows.end(),
                        [&item](const PropertyBinding& row) { return row.handles(item.id); }))
            << "item " << item.id << " is shown but no row takes it";
        // Committing what an item shows is taken (items edited only through their "..."
        // button may decline, read-only items keep their value) and changes nothing, but
        // for the clock setting's keyboard page: no page puts the keyboard on its own page.
        const NotifyResult result = e->OnPropertyNotify(ValueCommitted, item, context);
        EXPECT_TRUE(result.handled || item.browse) << "item " << item.id;
        EXPECT_TRUE(result.modified || !result.handled || item.readOnly)
            << "item " << item.id << " refuses the value it has";
        if (GetParam() == "RTC" && item.id == 150) {
            line = e->GetSaveLine();
            continue;
        }
        EXPECT_EQ(e->GetSaveLine(), line) << "item " << item.id;
    }
    EXPECT_TRUE(project.ui.messages.isEmpty());
    // The build's checks take every value a new control has.
    const auto placed = create();
    placed->SetBounds(10, 20, 110, 60);
    EXPECT_EQ(placed->propertyProblem(context), QString());

    PropertySheet empty;
    e->FillPropertyGrid(empty, context, false);
    EXPECT_TRUE(empty.isEmpty());
}

TEST_P(KindContract, EveryPropertyItemHasACaptionInBothLanguages) {
    const auto e = create();
    e->SetBounds(10, 20, 110, 60);
    GridProject project;
    for (const strings::Language language :
         {strings::Language::English, strings::Language::Chinese}) {
        strings::setLanguage(language);
        for (const PropertyItem& item : gridItems(*e, project.context))
            EXPECT_FALSE(item.caption.isEmpty())
                << "item " << item.id
                << (language == strings::Language::Chinese ? " in Chinese" : "");
    }
    strings::setLanguage(strings::Language::English);
}

TEST_P(KindContract, HasItsSignAndItsNamesInBothLanguages) {
    const KindInfo& kind = create()->kindInfo();
    QFile sign(kind.iconPath());
    ASSERT_TRUE(sign.open(QIODevice::ReadOnly)) << kind.iconPath().toStdString();
    EXPECT_TRUE(sign.readAll().contains("<svg"));
    for (const strings::Language language :
         {strings::Language::English, strings::Language::Chinese}) {
        strings::setLanguage(language);
        EXPECT_FALSE(kind.defaultDisplayName().isEmpty());
        EXPECT_FALSE(kind.defaultCanvasName().isEmpty());
    }
    strings::setLanguage(strings::Language::English);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KindContract, ::testing::ValuesIn(allKinds()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
