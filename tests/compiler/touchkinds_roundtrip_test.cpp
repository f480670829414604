// Every field of the touch controls through the project file and through the module: a control
// with non-default values in every field keeps them in its saved line, and generation, the
// split of TAVOII.bin and the touch record reader give them back.

#include "common/files.h"
#include "compiler/combinedfile.h"
#include "compiler/generation.h"
#include "compiler/touchrecordreader.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"
#include "model/touch/asciiinput.h"
#include "model/touch/drag.h"
#include "model/touch/gbkinput.h"
#include "model/touch/hardwareset.h"
#include "model/touch/incrementadjust.h"
#include "model/touch/keyreturn.h"
#include "model/touch/popmenu.h"
#include "model/touch/pressbutton.h"
#include "model/touch/rotateadjust.h"
#include "model/touch/rtcsettings.h"
#include "model/touch/valueinput.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace tavo;

namespace {

// One parameter of the suite. The keyword looks up the kind in KindRegistry and also names the
// test. setUp casts the new control to its kind's class with a reference dynamic_cast, so pairing
// a keyword with another kind's function throws std::bad_cast.
struct KindCase {
    const char* keyword;
    std::function<void(CDiagramEntity&)> setUp;
};

void setUpKeyReturn(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityKeyReturn&>(entity);
    // Each setUp gives the kind's own fields values away from their defaults. Values such as
    // 0xBEEF give each byte a different pattern, so a swapped or shifted byte changes the
    // read-back text.
    e.variableAddress = 0xBEEF;
    e.writeMode = 23;
    e.returnValue = 0x0134;
}

void setUpIncrementAdjust(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityIncrementAdjust&>(entity);
    e.variableAddress = 0x1234;
    e.writeMode = 1;
    e.increment = 1;
    e.wrapAround = 1;
    // 32767 is the largest signed 16-bit value, so a step kept in fewer bits would not come back
    // equal.
    e.step = 32767;
    e.lowerBound = 3; // the bounds of a byte, as its variable mode takes them
    e.upperBound = 255;
    e.singleShot = 1;
    e.fastRepeat = 1;
}

void setUpDrag(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityDrag&>(entity);
    // 0xFFFF sets all 16 bits of the address.
    e.variableAddress = 0xFFFF;
    e.dragMode = 0x21;
    e.startValue = 1; // the values of a byte, as its drag mode takes them
    e.endValue = 255;
}

void setUpPopMenu(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityPopMenu&>(entity);
    e.variableAddress = 0x0102;
    e.writeMode = 2;
    e.menuPage = 3;
    e.menuLeft = 11;
    e.menuTop = 12;
    e.menuRight = 213;
    e.menuBottom = 214;
    e.menuX = 415;
    e.menuY = 216;
}

void setUpValueInput(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityValueInput&>(entity);
    e.variableAddress = 0x4321;
    e.variableType = 4;
    e.integerDigits = 12;
    e.decimalDigits = 3;
    e.textX = 470;
    e.textY = 5;
    e.textColor = 0x00F8FCF8; // survives the reduction to RGB 5-6-5
    e.fontNumber = 7;
    e.fontWidth = 24;
    e.cursorWhite = 1;
    e.displayNormal = 1;
    e.keyboardElsewhere = 0;
    e.keyboardPage = 3;
    e.keyboardLeft = 1;
    e.keyboardTop = 2;
    e.keyboardRight = 303;
    e.keyboardBottom = 204;
    e.keyboardX = 105;
    e.keyboardY = 6;
    // 0xFF sets the whole byte rather than one bit.
    e.limitEnabled = 0xFF;
    // The limits are one inside the signed 32-bit range: INT32_MIN + 1 and INT32_MAX - 1. A sign
    // or width slip in either would change the record text.
    e.lowerLimit = -2147483647;
    e.upperLimit = 2147483646;
    e.backgroundColor = 0x123456; // the text form only
    e.inverseColor = 0x5A;
}

void setUpPressButton(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityPressButton&>(entity);
    e.pressMode = 1;
    e.pressSource = 0x0100;
    e.pressTarget = 0xFFFF;
    e.pressLength = 254;
    e.holdMode = 2;
    e.holdSource = 0x0200;
    e.holdTarget = 0x0201;
    e.holdLength = 1;
    e.releaseMode = 3;
    e.releaseSource = 0x0300;
    e.releaseTarget = 0x00FE;
    e.releaseLength = 255;
    // The init texts hold a comma, a colon, a semicolon, CR LF and an empty text. The
    // comma-separated save line must keep each of them apart from its separators and give it back
    // unchanged.
    e.pressSourceInit = "s,1";
    e.pressTargetInit = "";
    e.holdSourceInit = "h:s";
    e.holdTargetInit = "h;t";
    e.releaseSourceInit = "r\r\ns";
    e.releaseTargetInit = "rt";
}

void setUpRotateAdjust(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityRotateAdjust&>(entity);
    e.variableAddress = 0x2345;
    e.rotateMode = 2;
    e.centerX = 90;
    e.centerY = 70;
    e.innerRadius = 5;
    // 65535 fills 16 unsigned bits, and the start and end values below are the signed 16-bit
    // minimum and maximum.
    e.outerRadius = 65535;
    e.startAngle = 719;
    e.startValue = -32768;
    e.endAngle = 720;
    e.endValue = 32767;
}

void setUpRtc(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityRTC&>(entity);
    e.textX = 479;
    e.textY = 271;
    // As with the value input's color, each component has zero in the low bits that RGB 5-6-5
    // drops: 0xF8 keeps only its top 5 bits and 0xFC its top 6.
    e.textColor = 0x00F8FC00;
    e.fontNumber = 255;
    e.fontWidth = 64;
    e.cursorWhite = 1;
    e.keyboardElsewhere = 0;
    // 65534 is one below the largest 16-bit value.
    e.keyboardPage = 65534;
    e.keyboardLeft = 11;
    e.keyboardTop = 12;
    e.keyboardRight = 13;
    e.keyboardBottom = 14;
    e.keyboardX = 15;
    e.keyboardY = 16;
    e.backgroundColor = 0x010203;
}

void setUpHardwareSet(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityHardwareSet&>(entity);
    e.hardwareMode = 5;
    e.packet = "00FF1002030405060708090A0B0C";
}

void setUpAsciiInput(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityASC&>(entity);
    e.variableAddress = 0xFFF0;
    e.textLength = 123;
    e.entryMode = 1;
    e.fontNumber = 9;
    e.fontWidth = 12;
    e.fontHeight = 24;
    e.cursorColor = 255;
    // Again built only from 0xF8 and 0x00 components, so the 5-6-5 reduction loses nothing.
    e.textColor = 0x00F800F8;
    e.areaLeft = 1;
    e.areaTop = 2;
    e.statusReturn = 0;
    e.areaRight = 480;
    e.areaBottom = 272;
    e.keyboardElsewhere = 1;
    e.keyboardPage = 3;
    e.keyboardLeft = 21;
    e.keyboardTop = 22;
    e.keyboardRight = 223;
    e.keyboardBottom = 224;
    e.keyboardX = 25;
    e.keyboardY = 26;
    e.passwordDisplay = 1;
    e.backgroundColor = 0;
}

void setUpGbkInput(CDiagramEntity& entity) {
    auto& e = dynamic_cast<CDiagramEntityGBK&>(entity);
    e.variableAddress = 0x8000;
    e.textLength = 100;
    e.entryMode = 1;
    e.textColor = 0x00F8FCF8;
    e.pinyinColor = 0x0000FC00;
    e.textFont = 12;
    e.pinyinFont = 13;
    e.textSize = 32;
    e.pinyinSize = 24;
    e.cursorColor = 1;
    e.pinyinLeft = 1;
    e.statusReturn = 0xFF;
    e.areaLeft = 5;
    e.areaTop = 6;
    e.areaRight = 470;
    e.areaBottom = 260;
    e.pinyinX = 17;
    e.pinyinY = 18;
    e.candidateSpacing = 255;
    e.keyboardElsewhere = 0;
    e.keyboardPage = 0;
    e.keyboardLeft = 31;
    e.keyboardTop = 32;
    e.keyboardRight = 333;
    e.keyboardBottom = 234;
    e.keyboardX = 35;
    e.keyboardY = 36;
    e.backgroundColor = 0x00ABCDEF;
}

// The eleven kinds the suite runs. Each keyword also becomes the test's name, so it must stay a
// valid gtest name made of letters, digits and underscores.
const KindCase kCases[] = {
    {"KeyCodeReturn", setUpKeyReturn},   {"IncrementAdjust", setUpIncrementAdjust},
    {"DragAdjust", setUpDrag},           {"PopMenu", setUpPopMenu},
    {"valueInput", setUpValueInput},     {"PressButton", setUpPressButton},
    {"RotateAdjust", setUpRotateAdjust}, {"RTC", setUpRtc},
    {"HardwareSet", setUpHardwareSet},   {"TextAsc", setUpAsciiInput},
    {"TextGbk", setUpGbkInput},
};

// The values of the fields the record carries.
QStringList recordFields(const CDiagramEntity& e) {
    // Walks the kind's field list in its order and keeps only the fields the record carries. A
    // field with a bytes accessor is shown as lowercase hex from QByteArray::toHex, and any other
    // field by its number. Two controls therefore compare equal only when every record field has
    // the same name and value in the same order.
    QStringList values;
    for (const Field& f : e.fieldList().fields())
        if (f.inRecord())
            values << QStringLiteral("%1=%2").arg(QLatin1String(f.name),
                                                  f.bytes ? QString::fromLatin1(f.bytes(e).toHex())
                                                          : QString::number(f.number(e)));
    return values;
}

// A new 480 x 272 project with its page 0.
class TouchKindRoundTrip : public ::testing::TestWithParam<KindCase> {
protected:
    // Each test starts from a fresh project in its own temporary folder. A fatal failure here
    // makes gtest skip the test body.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(createProject(doc, {dir.path(), QStringLiteral("P"), QSize(480, 272), 0},
                                  nullptr, &error));
    }
    // A control of the case's kind with its values, at (40, 50, 140, 90) on the page.
    std::unique_ptr<CDiagramEntity> control(int pageNumber) const {
        // byKeyword's result is dereferenced unchecked, so every keyword in kCases must be
        // registered.
        auto e = KindRegistry::create(*KindRegistry::byKeyword(GetParam().keyword), pageNumber);
        e->SetBounds(40, 50, 140, 90);
        GetParam().setUp(*e);
        return e;
    }

    // dir is declared before doc, and members are destroyed in reverse order, so the document is
    // gone before its folder is removed.
    QTemporaryDir dir;
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;
};

} // namespace

TEST_P(TouchKindRoundTrip, EveryFieldSurvivesTheProjectFileAndTheModuleFiles) {
    // Page 3 is added after the project's page 0, so it is pages[1]. The filled 480 x 272 picture
    // gives the added page the IMAGE file its name refers to.
    doc.addPage(QStringLiteral("3.jpg"), 3);
    Picture::filled(480, 272, 0xFF000000).saveJpeg(doc.folderPath("IMAGE/3.jpg"));
    auto e = control(3);
    // switchPage and effectPage are checked after the read-back against these literal values.
    e->switchPage = 0;
    e->effectPage = 3;
    e->keyCode = e->kindInfo().typeCode - 0x100; // "After the data automatically upload" off
    e->setExternalKeyCode(QStringLiteral("200"));
    e->setAudioNumber(QStringLiteral("4095"));

    // The saved line reads back into the same line.
    const QByteArray line = e->GetSaveLine();
    const QStringList fields = recordFields(*e); // with what the line refreshed
    // factory gives a fresh control of the same kind. Parsing the line into it and saving again
    // must give the identical bytes, so the text form neither drops nor reformats any field.
    const auto reread = e->kindInfo().factory();
    ASSERT_TRUE(reread->ParseLineTyped(line));
    EXPECT_EQ(reread->GetSaveLine(), line);

    // The container takes ownership of the control. From here the test reaches it through doc as
    // o.
    doc.pages[1]->container->Add(std::move(e));
    // On failure the message shows both the generation output and every text the fake UI was
    // given.
    ASSERT_TRUE(generateConfiguration(doc, ui, output).succeeded())
        << output.text().toStdString() << ui.texts().join('\n').toStdString();

    QByteArray combined;
    // Generation writes the combined module as NX_SET/TAVOII.bin in the project folder, and
    // splitCombinedFile cuts it into its sections.
    ASSERT_TRUE(readWholeFile(doc.folderPath("NX_SET/TAVOII.bin"), &combined, nullptr));
    const ConfigSections sections = splitCombinedFile(combined);
    // A bare document with the same screen size and the same two pages in the same order, so the
    // read-back control is expected on pages[1] like the one in doc.
    CDemoDoc back;
    back.screenWidth = 480;
    back.screenHeight = 272;
    back.addPage(QStringLiteral("0.jpg"), 0);
    back.addPage(QStringLiteral("3.jpg"), 3);
    ASSERT_TRUE(readTouchRecords(sections.touch.chopped(2), back, &ui));
    ASSERT_EQ(back.pages[1]->container->GetSize(), 1);
    const CDiagramEntity& r = *back.pages[1]->container->GetAt(0);
    const CDiagramEntity& o = *doc.pages[1]->container->GetAt(0);
    // Type name, bounds, flags and key code must equal those of the control in doc. The record
    // fields are compared with the list taken before generation, so a value changed by generation
    // itself also fails here.
    EXPECT_EQ(r.GetTypeName(), GetParam().keyword);
    EXPECT_EQ(r.GetBounds(), o.GetBounds());
    EXPECT_EQ(r.flags, o.flags);
    EXPECT_EQ(r.switchPage, 0);
    EXPECT_EQ(r.effectPage, 3);
    EXPECT_EQ(r.keyCode, o.keyCode);
    EXPECT_EQ(recordFields(r), fields);
}

// A value that parses from text but does not fit the module record must stop generation with a
// message instead of being written cut short.
TEST_P(TouchKindRoundTrip, GenerationRefusesValuesTheRecordCannotHold) {
    // A saved line edited by hand: its first own field (a variable address, a mode, a
    // position) past what its record place holds.
    const auto e = control(0);
    QList<QByteArray> fields = e->GetSaveLine().split(',');
    // Index 12 is the first kind-specific value in the comma-split line. A padded field keeps its
    // two leading spaces, so only the number changes. 70000 is above 65535, the largest 16-bit
    // value.
    const int first = 12; // the first field after the common ones
    fields[first] = fields[first].startsWith(' ') ? "  70000" : "70000";
    const auto bad = e->kindInfo().factory();
    ASSERT_TRUE(bad->ParseLineTyped(fields.join(',')));
    // The first field with a text form is the one edited at index 12. Its number must still read
    // 70000, so parsing keeps the out-of-range value for generation to refuse.
    const auto& own = bad->fieldList().fields();
    const auto firstText =
        std::find_if(own.begin(), own.end(), [](const Field& f) { return f.inText(); });
    EXPECT_EQ(firstText->number(*bad), 70000) << "loaded as it was, nothing lost";
    // The clone goes on page 0, the project's only page in this test.
    doc.pages[0]->container->Add(bad->CloneEntity());

    EXPECT_FALSE(generateConfiguration(doc, ui, output).succeeded());
    // Exactly one message must name the value, and no TAVOII.bin may exist afterwards, so a
    // refused generation leaves no module behind.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains("70000")) << ui.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(doc.folderPath("NX_SET/TAVOII.bin")));
}

// Runs both tests once per case, named like
// NewTouchKinds/TouchKindRoundTrip.GenerationRefusesValuesTheRecordCannotHold/PopMenu.
INSTANTIATE_TEST_SUITE_P(NewTouchKinds, TouchKindRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.keyword);
                         });
