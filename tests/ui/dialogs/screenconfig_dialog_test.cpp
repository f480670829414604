/*
 * Checks how the screen configuration dialog reads, edits and writes a register text file of
 * Rn=XX; lines. ScreenDialog writes the given config, or none when the array is null, and opens
 * the dialog on it with a fake UI and a settings file. written() reads back what OK saved.
 * chooseCustom queues an answer for the modal custom-rate dialog and then selects the custom baud
 * entry that opens it. The tests cover bits read into boxes, bits without boxes kept, widgets
 * enabled by their switches, refused rates and paths, and the Ctrl+F9 editor whose extra lines go
 * to settings.
 */
#include "common/settingsstore.h"
#include "dialogs/dialogscreenconfig.h"
#include "support/fakeui.h"
#include "support/printers.h"
#include "ui/dialogs/dialogtesting.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace tavo {
namespace {

using test::FakeUi;

struct ScreenDialog {
    QTemporaryDir dir;
    // dir is declared first, so its path is ready for this member and for settings.
    QString path = dir.filePath(QStringLiteral("CONFIG.txt"));
    FakeUi ui;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    std::unique_ptr<CDialogScreenConfig> dialog;

    explicit ScreenDialog(const QByteArray& config) {
        // QByteArray{} is null, so those tests open the dialog with no file present; any other
        // array is written as given.
        if (!config.isNull()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(config);
        }
        dialog = std::make_unique<CDialogScreenConfig>(path, ui, settings);
        dialog->show();
    }
    template <class T> T* find(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Chooses "custom" and answers the rate dialog with the text, then OK or Cancel.
    void chooseCustom(const QString& rate, bool ok = true) {
        // Queued before the choice because activating the custom entry opens the rate dialog
        // modally and does not return until it closes.
        test::answerNextModal([rate, ok](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("rate"))->setText(rate);
            ok ? d.accept() : d.reject();
            if (d.isVisible()) // refused: leave the dialog
                d.reject();
        });
        auto* baud = find<QComboBox>("baud");
        baud->setCurrentIndex(ScreenConfig::kCustomBaudIndex);
        // setCurrentIndex alone does not emit activated, so the signal is emitted as a user's
        // choice would.
        emit baud->activated(ScreenConfig::kCustomBaudIndex);
    }
    void clickOk() { find<QDialogButtonBox>("")->button(QDialogButtonBox::Ok)->click(); }
    QByteArray written() const {
        QFile file(path);
        // Empty when the file is missing, e.g. after a refused write.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST(ScreenConfigDialog, ReadsBitsAndWritesTheCustomRateAndBootPage) {
    // The input lines end in a bare newline; the file written below uses CR LF.
    ScreenDialog d("R2=13;\nR30=01,02;\n");
    EXPECT_TRUE(d.find<QButtonGroup>("period")->button(3)->isChecked()) << "80ms";
    EXPECT_EQ(d.find<QButtonGroup>("variableInit")->checkedId(), 0);
    EXPECT_TRUE(d.find<QCheckBox>("crc")->isChecked());
    for (const char* off : {"autoUpload", "backlight", "crcAnswer", "buzzerOff"})
        EXPECT_FALSE(d.find<QCheckBox>(off)->isChecked()) << off;
    // The R30 line has no box; it is kept in settings under RegThirtySet/m_R30.
    EXPECT_EQ(d.settings.value(QStringLiteral("RegThirtySet"), QStringLiteral("m_R30")),
              QStringLiteral("R30=01,02;"));

    d.chooseCustom(QStringLiteral("9600"));
    EXPECT_EQ(d.find<QLineEdit>("r5")->text(), QStringLiteral("02"));
    EXPECT_EQ(d.find<QLineEdit>("r9")->text(), QStringLiteral("8B"));
    // 300 is 0x012C, which matches RD=01 and RE=2C in the expected output.
    d.find<QSpinBox>("bootPage")->setValue(300);
    test::screenshot(*d.dialog, QStringLiteral("screenconfig"));
    d.clickOk();

    EXPECT_EQ(d.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(d.written(), QByteArray("R1=11;\r\nR2=13;\r\nR3=A5;\r\nR4=00;\r\nR5=02;\r\nR6=40;\r\n"
                                      "R7=10;\r\nR8=0A;\r\nR9=8B;\r\nRA=5A;\r\nRC=00;\r\nRD=01;\r\n"
                                      "RE=2C;\r\nR30=01,02;\r\n"));
    EXPECT_TRUE(d.ui.messages.isEmpty());

    // Reopening the dialog on the written file shows that the custom rate and the boot page
    // survive.
    ScreenDialog back(d.written());
    EXPECT_EQ(back.find<QComboBox>("baud")->currentIndex(), ScreenConfig::kCustomBaudIndex);
    EXPECT_EQ(back.find<QLabel>("customRate")->text(), QStringLiteral("9600"));
    EXPECT_EQ(back.dialog->config().bootPage, 300);
}

TEST(ScreenConfigDialog, BitsItDoesNotShowKeepTheirValue) {
    // R2 bits 6-7 and RC bits 0, 4 and 7 have no switch here; the module may still read them.
    ScreenDialog d("R2=C4;\nRC=99;\n");
    // autoUpload adds 0x08 to R2 (C4 becomes CC), and buzzerOff adds 0x20 to RC (99 becomes B9);
    // every other bit stays as read.
    d.find<QCheckBox>("autoUpload")->setChecked(true);
    d.find<QCheckBox>("buzzerOff")->setChecked(true);
    d.clickOk();
    EXPECT_TRUE(d.written().contains("R2=CC;")) << d.written().toStdString();
    EXPECT_TRUE(d.written().contains("RC=B9;")) << d.written().toStdString();
}

TEST(ScreenConfigDialog, EnablingRulesFollowTheirSwitches) {
    ScreenDialog d(QByteArray{});
    const struct {
        const char* control; // a check box, or "baud" for the custom rate
        QStringList dependants;
    } rules[] = {
        {"crc", {"crcAnswer"}},
        {"backlight", {"r7", "r8"}},
        {"baud", {"r5", "r9"}},
    };
    // Each rule's dependants start disabled and must be enabled once its switch is set.
    for (const auto& rule : rules) {
        for (const QString& name : rule.dependants)
            EXPECT_FALSE(d.dialog->findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
        if (QString::fromLatin1(rule.control) == u"baud")
            d.chooseCustom(QStringLiteral("250"));
        else
            d.find<QCheckBox>(rule.control)->setChecked(true);
        for (const QString& name : rule.dependants)
            EXPECT_TRUE(d.dialog->findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
    }
}

TEST(ScreenConfigDialog, RefusedRatesAndUnwritableFilesKeepTheDialogOpen) {
    ScreenDialog d(QByteArray{});
    // An empty rate, 0 and 50 are each refused with one message, and afterwards the combo shows
    // 115200 again.
    for (const QString& rate : {QString(), QStringLiteral("0"), QStringLiteral("50")})
        d.chooseCustom(rate);
    EXPECT_EQ(d.ui.texts(), QStringList(3, QStringLiteral("Input error!")));
    EXPECT_EQ(d.find<QComboBox>("baud")->currentText(), QStringLiteral("115200"));
    EXPECT_FALSE(d.find<QLineEdit>("r5")->isEnabled());

    d.ui.messages.clear();
    // Its folder does not exist, so the write on accept fails.
    CDialogScreenConfig unwritable(d.dir.filePath(QStringLiteral("missing/CONFIG.txt")), d.ui,
                                   d.settings);
    unwritable.show();
    // A failed write refuses accept(): a message appears and the dialog stays open.
    unwritable.accept();
    EXPECT_EQ(d.ui.texts(),
              QStringList{QStringLiteral("Hardware configuration file failed to generate!")});
    EXPECT_TRUE(unwritable.isVisible());
}

TEST(ScreenConfigDialog, CtrlF9EditsTheAdvancedLines) {
    // Only the FRM_DLY line, which has no register box, is shown in the advanced editor.
    ScreenDialog d("R1=07;\nFRM_DLY=05;\n");
    QString preset;
    test::answerNextModal([&](QDialog& advanced) {
        auto* text = advanced.findChild<QPlainTextEdit*>(QStringLiteral("lines"));
        preset = text->toPlainText();
        text->setPlainText(QStringLiteral("R30=0A,0B;\nR2=FF;\nFRM_DLY=07;"));
        advanced.accept();
    });
    // The shortcut only reaches the active window, so the test waits for activation before
    // pressing the key.
    d.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.dialog.get()));
    QTest::keyClick(d.dialog.get(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(preset, QStringLiteral("FRM_DLY=05;"));
    // Accepting the editor stores its R30 and FRM_DLY lines in settings at once, before OK.
    EXPECT_EQ(d.settings.value(QStringLiteral("RegThirtySet"), QStringLiteral("m_R30")),
              QStringLiteral("R30=0A,0B;"));
    EXPECT_EQ(d.settings.value(QStringLiteral("RegThirtySet"), QStringLiteral("m_FRM_DLY")),
              QStringLiteral("FRM_DLY=07;"));
    d.clickOk();
    EXPECT_TRUE(d.written().endsWith("RE=00;\r\nR30=0A,0B;\r\nFRM_DLY=07;\r\n"));
    // R2 keeps the 00 the dialog shows; the R2=FF typed into the editor is not written.
    EXPECT_TRUE(d.written().contains("R2=00;"));
}

} // namespace
} // namespace tavo
