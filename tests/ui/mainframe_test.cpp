// The main window around a copy of the bundled default project: drawing, saving, closing,
// generating, and the start-up choice of the project.
#include "app/mainframe.h"
#include "app/paneattributes.h"
#include "app/paneoutput.h"
#include "app/panepicture.h"
#include "app/startup.h"
#include "common/strings.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialognew.h"
#include "editor/demoview.h"
#include "editor/diagrameditor.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "project/settingsstore.h"
#include "propertygrid/propertygrid.h"
#include "support/fakeui.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tavo {
namespace {

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(QProcess::execute(
                      "cp", {"-r", TAVO_SOURCE_DIR "/examples/Nordaxis480x272", dir.path()}),
                  0);
        project = dir.filePath("Nordaxis480x272/Nordaxis480x272.nx");
    }

    // Opens the project in a fresh window; the window lives until the test ends.
    CMainFrame& open() {
        frame = std::make_unique<CMainFrame>(store, &ui);
        frame->show();
        EXPECT_TRUE(frame->openProject(project));
        return *frame;
    }

    // Draws a control of the menu command's kind (32780 Button, 32842 Data Variable).
    void draw(CMainFrame& f, int command, QPoint from, QPoint to) {
        f.action(command)->trigger();
        CDiagramEditor* canvas = f.canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }

    QTemporaryDir dir;
    SettingsStore store{dir.filePath("settings.ini")};
    test::FakeUi ui;
    QString project;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, ControlsDrawnFromTheMenuAreSavedAndReadBack) {
    CMainFrame& f = open();
    EXPECT_EQ(f.statusText("Screen size"), QString::fromUtf8("480 × 272"));
    ASSERT_TRUE(f.action(32780)->isEnabled());
    ASSERT_TRUE(f.action(32803)->isEnabled());
    // A kind this build cannot draw yet is offered but disabled.
    for (const KindInfo& kind : KindRegistry::all())
        if (!kind.factory) {
            EXPECT_FALSE(f.action(kind.command)->isEnabled()) << kind.keyword;
            break;
        }
    const int before = f.canvas()->GetContainer()->GetSize();
    draw(f, 32780, {300, 120}, {240, 60});
    draw(f, 32842, {20, 20}, {150, 50});
    ASSERT_EQ(f.canvas()->GetContainer()->GetSize(), before + 2);
    EXPECT_TRUE(f.isWindowModified());
    // The new data variable is selected and edited in the attributes pane.
    auto* address = qobject_cast<QLineEdit*>(f.attributes()->grid()->editor(138));
    ASSERT_NE(address, nullptr);
    address->setText("0100");
    emit address->editingFinished();

    f.action(CmdSave)->trigger();
    EXPECT_FALSE(f.document().isModified());
    CMainFrame reopened(store, &ui);
    ASSERT_TRUE(reopened.openProject(project));
    const CDiagramEntity* drawn = reopened.canvas()->GetContainer()->GetAt(before);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetBounds(), QRect(QPoint(240, 60), QPoint(299, 119)));
    const CDiagramEntity* variable = reopened.canvas()->GetContainer()->GetAt(before + 1);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->GetTypeName(), "ASCII");
    EXPECT_EQ(variable->GetPrimaryAddress(), 0x100);
}

TEST_F(MainFrameTest, AFailedSaveSaysSoAndKeepsTheProjectOpenAndModified) {
    CMainFrame& f = open();
    draw(f, 32780, {20, 20}, {80, 60});
    f.document().projectFolder = dir.filePath("gone/away"); // no such folder: the save fails
    EXPECT_FALSE(f.saveProject());
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.last().text, strings::text(strings::SaveFailed));
    EXPECT_EQ(ui.messages.last().caption, "Nordaxis");
    EXPECT_TRUE(f.document().projectOpen);
    EXPECT_TRUE(f.document().isModified());

    // Closing asks; "Yes" with a failing save keeps the window open, "Cancel" too.
    ui.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.close());
    EXPECT_EQ(ui.texts().count(strings::text(strings::SaveCurrentProject)), 2);
    ui.answers = {Answer::No};
    EXPECT_TRUE(f.close());
}

TEST_F(MainFrameTest, GenerateWritesTheModuleFilesAndReportsEachStep) {
    CMainFrame& f = open();
    f.action(CmdGenerate)->trigger();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/TAVOII.bin")));
    const QStringList lines = f.output()->lines();
    EXPECT_GT(lines.size(), 3);
    EXPECT_TRUE(lines.join('\n').contains("-successful")) << lines.join('\n').toStdString();
    EXPECT_EQ(f.statusText("generation"), "Generated");
}

TEST_F(MainFrameTest, StatusBarShowsThePointerAndThePixelUnderIt) {
    CMainFrame& f = open();
    QTest::mouseMove(f.canvas(), {5, 100}); // page 0 is plain blue
    EXPECT_EQ(f.statusText("Coordinates"), " 5,100 ");
    EXPECT_TRUE(f.statusText("Color").startsWith("R:0,G:0,B:25")) // a JPEG page: nearly blue
        << f.statusText("Color").toStdString();
}

TEST_F(MainFrameTest, PicturePaneAddsAndDeletesPages) {
    CMainFrame& f = open();
    QImage picture(480, 272, QImage::Format_RGB888);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath("7.bmp")));
    ui.files = {dir.filePath("7.bmp")};
    f.pictures()->addPictures();
    ASSERT_EQ(f.document().pages.size(), 5u);
    EXPECT_EQ(f.document().pages[4]->pictureFile, "7.bmp");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/7.IMG")));
    EXPECT_EQ(f.pictures()->list()->topLevelItemCount(), 5);

    f.pictures()->selectRow(4);
    ui.answers = {Answer::Yes};
    f.pictures()->deletePicture();
    EXPECT_EQ(f.document().pages.size(), 4u);
    EXPECT_EQ(f.view()->currentPage(), 3);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Nordaxis480x272/NX_SET/7.IMG")));
}

TEST_F(MainFrameTest, FindVisitsControlsByNameAndOrdinal) {
    CMainFrame& f = open();
    // The example's pages hold one button each on pages 0, 2 and 3 and two on page 1.
    ASSERT_TRUE(f.view()->find("Settings0", true, true));
    EXPECT_EQ(f.view()->currentPage(), 1);
    EXPECT_EQ(f.canvas()->SelectedCount(), 1);
    EXPECT_FALSE(f.view()->find("Settings1", true, true));
    ASSERT_TRUE(f.view()->find("Home", false, true));
    EXPECT_EQ(f.view()->currentPage(), 3);
}

TEST_F(MainFrameTest, StartOpensTheCommandLineTheDefaultOrTheMostRecentProject) {
    const QString cwd = dir.path();
    const QString fallback = dir.filePath("Nordaxis480x272/Nordaxis480x272.nx");
    EXPECT_EQ(projectAtStart(store, {}, {"/x/recent.nx"}, cwd), fallback); // first start
    markProjectOpened(store);
    EXPECT_EQ(projectAtStart(store, {}, {"/x/recent.nx"}, cwd), "/x/recent.nx");
    EXPECT_EQ(projectAtStart(store, {"/y/given.nx"}, {"/x/recent.nx"}, cwd), "/y/given.nx");
    EXPECT_EQ(projectAtStart(store, {}, {}, cwd), "");

    RecentFiles recent(store);
    for (const char* name : {"/a.nx", "/b.nx", "/c.nx", "/d.nx", "/e.nx", "/c.nx"})
        recent.add(name);
    EXPECT_EQ(recent.list(), QStringList({"/c.nx", "/e.nx", "/d.nx", "/b.nx"}));
}

TEST(AboutBox, VersionTexts) {
    EXPECT_EQ(softwareVersionText(0x43171019),
              "The software version number:4.3 (2017.10.19Release)");
    EXPECT_EQ(fileVersionText(0x31000000), "The file version number:31000000");
}

TEST_F(MainFrameTest, NewProjectDialogSizesAndRefusesAnExistingName) {
    C_DialogNew dialog(store, ui);
    dialog.sizeList()->setCurrentIndex(3);
    dialog.rotationList()->setCurrentIndex(1);
    dialog.pathEdit()->setText(dir.path());
    dialog.nameEdit()->setText("Nordaxis480x272");
    EXPECT_EQ(dialog.params().screen, QSize(480, 800));
    dialog.accept();
    EXPECT_EQ(ui.texts(), QStringList{strings::text(strings::ProjectNameExists)});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.sizeList()->setCurrentIndex(7);
    EXPECT_TRUE(dialog.customWidth()->isEnabled());
    dialog.customWidth()->setValue(1280);
    dialog.customHeight()->setValue(400);
    dialog.rotationList()->setCurrentIndex(3);
    dialog.nameEdit()->setText("Fresh");
    EXPECT_EQ(dialog.params().screen, QSize(400, 1280));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store.value("LastFile", "Pixel").toInt(), 7);
    EXPECT_EQ(store.value("LastFile", "LastProject").toString(), "Fresh");
}

} // namespace
} // namespace tavo
