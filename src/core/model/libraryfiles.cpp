/*
 * Handles the font and icon library files that controls refer to by number. addLibraryFile lets
 * the user choose a file and copies it into the project's FONT or ICON folder, then appends it to
 * the project's list. A library's number is read from the start of its file name. The same
 * EditContext also serves the font drop-down and the icon picker; without a UI in the context,
 * each of these returns nothing.
 */
#include "libraryfiles.h"

#include "common/files.h"
#include "common/names.h"
#include "common/strings.h"
#include "uiservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavo {

namespace {

struct LibraryFolder {
    const char* folder;
    const char* filter;
};

LibraryFolder libraryFolder(LibraryType type) {
    return type == LibraryType::Font ? LibraryFolder{"FONT", "DZK (*.DZK *.dzk)"}
                                     : LibraryFolder{"ICON", "ICO (*.ICO *.ico)"};
}

} // namespace

int libraryNumber(LibraryType type, const QString& fileName) {
    // Icon libraries are numbered by at most their first five characters.
    return int(leadingDecimal(type == LibraryType::Icon ? fileName.left(5) : fileName));
}

LibraryChoice addLibraryFile(LibraryType type, EditContext& context) {
    // Each early return hands back an empty choice: no number and an unchanged list, so the caller
    // stores nothing.
    if (!context.ui)
        return {};
    const LibraryFolder where = libraryFolder(type);
    const QString source =
        context.ui->openFile(QString(), context.projectFolder, QString::fromLatin1(where.filter));
    if (source.isEmpty())
        return {};
    const QString name = QFileInfo(source).fileName();
    const QDir folder(QDir(context.projectFolder).filePath(QString::fromLatin1(where.folder)));
    const int number = libraryNumber(type, name);
    // The module's disks ignore case, so a name that differs only in case is the same file.
    if (!findIgnoringCase(folder, name).isEmpty())
        return {number, false};
    // A project without the target folder gets no copy, because the folder is not created here.
    if (!folder.exists() ||
        !copyFileAtomically(source, folder.filePath(name), nullptr, Durability::UserData))
        return {};
    // The list pointer in the context may be null; the copy then still counts as a change.
    QStringList* list = type == LibraryType::Font ? context.fontFiles : context.iconFiles;
    if (list)
        list->append(name);
    return {number, true};
}

QStringList fontEntries(const EditContext& context) {
    // The built-in font comes first, before the project's own files.
    QStringList entries{QStringLiteral("0.DZK")};
    if (context.fontFiles)
        entries += *context.fontFiles;
    return entries;
}

std::optional<int> pickIconNumber(const QString& libraryFile, int current,
                                  const EditContext& context) {
    if (!context.ui)
        return std::nullopt;
    if (libraryFile.isEmpty()) {
        context.ui->message(strings::text(strings::SelectIconFileFirst), MessageIcon::Information);
        return std::nullopt;
    }
    const QDir icons(QDir(context.projectFolder).filePath(QStringLiteral("ICON")));
    return context.ui->pickIcon(icons.filePath(libraryFile), current);
}

} // namespace tavo
