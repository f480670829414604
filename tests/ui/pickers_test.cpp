// The area picker and the keycode keyboard driven with real mouse events, offscreen.
#include "dialogs/dialogkeyboard.h"
#include "dialogs/dialogpic.h"
#include "editor/diagrameditor.h"
#include "support/fakeui.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavo {
namespace {

// The drag moves twice, so the canvas sees motion before the release. From (100,50) to (200,120)
// it passes the midpoint (150,85), using integer division.
void drag(QWidget* canvas, QPoint from, QPoint to) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

// A 480 x 272 page picture in a temporary folder.
class AreaPickerTest : public ::testing::Test {
protected:
    // The page picture is white and the overlay picture is plain blue, so a pixel shows which one
    // is painted.
    void SetUp() override {
        QImage page(480, 272, QImage::Format_RGB32);
        page.fill(Qt::white);
        ASSERT_TRUE(page.save(dir.filePath("1_main.bmp")));
        QImage keys(480, 272, QImage::Format_RGB32);
        keys.fill(QColor(0, 0, 255));
        ASSERT_TRUE(keys.save(dir.filePath("5_keys.bmp")));
        request.picturePath = dir.filePath("1_main.bmp");
        request.pageSize = QSize(480, 272);
    }

    QTemporaryDir dir;
    AreaRequest request;
};

TEST_F(AreaPickerTest, DrawnRectangleInPageCoordinatesAtZoomOneAndTwo) {
    // A fresh dialog at each zoom, so the second pass starts with nothing drawn.
    for (double zoom : {1.0, 2.0}) {
        CDialogPic dialog(request);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "nothing drawn yet";
        // Without `keyboardOption` in the request, the keyboard check box stays hidden.
        EXPECT_FALSE(dialog.keyboardCheck()->isVisible());
        dialog.canvas()->SetZoom(zoom);
        // Page coordinates are scaled to widget pixels: at zoom 2, (100,50) is pressed at
        // (200,100).
        const auto at = [zoom](int x, int y) { return QPoint(int(x * zoom), int(y * zoom)); };
        drag(dialog.canvas(), at(100, 50), at(200, 120));
        ASSERT_TRUE(dialog.area());
        // The picked area is in page coordinates whatever the zoom.
        EXPECT_EQ(*dialog.area(), (AreaCorners{100, 50, 200, 120})) << "zoom " << zoom;
        EXPECT_EQ(dialog.firstCorner()->text(), "X1,Y1:(100,50)");
        EXPECT_EQ(dialog.secondCorner()->text(), "X2,Y2:(200,120)");
        EXPECT_TRUE(dialog.okButton()->isEnabled());

        // Moving the rectangle keeps its size; a press beside it draws a new one in its place.
        drag(dialog.canvas(), at(150, 80), at(160, 100));
        // A press inside the rectangle drags it by (10,20): (100,50,200,120) becomes
        // (110,70,210,140).
        EXPECT_EQ(*dialog.area(), (AreaCorners{110, 70, 210, 140}));
        drag(dialog.canvas(), at(300, 150), at(350, 200));
        EXPECT_EQ(*dialog.area(), (AreaCorners{300, 150, 350, 200}));
        // The new rectangle replaces the old one; the canvas holds a single entity.
        EXPECT_EQ(dialog.canvas()->GetContainer()->GetSize(), 1);
    }
}

TEST_F(AreaPickerTest, StartsWithTheCurrentRectangleAndShowsTheKeyboard) {
    request.current = {20, 30, 120, 90};
    request.keyboardOption = true;
    request.overlayPicture = dir.filePath("5_keys.bmp");
    // The 100 by 50 part of the overlay picture is drawn at (300,200), covering x 300–399 and y
    // 200–249, so (350,220) lies under it.
    request.overlaySource = QRect(0, 0, 100, 50);
    request.overlayPosition = QPoint(300, 200);
    CDialogPic dialog(request);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(*dialog.area(), (AreaCorners{20, 30, 120, 90}));
    EXPECT_EQ(dialog.firstCorner()->text(), "X1,Y1:(20,30)");
    EXPECT_TRUE(dialog.keyboardCheck()->isVisible());
    EXPECT_TRUE(dialog.keyboardCheck()->isChecked());

    // The whole canvas is grabbed each time, so the pixel reflects the current check state.
    auto pixel = [&dialog](QPoint p) { return dialog.canvas()->grab().toImage().pixelColor(p); };
    EXPECT_EQ(pixel({350, 220}), QColor(0, 0, 255)) << "the keyboard covers its place";
    dialog.keyboardCheck()->setChecked(false);
    EXPECT_EQ(pixel({350, 220}), QColor(Qt::white));
    dialog.keyboardCheck()->setChecked(true);
    EXPECT_TRUE(dialog.canvas()->HasOverlay());

    // Escape closes the picker without an answer for the caller.
    QTest::keyClick(dialog.canvas(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(AreaPickerTest, AMissingPictureGivesTheScreenSize) {
    request.picturePath = dir.filePath("9_gone.bmp");
    request.pageSize = QSize(800, 480);
    CDialogPic dialog(request);
    // Without a picture, the paper takes the requested page size.
    EXPECT_EQ(dialog.canvas()->paperSize(), QSize(800, 480));
}

class KeycodeKeyboardTest : public ::testing::Test {
protected:
    QString listPath() const { return dir.filePath("user-defined keycode.txt"); }
    // Gives "(none)" when the file cannot be opened, so a missing list differs from an empty one.
    QByteArray listFile() const {
        QFile file(listPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    QTemporaryDir dir;
    test::FakeUi ui;
};

TEST_F(KeycodeKeyboardTest, KeysReturnTheirValues) {
    struct Case {
        const char* group;
        const char* label;
        int value;
    };
    const Case cases[] = {{"Function keyboard", "Return", 0x00F1},
                          {"Text keyboard", "a", 0x4161},
                          {"Text keyboard", "`", 0x7E60},
                          {"Digital keyboard", "+/-", 0x5F2D}};
    for (const Case& c : cases) {
        // A new dialog for each key, because a click on a key accepts and closes the dialog.
        CDialogKeyboard dialog(dir.path(), ui);
        dialog.show();
        QPushButton* key = dialog.key(QString::fromLatin1(c.group), QString::fromLatin1(c.label));
        ASSERT_TRUE(key) << c.label;
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.keyValue(), c.value) << c.label;
    }
    // An empty list file was created in the folder given to the dialog.
    EXPECT_EQ(listFile(), "") << "opening created an empty list";
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(KeycodeKeyboardTest, TheOwnListIsKeptInTheProjectFile) {
    CDialogKeyboard dialog(dir.path(), ui);
    dialog.show();
    auto add = [&dialog](const QString& key, const QString& description) {
        dialog.keyEdit()->setText(key);
        dialog.descriptionEdit()->setText(description);
        QTest::mouseClick(dialog.button("Add"), Qt::LeftButton);
    };
    add("00A1", "Start motor");
    add("1A", "Stop");
    // Repeated key text, and empty key text on the next line, add nothing.
    add("1A", "again"); // the same key text is not added twice
    add("", "nothing");
    // The file holds a header line, then one "key:description" line per row, each ending in "\n".
    EXPECT_EQ(listFile(), "Keycode Description\n00A1:Start motor\n1A:Stop\n");
    EXPECT_EQ(dialog.list()->rowCount(), 2);

    // Down and up keep the moved row selected.
    dialog.list()->selectRow(0);
    // Row 0 moves down to row 1. The second Down on the last row leaves it there.
    QTest::mouseClick(dialog.button("Down"), Qt::LeftButton);
    EXPECT_EQ(listFile(), "Keycode Description\n1A:Stop\n00A1:Start motor\n");
    QTest::mouseClick(dialog.button("Down"), Qt::LeftButton);
    EXPECT_EQ(dialog.list()->currentRow(), 1);

    QTest::mouseClick(dialog.button("Select"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The key text "00A1" is read as hexadecimal.
    EXPECT_EQ(dialog.keyValue(), 0x00A1);
    // Shown again, because Select closed the dialog.
    dialog.show();

    // Delete All asks first.
    ui.answers = {Answer::No, Answer::Yes};
    QTest::mouseClick(dialog.button("Delete All"), Qt::LeftButton);
    EXPECT_EQ(dialog.list()->rowCount(), 2);
    QTest::mouseClick(dialog.button("Delete All"), Qt::LeftButton);
    EXPECT_EQ(dialog.list()->rowCount(), 0);
    EXPECT_EQ(listFile(), "Keycode Description\n");
    EXPECT_EQ(ui.texts(), QStringList(2, "Are you sure you want to Delete All?"));
}

TEST_F(KeycodeKeyboardTest, ADamagedListIsReportedAndKept) {
    {
        QFile file(listPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Keycode Description\r\n00A1:Start:motor\r\nno colon here\r\nXYZ:not hex\r\n");
    }
    CDialogKeyboard dialog(dir.path(), ui);
    dialog.show();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Lines 3, 4 of"))
        << ui.messages[0].text.toStdString();
    // The bad lines are kept as rows: three rows in all.
    ASSERT_EQ(dialog.list()->rowCount(), 3);
    EXPECT_EQ(dialog.list()->item(0, 0)->text(), "00A1");
    EXPECT_EQ(dialog.list()->item(0, 1)->text(), "motor");

    // Row 2 holds "XYZ", which is refused on Select with a second message.
    dialog.list()->selectRow(2);
    QTest::mouseClick(dialog.button("Select"), Qt::LeftButton);
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "a key that is no number is not chosen";
    EXPECT_EQ(ui.messages.size(), 2);
}

} // namespace
} // namespace tavo
