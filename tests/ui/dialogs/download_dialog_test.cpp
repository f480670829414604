/*
 * Drives the USB download dialog and the download tool against a temporary project, fake drives
 * and a fake UI, checking what they show, what they copy and what they keep. Project writes three
 * files under NX_SET, and both fixtures copy from that folder. DownloadDialog builds its dialog
 * only in open(), and UsbTool builds its tool only in make(), so a test can store settings or plug
 * a volume first. Each test then plugs and unplugs fake volumes and clicks buttons. Where a copy
 * runs in the background, the test waits with qWaitFor until it ends before reading the log or the
 * volume's folder.
 */
#include "app/paneoutput.h"
#include "app/usbdownloadtool.h"
#include "common/settingsstore.h"
#include "dialogs/dialogdownload.h"
#include "project/demodoc.h"
#include "support/fakedrives.h"
#include "support/fakeui.h"
#include "support/faultyvolume.h"
#include "support/printers.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

namespace tavo {
namespace {

using namespace downloadtexts;
using test::FakeDrives;
using test::FakeUi;

// A project whose NX_SET folder holds a configuration file, a picture and an icon library.
struct Project {
    QTemporaryDir dir;
    Project() {
        QDir().mkpath(dir.filePath("NX_SET"));
        for (const char* name : {"TAVOII.bin", "0.IMG", "1.ICO"}) {
            QFile file(dir.filePath(QStringLiteral("NX_SET/") + QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Each file holds its own name 1000 times, so 0.IMG is 5000 bytes and TAVOII.bin is
            // 10000, and no two files have the same content.
            file.write(QByteArray(name).repeated(1000));
        }
    }
};

struct DownloadDialog {
    Project project;
    FakeDrives drives;
    FakeUi ui;
    QTemporaryDir settingsDir;
    // settingsDir is declared before settings because members are built in declaration order, and
    // the store's path is taken from settingsDir.
    SettingsStore settings{settingsDir.filePath("settings.ini")};
    // Declared last, so it is destroyed first, while the project, drives, UI and settings it was
    // given still exist.
    std::unique_ptr<CDialogDownload> dialog;

    void open() {
        dialog =
            std::make_unique<CDialogDownload>(project.dir.path(), 800, 480, drives, ui, settings);
        dialog->show();
    }
    // Returns null when no child of type T has that name, so a renamed widget makes the calling
    // test crash on the dereference rather than fail an expectation.
    template <class T> T* find(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST(DownloadDialog, DownloadsWithTheStoredOptionsAndKeepsThemOnClose) {
    DownloadDialog d;
    // A value of 1 stored under LastFile/checkJpg shows as a ticked box when the dialog opens.
    // checkIconII has nothing stored and starts unticked.
    d.settings.setValue("LastFile", "checkJpg", 1);
    const RemovableVolume user = d.drives.plug(userLabel);
    d.open();
    EXPECT_TRUE(d.find<QCheckBox>("checkJpg")->isChecked());
    EXPECT_FALSE(d.find<QCheckBox>("checkIconII")->isChecked());
    EXPECT_EQ(d.find<QLabel>("status")->text(), connected);
    EXPECT_EQ(d.find<QLineEdit>("volumeLabel")->text(), userLabel);
    EXPECT_TRUE(d.find<QPushButton>("download")->isEnabled());
    EXPECT_FALSE(d.find<QProgressBar>("progress")->isVisible());

    // The worker waits at its first file: the window stays responsive and refuses to close.
    QSemaphore gate;
    auto volume = std::make_shared<test::FaultyVolume>();
    // The semaphore starts with no permits, so the worker blocks in this hook after its first
    // write until release() hands some out.
    volume->onWritten = [&gate] { gate.acquire(); };
    // Set before the click so the worker's writes go through the faulty volume and its hook.
    d.dialog->session().setVolumeIo(volume);
    d.find<QPushButton>("download")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.find<QProgressBar>("progress")->isVisible(); }));
    // Two steps, matching the two files that end up on the volume below.
    EXPECT_EQ(d.find<QProgressBar>("progress")->maximum(), 2);
    EXPECT_FALSE(d.find<QPushButton>("download")->isEnabled());
    EXPECT_FALSE(d.find<QPushButton>("close")->isEnabled());
    // Rejecting while the download runs must leave the dialog open.
    d.dialog->reject();
    EXPECT_TRUE(d.dialog->isVisible());
    // Ten permits, so the hook stops blocking for up to ten more writes and the worker can finish.
    gate.release(10);
    // Waits up to 20 s for the worker to end before the log and the volume are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.dialog->session().running(); }, 20000));

    const QString log = d.dialog->logText();
    EXPECT_TRUE(log.startsWith(beReady + "\n" + createFolder + "\n" + counting))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Download1.ICO-successful \nDownloadTAVOII.bin-successful \n"));
    EXPECT_TRUE(log.endsWith(allDownload + "\n" + allSucceeded + "\n")) << log.toStdString();
    EXPECT_FALSE(d.find<QProgressBar>("progress")->isVisible());
    EXPECT_EQ(QDir(user.mountPoint + "/NX_SET").entryList(QDir::Files),
              (QStringList{"1.ICO", "TAVOII.bin"}));
    test::screenshot(*d.dialog, QStringLiteral("download"));

    // These changes are made after the download, and close() is what stores them: only audio
    // remains set, as the load below shows.
    d.find<QCheckBox>("checkJpg")->setChecked(false);
    d.find<QCheckBox>("Audio")->setChecked(true);
    d.find<QPushButton>("close")->click();
    EXPECT_FALSE(d.dialog->isVisible());
    // A second store opened on the same file shows that the options reached the file itself.
    EXPECT_EQ(DownloadOptions::load(SettingsStore(d.settings.fileName())),
              (DownloadOptions{.audio = true}));
}

TEST(DownloadDialog, DeviceChangesRescanTheDisks) {
    DownloadDialog d;
    d.open();
    EXPECT_EQ(d.find<QLabel>("status")->text(), notConnected);
    EXPECT_FALSE(d.find<QPushButton>("download")->isEnabled());

    // The rescan follows the plug at once: status and label change without any wait.
    const RemovableVolume user = d.drives.plug(userLabel);
    EXPECT_EQ(d.find<QLabel>("status")->text(), connected);
    EXPECT_EQ(d.find<QLineEdit>("volumeLabel")->text(), userLabel);
    d.find<QPushButton>("download")->click();
    // A loaded machine may take a while for the verified copy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.dialog->logText().contains(allSucceeded); }, 60000));

    // Unplugging the user volume resets the status, the label and the log.
    d.drives.unplug(user);
    EXPECT_EQ(d.find<QLabel>("status")->text(), notConnected);
    EXPECT_TRUE(d.find<QLineEdit>("volumeLabel")->text().isEmpty());
    EXPECT_TRUE(d.dialog->logText().isEmpty());
    EXPECT_FALSE(d.find<QPushButton>("download")->isEnabled());

    // A TAVO_SYS disk alone enables Download, which then does nothing without TAVO_USER.
    d.drives.plug(systemLabel);
    EXPECT_EQ(d.find<QLabel>("status")->text(), connected);
    EXPECT_TRUE(d.find<QPushButton>("download")->isEnabled());
    d.find<QPushButton>("download")->click();
    EXPECT_FALSE(d.dialog->session().running());
    EXPECT_TRUE(d.ui.messages.isEmpty());
}

// ---------------------------------------------------------------------------------------------

struct UsbTool {
    Project project;
    FakeDrives drives;
    FakeUi ui;
    CDemoDoc doc;
    QWidget window;
    CPaneOutput output;
    QAction command{QStringLiteral("Download to USB")};
    // Declared last, so it is destroyed before the document, output, command and window it was
    // given.
    std::unique_ptr<UsbDownloadTool> tool;

    UsbTool() {
        doc.projectOpen = true;
        doc.projectFolder = project.dir.path();
    }
    void make() {
        tool = std::make_unique<UsbDownloadTool>(doc, drives, output, ui, &command, &window);
    }
    QStringList items() const {
        QStringList list;
        for (int i = 0; i < tool->selector()->count(); ++i)
            list << tool->selector()->itemText(i);
        return list;
    }
    void choose(int index) {
        tool->selector()->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted here to act like one.
        emit tool->selector()->activated(index);
    }
};

TEST(UsbDownloadTool, SelectorFollowsTheDrivesAndTheCommandCopiesToTheChosenOne) {
    UsbTool t;
    const RemovableVolume stick = t.drives.plug(QStringLiteral("STICK"));
    t.make();
    // The first entry is refresh; a drive shows as its mount point with its label in brackets.
    EXPECT_EQ(t.items(), (QStringList{"refresh", stick.mountPoint + " (STICK)"}));
    EXPECT_FALSE(t.command.isEnabled());
    // With no drive chosen the command is disabled, and run() only reports noUsbDrive.
    t.tool->run();
    EXPECT_EQ(t.ui.texts(), QStringList{noUsbDrive});

    // A volume with an empty label is listed by its mount point alone.
    const RemovableVolume card = t.drives.plug(QString());
    EXPECT_EQ(t.items(), (QStringList{"refresh", stick.mountPoint + " (STICK)", card.mountPoint}));
    t.choose(1);
    EXPECT_TRUE(t.command.isEnabled());
    EXPECT_EQ(t.tool->chosenRoot(), stick.mountPoint);

    t.tool->run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.tool->download().running(); }, 20000));
    // Here all three files are copied, each logged in name order before the final success line.
    EXPECT_EQ(
        t.output.lines(),
        (QStringList{"Download the file as follows: ", "Download0.IMG-successful ",
                     "Download1.ICO-successful ", "DownloadTAVOII.bin-successful ", allSucceeded}));
    EXPECT_EQ(QDir(stick.mountPoint + "/NX_SET").entryList(QDir::Files),
              (QStringList{"0.IMG", "1.ICO", "TAVOII.bin"}));

    // A removal empties the selector to "refresh" and clears the choice; choosing "refresh"
    // lists the drives again.
    t.drives.unplug(card);
    // The stick is still plugged in and was the chosen drive, yet removing the card empties the
    // list and drops the choice.
    EXPECT_EQ(t.items(), QStringList{"refresh"});
    EXPECT_TRUE(t.tool->chosenRoot().isEmpty());
    EXPECT_FALSE(t.command.isEnabled());
    // Choosing refresh lists the stick again but chooses nothing, so the command stays disabled.
    t.choose(0);
    EXPECT_EQ(t.items(), (QStringList{"refresh", stick.mountPoint + " (STICK)"}));
    EXPECT_FALSE(t.command.isEnabled());
}

} // namespace
} // namespace tavo
