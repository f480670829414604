// The attributes pane with its property grid, driven through the real in-place editors.
#include "app/globalsettings.h"
#include "app/paneattributes.h"
#include "common/settingsstore.h"
#include "common/strings.h"
#include "gridtesting.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "model/variables/dispvariateasc.h"
#include "propertygrid/propertygrid.h"
#include "support/fakeui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavo {
namespace {

// The fields of an entity's saved line after the keyword: rectangle, names, group, page
// switch, effect page, key value, page number, flags.
QList<QByteArray> savedFields(const CDiagramEntity& e) {
    QByteArray line = e.GetSaveLine();
    line = line.mid(line.indexOf(':') + 1);
    line.chop(1);
    return line.split(',');
}

class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto entity = std::make_unique<CDiagramEntity>();
        entity->SetBounds(100, 50, 220, 90);
        button = entity.get();
        page.Add(std::move(entity));
        page.SetModified(false);
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.pageNumbers = {0, 1, 2};
        context.ui = &ui;
        pane.resize(500, 900);
        pane.show();
        pane.showEntity(button, context);
    }

    template <class W> W* editor(int id) { return test::gridEditor<W>(pane.grid(), id); }
    static void type(QLineEdit* edit, const QString& text) { test::typeInto(edit, text); }

    QTemporaryDir dir;
    SettingsStore store{dir.filePath("settings.ini")};
    GlobalSettings settings;
    test::FakeUi ui;
    CDiagramEntityContainer page;
    CDiagramEntity* button = nullptr;
    EditContext context;
    CPaneAttributes pane{settings, store};
};

TEST_F(PropertyGridTest, MaskedKeyValueChangesTheControlAndItsSavedLine) {
    type(editor<QLineEdit>(strings::Keys), "00f1");
    EXPECT_EQ(button->keyCode, 0xF1);
    EXPECT_EQ(savedFields(*button)[9], "241");
    EXPECT_TRUE(page.IsModified());

    // The mask takes only hexadecimal digits; a half-filled value never reaches the control.
    QLineEdit* edit = editor<QLineEdit>(strings::Keys);
    type(edit, "zz12");
    EXPECT_EQ(button->keyCode, 0xF1);
    EXPECT_EQ(edit->text().toUpper(), "00F1");
}

TEST_F(PropertyGridTest, DropDownChoiceSetsThePageSwitch) {
    QComboBox* pages = editor<QComboBox>(strings::PageSwitch);
    ASSERT_EQ(pages->currentText(), "null");
    pages->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pages, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->switchPage, 2);
    EXPECT_EQ(savedFields(*button)[7], "2");
    // The grid was filled again and shows the new value.
    EXPECT_EQ(editor<QComboBox>(strings::PageSwitch)->currentText(), "2");

    // Typed text counts once the edit is left.
    QComboBox* keys = editor<QComboBox>(strings::KeyCode);
    ASSERT_TRUE(keys->isEditable());
    type(keys->lineEdit(), "65");
    EXPECT_EQ(button->externalKeyCode(), 65);
    EXPECT_EQ(button->kind() & KindExternalKey, KindExternalKey);
}

TEST_F(PropertyGridTest, NumberItemsRefuseValuesOutsideTheirRange) {
    // Every committed value refills the grid, so editors are looked up again after each edit.
    auto x = [this] { return editor<QSpinBox>(strings::XCoordinate); };
    // A number past the range is refused with the range, not cut to it.
    type(x()->findChild<QLineEdit*>(), "99999");
    EXPECT_EQ(int(button->left()), 100);
    EXPECT_EQ(x()->value(), 100);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains("0 to 360")) << ui.messages[0].text.toStdString();

    // The control may reach the page's right edge, and the arrows stop there.
    type(x()->findChild<QLineEdit*>(), "360");
    QTest::keyClick(x(), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(int(button->left()), 360);
    EXPECT_EQ(int(button->right()), 480);
    QSpinBox* width = editor<QSpinBox>(strings::Width);
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(savedFields(*button)[2], "480.000000");
    EXPECT_EQ(ui.messages.size(), 1);

    // Under the grid: the entered item's description and range.
    const auto* description = pane.findChild<QLabel*>(QStringLiteral("description"));
    ASSERT_NE(description, nullptr);
    editor<QSpinBox>(strings::Width)->findChild<QLineEdit*>()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(description->text().contains("whole number 1 to 120"))
        << description->text().toStdString();
}

TEST_F(PropertyGridTest, DataVariableAddressTypeAndZeroFillReachTheSavedLine) {
    auto owned = std::make_unique<CDispVariateASC>();
    owned->SetBounds(10, 10, 140, 40);
    CDispVariateASC* variable = owned.get();
    page.Add(std::move(owned));
    pane.showEntity(variable, context);

    type(editor<QLineEdit>(strings::VariableAddress), "1a2B");
    QComboBox* types = editor<QComboBox>(strings::VariableType);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QCheckBox* zeroFill = editor<QCheckBox>(strings::ZeroFill);
    QTest::mouseClick(zeroFill, Qt::LeftButton, {}, QPoint(6, zeroFill->height() / 2));
    QCoreApplication::processEvents();

    EXPECT_EQ(variable->VP, 0x1A2B);
    EXPECT_EQ(variable->variableType, CDispVariateASC::Int32);
    EXPECT_TRUE(variable->zeroFill());
    // The saved line carries the three edits.
    CDispVariateASC reread;
    QByteArray line = variable->GetSaveLine();
    line.chop(1);
    ASSERT_TRUE(reread.ParseLineTyped(line));
    EXPECT_EQ(reread.VP, 0x1A2B);
    EXPECT_EQ(reread.variableType, CDispVariateASC::Int32);
    EXPECT_TRUE(reread.zeroFill());
    EXPECT_EQ(editor<QLineEdit>(strings::VariableAddress)->text(), "1A2B");
}

TEST_F(PropertyGridTest, GlobalSettingsAreEditedStoredAndReset) {
    pane.showEntity(nullptr, context);
    QCheckBox* text = editor<QCheckBox>(407);
    ASSERT_TRUE(text->isChecked());
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2)); // the box
    EXPECT_FALSE(settings.paint.showText);
    EXPECT_EQ(store.value("Settings", "TextDisp").toInt(), 0);

    QComboBox* display = editor<QComboBox>(400);
    display->setFocus();
    QTest::keyClick(display, Qt::Key_Down);
    EXPECT_EQ(settings.display, DisplayFilter::TouchOnly);
    EXPECT_EQ(store.value("Settings", "GraphDisp").toInt(), 1);

    QComboBox* minutes = editor<QComboBox>(512);
    minutes->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(minutes, Qt::Key_Down);
    EXPECT_EQ(settings.autoSaveMinutes, 5);

    QPushButton* reset = editor<QPushButton>(410);
    QTest::mouseClick(reset, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(settings.paint.showText);
    EXPECT_EQ(settings.display, DisplayFilter::All);
    EXPECT_EQ(settings.autoSaveMinutes, 0);
    EXPECT_FALSE(store.value("Settings", "TextDisp").isValid());
    EXPECT_TRUE(editor<QCheckBox>(407)->isChecked());

    // What is stored is what the next start reads.
    settings.paint.touchColor = 0x123456;
    settings.autoSaveMinutes = 12;
    settings.save(store);
    GlobalSettings next;
    next.load(store);
    EXPECT_EQ(next.paint.touchColor, 0x123456u);
    EXPECT_EQ(next.autoSaveMinutes, 12);
}

} // namespace
} // namespace tavo
