#include "project/screenconfig.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace tavo;

TEST(ScreenConfig, NewProjectFileAndDefaults) {
    EXPECT_EQ(ScreenConfig::forNewProject(1).toText(),
              "R1=07;\r\nR2=08;\r\nR3=A5;\r\nR4=01;\r\nR6=40;\r\nR7=10;\r\nR8=0A;\r\nRA=5A;\r\n"
              "RC=00;\r\nRD=00;\r\nRE=00;\r\n");
    const ScreenConfig defaults = ScreenConfig::parse("");
    EXPECT_EQ(defaults.r2, 0);
    EXPECT_EQ(defaults.baudRate(), 115200);
    EXPECT_EQ(defaults.headerHigh(), 0xA5u);
    EXPECT_EQ(defaults.headerLow(), 0x5Au);
}

TEST(ScreenConfig, CustomBaudBootPageAndAdvancedLinesRoundTrip) {
    ScreenConfig config;
    ASSERT_TRUE(config.setCustomBaud(9600));
    for (int refused : {0, -5, 95, 6250001}) // divisor 0, or more than 16 bits
        EXPECT_FALSE(ScreenConfig().setCustomBaud(refused)) << refused;
    EXPECT_TRUE(ScreenConfig().setCustomBaud(96));
    config.bootPage = 300;
    config.touchCalibration = true;
    config.ra = QStringLiteral("5a");
    config.r30Line = QStringLiteral("R30=01,02;");
    const QByteArray text = config.toText();
    EXPECT_TRUE(text.contains("R1=11;\r\nR2=00;\r\nR3=A5;\r\nR4=00;\r\nR5=02;\r\n"));
    EXPECT_TRUE(text.contains(
        "R9=8B;\r\nRA=5A;\r\nTP_CORRECT;\r\nRC=00;\r\nRD=01;\r\nRE=2C;\r\nR30=01,02;\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CONFIG.txt"));
    ASSERT_TRUE(config.save(path));
    const ScreenConfig back = *ScreenConfig::load(path);
    EXPECT_TRUE(back.isCustomBaud());
    EXPECT_EQ(back.baudRate(), 6250000 / 651);
    EXPECT_EQ(back.bootPage, 300);
    EXPECT_TRUE(back.touchCalibration);
    EXPECT_EQ(back.r30Line, QStringLiteral("R30=01,02;"));
    EXPECT_EQ(back.toText(), text);
    EXPECT_FALSE(ScreenConfig::load(dir.filePath(QStringLiteral("none.txt"))));
}

TEST(ScreenConfig, ReadsBitsAndTheRegisterLookupRule) {
    const ScreenConfig config = ScreenConfig::parse("R2=13; comment\nRC=28;\nXX=1;\n");
    EXPECT_EQ(config.r2 & 3, 3);
    EXPECT_TRUE(config.crcEnabled());
    EXPECT_EQ(config.rc, 0x28);

    const QByteArray text = "R40=02;\r\nR4=03;\r\nR4=01;\r\nA=B=R4=7;\r\n";
    EXPECT_EQ(lookupRegister(text, QStringLiteral("R4")), QStringLiteral("03"));
    EXPECT_EQ(lookupRegister("A=B=R4=7;", QStringLiteral("A=B=R4")), QStringLiteral("B=R4=7"));
    EXPECT_FALSE(lookupRegister(text, QStringLiteral("R5")));
}

TEST(ScreenConfig, AdvancedEditorReplacesOnlyItsTwoKeys) {
    ScreenConfig config = ScreenConfig::parse("R30=01;\nFRM_DLY=05;\n");
    config.takeAdvancedLines(QStringLiteral("R2=13;\r\n FRM_DLY=0A,0B; \nR300=1;\nR30\n"));
    EXPECT_EQ(config.r30Line, QStringLiteral("R30=01;"));
    EXPECT_EQ(config.frmDlyLine, QStringLiteral("FRM_DLY=0A,0B;"));
    EXPECT_EQ(config.r2, 0);
}
