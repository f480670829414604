/*
 * Drives generateConfiguration end to end on small projects built in a temporary folder. It
 * checks, byte for byte, the files written under NX_SET, along with the progress text printed and
 * the messages shown. A Project fixture creates the project, places buttons and library sources,
 * and runs generation against a fake UI and a text output. Each test then reads files back with
 * readAll or splits TAVOII.bin into its touch, variable and initial-value sections. The touch and
 * variable readers are run over those sections to show that records come back unchanged, and
 * refusals by the legitimacy check are shown to leave no output folder.
 */
#include "common/bytes.h"
#include "common/files.h"
#include "common/strings.h"
#include "compiler/combinedfile.h"
#include "compiler/configwriters.h"
#include "compiler/generation.h"
#include "compiler/touchrecordreader.h"
#include "compiler/variablerecordreader.h"
#include "model/diagramentity.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"
#include "model/rawlineentity.h"
#include "model/variables/dispvariateasc.h"
#include "model/variables/dispvariateicon.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavo;

namespace {

// The return of readWholeFile is dropped, so a test compares only the bytes it got.
QByteArray readAll(const QString& path) {
    QByteArray bytes;
    readWholeFile(path, &bytes, nullptr);
    return bytes;
}

// Members are built in declaration order, so dir exists before the constructor creates the project
// in it. Every path the helpers return is valid only while the object lives.
struct Project {
    QTemporaryDir dir;
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;

    Project() {
        QString error;
        // Creates project P at 480 x 272 in the temporary folder; a failure is recorded but the
        // fixture still builds, so later checks fail with their own messages.
        EXPECT_TRUE(createProject(doc, {dir.path(), QStringLiteral("P"), QSize(480, 272), 0},
                                  nullptr, &error));
    }
    // Adds a plain button to the page at index page, with bounds given as left, top, right,
    // bottom. Its pageNumber comes from that page's picture number, not the index, and the
    // returned pointer is owned by the page's container.
    CDiagramEntity* button(int page, int l, int t, int r, int b) {
        auto e = std::make_unique<CDiagramEntity>();
        e->SetDisplayName("Button");
        e->SetCanvasName("Button");
        e->SetBounds(l, t, r, b);
        e->pageNumber = doc.pages[size_t(page)]->pictureNumber;
        CDiagramEntity* raw = e.get();
        doc.pages[size_t(page)]->container->Add(std::move(e));
        return raw;
    }
    // Path of a generated file in the NX_SET output folder; an empty name gives the folder itself.
    QString out(const QString& name) const {
        return doc.folderPath(QStringLiteral("NX_SET/") + name);
    }
    // Writes a source file relative to the project folder and aborts the calling test if the write
    // fails.
    void put(const QString& relative, const QByteArray& bytes) {
        ASSERT_TRUE(writeFileAtomically(doc.folderPath(relative), bytes, nullptr));
    }
    GenerationResult generate() { return generateConfiguration(doc, ui, output); }
};

// A document of the test screen whose pages (JPEG pictures) carry the given numbers.
void addEmptyPages(CDemoDoc& doc, std::initializer_list<int> numbers) {
    // Pages are added in the order given, so a page's index and its number can differ.
    doc.screenWidth = 480;
    doc.screenHeight = 272;
    for (int n : numbers)
        doc.addPage(QStringLiteral("%1.jpg").arg(n), n);
}

} // namespace

TEST(Generation, WritesEveryFileAndReportsEachStep) {
    Project p;
    // Bounds 10,10,60,40 and key code 0xF1 reappear in the first touch record checked below.
    p.button(0, 10, 10, 60, 40)->keyCode = 0xF1;
    p.put("ICON/12abc.ICO", QByteArray::fromHex("010203"));
    p.put("AUDIO/5-beep.Wav", "RIFF");
    p.put("FONT/0_ascii.DZK", "");
    p.put("NX_SET/7.ICO", "stale");
    // 70000.ICO has no file and a number past 16 bits, so it only produces a warning line.
    p.doc.iconFiles = {QStringLiteral("12abc.ICO"), QStringLiteral("70000.ICO")};
    p.doc.audioFiles = {QStringLiteral("5-beep.Wav")};
    p.doc.fontFiles = {QStringLiteral("0_ascii.DZK")};

    const GenerationResult result = p.generate();
    EXPECT_TRUE(result.succeeded()) << p.output.text().toStdString();
    EXPECT_EQ(result.resultText, strings::text(113));
    EXPECT_TRUE(p.output.text().startsWith(QStringLiteral(
        "Start compiling projects...\nSave file-successful \nLegitimacy detection-successful \n"
        "Generate Nordaxis configuration file-successful \n")));
    EXPECT_TRUE(
        p.output.text().contains(QStringLiteral("70000.ICO: the number 70000 does not fit")));
    EXPECT_TRUE(p.output.text().endsWith(QStringLiteral(
        "Transform0.jpg-successful \nConfiguration file generates successfully!\n")));

    // 12abc.ICO is written under its leading number, 12.
    EXPECT_EQ(readAll(p.out("12.ICO")).toHex(), "010203000006");
    EXPECT_EQ(readAll(p.out("5.MP3")), QByteArray("RIFF\x01\x27", 6))
        << "only .WAV/.wav select WAV";
    // An empty font source still yields a two-byte file.
    EXPECT_EQ(readAll(p.out("0.DZK")), QByteArray(2, '\0'));
    EXPECT_FALSE(QFile::exists(p.out("7.ICO"))) << "stale libraries are removed";
    // 70000 taken modulo 65536 would be 4464; no file of that number may appear.
    EXPECT_FALSE(QFile::exists(p.out("4464.ICO"))) << "no wrapped number";
    EXPECT_EQ(readAll(p.out("CONFIG.txt")), readAll(p.doc.folderPath("CONFIG.txt")));
    EXPECT_EQ(readAll(p.out("0.JPG")), readAll(p.doc.folderPath("IMAGE/0.jpg")));
    // The initial-value file is 0x20000 bytes even with no variables.
    EXPECT_EQ(readAll(p.out("22.bin")).size(), 0x20000);

    const ConfigSections sections = splitCombinedFile(readAll(p.out("TAVOII.bin")));
    // First touch record: page number 0000, the bounds as big-endian 16-bit values 000a 000a 003c
    // 0028, then ffffffff, then the key code 00f1.
    EXPECT_EQ(sections.touch.left(16).toHex(), "0000000a000a003c0028ffffffff00f1");
    // With no variables, the variable section is one empty 4096-byte slot for page 0.
    EXPECT_EQ(sections.variables, QByteArray(4096, '\0'));

    // A second run finds every picture in place and writes no picture line.
    p.output.clear();
    EXPECT_TRUE(p.generate().succeeded());
    EXPECT_FALSE(p.output.text().contains(QStringLiteral("Transform")));
}

TEST(Generation, ChecksRefuseTheProjectBeforeWriting) {
    // Each case plants one fault, and the run must stop at the legitimacy check; an empty message
    // means only the refusal itself is checked.
    struct Case {
        const char* name;
        std::function<void(Project&)> setup;
        QString message;
    };
    const Case cases[] = {
        {"repeated picture numbers", [](Project& p) { p.doc.addPage(QStringLiteral("0.bmp"), 0); },
         QStringLiteral("Picture0 and picture0 repeated, please re-enter.")},
        {"corner inside another button",
         [](Project& p) {
             // The second button's top-left corner (59, 39) lies inside the first's 10..60 by
             // 10..40.
             p.button(0, 10, 10, 60, 40);
             p.button(0, 59, 39, 100, 80)->SetDisplayName("Next");
         },
         QStringLiteral("Picture [0] touch button is overlapped, please check and try it again.\n"
                        "\"Button\" (left 10, top 10, right 60, bottom 40) overlaps \"Next\" "
                        "(left 59, top 39, right 100, bottom 80).")},
        {"equal rectangles",
         [](Project& p) {
             // Identical rectangles overlap even when the buttons differ in another property.
             p.button(0, 10, 10, 60, 40);
             p.button(0, 10, 10, 60, 40)->setAudioNumber(QStringLiteral("3"));
         },
         QStringLiteral("Picture [0] touch button is overlapped, please check and try it again.\n"
                        "\"Button\" (left 10, top 10, right 60, bottom 40) overlaps \"Button\" "
                        "(left 10, top 10, right 60, bottom 40).")},
        {"duplicate library",
         [](Project& p) {
             // The repeated name is the third entry; the message names it once.
             p.doc.iconFiles = {QStringLiteral("3.ICO"), QStringLiteral("4.ICO"),
                                QStringLiteral("3.ICO")};
         },
         QStringLiteral("The Icon list holds \"3.ICO\" twice: each library is listed once. "
                        "Remove the second entry.")},
        {"control kept whole because its line was short",
         [](Project& p) {
             // The project file is saved before the raw Dial line is added, so that line exists
             // only in memory.
             CDemoDoc& d = p.doc;
             QByteArray bytes = d.Serialize();
             ASSERT_TRUE(writeFileAtomically(d.projectFilePath(), bytes, nullptr));
             auto raw = std::make_unique<CRawLineEntity>("Dial");
             ASSERT_TRUE(raw->ParseLineTyped("Dial:1,2,100,50,Clock,Clock,0,0,23072,65535,10"));
             d.pages[0]->container->Add(std::move(raw));
         },
         QString()},
        {"values that would wrap in their bytes",
         [](Project& p) {
             // iconMin 70000 does not fit in 16 bits; the check names the field and the range
             // instead of letting the value wrap.
             auto icon = std::make_unique<CDispVariateIcon>();
             ASSERT_TRUE(icon->ParseLineTyped("VariateIcon:5,5,40,40,Lamp,Lamp,0,0,23040,65535,"
                                              "8,0,1, 5,5,0,9,70000,3,300,0,0,"));
             p.doc.pages[0]->container->Add(std::move(icon));
         },
         QStringLiteral("Picture [0]: the control \"Lamp\" cannot be written into the "
                        "configuration: iconMin is 70000, outside 0 to 65535.")},
    };
    // A fresh project per case keeps one case's entities and files out of the next.
    for (const Case& c : cases) {
        Project p;
        c.setup(p);
        // The pictures start before the checks: a refused project is left without an NX_SET
        // when it had none, and without the hidden folder the new one was built in.
        ASSERT_TRUE(QDir(p.out({})).removeRecursively());
        const GenerationResult result = p.generate();
        // Neither the output folder nor the hidden build folder may remain after a refusal.
        EXPECT_FALSE(QFileInfo::exists(p.out({}))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(p.doc.folderPath(".NX_SET.build"))) << c.name;
        EXPECT_FALSE(result.checksPassed) << c.name;
        EXPECT_TRUE(p.output.text().endsWith(QStringLiteral("Legitimacy detection-failure\n")))
            << c.name;
        if (!c.message.isEmpty()) {
            // The first text shown by the fake UI is the refusal.
            EXPECT_EQ(p.ui.texts().value(0), c.message) << c.name;
        }
        EXPECT_FALSE(QFile::exists(p.out("TAVOII.bin"))) << c.name;
    }

    // A corner on the right edge of another button is outside it; the second one is selected.
    Project p;
    // The first button's right edge 60 meets the second's left edge 60: touching edges do not
    // overlap.
    p.button(0, 10, 10, 60, 40);
    CDiagramEntity* second = p.button(0, 60, 10, 100, 40);
    EXPECT_TRUE(checkLegitimacy(p.doc, p.ui));
    // Moving the left edge to 59 puts the corner (59, 10) inside the first button.
    second->SetBounds(59, 10, 100, 40);
    EXPECT_FALSE(checkLegitimacy(p.doc, p.ui));
    // Either of the two buttons may be the one selected to point at the overlap.
    EXPECT_TRUE(p.doc.pages[0]->container->GetAt(0)->GetSelected() || second->GetSelected());
}

TEST(Generation, ValuesThePropertyGridRefusesAreRefusedNamingControlAndValue) {
    // Lines edited by hand or written by an earlier version: the project opens with them, the
    // build refuses them by the property grid's own rules.
    struct Case {
        const char* keyword;
        // Field names and the numbers set into them, matched against the entity's field list.
        std::vector<std::pair<const char*, int>> fields;
        const char* shown; // the value the message names
    };
    const Case cases[] = {
        {"Trend", {{"channel", 9}}, "9"},
        {"VariateTwoCode", {{"unitPixels", 9}}, "9"},
        {"ListDisp", {{"columns", 0}}, "0"},
        {"ASCII", {{"variableType", 9}}, "\"\""},
        {"HexDisp", {{"byteCount", 20}}, "20"},
        {"PressButton", {{"holdMode", 1}, {"holdLength", 3}}, "0x01"},
        {"V_Animation", {{"startIcon", 5}, {"endIcon", 2}}, "2"},
        {"PicAnimation", {{"startPicture", 5}, {"endPicture", 2}}, "2"},
        {"VariateIcon", {{"iconLibrary", 7}}, "7"},
        {"basic", {}, "2000"},
    };
    for (const Case& c : cases) {
        Project p;
        // A control of the keyword's kind on page 0; its fields are set by name through the field
        // list, so values the property grid refuses get in.
        auto e = KindRegistry::create(*KindRegistry::byKeyword(c.keyword), 0);
        e->SetBounds(10, 10, 60, 40);
        if (c.fields.empty())
            e->SetBounds(0, 10, 2000, 40); // far wider than the page
        // Each named field is found by comparing names; a name with no matching field is skipped
        // without notice.
        for (const auto& [name, value] : c.fields)
            for (const Field& f : e->fieldList().fields())
                if (QByteArray(f.name) == name)
                    f.setNumber(*e, value);
        e->SetDisplayName("Odd");
        // The line before saving is compared with the line after reopening, showing the file keeps
        // the odd value unchanged.
        const QByteArray line = e->GetSaveLine();
        p.doc.pages[0]->container->Add(std::move(e));
        ASSERT_TRUE(p.doc.OnSaveDocument()) << c.keyword;
        CDemoDoc reopened;
        // Reopens from disk into a second document; generation below still runs on p.doc.
        ASSERT_TRUE(reopened.OnOpenDocument(p.doc.projectFilePath()).ok) << c.keyword;
        ASSERT_EQ(reopened.pages[0]->container->GetSize(), 1);
        EXPECT_EQ(reopened.pages[0]->container->GetAt(0)->GetSaveLine(), line) << c.keyword;

        // The build refuses, and the first message names the control by its display name and gives
        // the value.
        EXPECT_FALSE(p.generate().checksPassed) << c.keyword;
        const QString message = p.ui.texts().value(0);
        EXPECT_TRUE(message.contains("\"Odd\"") && message.contains(QString::fromUtf8(c.shown)))
            << c.keyword << ": " << message.toStdString();
    }
}

TEST(Generation, FailuresSetTheirBitsAndTheRunGoesOn) {
    Project p;
    // 3.ICO is listed but no such file exists.
    p.doc.iconFiles = {QStringLiteral("3.ICO")}; // missing file
    // The page points at a picture file that does not exist.
    p.doc.pages[0]->pictureFile = QStringLiteral("0_gone.bmp");
    const GenerationResult result = p.generate();
    EXPECT_TRUE(result.checksPassed);
    // Both failures are recorded as bits while the checks still pass; ORed together they give
    // 0x90, the code in the result text.
    EXPECT_EQ(result.errorCode, IconOrAudioCopyFailed | PictureFailed);
    EXPECT_EQ(result.resultText,
              QStringLiteral("Configuration files are generated failure, error code:0x90!"));
    EXPECT_TRUE(p.output.text().contains(QStringLiteral("Generate Icon file ")));
    EXPECT_TRUE(p.output.text().contains(QStringLiteral("3.ICO-failure\n")));
    // Each failure says why, under its step.
    const QString missing = QStringLiteral("Cannot open %1: No such file or directory\n");
    EXPECT_TRUE(p.output.text().contains(QStringLiteral("3.ICO-failure\n") +
                                         missing.arg(p.doc.folderPath("ICON/3.ICO"))));
    EXPECT_TRUE(p.output.text().contains(QStringLiteral("Transform0_gone.bmp-failure\n") +
                                         missing.arg(p.doc.folderPath("IMAGE/0_gone.bmp"))));
    EXPECT_TRUE(QFile::exists(p.out("TAVOII.bin"))) << "missing sources do not stop the rest";
}

TEST(Generation, LargePageNumbersWarnAndNumbersBeyondSixteenBitsAreRefused) {
    Project p;
    // Pages 0 and 5 take six 4096-byte slots below, one per number from 0 to 5. Likewise page 5000
    // needs 5001 slots, about 20.5 million bytes, which with the rest of TAVOII.bin prints as 19
    // MB.
    Picture::filled(480, 272, 0xFF000000).saveJpeg(p.doc.folderPath("IMAGE/5000.jpg"));
    p.doc.addPage(QStringLiteral("5000.jpg"), 5000);
    EXPECT_TRUE(p.generate().succeeded());
    EXPECT_TRUE(p.output.text().contains(QStringLiteral(
        "Warning: TAVOII.bin takes 19 MB, more than a module's disk sensibly holds")));

    // 70000 is past 65535, so checksPassed is false and the last message names the page file.
    p.doc.pages[1]->pictureNumber = 70000;
    EXPECT_FALSE(p.generate().checksPassed);
    EXPECT_EQ(p.ui.texts().last(), QStringLiteral("The page 5000.jpg has the number 70000; the "
                                                  "module's files number pages from 0 to 65535 "
                                                  "only."));
}

TEST(Generation, LowerCaseBmpPagesBecomeRawPictures) {
    Project p;
    Picture::filled(480, 272, 0xFFFF0000).saveBmp(p.doc.folderPath("IMAGE/1.bmp"));
    p.doc.addPage(QStringLiteral("1.bmp"), 1);
    ASSERT_TRUE(p.generate().succeeded()) << p.output.text().toStdString();
    const QByteArray raw = readAll(p.out("1.IMG"));
    // Two bytes per pixel plus two trailing bytes: 480 * 272 * 2 + 2 = 261122.
    ASSERT_EQ(raw.size(), 480 * 272 * 2 + 2);
    EXPECT_EQ(raw.left(2).toHex(), "00f8") << "red in 5-6-5, low byte first";
    // The page is written only as 1.IMG, with no JPEG beside it.
    EXPECT_FALSE(QFile::exists(p.out("1.JPG")));
}

TEST(TouchRecords, RoundTripThroughTheCombinedFile) {
    Project p;
    // A second page, index 1, numbered 3; button a switches to it.
    p.doc.addPage(QStringLiteral("3.jpg"), 3);
    CDiagramEntity* a = p.button(0, 10, 20, 110, 60);
    a->setExternalKeyCode(QStringLiteral("65"));
    a->setAudioNumber(QString::number(0x123));
    a->switchPage = 3;
    a->keyCode = 0x0010;
    CDiagramEntity* b = p.button(1, 200, 100, 300, 150);
    b->effectPage = 0;
    b->setExternalKeyCode(QStringLiteral("200"));
    // Created full-screen, then moved, keeping its right and bottom edges at 480 and 272, the
    // edges the reader gives back one less.
    CDiagramEntity* c = p.button(1, 0, 0, 480, 272);
    c->setAudioNumber(QStringLiteral("4095"));
    c->SetBounds(300, 200, 480, 272);
    Picture::filled(480, 272, 0xFF000000).saveJpeg(p.doc.folderPath("IMAGE/3.jpg"));
    ASSERT_TRUE(p.generate().succeeded()) << p.ui.texts().join('\n').toStdString();

    const ConfigSections sections = splitCombinedFile(readAll(p.out("TAVOII.bin")));
    CDemoDoc back;
    // The reading document gets pages 0 and 3 in the same order, so index i matches on both sides.
    addEmptyPages(back, {0, 3});
    test::FakeUi ui;
    // The touch section is passed without its last two bytes.
    ASSERT_TRUE(readTouchRecords(sections.touch.chopped(2), back, &ui));
    EXPECT_TRUE(ui.messages.isEmpty());
    for (size_t page = 0; page < 2; ++page) {
        const CDiagramEntityContainer& original = *p.doc.pages[page]->container;
        const CDiagramEntityContainer& read = *back.pages[page]->container;
        ASSERT_EQ(read.GetSize(), original.GetSize());
        for (int i = 0; i < read.GetSize(); ++i) {
            const CDiagramEntity& o = *original.GetAt(i);
            const CDiagramEntity& r = *read.GetAt(i);
            EXPECT_EQ(r.GetTypeName(), "basic");
            EXPECT_EQ(r.left(), o.left());
            EXPECT_EQ(r.top(), o.top());
            // A right edge at the screen width 480 is read back as 479, and a bottom of 272 as
            // 271.
            EXPECT_EQ(r.right(), o.right() == 480 ? 479 : o.right());
            EXPECT_EQ(r.bottom(), o.bottom() == 272 ? 271 : o.bottom());
            EXPECT_EQ(r.flags, o.flags);
            EXPECT_EQ(r.switchPage, o.switchPage);
            EXPECT_EQ(r.effectPage, o.effectPage);
            EXPECT_EQ(r.keyCode, o.keyCode);
            EXPECT_EQ(r.pageNumber, o.pageNumber);
        }
    }
}

TEST(TouchRecords, PaddingKeysWithoutAreasAndBadRecords) {
    CDemoDoc doc;
    doc.screenWidth = 110;
    doc.screenHeight = 20; // room for two keys in a row, one row
    doc.addPage(QStringLiteral("0.jpg"), 0);
    test::FakeUi ui;
    // Zero padding, an unknown special control, three keys without a touch area.
    const QByteArray bytes =
        QByteArray(16, '\0') + QByteArray::fromHex("0000000000000000000000000000fe0a") +
        QByteArray::fromHex("0000ffff4100000000000000ffff0000") +
        QByteArray::fromHex("0000ffff4200000000000000ffff0000") +
        QByteArray::fromHex("0000ffff4300000000000000ffff0000") +
        QByteArray::fromHex("0000ffff4400000000000000ffff0000") + QByteArray(2, '\xff');
    QString error;
    // Reading goes on past the unknown control and places the keys that fit, yet still returns
    // false.
    EXPECT_FALSE(readTouchRecords(bytes, doc, &ui, &error));
    // The unknown control fe0a gives the format message; the third and fourth keys find no room in
    // the single row.
    EXPECT_EQ(ui.texts(),
              QStringList({"The file format is wrong.", "too much key control in current page"}));
    const CDiagramEntityContainer& c = *doc.pages[0]->container;
    // Only the two keys that fit become entities; the zero record and the unknown control add
    // none.
    ASSERT_EQ(c.GetSize(), 2);
    EXPECT_EQ(c.GetAt(0)->externalKeyCode(), 0x41);
    // The second key is placed beside the first at left 51 and fills the 20-pixel height down to
    // 19.
    EXPECT_EQ(c.GetAt(1)->left(), 51);
    EXPECT_EQ(c.GetAt(1)->bottom(), 19);
    EXPECT_EQ(c.GetAt(1)->kind(), KindExternalKey);
}

namespace {

// Adds an ASCII display variable spanning (x, 100) to (x + 60, 130) on the page at index page. The
// 64-bit initial value is also split into 32-bit halves: -5000000000 gives high -2 and low
// -705032704. The static_cast relies on the ASCII kind creating a CDispVariateASC.
CDispVariateASC* dataVariable(Project& p, int page, int vp, int type, qint64 value, int x = 0) {
    auto entity = KindRegistry::create(*KindRegistry::byKeyword("ASCII"),
                                       p.doc.pages[size_t(page)]->pictureNumber);
    auto* variable = static_cast<CDispVariateASC*>(entity.get());
    variable->SetBounds(x, 100, x + 60, 130);
    variable->VP = vp;
    variable->variableType = type;
    variable->initialValue64 = value;
    variable->initialLow = qint32(value);
    variable->initialHigh = qint32(value >> 32);
    p.doc.pages[size_t(page)]->container->Add(std::move(entity));
    return variable;
}

} // namespace

TEST(Generation, OnePageCombinedFileByteForByte) {
    Project p;
    // VP 0x0010, type 1, initial value -2.
    dataVariable(p, 0, 0x0010, 1, -2);
    ASSERT_TRUE(p.generate().succeeded()) << p.ui.texts().join('\n').toStdString();
    const QByteArray combined = readAll(p.out("TAVOII.bin"));
    // Directory 0x200, plus one variable slot 0x1000, plus initial values 0x20000, gives 0x21200.
    ASSERT_EQ(combined.size(), 0x21200);
    const ConfigSections sections = splitCombinedFile(combined);
    const QByteArray record = buildVariableConfig(p.doc).left(32);
    QByteArray initial(0x20000, '\0');
    // VP 0x0010 lands at byte 0x20, two bytes per address, and -2 as four big-endian bytes is
    // fffffffe.
    initial.replace(0x20, 4, QByteArray::fromHex("fffffffe"));
    EXPECT_EQ(readAll(p.out("22.bin")), initial);
    // With no buttons, the touch section is empty.
    EXPECT_TRUE(sections.touch.isEmpty());

    // Writes the low bytes bytes of value, most significant first.
    auto be = [](quint64 value, int bytes) {
        QByteArray out;
        for (int i = bytes - 1; i >= 0; --i)
            out.append(char((value >> (8 * i)) & 0xFF));
        return out;
    };
    auto sum = [](const QByteArray& b) { return quint64(byteSum(b)); };
    // Page 0's one slot holds the variable's 32-byte record, then zeros.
    QByteArray variables = record + QByteArray(4096 - 32, '\0');
    // Three entries, each an 8-byte offset, a 4-byte length and a 4-byte byte sum: variables at
    // 0x200, the empty touch section at 0x1200, initial values at 0x1200. A fixed word and 460
    // zero bytes then pad the directory to 3 * 16 + 4 + 460 = 512 bytes.
    const QByteArray directory = be(0x200, 8) + be(0x1000, 4) + be(sum(variables), 4) +
                                 be(0x1200, 8) + be(0, 4) + be(0, 4) + be(0x1200, 8) +
                                 be(0x20000, 4) + be(sum(initial), 4) + be(0x43171019, 4) +
                                 QByteArray(460, '\0');
    EXPECT_EQ(combined, directory + variables + initial);
}

TEST(Generation, DisplayVariablesRoundTripAndPageLimit) {
    Project p;
    // Page 5 is the second page, after page 0.
    p.doc.addPage(QStringLiteral("5.jpg"), 5);
    Picture::filled(480, 272, 0xFF000000).saveJpeg(p.doc.folderPath("IMAGE/5.jpg"));
    // The three variables differ in type and in unit, decimal digits and value width; two go on
    // page 5 and one on page 0.
    dataVariable(p, 1, 0x0100, 0, -1234, 0)->unit = "mV";
    dataVariable(p, 1, 0x0200, 4, -5000000000LL, 100)->decimalDigits = 3;
    dataVariable(p, 0, 0x0300, 3, 0x34, 200);
    ASSERT_TRUE(p.generate().succeeded()) << p.ui.texts().join('\n').toStdString();
    const ConfigSections sections = splitCombinedFile(readAll(p.out("TAVOII.bin")));
    // Pages 0 and 5 take six slots, one per page number from 0 to 5.
    EXPECT_EQ(sections.variables.size(), 6 * 4096);

    CDemoDoc back;
    // The reading document lists page 5 first, so the reader must place records by page number,
    // not by position.
    addEmptyPages(back, {5, 0});
    test::FakeUi ui;
    // Initial values are read from the initial section together with the records.
    readVariableRecords(sections.variables, back, &sections.initial, &ui);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(back.pages[0]->container->GetSize(), 2);
    EXPECT_EQ(back.pages[1]->container->GetSize(), 1);
    std::swap(back.pages[0], back.pages[1]); // same page order as the original
    // Rebuilt from what was read, both sections match the written bytes.
    EXPECT_EQ(buildVariableConfig(back), sections.variables.left(6 * 4096));
    EXPECT_EQ(buildInitialValues(back), sections.initial);
    const auto* first = static_cast<const CDispVariateASC*>(back.pages[1]->container->GetAt(0));
    EXPECT_EQ(first->unit, "mV");
    EXPECT_EQ(first->initialLow, -1234);

    // A page takes 128 display variables at most.
    for (int i = 0; i < 128; ++i)
        dataVariable(p, 0, i, 0, 0);
    // Page 0 already holds the 0x0300 variable, so 128 more make 129.
    EXPECT_FALSE(p.generate().checksPassed);
    EXPECT_TRUE(
        p.ui.texts().last().startsWith(QStringLiteral("Picture [0] holds 129 display variables")));
}
