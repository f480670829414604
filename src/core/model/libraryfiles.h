#pragma once

#include "editcontext.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavo {

// Libraries that controls refer to by number and that a "..." button adds to the project.
enum class LibraryType { Font, Icon };

struct LibraryChoice {
    std::optional<int> number; // the library number to store; nullopt when nothing changes
    bool listChanged = false;  // the file was copied and appended to the project's list
    QString fileName;          // the library's name in the project's folder
};

// The "..." button of a font or icon-library item: lets the user choose a file, copies it into
// the project's FONT or ICON folder under its own name and appends it to the project's list.
// The copy never overwrites: when the name is already there only the number is taken.
LibraryChoice addLibraryFile(LibraryType type, EditContext& context);
// The number a library file is known by in a control: its leading decimal digits.
int libraryNumber(LibraryType type, const QString& fileName);
// Entries of a font drop-down: the built-in "0.DZK", then the project's font files.
QStringList fontEntries(const EditContext& context);
// The number by which the module finds an icon library file in its folder: the leading number
// of at most the first five characters; -1 for a name that does not start with a digit.
int iconLibraryNumberOf(const QString& fileName);
// The file of the icon library numbered number in folder: of the ".ICO" files (extension in
// any case) whose name starts with that number (read from at most its first five characters),
// the last in name order; empty when there is none.
QString findIconLibrary(const QDir& folder, int number);
// The icon picker on an icon library of the project; without a library it tells the user to
// choose one first and answers nullopt.
std::optional<int> pickIconNumber(const QString& libraryFile, int current,
                                  const EditContext& context);

} // namespace tavo
