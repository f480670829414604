/*
 * Tests three editing helpers: big-endian reads from a memory image, text acceptance by a property
 * item's input mask, and adding font or icon library files to a project. The LibraryFileTest
 * fixture gives each test a temporary project folder with FONT and ICON subfolders and a separate
 * source folder. Its EditContext points at the fixture's font and icon name lists and at a fake
 * UI. A test queues a chosen path on ui.files, then calls addLibraryFile or pickIconNumber and
 * checks the returned choice, the lists, the copied file and the UI messages.
 */
#include "common/bytes.h"
#include "common/strings.h"
#include "model/propertysheet.h"
#include "model/variables/dispvariate.h"
#include "support/fakeui.h"
#include "support/testfiles.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace tavo;
using test::readFile;
using test::writeFile;

TEST(MemoryImage, BigEndianReadsStayInsideTheImage) {
    const QByteArray image = QByteArray::fromHex("000011223344aabb");
    EXPECT_EQ(readBigEndian(image, 2, 4), 0x11223344u);
    // Bytes 6 and 7 hold aa bb; offsets 8 and 9 are past the eight-byte image, so they fill the
    // low half with zeros.
    EXPECT_EQ(readBigEndian(image, 6, 4), 0xAABB0000u) << "bytes past the end read as 0";
    EXPECT_EQ(readBigEndian(image, -1, 2), 0x00u);
}

// Each case pairs a mask with a text and whether acceptsText takes it; a ten-place "0" mask takes
// 4294967296 and 5, but not eleven digits or a minus sign, while the "#" mask takes a leading
// sign.
TEST(PropertyMask, InputMaskPlaces) {
    struct Case {
        const char* mask;
        const char* text;
        bool accepted;
    } cases[] = {
        {"HHHH", "00fF", true},      {"HHHH", "0F1", false},
        {"HHHH", "12345", false},    {"0000000000", "4294967296", true},
        {"0000000000", "5", true},   {"0000000000", "12345678901", false},
        {"0000000000", "-5", false}, {"####################", "-9223372036854775808", true},
        {"####", "1x", false},
    };
    for (const Case& c : cases) {
        PropertyItem item;
        item.mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(item.acceptsText(QString::fromLatin1(c.text)), c.accepted)
            << c.mask << " " << c.text;
    }
}

class LibraryFileTest : public ::testing::Test {
protected:
    // FONT and ICON must exist before a library file can be copied into them;
    // AFailedCopyChangesNothing removes FONT to make the copy fail.
    void SetUp() override {
        QDir(project.path()).mkdir(QStringLiteral("FONT"));
        QDir(project.path()).mkdir(QStringLiteral("ICON"));
        context.projectFolder = project.path();
        context.fontFiles = &fonts;
        context.iconFiles = &icons;
        context.ui = &ui;
    }
    // The file is written outside the project so that the copy into FONT or ICON can be checked
    // separately from the source.
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(elsewhere.path()).filePath(name);
        writeFile(path, bytes);
        return path;
    }

    QTemporaryDir project, elsewhere;
    // The list starts with one entry, so a newly added file must be appended after "3.DZK".
    QStringList fonts{QStringLiteral("3.DZK")};
    QStringList icons;
    test::FakeUi ui;
    EditContext context;
};

TEST_F(LibraryFileTest, CopiesOnceAndNeverOverwrites) {
    ui.files.push_back(source(QStringLiteral("12font.DZK"), "first"));
    LibraryChoice choice = addLibraryFile(LibraryType::Font, context);
    // The number comes from the leading digits of the file name, here "12" from "12font.DZK".
    EXPECT_EQ(choice.number, 12);
    EXPECT_TRUE(choice.listChanged);
    EXPECT_EQ(fonts, QStringList({"3.DZK", "12font.DZK"}));
    const QString copied = QDir(project.path()).filePath(QStringLiteral("FONT/12font.DZK"));
    EXPECT_EQ(readFile(copied), "first");

    // The same name again, from another file and in another case: only the number is taken.
    ui.files.push_back(source(QStringLiteral("12FONT.dzk"), "second"));
    choice = addLibraryFile(LibraryType::Font, context);
    EXPECT_EQ(choice.number, 12);
    EXPECT_FALSE(choice.listChanged);
    EXPECT_EQ(fonts.size(), 2);
    EXPECT_EQ(readFile(copied), "first");

    // Nothing is queued on ui.files here, so the dialog yields no file and the choice has no
    // number.
    choice = addLibraryFile(LibraryType::Font, context); // cancelled
    EXPECT_FALSE(choice.number.has_value());

    ui.files.push_back(source(QStringLiteral("123456_arrows.ICO"), "icons"));
    choice = addLibraryFile(LibraryType::Icon, context);
    EXPECT_EQ(choice.number, 12345) << "icon libraries are numbered by five characters";
    EXPECT_EQ(icons, QStringList({"123456_arrows.ICO"}));

    // fontEntries puts "0.DZK" before the project's own font list.
    EXPECT_EQ(fontEntries(context), QStringList({"0.DZK", "3.DZK", "12font.DZK"}));
}

TEST_F(LibraryFileTest, AFailedCopyChangesNothing) {
    // With FONT gone the copy fails, and neither a number nor a list entry may come back.
    QDir(project.path()).rmdir(QStringLiteral("FONT"));
    ui.files.push_back(source(QStringLiteral("7.DZK"), "x"));
    const LibraryChoice choice = addLibraryFile(LibraryType::Font, context);
    EXPECT_FALSE(choice.number.has_value());
    EXPECT_EQ(fonts, QStringList({"3.DZK"}));
}

TEST_F(LibraryFileTest, IconPickerNeedsALibraryFirst) {
    // An empty icon file name gives no number and exactly one information message.
    EXPECT_FALSE(pickIconNumber(QString(), 3, context).has_value());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, strings::text(strings::SelectIconFileFirst));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
}
