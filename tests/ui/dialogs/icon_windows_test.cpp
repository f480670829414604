/*
 * Exercises the icon tools, each against a temporary open project. These are the generator window
 * that turns a folder of pictures into an icon library, the icon picker dialog, the project's icon
 * list pane and the 16-bit mask dialog. It also checks where the serial assistant and the
 * generator place themselves and their message boxes. IconProject makes the ICON and pictures
 * folders and writes solid pictures into the latter. FakeUi stands in for file choices, questions
 * and messages; each test fills its files and answers before the action that asks. rows() flattens
 * a tree into one '|'-joined string per row, so a whole list can be compared at once.
 */
#include "app/guiservices.h"
#include "common/strings.h"
#include "dialogs/dialogbitset.h"
#include "dialogs/dialogcomdebug.h"
#include "dialogs/dialogicongenerator.h"
#include "dialogs/dialogselecticon.h"
#include "dialogs/icongridview.h"
#include "dialogs/paneicon.h"
#include "project/demodoc.h"
#include "resources/iconlibrary.h"
#include "support/fakeui.h"
#include "support/printers.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace tavo {
namespace {

using test::FakeUi;

// A project folder with an ICON sub-folder and a folder of pictures.
struct IconProject {
    QTemporaryDir dir;
    FakeUi ui;
    CDemoDoc doc;
    // Initialised after dir, since members are built in declaration order.
    QString pictures = dir.filePath(QStringLiteral("pictures"));

    IconProject() {
        doc.projectFolder = dir.path();
        doc.projectOpen = true;
        QDir(dir.path()).mkpath(QStringLiteral("ICON"));
        QDir(dir.path()).mkpath(QStringLiteral("pictures"));
    }
    void picture(const QString& name, int width, int height, QColor color) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        image.setPixel(0, 0, qRgb(255, 0, 255)); // the transparent colour
        // An ASSERT in a void helper only returns from the helper, so a failed save does not stop
        // the calling test.
        ASSERT_TRUE(image.save(QDir(pictures).filePath(name)));
    }
    QString icon(const QString& name) const {
        return doc.folderPath(QStringLiteral("ICON/") + name);
    }
};

QStringList rows(const QTreeWidget& tree) {
    QStringList list;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < tree.columnCount(); ++c)
            columns << tree.topLevelItem(i)->text(c);
        // A row whose columns are 5 and 5_a.ICO becomes 5|5_a.ICO.
        list << columns.join(u'|');
    }
    return list;
}

TEST(IconGeneratorWindow, GeneratesTheChosenFolderIntoTheProject) {
    // Each case gives the sizes of 0.png and 1.png and whether the generator ticks large for them;
    // only the case with the 300-pixel-wide picture expects it ticked.
    const struct {
        QList<QSize> sizes;
        bool large;
    } cases[] = {
        {{{10, 10}, {20, 5}}, false},
        {{{10, 10}, {300, 20}}, true},
    };
    for (const auto& c : cases) {
        // A new project for each case, so the first case's library and list entry do not carry
        // over.
        IconProject p;
        for (int i = 0; i < c.sizes.size(); ++i)
            p.picture(QStringLiteral("%1.png").arg(i), c.sizes[i].width(), c.sizes[i].height(),
                      Qt::darkCyan);
        CDialogIconGenerator window(p.doc, p.ui);
        QSignalSpy listChanged(&window, &CDialogIconGenerator::iconListChanged);
        // The pictures folder is handed out first, for chooseFolder(). The library path comes
        // second, for generate(), which names the file 0_arrows.ICO.
        p.ui.files = {p.pictures, p.icon(QStringLiteral("arrows"))};
        window.chooseFolder();
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("pictures"));
        // The last row holds number, file name and size, e.g. 1|1.png|20×5 in the first case.
        EXPECT_EQ(rows(*tree).last(),
                  QStringLiteral("1|1.png|%1×%2").arg(c.sizes[1].width()).arg(c.sizes[1].height()));
        EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("large"))->isChecked(), c.large);

        window.generate();
        EXPECT_TRUE(p.ui.messages.isEmpty()) << p.ui.texts().join(u'\n').toStdString();
        // Once generation ends, the status still names the last picture converted.
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("status"))->text(),
                  QStringLiteral("It is converting \"1.png\""));
        EXPECT_FALSE(window.findChild<QProgressBar*>(QStringLiteral("progress"))->isVisible());
        EXPECT_EQ(p.doc.iconFiles, QStringList{QStringLiteral("0_arrows.ICO")});
        EXPECT_EQ(listChanged.count(), 1);

        IconLibrary library;
        ASSERT_TRUE(library.open(p.icon(QStringLiteral("0_arrows.ICO"))));
        EXPECT_EQ(library.layout(), c.large ? IconLayout::Large : IconLayout::Normal);
        // The icon numbers follow the 0 and 1 that start the picture names.
        EXPECT_EQ(library.iconNumbers(IconEntry::State::Present), (QList<int>{0, 1}));

        // Generating again over the listed library replaces it without a second list entry.
        p.ui.files = {p.icon(QStringLiteral("0_arrows.ICO"))};
        window.generate();
        EXPECT_EQ(p.doc.iconFiles.size(), 1);

        // The library is handed out again, this time for the preview's file choice.
        p.ui.files = {p.icon(QStringLiteral("0_arrows.ICO"))};
        window.preview();
        auto* preview = window.findChild<IconGridView*>(QStringLiteral("preview"));
        EXPECT_EQ(preview->count(), 2);
        // A picture chosen in the list is previewed as its icon, without a file dialog.
        tree->setCurrentItem(tree->topLevelItem(1));
        // Comparing the count of dialog titles before and after shows that the second preview
        // opens no dialog.
        const int dialogs = int(p.ui.dialogTitles.size());
        window.preview();
        EXPECT_EQ(p.ui.dialogTitles.size(), dialogs);
        ASSERT_EQ(preview->count(), 1);
        // Caption format is number, two spaces, width*height, e.g. 1:  20*5.
        EXPECT_EQ(preview->item(0)->text(),
                  QStringLiteral("1:  %1*%2").arg(c.sizes[1].width()).arg(c.sizes[1].height()));
        // The folder choice made by chooseFolder() was the first dialog of the case.
        EXPECT_EQ(p.ui.dialogTitles.first(), strings::text(strings::ChooseIconPictureFolder));
        if (c.large)
            test::screenshot(window, QStringLiteral("icongenerator"));
    }
}

// The serial assistant and the icon generator ask their questions with their own window as
// the parent, so that a message box closing leaves them in front, not behind the main window;
// both open centred on the main window.
TEST(ToolWindows, OwnTheirDialogsAndOpenCentredOnTheMainWindow) {
    QWidget mainWindow;
    // The centre of this rectangle is about (499, 409); both tool windows are measured against it.
    mainWindow.setGeometry(50, 60, 900, 700);
    mainWindow.show();
    GuiServices gui(&mainWindow);
    CDemoDoc doc;
    QWidget* const comDebug = openComDebugWindow(&mainWindow, gui);
    QWidget* const generator = showIconGeneratorWindow(&mainWindow, doc, gui);
    const struct {
        QWidget* window;
        const char* button; // a button that answers with a message box
    } windows[] = {{comDebug, "send"}, {generator, "generate"}};
    for (const auto& w : windows) {
        QWidget* parent = nullptr;
        // Queued before the click because the message box is modal: click() does not return until
        // the box closes, and the timer finds it meanwhile.
        test::answerNextModal([&](QDialog& box) {
            parent = box.parentWidget();
            box.reject();
        });
        w.window->findChild<QPushButton*>(QString::fromLatin1(w.button))->click();
        EXPECT_EQ(parent, w.window) << w.button;
        const QPoint offset = w.window->geometry().center() - mainWindow.geometry().center();
        // A few pixels off at most (rounding, a size settled when shown); the window system's
        // own place would be hundreds off.
        EXPECT_LE(offset.manhattanLength(), 8) << w.button;
        w.window->close();
    }
}

TEST(SelectIconDialog, ShowsThumbnailsAndReturnsTheChosenNumber) {
    IconProject p;
    // The leading digits of the names give icon numbers 0, 3 and 7, as the captions below show.
    p.picture(QStringLiteral("0.png"), 10, 10, Qt::red);
    p.picture(QStringLiteral("3_big.png"), 200, 40, Qt::blue);
    p.picture(QStringLiteral("7.png"), 40, 60, Qt::green);
    const QString path = p.icon(QStringLiteral("1.ICO"));
    // Builds the library directly, without the generator window.
    ASSERT_TRUE(generateIconLibrary(scanIconFolder(p.pictures), path, IconLayout::Normal).ok);

    CDialogSelectIcon dialog;
    // Passing 3 preselects icon 3.
    ASSERT_TRUE(dialog.showLibrary(path, 3));
    IconGridView* view = dialog.view();
    QStringList captions;
    for (int i = 0; i < view->count(); ++i) {
        captions << view->item(i)->text();
        // Each thumbnail is 80×80, whatever the picture's size.
        EXPECT_EQ(view->item(i)->icon().availableSizes().value(0), QSize(80, 80));
    }
    EXPECT_EQ(captions, (QStringList{"0:  10*10", "3:  200*40", "7:  40*60"}));
    EXPECT_EQ(dialog.selectedIcon(), 3);
    test::screenshot(dialog, QStringLiteral("selecticon"));

    // A double-click accepts the dialog with that item's number.
    emit view->itemDoubleClicked(view->item(2));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedIcon(), 7);

    // pickIconFromLibrary runs the picker modally, so the answer is queued first. It picks row 0
    // even though 7 is passed as the current icon.
    test::answerNextModal([](QDialog& d) {
        auto* picker = qobject_cast<CDialogSelectIcon*>(&d);
        picker->view()->setCurrentRow(0);
        picker->accept();
    });
    EXPECT_EQ(pickIconFromLibrary(nullptr, p.ui, path, 7), 0);
    // A library that cannot be opened gives nullopt and a message, and opens no picker that would
    // need answering.
    EXPECT_EQ(pickIconFromLibrary(nullptr, p.ui, p.icon(QStringLiteral("none.ICO")), 0),
              std::nullopt);
    EXPECT_EQ(p.ui.texts(), QStringList{QStringLiteral("Faile to load icon file!")});
}

TEST(IconListPane, AddsAndDeletesLibrariesThroughTheProjectList) {
    IconProject p;
    QStringList chosen;
    // Three empty files outside the ICON folder serve as the libraries to choose.
    for (const char* name : {"5_a.ICO", "5.ICO", "b.ICO"}) {
        chosen << p.dir.filePath(QString::fromLatin1(name));
        QFile file(chosen.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CPaneIcon pane(p.doc, p.ui);
    auto* list = pane.list();
    p.ui.files = {chosen[0]};
    pane.addLibraries();
    p.ui.files = {chosen[1], chosen[2]};
    pane.addLibraries();
    // Listed as numbers 5 to 7: 5.ICO becomes 6_5.ICO and b.ICO becomes 7_b.ICO, while 5_a.ICO
    // keeps its name.
    EXPECT_EQ(rows(*list), (QStringList{"5|5_a.ICO", "6|6_5.ICO", "7|7_b.ICO"}));
    test::screenshot(pane, QStringLiteral("iconlist"));

    list->setCurrentItem(list->topLevelItem(1));
    // Each answer is queued just before its own delete. The No refuses the first delete, and the
    // Yes lets the second remove row 6.
    for (Answer answer : {Answer::No, Answer::Yes})
        p.ui.answers.push_back(answer), pane.deleteSelected();
    EXPECT_EQ(rows(*list), (QStringList{"5|5_a.ICO", "7|7_b.ICO"}));
    // Deleting removes the library file from ICON as well as the row.
    EXPECT_FALSE(QFile::exists(p.icon(QStringLiteral("6_5.ICO"))));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(p.doc.isModified());

    p.ui.messages.clear();
    p.ui.files = {chosen[0]};
    // Adding 5_a.ICO again asks whether to replace it. With the project closed, the pane only asks
    // for a project.
    pane.addLibraries();
    p.doc.projectOpen = false;
    pane.addLibraries();
    EXPECT_EQ(p.ui.texts(), (QStringList{"File5_a.ICO already exists, Do you want to replace?",
                                         "Please create a new one or open the project."}));
}

TEST(BitSetDialog, BoxesFollowAndMakeTheMask) {
    // 0x8001 sets bits 15 and 0.
    CDialogBitSet dialog(0x8001);
    EXPECT_TRUE(dialog.box(15)->isChecked());
    EXPECT_TRUE(dialog.box(0)->isChecked());
    EXPECT_FALSE(dialog.box(1)->isChecked());
    const auto groups = dialog.findChildren<QGroupBox*>();
    // Four groups of four boxes, highest bits first.
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0]->title(), QStringLiteral("15 14 13 12"));
    dialog.box(1)->setChecked(true);
    dialog.box(15)->setChecked(false);
    // Turning bit 1 on and bit 15 off leaves bits 1 and 0, which is 0x0003.
    EXPECT_EQ(dialog.mask(), 0x0003);
    QStringList shown;
    for (QLabel* label : groups[3]->findChildren<QLabel*>())
        shown << label->text();
    EXPECT_EQ(shown, QStringList({"0", "0", "1", "1"})) << "bits 3 to 0 below their boxes";
    test::screenshot(dialog, QStringLiteral("bit_set"));
}

} // namespace
} // namespace tavo
