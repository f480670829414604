// The main window around a copy of the bundled default project: drawing, saving, closing,
// generating, and the start-up choice of the project.
#include "app/mainframe.h"
#include "app/paneattributes.h"
#include "app/paneoutput.h"
#include "app/panepicture.h"
#include "app/startup.h"
#include "app/thumbnailcache.h"
#include "app/translatedtext.h"
#include "common/settingsstore.h"
#include "common/strings.h"
#include "common/translations.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialogicongenerator.h"
#include "dialogs/dialognew.h"
#include "dialogs/paneicon.h"
#include "editor/demoview.h"
#include "editor/diagrameditor.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "project/demodoc.h"
#include "propertygrid/propertygrid.h"
#include "support/fakeui.h"
#include "support/testpaths.h"
#include "ui/dialogs/dialogtesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Qt's warnings while a test holds the handler.
QStringList g_qtWarnings;
// A message handler for `qInstallMessageHandler` must be a plain function, so it writes into the
// global list. Debug and info messages are dropped; warning, critical and fatal messages are kept.
void keepQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_qtWarnings << message;
}

// Each test gets its own temporary folder holding a copy of the example project and a settings
// file. Saving, generating and stored choices therefore never reach the sources or the other
// tests.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // `QProcess::execute` returns the exit code of `cp`, so 0 means the whole folder was
        // copied. On failure the assertion ends the test before `project` is set.
        ASSERT_EQ(
            QProcess::execute(
                "cp", {"-r", tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                       dir.path()}),
            0);
        // The folder name is the last part of the copied source path, because `cp -r` places it
        // inside `dir`.
        project = dir.filePath("Nordaxis480x272/Nordaxis480x272.nx");
    }

    // Opens the project in a fresh window; the window lives until the test ends.
    CMainFrame& open() {
        // The frame is given the fixture's store and FakeUi. Because `frame` is declared last, it
        // is destroyed first, while both of these still exist.
        frame = std::make_unique<CMainFrame>(store, &ui);
        frame->show();
        // This is `EXPECT`, not `ASSERT`, because gtest's `ASSERT` macros can only be used in
        // functions that return void. Callers still get the frame if the open fails.
        EXPECT_TRUE(frame->openProject(project));
        return *frame;
    }

    // Draws a control of the menu command's kind (32780 Button, 32842 Data Variable).
    void draw(CMainFrame& f, int command, QPoint from, QPoint to) {
        // The kind's command puts the canvas into drawing mode. Press, move and release then span
        // the control between the two points, which need not be given top-left first.
        f.action(command)->trigger();
        CDiagramEditor* canvas = f.canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }

    QTemporaryDir dir;
    // This is initialised after `dir`, since members are built in declaration order and it uses
    // `dir.filePath`. No earlier choices can be stored in it, so each test sees a first start.
    SettingsStore store{dir.filePath("settings.ini")};
    test::FakeUi ui;
    QString project;
    // Null until `open()` is called.
    std::unique_ptr<CMainFrame> frame;
};

// Both controls are drawn and a variable address is typed in before saving; a second window then
// reads the saved files back and checks what was stored.
TEST_F(MainFrameTest, ControlsDrawnFromTheMenuAreSavedAndReadBack) {
    CMainFrame& f = open();
    // The expected text contains a multiplication sign, so it is built from UTF-8 source bytes.
    EXPECT_EQ(f.statusText("Screen size"), QString::fromUtf8("480 × 272"));
    ASSERT_TRUE(f.action(32780)->isEnabled());
    ASSERT_TRUE(f.action(32803)->isEnabled());
    // The number of controls on the current page. The two new controls are expected at indices
    // `before` and `before + 1`.
    const int before = f.canvas()->GetContainer()->GetSize();
    draw(f, 32780, {300, 120}, {240, 60});
    draw(f, 32842, {20, 20}, {150, 50});
    ASSERT_EQ(f.canvas()->GetContainer()->GetSize(), before + 2);
    EXPECT_TRUE(f.isWindowModified());
    // The new data variable is selected and edited in the attributes pane.
    auto* address = qobject_cast<QLineEdit*>(f.attributes()->grid()->editor(138));
    ASSERT_NE(address, nullptr);
    // `setText` does not emit `editingFinished`, so the test emits it itself to commit the value
    // the way leaving the field would.
    address->setText("0100");
    emit address->editingFinished();

    f.action(CmdSave)->trigger();
    EXPECT_FALSE(f.document().isModified());
    // A second window on the same store and FakeUi reads only what the save wrote to disk.
    CMainFrame reopened(store, &ui);
    ASSERT_TRUE(reopened.openProject(project));
    const CDiagramEntity* drawn = reopened.canvas()->GetContainer()->GetAt(before);
    ASSERT_NE(drawn, nullptr);
    // Drawn from (300,120) back to (240,60), the button is stored normalised.
    // `QRect(QPoint(240,60), QPoint(299,119))` is 60 by 60 pixels.
    EXPECT_EQ(drawn->GetBounds(), QRect(QPoint(240, 60), QPoint(299, 119)));
    const CDiagramEntity* variable = reopened.canvas()->GetContainer()->GetAt(before + 1);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->GetTypeName(), "ASCII");
    // The text "0100" is read as hexadecimal, 0x100 = 256.
    EXPECT_EQ(variable->GetPrimaryAddress(), 0x100);
}

TEST_F(MainFrameTest, AFailedSaveSaysSoAndKeepsTheProjectOpenAndModified) {
    CMainFrame& f = open();
    draw(f, 32780, {20, 20}, {80, 60});
    // Pointing the document at a folder that does not exist makes writing fail with the system's
    // reason.
    f.document().projectFolder = dir.filePath("gone/away"); // no such folder: the save fails
    EXPECT_FALSE(f.saveProject());
    ASSERT_FALSE(ui.messages.isEmpty());
    // The message is the SaveFailed text, a newline, then the operating system's error text.
    EXPECT_TRUE(ui.messages.last().text.startsWith(strings::text(strings::SaveFailed) + u'\n'));
    EXPECT_TRUE(ui.messages.last().text.contains("No such file or directory"));
    EXPECT_EQ(ui.messages.last().caption, "TAVO 4.3");
    EXPECT_TRUE(f.document().projectOpen);
    EXPECT_TRUE(f.document().isModified());

    // Closing asks; "Yes" with a failing save keeps the window open, "Cancel" too.
    ui.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.close());
    // Both refused closes asked the save question.
    EXPECT_EQ(ui.texts().count(strings::text(strings::SaveCurrentProject)), 2);
    ui.answers = {Answer::No};
    // No discards the changes, so this close succeeds.
    EXPECT_TRUE(f.close());
}

TEST_F(MainFrameTest, GenerateWritesTheModuleFilesAndReportsEachStep) {
    CMainFrame& f = open();
    // Cleared first, because the list is shared by every test in the process.
    g_qtWarnings.clear();
    // Every check before the restore is an `EXPECT`, which does not return, so the previous
    // handler is always put back.
    const QtMessageHandler previous = qInstallMessageHandler(keepQtWarning);
    f.action(CmdGenerate)->trigger();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/TAVOII.bin")));
    const QStringList lines = f.output()->lines();
    EXPECT_GT(lines.size(), 3);
    // On failure the whole output is printed to show which step went wrong.
    EXPECT_TRUE(lines.join('\n').contains("-successful")) << lines.join('\n').toStdString();
    EXPECT_EQ(f.statusText("generation"), "Generated");
    // The status text is filled in again in the other language, without a missing argument.
    f.setLanguage(strings::Language::Chinese);
    // `strings::text` gives the text in the current language, so this checks the Chinese status
    // text.
    EXPECT_EQ(f.statusText("generation"), strings::text(strings::Generated));
    // Switched back before the test ends, because later checks compare with English texts.
    f.setLanguage(strings::Language::English);
    qInstallMessageHandler(previous);
    // Qt prints warnings starting with "QString::arg" when a format string has fewer placeholders
    // than the arguments given.
    EXPECT_TRUE(g_qtWarnings.filter("QString::arg").isEmpty())
        << g_qtWarnings.join('\n').toStdString();
}

// Opening a damaged project file must fail without touching the project that is already open.
TEST_F(MainFrameTest, ADamagedProjectFileLeavesTheOpenProjectAsItWas) {
    CMainFrame& f = open();
    draw(f, 32780, {20, 20}, {80, 60}); // an unsaved change
    const int controls = f.canvas()->GetContainer()->GetSize();
    QFile good(project);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QString damaged = dir.filePath("Damaged.nx");
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Only the first half of the project file is copied, so the copy ends partway through.
    bad.write(good.readAll().left(good.size() / 2));
    bad.close();

    ui.messages.clear();
    // The open fails on the damaged copy.
    EXPECT_FALSE(f.openProject(damaged));
    // Only the reason is told: no question about saving the project that stays open.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(ui.messages[0].text.contains("Damaged.nx")) << ui.messages[0].text.toStdString();
    // The open project, its unsaved change, its controls and the Save command are all unchanged.
    EXPECT_EQ(f.document().projectFilePath(), project);
    EXPECT_TRUE(f.document().isModified());
    ASSERT_NE(f.canvas()->GetContainer(), nullptr);
    EXPECT_EQ(f.canvas()->GetContainer()->GetSize(), controls);
    EXPECT_TRUE(f.action(CmdSave)->isEnabled());
}

TEST_F(MainFrameTest, StatusBarShowsThePointerAndThePixelUnderIt) {
    CMainFrame& f = open();
    // A move with no button pressed updates the pointer fields in the status bar.
    QTest::mouseMove(f.canvas(), {5, 100}); // page 0 is plain blue
    EXPECT_EQ(f.statusText("Coordinates"), " 5,100 ");
    // Only the prefix is checked, because JPEG compression shifts the exact colour.
    EXPECT_TRUE(f.statusText("Color").startsWith("R:0,G:0,B:25")) // a JPEG page: nearly blue
        << f.statusText("Color").toStdString();
}

// Adding a picture creates a page and its converted file; deleting it removes both and moves the
// view back.
TEST_F(MainFrameTest, PicturePaneAddsAndDeletesPages) {
    CMainFrame& f = open();
    const int pages = int(f.document().pages.size()); // the example's, numbered 0 upwards
    QImage picture(480, 272, QImage::Format_RGB888);
    picture.fill(Qt::green);
    // The picture's file name starts with 17. After adding, the page keeps "17.bmp", and NX_SET
    // gets a converted "17.IMG".
    ASSERT_TRUE(picture.save(dir.filePath("17.bmp")));
    // The file-open dialog will return this one path.
    ui.files = {dir.filePath("17.bmp")};
    f.pictures()->addPictures();
    ASSERT_EQ(int(f.document().pages.size()), pages + 1);
    EXPECT_EQ(f.document().pages[pages]->pictureFile, "17.bmp");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/17.IMG")));
    EXPECT_EQ(f.pictures()->list()->topLevelItemCount(), pages + 1);

    // Index `pages` is the added picture, the last row.
    f.pictures()->selectRow(pages);
    ui.answers = {Answer::Yes};
    f.pictures()->deletePicture();
    EXPECT_EQ(int(f.document().pages.size()), pages);
    // After the last page is deleted, the view shows the one before it, `pages - 1`.
    EXPECT_EQ(f.view()->currentPage(), pages - 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/17.IMG")));
}

TEST_F(MainFrameTest, FindVisitsControlsByNameAndOrdinal) {
    CMainFrame& f = open();
    // The example's pages hold one button each on pages 0, 2 and 3 and two on page 1.
    ASSERT_TRUE(f.view()->find("Settings0", true, true));
    EXPECT_EQ(f.view()->currentPage(), 1);
    EXPECT_EQ(f.canvas()->SelectedCount(), 1);
    // No second "Settings" button exists in the example, so the search fails.
    EXPECT_FALSE(f.view()->find("Settings1", true, true));
    ASSERT_TRUE(f.view()->find("Home", false, true));
    EXPECT_EQ(f.view()->currentPage(), 3);
}

TEST_F(MainFrameTest, StartOpensTheCommandLineTheDefaultOrTheMostRecentProject) {
    const QString cwd = dir.path();
    const QString fallback = dir.filePath("Nordaxis480x272/Nordaxis480x272.nx");
    // Until a project has been marked as opened, the recent list is ignored and the copy's project
    // under `cwd` is chosen.
    EXPECT_EQ(projectAtStart(store, {}, {"/x/recent.nx"}, cwd), fallback); // first start
    markProjectOpened(store);
    EXPECT_EQ(projectAtStart(store, {}, {"/x/recent.nx"}, cwd), "/x/recent.nx");
    // A project given on the command line is preferred to the recent one.
    EXPECT_EQ(projectAtStart(store, {"/y/given.nx"}, {"/x/recent.nx"}, cwd), "/y/given.nx");
    // With no command-line project and an empty recent list, no project is chosen.
    EXPECT_EQ(projectAtStart(store, {}, {}, cwd), "");

    RecentFiles recent(store);
    // Trace of the list: after a to e it reads e, d, c, b. The second c moves to the front, giving
    // c, e, d, b, so only four entries are kept and a repeat is moved, not duplicated.
    for (const char* name : {"/a.nx", "/b.nx", "/c.nx", "/d.nx", "/e.nx", "/c.nx"})
        recent.add(name);
    EXPECT_EQ(recent.list(), QStringList({"/c.nx", "/e.nx", "/d.nx", "/b.nx"}));
}

TEST_F(MainFrameTest, ClearingTheSelectionClearsTheGrid) {
    CMainFrame& f = open();
    draw(f, 32842, {20, 20}, {150, 50});
    // The selected data variable puts its address row into the sheet.
    ASSERT_NE(f.attributes()->grid()->sheet().find(strings::VariableAddress), nullptr);
    f.action(CmdGenerate)->trigger(); // F7 unselects everything first
    EXPECT_EQ(f.canvas()->SelectedCount(), 0);
    EXPECT_EQ(f.attributes()->grid()->sheet().find(strings::VariableAddress), nullptr);
    EXPECT_NE(f.attributes()->grid()->sheet().find(400), nullptr) << "the global settings";
}

// Every kind has its own icon from the resources and its menu text as tool tip; kinds that
// cannot be placed yet say why.
TEST_F(MainFrameTest, KindsHaveDistinctIconsAndToolTips) {
    CMainFrame& f = open();
    QList<QImage> seen;
    // Each registered kind's command must have an action, an icon and a menu text.
    for (const KindInfo& kind : KindRegistry::all()) {
        QAction* action = f.action(kind.command);
        ASSERT_NE(action, nullptr) << kind.keyword;
        // The icon is rendered at 24 by 24. `QImage` equality compares pixels, so two kinds
        // sharing an image are caught.
        const QImage image = action->icon().pixmap(QSize(24, 24)).toImage();
        ASSERT_FALSE(image.isNull()) << kind.keyword;
        EXPECT_FALSE(seen.contains(image)) << kind.keyword << " looks like another kind";
        seen << image;
        EXPECT_EQ(action->toolTip(), action->text()) << kind.keyword;
        EXPECT_FALSE(action->text().isEmpty()) << kind.keyword;
    }
    // The registry holds 29 kinds, each with an icon no other kind has.
    EXPECT_EQ(seen.size(), 29);
    // The menu shows the kinds' names spelt right, whatever generated files call them.
    for (const auto& [command, text] :
         {std::pair{32836, "Art Word Variable"}, std::pair{32852, "Basic Graphics"},
          std::pair{32842, "Data Variable"}})
        EXPECT_EQ(f.action(command)->text(), text);
}

// Captions and tab titles are shown whole.
TEST_F(MainFrameTest, LabelsAreNotCutOff) {
    CMainFrame& f = open();
    // Drawing a data variable selects it, so the grid lists that control's property captions.
    draw(f, 32842, {20, 20}, {150, 50});
    CPropertyGrid* grid = f.attributes()->grid();
    const QFontMetrics metrics(grid->font());
    // Each caption's width in the grid font, plus 12 pixels, must fit in the caption column.
    for (const PropertyCategory& category : grid->sheet().categories())
        for (const PropertyItem& item : category.items)
            EXPECT_GE(grid->columnWidth(0), metrics.horizontalAdvance(item.caption) + 12)
                << item.caption.toStdString();
    f.resize(1280, 800);
    test::screenshot(f, QStringLiteral("studio-properties"));
    QApplication::processEvents();
    // This covers every tab bar in the window, including those of tabified panes.
    const QList<QTabBar*> bars = f.findChildren<QTabBar*>();
    ASSERT_FALSE(bars.isEmpty());
    for (QTabBar* bar : bars)
        EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
}

TEST_F(MainFrameTest, IconGeneratorRefreshesTheIconPaneEachTimeItIsOpened) {
    CMainFrame& f = open();
    // Triggered twice. The generator is opened again while its pane already exists.
    f.action(CmdIconGenerator)->trigger();
    f.action(CmdIconGenerator)->trigger();
    auto* generator = f.findChild<CDialogIconGenerator*>();
    ASSERT_NE(generator, nullptr);
    // The new file is added to the document, then the change is signalled the way the generator
    // reports it.
    f.document().iconFiles << "3_new.ICO";
    emit generator->iconListChanged();
    auto* pane = f.findChild<CPaneIcon*>();
    ASSERT_NE(pane, nullptr);
    auto* list = pane->findChild<QTreeWidget*>("libraries");
    ASSERT_NE(list, nullptr);
    const int count = int(f.document().iconFiles.size());
    // The pane's list is rebuilt from the document: one row per icon file, the new one last, with
    // its name in column 1.
    ASSERT_EQ(list->topLevelItemCount(), count);
    EXPECT_EQ(list->topLevelItem(count - 1)->text(1), "3_new.ICO");
    generator->close();
}

TEST_F(MainFrameTest, HelpDocumentWithoutAddressSaysWhereToSetIt) {
    CMainFrame& f = open();
    QMenu* documents = nullptr;
    // The submenu is found by its title among all menus of the window.
    for (QMenu* menu : f.findChildren<QMenu*>())
        if (menu->title() == "Help Document")
            documents = menu;
    ASSERT_NE(documents, nullptr);
    // This document has no address set, so triggering it only gives a message.
    documents->actions().first()->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.startsWith("No document is installed for \"TAVO4.3 Design"))
        << ui.messages[0].text.toStdString();
    // The message names the settings file and the key to set there.
    EXPECT_TRUE(ui.messages[0].text.contains(store.fileName()));
    EXPECT_TRUE(ui.messages[0].text.contains("key Document32977"));
}

// Thumbnails come from worker threads and are read once per file version.
TEST_F(MainFrameTest, PictureListShowsCachedThumbnails) {
    CMainFrame& f = open();
    ThumbnailCache* cache = f.pictures()->thumbnails();
    QTreeWidget* list = f.pictures()->list();
    const int pages = int(f.document().pages.size());
    ASSERT_EQ(list->topLevelItemCount(), pages);
    // The thumbnails arrive from worker threads, so events are processed for up to 10 seconds
    // until the first and last rows have icons.
    QTRY_VERIFY_WITH_TIMEOUT(!list->topLevelItem(pages - 1)->icon(1).isNull() &&
                                 !list->topLevelItem(0)->icon(1).isNull(),
                             10000);
    const int reads = cache->readCount();
    // Each page's picture was read exactly once.
    EXPECT_EQ(reads, pages);
    f.pictures()->refresh();
    EXPECT_FALSE(list->topLevelItem(2)->icon(1).isNull()) << "a refresh shows cached ones at once";
    // A refresh is served from the cache, so no picture is read again.
    EXPECT_EQ(cache->readCount(), reads);
    const QSize shown = list->topLevelItem(1)->icon(1).availableSizes().value(0);
    EXPECT_LE(shown.width(), CPanePicture::kThumbnailSize.width());
    EXPECT_LE(shown.height(), CPanePicture::kThumbnailSize.height());
}

TEST_F(MainFrameTest, SaveAsCopiesTheProjectAndCloseEndsIt) {
    CMainFrame& f = open();
    QStringList fileMenu;
    // The texts of the File menu's actions are collected.
    for (QMenu* menu : f.findChildren<QMenu*>())
        if (menu->title() == "&File")
            for (QAction* action : menu->actions())
                fileMenu << action->text();
    EXPECT_TRUE(fileMenu.contains("Save &As...")) << fileMenu.join('|').toStdString();
    EXPECT_TRUE(fileMenu.contains("&Close"));

    draw(f, 32780, {20, 20}, {80, 60});
    // A copy beside the project file, in the project's own folder, is refused with the reason.
    ui.files = {dir.filePath("Nordaxis480x272/Beside.nx")};
    EXPECT_FALSE(f.saveProjectAs());
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.messages.last().text.endsWith(
        strings::text(strings::SaveAsIntoProjectFolder).arg(dir.filePath("Nordaxis480x272"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Nordaxis480x272/Beside.nx")));
    EXPECT_EQ(f.document().projectFilePath(), project);
    // The refused copy leaves the drawn control unsaved.
    EXPECT_TRUE(f.isWindowModified());

    // The "copies" folder does not exist yet; saving the copy creates it.
    const QString copy = dir.filePath("copies/Copy.nx");
    ui.files = {copy};
    ASSERT_TRUE(f.saveProjectAs()) << ui.texts().join('\n').toStdString();
    EXPECT_EQ(ui.dialogTitles.last(), "Save As");
    EXPECT_EQ(f.document().projectFilePath(), copy);
    EXPECT_FALSE(f.document().isModified());
    // "[*]" is Qt's placeholder for the modified mark in a window title.
    EXPECT_EQ(f.windowTitle(), "Copy.nx[*] - " + dir.filePath("copies") + " - TAVO 4.3");
    // The pictures are copied into the new folder. The project file there takes the new name, so
    // none keeps the old one.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("copies/IMAGE/1_main.bmp")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("copies/Nordaxis480x272.nx")));
    // The original is left as it was saved last.
    CDemoDoc original;
    ASSERT_TRUE(original.OnOpenDocument(project));
    EXPECT_EQ(original.pages[0]->container->GetSize() + 1,
              f.document().pages[0]->container->GetSize());

    // While a project is open, the view shows no hint.
    EXPECT_EQ(f.view()->hint(), QString());
    EXPECT_TRUE(f.closeProject());
    EXPECT_FALSE(f.document().projectOpen);
    EXPECT_TRUE(f.view()->hint().startsWith("No project is open.")) << "the view says what next";
    EXPECT_EQ(f.pictures()->list()->topLevelItemCount(), 0);
    // After closing, the picture list is empty and Save As is off.
    EXPECT_FALSE(f.action(CmdSaveAs)->isEnabled());
}

// The Language menu switches menus, tool tips, pane titles, the property sheet, the status bar
// and later messages at once, and the choice is kept for the next start.
TEST_F(MainFrameTest, LanguageMenuSwitchesEveryTextAtOnceAndIsKept) {
    // The destructor restores English when the test returns, including after a failed `ASSERT`,
    // because locals are destroyed on that return as well.
    struct EnglishAgain {
        ~EnglishAgain() { useLanguage(strings::Language::English); }
    } englishAgain;
    CMainFrame& f = open();
    draw(f, 32780, {40, 40}, {120, 90}); // a Button, selected: the sheet shows its properties
    QMenu* help = nullptr;
    // The Help menu is the top-level menu that contains About.
    for (QAction* a : f.menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(f.action(CmdAbout)))
            help = a->menu();
    ASSERT_NE(help, nullptr);
    // Menu title, tool tip, pane title, property label, status bar tool tip, message box.
    auto expectTexts = [&](const char* menu, const char* tip, const char* pane, const char* label,
                           const char* zoom, const char* message) {
        EXPECT_EQ(f.menuBar()->actions().first()->text(), QString::fromUtf8(menu));
        EXPECT_EQ(f.action(CmdNew)->toolTip(), QString::fromUtf8(tip));
        EXPECT_EQ(f.findChild<QDockWidget*>("PicturePane")->windowTitle(), QString::fromUtf8(pane));
        EXPECT_EQ(f.attributes()
                      ->grid()
                      ->findItems(QString::fromUtf8(label), Qt::MatchExactly | Qt::MatchRecursive)
                      .size(),
                  1)
            << label;
        EXPECT_EQ(f.findChild<QSpinBox*>("zoom")->toolTip(), QString::fromUtf8(zoom));
        ui.messages.clear();
        // The Help menu's first action opens a submenu whose first entry is a help document
        // without an address.
        help->actions().first()->menu()->actions().first()->trigger(); // a help document
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].text.startsWith(QString::fromUtf8(message)))
            << ui.messages[0].text.toStdString();
    };
    expectTexts("&File", "New (Ctrl+N)", "Picture list", "X coordinates",
                "Zoom (Ctrl+wheel on the page)", "No document is installed for \"TAVO4.3 Design");

    ASSERT_TRUE(f.action(CmdChinese)->isCheckable());
    f.action(CmdChinese)->trigger();
    EXPECT_TRUE(f.action(CmdChinese)->isChecked());
    EXPECT_FALSE(f.action(CmdEnglish)->isChecked());
    expectTexts("文件(&F)", "新建 (Ctrl+N)", "图片列表", "X坐标",
                "缩放（在页面上按住Ctrl并滚动滚轮）", "没有安装“TAVO4.3设计简介”的文档。");
    EXPECT_EQ(f.action(32780)->text(), QString::fromUtf8("按键")); // a kind's menu item
    // The stored choice wins over the system language passed in.
    EXPECT_EQ(languageAtStart(store, strings::Language::English), strings::Language::Chinese);

    f.action(CmdEnglish)->trigger();
    expectTexts("&File", "New (Ctrl+N)", "Picture list", "X coordinates",
                "Zoom (Ctrl+wheel on the page)", "No document is installed for \"TAVO4.3 Design");
    // The English choice is now stored, so English is returned even when Chinese is passed in.
    EXPECT_EQ(languageAtStart(store, strings::Language::Chinese), strings::Language::English);
    // Without a choice the start follows the system.
    SettingsStore fresh(dir.filePath("fresh.ini"));
    EXPECT_EQ(languageAtStart(fresh, strings::Language::Chinese), strings::Language::Chinese);
}

TEST(AboutBox, VersionTexts) {
    EXPECT_EQ(softwareVersionText(0x43171019),
              "The software version number:4.3 (2017.10.19Release)");
    // The file version is printed as its hexadecimal digits without a prefix.
    EXPECT_EQ(fileVersionText(0x31000000), "The file version number:31000000");
}

TEST_F(MainFrameTest, NewProjectDialogSizesAndRefusesAnExistingName) {
    // The dialog uses the fixture's store, which holds no earlier project, and it is never shown.
    C_DialogNew dialog(store, ui);
    // The first time the name is left to the user, and an empty one is refused.
    EXPECT_EQ(dialog.nameEdit()->text(), "");
    dialog.pathEdit()->setText(dir.path());
    dialog.accept();
    // The invalid-name message is filled in with the empty name.
    EXPECT_EQ(ui.texts(), QStringList{strings::text(strings::ProjectNameInvalid).arg("")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ui.messages.clear();

    dialog.sizeList()->setCurrentIndex(3);
    dialog.rotationList()->setCurrentIndex(1);
    dialog.pathEdit()->setText(dir.path());
    // A project with this name already exists in the chosen folder: the copied example.
    dialog.nameEdit()->setText("Nordaxis480x272");
    // `params()` reflects the current choices without accepting.
    EXPECT_EQ(dialog.params().screen, QSize(480, 800));
    dialog.accept();
    EXPECT_EQ(ui.texts(), QStringList{strings::text(strings::ProjectNameExists)});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Index 7 turns on the custom width and height fields.
    dialog.sizeList()->setCurrentIndex(7);
    EXPECT_TRUE(dialog.customWidth()->isEnabled());
    dialog.customWidth()->setValue(1280);
    dialog.customHeight()->setValue(400);
    dialog.rotationList()->setCurrentIndex(3);
    dialog.nameEdit()->setText("Fresh");
    // Rotation index 3 swaps the sides: 1280 by 400 becomes 400 by 1280.
    EXPECT_EQ(dialog.params().screen, QSize(400, 1280));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only an accepted dialog stores the size choice and the project name.
    EXPECT_EQ(store.value("LastFile", "Pixel").toInt(), 7);
    EXPECT_EQ(store.value("LastFile", "LastProject").toString(), "Fresh");
}

} // namespace
} // namespace tavo
