// The studio's project tools: the import, variable view and resolution dialogs, the rotate
// button, and the font and audio lists.
#include "app/mainframe.h"
#include "app/panelibrary.h"
#include "app/paneoutput.h"
#include "app/soundplayer.h"
#include "common/settingsstore.h"
#include "dialogs/dialogimport.h"
#include "dialogs/dialogresolution.h"
#include "dialogs/dialogvariatelist.h"
#include "editor/diagrameditor.h"
#include "model/diagramentity.h"
#include "project/demodoc.h"
#include "resources/audiolist.h"
#include "support/fakeui.h"
#include "support/testpaths.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

namespace tavo {
namespace {

using test::FakeUi;

// Each row's cells are joined with '|', so an empty cell shows as two bars in a row, as in
// "4|Go||Button|".
QStringList rowTexts(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.topLevelItem(i)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

// A failed `ASSERT` here leaves only this helper; the calling test goes on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// `dir` is declared before `store` because the store's file path is built from it.
struct Fixture {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath("settings.ini")};
    FakeUi ui;
};

TEST(ImportDialog, FieldsSettingsAndFolderChoice) {
    Fixture f;
    // Showing the dialog sets State and JpgState to 1 in the store and checks the JPEG box.
    f.store.setValue("ImportProject", "State", 0);
    CdialogImport dialog(f.store, f.ui);
    dialog.show();
    EXPECT_EQ(f.store.value("ImportProject", "State").toInt(), 1);
    EXPECT_EQ(f.store.value("ImportProject", "JpgState").toInt(), 1);
    EXPECT_TRUE(dialog.jpegBox()->isChecked());

    // OK stays silent and open until the three fields are filled.
    dialog.nameEdit()->setText("P");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(f.ui.messages.isEmpty());

    const QString source = f.dir.filePath("module");
    QDir().mkpath(source);
    // The source folder holds the module file that the import looks for.
    touch(source + "/tavoii.bin");
    // The two folder answers are used in order, by the source and the storage-path buttons.
    f.ui.files = {source, f.dir.path()};
    dialog.findChild<QPushButton*>("browseSource")->click();
    dialog.findChild<QPushButton*>("browsePath")->click();
    EXPECT_EQ(dialog.sourceEdit()->text(), source);
    dialog.jpegBox()->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After OK, the three ImportProject keys are written as 0, matching the cleared JPEG box.
    EXPECT_EQ(f.store.value("ImportProject", "State").toInt(), 0);
    EXPECT_EQ(f.store.value("ImportProject", "State3.2").toInt(), 0);
    EXPECT_EQ(f.store.value("ImportProject", "JpgState").toInt(), 0);
    const ImportParams params = dialog.params();
    EXPECT_EQ(params.storagePath, f.dir.path());
    EXPECT_FALSE(params.settings.jpeg);
    test::screenshot(dialog, "import_dialog");
}

TEST(VariableView, ColumnsRowsAndUnknownTypes) {
    Fixture f;
    CDemoDoc doc;
    // One page, picture "4.jpg", number 4; its number fills the first column of each row.
    CDiagramEntityContainer& page = *doc.addPage("4.jpg", 4).container;
    auto button = std::make_unique<CDiagramEntity>();
    button->SetDisplayName("Go");
    button->SetCanvasName("Button");
    page.Add(std::move(button));
    auto odd = std::make_unique<CDiagramEntity>();
    odd->SetTypeName("Strange");
    odd->flags = 9;
    page.Add(std::move(odd));

    CDialogVariateList dialog(doc, f.ui);
    EXPECT_EQ(dialog.windowTitle(), "Variable View");
    QTreeWidget& list = *dialog.list();
    ASSERT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.headerItem()->text(0), "Picture position");
    EXPECT_EQ(list.header()->sectionSize(1), 168);
    // The button's row carries its display and canvas names. The entity of unknown type shows only
    // the page number.
    EXPECT_EQ(rowTexts(list), QStringList({"4|Go||Button|", "4||||"}));
    // The unknown type gives one message.
    EXPECT_EQ(f.ui.texts(), QStringList{"Unknown type"});
    test::screenshot(dialog, "variable_view");
}

TEST(ResolutionDialog, ChoicesBackupQuestionAndRefusedSizes) {
    Fixture f;
    CDialogResolution dialog(f.store, f.ui);
    dialog.show();
    // With an empty store, the list starts at "800X600" and the custom fields are off.
    EXPECT_EQ(dialog.sizeList()->currentText(), "800X600");
    EXPECT_FALSE(dialog.customWidth()->isEnabled());
    dialog.sizeList()->setCurrentIndex(7);
    EXPECT_TRUE(dialog.customWidth()->isEnabled());
    dialog.customWidth()->setValue(480);
    // A height of 0 is refused; the dialog stays open.
    dialog.customHeight()->setValue(0);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(f.ui.texts().last().contains("is not valid"));

    // "No" to the backup question closes the dialog without a change.
    dialog.customHeight()->setValue(800);
    f.ui.answers = {Answer::No};
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(f.ui.texts().last().contains("is rewritten at the new size, and the change cannot "
                                             "be undone"));
    // A declined backup leaves the stored size choice untouched.
    EXPECT_FALSE(f.store.value("LastFile", "Pixel").isValid());

    f.ui.answers = {Answer::Yes};
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After Yes, the custom size is taken and index 7 is stored.
    EXPECT_EQ(dialog.size(), QSize(480, 800));
    EXPECT_EQ(f.store.value("LastFile", "Pixel").toInt(), 7);
}

class ProjectToolsTest : public ::testing::Test {
protected:
    // The same copy of the example as the main window tests, with an opened window.
    void SetUp() override {
        ASSERT_EQ(
            QProcess::execute(
                "cp", {"-r", tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                       f.dir.path()}),
            0);
        frame = std::make_unique<CMainFrame>(f.store, &f.ui);
        frame->show();
        ASSERT_TRUE(frame->openProject(f.dir.filePath("Nordaxis480x272/Nordaxis480x272.nx")));
    }
    QString projectFile(const QString& name) const {
        return f.dir.filePath("Nordaxis480x272/" + name);
    }

    Fixture f;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(ProjectToolsTest, ResolutionChangeMovesControlsAndEndsTheUndoHistory) {
    CDiagramEntity* start = frame->canvas()->GetContainer()->GetAt(0);
    ASSERT_EQ(start->left(), 180);
    // Records an undo step before the change.
    frame->canvas()->GetContainer()->Snapshot(); // an edit before the change
    // The resolution dialog is answered by its widgets' object names; the backup question then
    // gets Yes.
    test::answerNextModal([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("size")->setCurrentIndex(7);
        dialog.findChild<QSpinBox*>("width")->setValue(960);
        dialog.findChild<QSpinBox*>("height")->setValue(544);
        dialog.accept();
    });
    f.ui.answers = {Answer::Yes};
    frame->action(CmdResolution)->trigger();
    EXPECT_EQ(frame->statusText("Screen size"), QString::fromUtf8("960 × 544"));
    // Going from 480 to 960 wide doubles x: 180 becomes 360.
    EXPECT_EQ(frame->canvas()->GetContainer()->GetAt(0)->left(), 360);
    EXPECT_EQ(frame->output()->lines().last(), "Resolution adjustment completed.");
    // The pictures on disk are of the new size, and so is the saved project: nothing is left to
    // save, so no answer at closing can leave the two of different sizes.
    EXPECT_FALSE(frame->isWindowModified());
    CDemoDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(projectFile("Nordaxis480x272.nx")).ok);
    EXPECT_EQ(QSize(saved.screenWidth, saved.screenHeight), QSize(960, 544));

    // The pictures are rewritten: no undo brings back the old screen's rectangles.
    EXPECT_FALSE(frame->canvas()->GetContainer()->CanUndo());
    EXPECT_FALSE(frame->action(CmdUndo)->isEnabled());
    EXPECT_EQ(QImage(projectFile("IMAGE/0.jpg")).size(), QSize(960, 544));
}

TEST_F(ProjectToolsTest, RotateButtonVariableExportAndImportMenu) {
    QAction* rotate = frame->action(CmdRotate180);
    EXPECT_EQ(rotate->toolTip(), "Rotate by 180 Degrees");
    EXPECT_TRUE(frame->findChild<QToolBar*>("ToolsBar")->actions().contains(rotate));
    rotate->trigger();
    EXPECT_EQ(frame->output()->lines().last(), "Project success to rotate 180 angle!");
    QFile config(projectFile("CONFIG.txt"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // The rotation is written into the project's CONFIG.txt.
    EXPECT_TRUE(config.readAll().contains("R4=02;"));

    frame->action(CmdVariableExcel)->trigger();
    EXPECT_TRUE(QFileInfo::exists(projectFile("VariateConfig.xlsx")));
    EXPECT_TRUE(f.ui.texts().last().startsWith("Excel generated successfully, save to.."));

    // Importing the project's generated files opens the new project, with every page.
    const size_t pages = frame->document().pages.size();
    // Generating first fills NX_SET, which the import then reads.
    frame->generate();
    test::answerNextModal([this](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("source")->setText(projectFile("NX_SET"));
        dialog.findChild<QLineEdit*>("name")->setText("Imported");
        dialog.findChild<QLineEdit*>("path")->setText(f.dir.path());
        dialog.accept();
    });
    frame->action(CmdImport)->trigger();
    EXPECT_EQ(frame->document().projectFolder, f.dir.filePath("Imported"));
    // The imported project has as many pages as the one it was made from.
    EXPECT_EQ(frame->document().pages.size(), pages);
    EXPECT_EQ(frame->output()->lines().last(), "All files have been imported! ");
    // The import wrote the whole project, its project file included.
    EXPECT_FALSE(frame->isWindowModified());
}

// Records each played path and counts stops, without playing any sound.
class RecordingPlayer : public SoundPlayer {
public:
    QStringList played;
    int stops = 0;
    bool play(const QString& path, QString*) override {
        played << path;
        return true;
    }
    void stop() override { ++stops; }
};

TEST(AudioList, NumberingRefusalPlayingAndDeleting) {
    Fixture f;
    CDemoDoc doc;
    doc.projectFolder = f.dir.path();
    doc.projectOpen = true;
    doc.audioFiles = {"7.wav"};
    QDir().mkpath(f.dir.filePath("AUDIO"));
    touch(f.dir.filePath("AUDIO/7.wav"));
    // Two files outside the AUDIO folder: one with an out-of-range number, one with no number.
    for (const char* name : {"4096.wav", "beep.wav"})
        touch(f.dir.filePath(name));
    RecordingPlayer player;
    CPaneLibrary pane(doc, f.ui, audioLibraries(), nullptr, &player);
    pane.refresh();

    // Both files are offered at once. The out-of-range one makes the add refuse the whole set, so
    // beep.wav is not added either.
    f.ui.files = {f.dir.filePath("beep.wav"), f.dir.filePath("4096.wav")};
    pane.addFiles();
    EXPECT_EQ(f.ui.texts(), QStringList{"Please add the audio file named 0-4095!"});
    EXPECT_EQ(doc.audioFiles, QStringList{"7.wav"});
    f.ui.files = {f.dir.filePath("beep.wav")};
    pane.addFiles();
    // beep.wav takes the number after the highest in use, 7, and is copied as "8_beep.wav".
    EXPECT_EQ(rowTexts(*pane.list()), QStringList({"7|7.wav", "8|8_beep.wav"}));

    QTreeWidgetItem* beep = pane.list()->topLevelItem(1);
    pane.list()->setCurrentItem(beep);
    // A double-click plays the row's file from the AUDIO folder.
    emit pane.list()->itemDoubleClicked(beep, 0);
    EXPECT_EQ(player.played, QStringList{f.dir.filePath("AUDIO/8_beep.wav")});

    // No keeps the file and its row.
    f.ui.answers = {Answer::No};
    pane.deleteFile();
    EXPECT_EQ(doc.audioFiles.size(), 2);
    f.ui.answers = {Answer::Yes};
    pane.deleteFile();
    EXPECT_EQ(doc.audioFiles, QStringList{"7.wav"});
    EXPECT_FALSE(QFileInfo::exists(f.dir.filePath("AUDIO/8_beep.wav")));
    // Deleting stops playback once; the selection moves to the remaining row.
    EXPECT_EQ(player.stops, 1);
    EXPECT_EQ(pane.list()->currentItem()->text(1), "7.wav");
}

TEST(AudioList, MissingSoundIsReportedBeforeAnyPlayerIsMade) {
    MultimediaSoundPlayer player;
    QString error;
    // The missing file is reported with its path in `error`.
    EXPECT_FALSE(player.play("/nonexistent/1.wav", &error));
    EXPECT_EQ(error, "The sound file /nonexistent/1.wav cannot be read.");
    // `stop` is called even though nothing was played.
    player.stop();
}

} // namespace
} // namespace tavo
