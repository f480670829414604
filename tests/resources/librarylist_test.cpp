/*
 * Tests the rules for naming, copying and deleting the library files of a project's ICON folder.
 * nameNewLibraries is checked as a pure function: it takes the names already listed and the names
 * chosen, and returns either the names to store or the first duplicate it found. addLibraryFiles
 * and removeLibraryFile are checked against a real temporary folder. The listed names are passed
 * by reference, so each test inspects both that list and the folder contents after every call. A
 * failed call is expected to leave the list and the folder as they were.
 */
#include "resources/librarylist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

// Builds a QStringList from UTF-8 literals so that each case fits on one line; an empty
// initializer gives an empty list.
QStringList list(std::initializer_list<const char*> names) {
    QStringList result;
    for (const char* n : names)
        result.append(QString::fromUtf8(n));
    return result;
}

// Each case follows a chosen name to its stored name. A leading number that is still free is kept.
// Otherwise the name gets a prefix one above the highest number used so far. For example, with
// "5_a.ICO" listed, the 5 of "5.ICO" is taken and the highest number is 5, so the name becomes
// "6_5.ICO". A name with no number, such as "ascii.DZK" after "3_a.DZK", becomes "4_ascii.DZK".
TEST(LibraryList, NumberingOfAddedNames) {
    struct Case {
        QStringList listed, chosen, expected;
    } cases[] = {
        {list({"5_a.ICO"}), list({"5.ICO"}), list({"6_5.ICO"})},
        {list({}), list({"12.DZK"}), list({"12.DZK"})},
        {list({"3_a.DZK"}), list({"ascii.DZK"}), list({"4_ascii.DZK"})},
        {list({}), list({"0.ICO", "arrows.ICO"}), list({"0.ICO", "1_arrows.ICO"})},
        // Number 0 is kept only for the first library of a project.
        {list({"3_x.ICO"}), list({"0_y.ICO"}), list({"4_0_y.ICO"})},
        {list({}), list({"0_a.ICO", "0_b.ICO"}), list({"0_a.ICO", "1_0_b.ICO"})},
        // Numbers taken earlier in the same addition count as used.
        {list({"1_a.ICO"}), list({"7.ICO", "7_b.ICO"}), list({"7.ICO", "8_7_b.ICO"})},
        // A kept number raises the next prefix, so a prefix never repeats it.
        {list({"3_x.ICO"}), list({"4.ICO", "b.ICO"}), list({"4.ICO", "5_b.ICO"})},
    };
    for (const Case& c : cases) {
        const LibraryNaming naming = nameNewLibraries(c.listed, c.chosen);
        // None of these cases has a clash, so every call must report no duplicate.
        EXPECT_TRUE(naming.duplicate.isEmpty());
        // Streams the chosen names into the failure message so that a failing case can be told
        // apart.
        EXPECT_EQ(naming.names, c.expected) << c.chosen.join(u' ').toStdString();
    }
}

// Three kinds of clash are checked. "a.ICO" matches "5_a.ICO" once its prefix is removed.
// "5_A.ico" matches "5_a.ICO" when case is ignored. "7.ICO" is listed as it stands. In each case
// one clash returns no names at all, even though "x.ICO" alone would have been accepted.
TEST(LibraryList, ListedNameOrNameWithoutPrefixIsDuplicate) {
    const QStringList listed = list({"5_a.ICO", "7.ICO"});
    for (const char* dup : {"a.ICO", "5_A.ico", "7.ICO"}) {
        const LibraryNaming naming = nameNewLibraries(listed, list({"x.ICO", dup}));
        EXPECT_EQ(naming.duplicate, QString::fromUtf8(dup));
        EXPECT_TRUE(naming.names.isEmpty());
    }
}

// The source files are written under chosen/ in a temporary directory, and additions go to
// project/ICON in the same directory, so both disappear with the fixture.
class LibraryFolderTest : public ::testing::Test {
protected:
    // Creates chosen/ on every call, because mkpath also succeeds when the folder exists. Passing
    // different content lets a test prove which source a copy came from.
    QString source(const QString& name, const QByteArray& content = "data") {
        const QString path = m_dir.filePath(QStringLiteral("chosen/") + name);
        QDir().mkpath(m_dir.filePath(QStringLiteral("chosen")));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QString iconFolder() const { return m_dir.filePath(QStringLiteral("project/ICON")); }
    // entryList of a folder that does not exist is empty, so "nothing was copied" and "the folder
    // was never created" both pass these checks.
    QStringList filesInFolder() const {
        return QDir(iconFolder()).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir m_dir;
};

// The chosen order is 9, 7, 5, and the expected order sorts the new names by number. The 5 is
// taken by "5_a.ICO", so it gets the number after the highest one used (9) and becomes "10_5.ICO".
// The new names are appended after the entries already listed.
TEST_F(LibraryFolderTest, AddCopiesFilesAndAppendsSortedByNumber) {
    QStringList listed = list({"5_a.ICO"});
    const LibraryAddition addition =
        addLibraryFiles(iconFolder(), listed,
                        {source(QStringLiteral("9.ICO")), source(QStringLiteral("7.ICO")),
                         source(QStringLiteral("5.ICO"), "five")});
    ASSERT_TRUE(addition.ok()) << addition.error.toStdString();
    EXPECT_EQ(addition.added, list({"7.ICO", "9.ICO", "10_5.ICO"}));
    EXPECT_EQ(listed, list({"5_a.ICO", "7.ICO", "9.ICO", "10_5.ICO"}));
    // The content "five" proves that "10_5.ICO" is the copy of "5.ICO", not of another source.
    QFile copy(QDir(iconFolder()).filePath(QStringLiteral("10_5.ICO")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "five");
}

// Two failure paths: a duplicate name, then a source that cannot be read. In both, "1.ICO" comes
// first and would be valid, yet it must not be copied and the list must stay unchanged.
TEST_F(LibraryFolderTest, DuplicateOrUnreadableFileAddsNothing) {
    QStringList listed = list({"5_a.ICO"});
    LibraryAddition addition =
        addLibraryFiles(iconFolder(), listed, {source(QStringLiteral("1.ICO")), source("a.ICO")});
    EXPECT_EQ(addition.duplicate, QStringLiteral("a.ICO"));
    EXPECT_EQ(listed, list({"5_a.ICO"}));
    EXPECT_TRUE(filesInFolder().isEmpty());

    // missing.ICO is never written, so copying it must fail.
    addition = addLibraryFiles(iconFolder(), listed,
                               {source(QStringLiteral("1.ICO")), m_dir.filePath("missing.ICO")});
    EXPECT_FALSE(addition.error.isEmpty());
    EXPECT_TRUE(addition.added.isEmpty());
    EXPECT_EQ(listed, list({"5_a.ICO"}));
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// Three files are added so that deleting the last one (row 2) can be expected to select the row
// above it.
TEST_F(LibraryFolderTest, DeleteRemovesFileAndSelectsRowAbove) {
    QStringList listed;
    ASSERT_TRUE(addLibraryFiles(iconFolder(), listed,
                                {source(QStringLiteral("1.ICO")), source(QStringLiteral("2.ICO")),
                                 source(QStringLiteral("3.ICO"))})
                    .ok());
    LibraryRemoval removal = removeLibraryFile(iconFolder(), listed, 2);
    EXPECT_TRUE(removal.error.isEmpty());
    EXPECT_EQ(removal.selectRow, 1);
    EXPECT_EQ(filesInFolder(), list({"1.ICO", "2.ICO"}));

    // The file is deleted behind the list's back. Removal still succeeds and still drops the
    // entry. Row 0 has no row above it, so the selection stays at 0.
    QFile::remove(QDir(iconFolder()).filePath(QStringLiteral("1.ICO")));
    removal = removeLibraryFile(iconFolder(), listed, 0); // file already gone
    EXPECT_TRUE(removal.error.isEmpty());
    EXPECT_EQ(removal.selectRow, 0);
    EXPECT_EQ(listed, list({"2.ICO"}));

    // Deleting the only entry leaves no row to select (-1). A further delete on the empty list
    // must report an error.
    EXPECT_EQ(removeLibraryFile(iconFolder(), listed, 0).selectRow, -1);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_FALSE(removeLibraryFile(iconFolder(), listed, 0).error.isEmpty());
}

} // namespace
