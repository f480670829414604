// Property edits of the touch controls made through the grid's real editors reach the saved
// line; browse buttons open the pickers (answered by the scripted services).
#include "app/globalsettings.h"
#include "app/paneattributes.h"
#include "common/settingsstore.h"
#include "gridtesting.h"
#include "model/diagramentitycontainer.h"
#include "model/kindregistry.h"
#include "propertygrid/propertygrid.h"
#include "support/fakeui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Drives the attributes pane's property grid for one newly placed touch control at a time, typing,
// choosing and clicking through the real editors, then checks that control's own saved fields.
// SetUp gives every test the same edit context: a 480 by 272 screen, pages 0 and 5 with matching
// picture files, the temporary project folder, and the fake UI that records messages and answers
// picker requests. place must run before any editor lookup, since it is what makes the pane show a
// control. The members are declared so that the store gets its path from the directory, and the
// pane is built after the settings and store it takes.
class TouchKindGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.projectFolder = dir.path();
        // These page numbers pair with the picture list below; the pop-menu test picks page 5 and
        // expects its picker to open 5_menu.jpg.
        context.pageNumbers = {0, 5};
        context.pictureFiles = {QStringLiteral("0.jpg"), QStringLiteral("5_menu.jpg")};
        context.ui = &ui;
        pane.resize(500, 1200);
        pane.show();
    }

    // Creates the control from the registry entry for the keyword and gives it a 100 by 40
    // rectangle at (20,20). It hands ownership to the page while keeping a raw pointer, then shows
    // the control in the pane so the grid holds its items.
    CDiagramEntity* place(const char* keyword) {
        auto e = KindRegistry::create(*KindRegistry::byKeyword(keyword), 0);
        e->SetBounds(20, 20, 120, 60);
        CDiagramEntity* raw = e.get();
        page.Add(std::move(e));
        pane.showEntity(raw, context);
        return raw;
    }

    template <class W> W* editor(int id) { return test::gridEditor<W>(pane.grid(), id); }
    static void type(QLineEdit* edit, const QString& text) { test::typeInto(edit, text); }

    // Moves the selection one arrow key at a time, as a user would, so each step goes through the
    // combo box's own change handling; going from index 0 to index 2 takes two Down presses. An
    // unknown text fails the assertion and returns before any key is sent.
    static void choose(QComboBox* box, const QString& text) {
        box->setFocus();
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        while (box->currentIndex() != index)
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }

    // Splits the text form on commas, drops the first 12 fields and joins the rest back with
    // commas, so each test compares only the fields from the thirteenth on.
    static QByteArray ownFields(const CDiagramEntity& e) {
        const QList<QByteArray> fields = e.ToText().split(',');
        return fields.mid(12).join(',');
    }

    QTemporaryDir dir;
    SettingsStore store{dir.filePath("settings.ini")};
    GlobalSettings settings;
    test::FakeUi ui;
    CDiagramEntityContainer page;
    EditContext context;
    CPaneAttributes pane{settings, store};
};

TEST_F(TouchKindGridTest, KeyReturnValueAndBitMode) {
    CDiagramEntity* e = place("KeyCodeReturn");
    type(editor<QLineEdit>(10008), "0134");
    choose(editor<QComboBox>(179), strings::text(168));
    QSpinBox* bit = editor<QSpinBox>(175);
    ASSERT_TRUE(bit->isEnabled());
    type(bit->findChild<QLineEdit*>(), "5");
    EXPECT_EQ(ownFields(*e), "  0,21,308");
    EXPECT_TRUE(page.IsModified());
}

TEST_F(TouchKindGridTest, IncrementAdjustWayAndBounds) {
    CDiagramEntity* e = place("IncrementAdjust");
    choose(editor<QComboBox>(180), "++");
    choose(editor<QComboBox>(181), strings::text(187));
    type(editor<QSpinBox>(184)->findChild<QLineEdit*>(), "250");
    EXPECT_EQ(ownFields(*e), "0,0,1,1,1,0,250,0,0");
}

TEST_F(TouchKindGridTest, DragDirectionAndEndValue) {
    CDiagramEntity* e = place("DragAdjust");
    choose(editor<QComboBox>(192), strings::text(200));
    type(editor<QLineEdit>(138), "00c0");
    type(editor<QSpinBox>(195)->findChild<QLineEdit*>(), "-20");
    EXPECT_EQ(ownFields(*e), "192,1,20,20,120,60,0,-20");
}

TEST_F(TouchKindGridTest, PopMenuAreaThroughItsBrowseButton) {
    CDiagramEntity* e = place("PopMenu");
    type(editor<QSpinBox>(170)->findChild<QLineEdit*>(), "5");
    // The area is queued before the browse click so the fake UI has an answer ready; its corners
    // then show up in the saved fields.
    ui.areas.push_back(AreaCorners{10, 20, 110, 220});
    QCoreApplication::processEvents();
    QWidget* browse = pane.grid()->browseButton(171);
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.areaRequests.size(), 1);
    EXPECT_TRUE(ui.areaRequests[0].picturePath.endsWith("IMAGE/5_menu.jpg"));
    type(editor<QLineEdit>(172), "0300,0010");
    EXPECT_EQ(ownFields(*e), "0,0,5,10,20,110,220,300,10");
}

TEST_F(TouchKindGridTest, DataEntryKeyboardHereAndLimits) {
    CDiagramEntity* e = place("valueInput");
    QCheckBox* here = editor<QCheckBox>(151);
    QTest::mouseClick(here, Qt::LeftButton, {}, QPoint(6, here->height() / 2));
    EXPECT_FALSE(editor<QSpinBox>(150)->isEnabled()) << "the page is read-only now";
    QCheckBox* limits = editor<QCheckBox>(154);
    QTest::mouseClick(limits, Qt::LeftButton, {}, QPoint(6, limits->height() / 2));
    type(editor<QSpinBox>(156)->findChild<QLineEdit*>(), "999");
    type(editor<QSpinBox>(140)->findChild<QLineEdit*>(), "4");
    EXPECT_TRUE(ownFields(*e).startsWith("0,0,4,0,"));
    EXPECT_TRUE(ownFields(*e).endsWith(",0,-1,0,0,0,0,0,0,255,0,999,16777215,0"));
}

TEST_F(TouchKindGridTest, PressButtonModeLengthAndAddress) {
    CDiagramEntity* e = place("PressButton");
    choose(editor<QComboBox>(518), "0x02");
    type(editor<QSpinBox>(525)->findChild<QLineEdit*>(), "6");
    type(editor<QLineEdit>(520), "01a0");
    type(editor<QLineEdit>(589), "ab,c");
    EXPECT_EQ(ownFields(*e), "0,0,0,2,2,416,0,6,0,0,0,2,0000,0000,0000,ab\\commac,0000,0000");
}

TEST_F(TouchKindGridTest, HardwareSetPacketAppearsWithItsMode) {
    CDiagramEntity* e = place("HardwareSet");
    QCoreApplication::processEvents();
    // The packet editor is absent until a mode is chosen; choosing 3 makes the grid add it.
    EXPECT_EQ(pane.grid()->editor(425), nullptr);
    choose(editor<QComboBox>(229), "3");
    type(editor<QLineEdit>(425), "0102AB");
    EXPECT_EQ(ownFields(*e), "  3,0102AB");
}

TEST_F(TouchKindGridTest, AsciiInputYLatticeSetsTheXLattice) {
    CDiagramEntity* e = place("TextAsc");
    type(editor<QSpinBox>(207)->findChild<QLineEdit*>(), "24");
    // Entering 24 for one lattice makes the grid set the other to half of it, 12.
    EXPECT_EQ(editor<QSpinBox>(206)->value(), 12);
    EXPECT_TRUE(ownFields(*e).startsWith("  0,2,0,0,12,24,"));
}

TEST_F(TouchKindGridTest, KnobCentreAnywhereOnThePage) {
    CDiagramEntity* e = place("RotateAdjust");
    type(editor<QLineEdit>(528), "0070,0040");
    type(editor<QSpinBox>(530)->findChild<QLineEdit*>(), "20");
    EXPECT_TRUE(ownFields(*e).startsWith("  0,0,70,40,1,20,"));
    // An x of 300 lies outside the control's 20 to 120 span, yet it is taken with no message,
    // because the centre may sit anywhere on the page.
    type(editor<QLineEdit>(528), "0300,0040");
    EXPECT_TRUE(ui.messages.isEmpty()) << "outside the control: taken";
    EXPECT_TRUE(ownFields(*e).startsWith("  0,0,300,40,"));
}

} // namespace
} // namespace tavo
