/*
 * Tests for the variable icon, which picks an icon from its library by mapping the value range
 * onto the icon range. They cover the record and the initial value written at VP, and the choice
 * of icon for each value. They also check painting the chosen icon in the preview, with a
 * placeholder and a single report when the library lacks it, and the canvas drawing the first icon
 * when texts are shown. VariableIconEdit builds a project with one ICON library and checks the
 * sheet, library selection and import, and the icon picker.
 */
#include "common/bytes.h"
#include "common/initialmemory.h"
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariateicon.h"
#include "resources/iconcache.h"
#include "support/fakepreview.h"
#include "support/fakeui.h"
#include "support/iconfixture.h"
#include "support/iconpaint.h"

#include "support/kindtesting.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

using namespace tavo;
using namespace tavo::test;

namespace {

using V = CDispVariateIcon;

// A white 120 x 80 canvas for the paint tests.
QImage blank() {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

} // namespace

TEST(VariableIconRecord, DefaultsAndAFullRecord) {
    std::unique_ptr<CDiagramEntity> created =
        KindRegistry::create(*KindRegistry::byKeyword("VariateIcon"), 2);
    auto* v = dynamic_cast<V*>(created.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetDisplayName(), "Variable Icon");
    v->SetBounds(10, 20, 80, 50);
    EXPECT_EQ(record(*v).toHex(), "5a00ffff00080000"
                                  "000a00140000000000000000"
                                  "ff00" // no library chosen yet: 0xFF
                                  "00000000000000000000");

    v->SP = 0x0102;
    v->VP = 0x0304;
    v->valueMin = 1;
    v->valueMax = 0xFFFF;
    v->iconMin = 0x1234;
    v->iconMax = 0x5678;
    // The number at the start of the file name becomes iconLibrary: "12_..." gives 12.
    v->setIconFile(QStringLiteral("12_gauge.ICO"));
    v->iconMode = V::DisplayBackground;
    v->initialLow = 0xBEEF;
    EXPECT_EQ(v->iconLibrary, 12);
    const QByteArray bytes = record(*v);
    EXPECT_EQ(bytes.toHex(), "5a00010200080304"
                             "000a0014"
                             "0001ffff12345678"
                             "0c01"
                             "00000000000000000000");

    InitialMemory memory;
    v->WriteInitialValues(memory);
    // The initial value is written at the VP word.
    EXPECT_EQ(memory.word(0x0304), 0xBEEF);
    V back;
    back.ReadConfigRecord(bytes, 0, &memory.bytes());
    EXPECT_EQ(record(back), bytes);
    // The box reads back as 70 x 30 at the stored position.
    EXPECT_EQ(back.GetBounds(), QRect(10, 20, 70, 30));
    EXPECT_EQ(back.initialLow, 0xBEEF);
    EXPECT_EQ(back.iconFile, "") << "named only when the project is known";
}

TEST(VariableIconValues, IconChosenByValue) {
    struct Case {
        int valueMin, valueMax, iconMin, iconMax, value;
        std::optional<int> icon;
    } cases[] = {
        {0, 9, 10, 19, 3, 13},
        {0, 9, 10, 19, 10, std::nullopt},
        {0, 99, 0, 9, 0, 0},
        {0, 99, 0, 9, 9, 0},
        {0, 99, 0, 9, 10, 1},
        {0, 99, 0, 9, 19, 1},
        {0, 99, 0, 9, 99, 9},
        {5, 5, 7, 7, 5, 7},
        {5, 5, 7, 7, 4, std::nullopt},
        {5, 5, 7, 7, 6, std::nullopt},
        {0, 65535, 0, 65535, 65535, 65535},
        {9, 3, 0, 5, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        V v;
        v.valueMin = c.valueMin;
        v.valueMax = c.valueMax;
        v.iconMin = c.iconMin;
        v.iconMax = c.iconMax;
        EXPECT_EQ(v.IconForValue(c.value), c.icon)
            << c.valueMin << ".." << c.valueMax << " value " << c.value;
    }
}

TEST(VariableIconValues, PaintsTheChosenIconFromTheLibrary) {
    IconPreview preview({{10, solidIcon(3, 3, kRed)}, {11, solidIcon(3, 3, kGreen)}});
    V v;
    v.SetBounds(20.7, 30, 90, 60);
    v.VP = 0x40;
    v.valueMin = 100;
    v.valueMax = 101;
    v.iconMin = 10;
    v.iconMax = 11;
    v.iconLibrary = 1;

    struct Case {
        std::uint16_t value;
        QRgb colour; // of pixel (21, 31); white when nothing is drawn
    } cases[] = {{100, kRed}, {101, kGreen}, {99, kWhite}, {102, kWhite}};
    for (const Case& c : cases) {
        preview.state.memory[0x40] = c.value;
        const QImage image = preview.paint(v);
        EXPECT_EQ(image.pixel(21, 31), c.colour) << c.value;
        EXPECT_EQ(image.pixel(20, 30), kWhite) << "transparent colour left out";
        EXPECT_EQ(image.pixel(23, 31), kWhite);
    }

    // A value whose icon the library does not hold: a placeholder, reported once.
    v.iconMax = 12;
    v.valueMax = 102;
    preview.state.memory[0x40] = 102;
    for (int repaint = 0; repaint < 2; ++repaint)
        EXPECT_TRUE(placeholderAt(preview.paint(v), QPoint(20, 30)));
    EXPECT_EQ(preview.reports, QStringList({"Icon 12 is not in the icon library \"1_test.ICO\"."}));
}

TEST(VariableIconPaint, CanvasShowsTheFirstIconWhenTextsAreShown) {
    QTemporaryDir dir;
    writeIconLibrary(QDir(dir.path()).filePath("3_a.ICO"), {{7, solidIcon(4, 4, kBlue)}});
    IconCache icons(dir.path());
    V v;
    v.SetBounds(10, 10, 80, 40);
    v.iconMin = 7;
    for (bool showText : {true, false})
        for (int library : {3, -1}) {
            v.iconLibrary = library;
            PaintSettings settings;
            settings.showText = showText;
            settings.icons = &icons;
            QImage image = blank();
            QPainter painter(&image);
            v.PaintZoomed(painter, 2.0, settings);
            painter.end();
            // The icon is drawn only when texts are shown and a library is set.
            const bool drawn = showText && library == 3;
            // The icon at zoom 2 covers (20, 20) to (27, 27), partly under the name's text.
            const auto blue = pixelsOf(image.copy(20, 20, 10, 10), kBlue).size();
            EXPECT_EQ(blue > 20, drawn) << showText << " " << library;
            // At most 60 blue pixels, because the transparent corner pixel covers 4 pixels at zoom
            // 2.
            EXPECT_LE(blue, 8 * 8 - 4) << "the transparent corner is left out";
        }
}

class VariableIconEdit : public ::testing::Test {
protected:
    // The project holds ICON/3_arrows.ICO, which the context also lists as the only icon file.
    void SetUp() override {
        QDir(project.path()).mkdir("ICON");
        writeIconLibrary(QDir(project.path()).filePath("ICON/3_arrows.ICO"),
                         {{0, solidIcon(2, 2, kRed)}});
        context.projectFolder = project.path();
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.iconFiles = &icons;
        context.ui = &ui;
        v.SetBounds(10, 20, 80, 50);
        fill();
    }
    void fill() { v.FillPropertyGrid(sheet, context, true); }
    // Applies one item change the way the sheet would, and refills the sheet when the result asks
    // for it.
    NotifyResult edit(int id, const QVariant& value, int code = ValueCommitted) {
        PropertyItem item = *sheet.find(id);
        item.value = value;
        const NotifyResult result = v.OnPropertyNotify(code, item, context);
        if (result.refill)
            fill();
        return result;
    }

    QTemporaryDir project;
    QStringList icons{QStringLiteral("3_arrows.ICO")};
    FakeUi ui;
    EditContext context;
    PropertySheet sheet;
    V v;
};

TEST_F(VariableIconEdit, SheetAndEdits) {
    const QList<int> ids = itemIds(sheet);
    EXPECT_EQ(ids, QList<int>({106, 232, 138, 413, 233, 235, 238, 234, 236, 237}));
    EXPECT_EQ(sheet.find(413)->maximum, 65535);
    EXPECT_EQ(sheet.find(238)->entries, icons);
    EXPECT_TRUE(sheet.find(234)->browse);
    EXPECT_EQ(sheet.find(237)->entries, QStringList({"Transparency", "Display background"}));

    // Without a library the picker is not opened.
    EXPECT_TRUE(edit(234, QVariant(), BrowsePressed).handled);
    ASSERT_EQ(ui.texts(), QStringList({strings::text(strings::SelectIconFileFirst)}));
    EXPECT_TRUE(ui.iconRequests.isEmpty());

    // A name not in the list is refused, and the second message names it.
    EXPECT_FALSE(edit(238, QStringLiteral("9_not_listed.ICO")).modified);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].text.contains("9_not_listed.ICO"));
    EXPECT_TRUE(edit(238, QStringLiteral("3_arrows.ICO")).handled);
    EXPECT_EQ(v.iconLibrary, 3);
    EXPECT_EQ(v.iconFile, "3_arrows.ICO");

    // The picker returns 42, and the request carries the library's path inside the project's ICON
    // folder.
    ui.icons.push_back(42);
    EXPECT_TRUE(edit(236, QVariant(), BrowsePressed).refill);
    EXPECT_EQ(v.iconMax, 42);
    EXPECT_EQ(ui.iconRequests.last().first, QDir(project.path()).filePath("ICON/3_arrows.ICO"));
    EXPECT_EQ(sheet.find(236)->text(), QStringLiteral("42"));

    const int valueMin = v.valueMin;
    // 70000 is past the value item's range, so valueMin is left alone.
    edit(233, QStringLiteral("70000"), TextTyping);
    EXPECT_EQ(v.valueMin, valueMin) << "past the range: left alone";
    edit(237, QStringLiteral("Display background"));
    EXPECT_EQ(v.iconMode, 1);
    // A committed -4 leaves initialLow at 0.
    edit(413, QStringLiteral("-4"));
    EXPECT_EQ(v.initialLow, 0);
}

TEST_F(VariableIconEdit, AddingALibraryThroughTheButton) {
    QTemporaryDir elsewhere;
    const QString source = QDir(elsewhere.path()).filePath("15_dial.ICO");
    writeIconLibrary(source, {{0, solidIcon(2, 2, kRed)}});
    ui.files.push_back(source);
    // The chosen file is copied into the project's ICON folder and added to the list. Its leading
    // number becomes the library, and the result reports that the libraries changed.
    const NotifyResult result = edit(238, QVariant(), BrowsePressed);
    EXPECT_TRUE(result.librariesChanged);
    EXPECT_EQ(v.iconLibrary, 15);
    EXPECT_EQ(v.iconFile, "15_dial.ICO");
    EXPECT_EQ(icons.last(), QStringLiteral("15_dial.ICO"));
    EXPECT_TRUE(QFile::exists(QDir(project.path()).filePath("ICON/15_dial.ICO")));

    // An imported control names its library from the project's ICON folder.
    V imported;
    imported.ReadConfigRecord(record(v), 0, nullptr);
    // ResolveLibraryFiles names the library file by its number in the ICON folder. Number 9 has no
    // file there, so the name is left empty.
    imported.ResolveLibraryFiles(project.path());
    EXPECT_EQ(imported.iconFile, "15_dial.ICO");
    imported.iconLibrary = 9;
    imported.ResolveLibraryFiles(project.path());
    EXPECT_EQ(imported.iconFile, "");
}
