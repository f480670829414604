/*
 * Checks the rules for adding audio files to a numbered list. audioAdditionRefusal decides whether
 * a choice would push any number past 4095. addLibraryFiles copies the chosen files into a folder
 * under new number prefixes and appends the new names to the list.
 */
#include "resources/audiolist.h"
#include "resources/librarylist.h"
#include "support/printers.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace tavo;

TEST(AudioList, NumbersAreKeptWithinZeroTo4095) {
    const QString refused = QStringLiteral("Please add the audio file named 0-4095!");
    const struct {
        QStringList listed, chosen;
        QString refusal;
    } kCases[] = {
        {{}, {"/x/3.wav", "/x/4096.wav"}, refused}, // valid files do not save the addition
        {{}, {"/x/4094.mp3", "/x/beep.wav"}, {}},   // beep becomes 4095_beep
        {{}, {"/x/4095.mp3", "/x/beep.wav"}, refused},
        {{"4095_last.wav"}, {"/x/beep.wav"}, refused}, // the prefix would be 4096
        {{"7.wav"}, {"/x/beep.wav"}, {}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(audioAdditionRefusal(c.listed, c.chosen), c.refusal)
            << c.chosen.join(' ').toStdString();
}

TEST(AudioList, AddingNumbersLikeIconLibraries) {
    QTemporaryDir dir;
    QStringList list{"7.wav", "5_click.wav"};
    for (const char* name : {"beep.wav", "5.mp3"})
        test::writeFile(dir.filePath(name), "sound");
    const LibraryAddition added = addLibraryFiles(
        dir.filePath("AUDIO"), list, {dir.filePath("beep.wav"), dir.filePath("5.mp3")});
    ASSERT_TRUE(added.ok());
    // New names continue after the highest listed number, 7, so beep gets 8 and 5.mp3 gets 9, even
    // though its own name is already a number.
    EXPECT_EQ(list, QStringList({"7.wav", "5_click.wav", "8_beep.wav", "9_5.mp3"}));
    EXPECT_EQ(QDir(dir.filePath("AUDIO")).entryList(QDir::Files),
              QStringList({"8_beep.wav", "9_5.mp3"}));
}
