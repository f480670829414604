#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

// A project keeps the file names of its libraries (icon libraries in ICON, font libraries in
// FONT) in a list; the files lie in the project's folder for that kind. Every name begins with
// a decimal number that is unique in the list: the library number controls refer to.

// The names chosen files get when they are added to a list, in the order chosen; or, when a
// chosen name is already listed (also when it equals a listed name without its "N_" prefix),
// that name and no names at all.
struct LibraryNaming {
    QStringList names;
    QString duplicate;
};
LibraryNaming nameNewLibraries(const QStringList& listed, const QStringList& chosenNames);

struct LibraryAddition {
    // The names appended to the list, sorted by their number.
    QStringList added;
    // The chosen name that is already listed; nothing was added.
    QString duplicate;
    // Why a file could not be copied; nothing was added.
    QString error;

    bool ok() const { return duplicate.isEmpty() && error.isEmpty(); }
};

// Copies the chosen files into folder under the names nameNewLibraries gives them and appends
// those names to listed, sorted by number. Either all files are added or none.
LibraryAddition addLibraryFiles(const QString& folder, QStringList& listed,
                                const QStringList& chosenPaths);

struct LibraryRemoval {
    // Why the file could not be deleted; the list is then unchanged.
    QString error;
    // The row to select afterwards: the row above the removed one, else the first; -1 when the
    // list is empty.
    int selectRow = -1;
};

// Deletes the library at row from folder and from the list. A file that is already gone is
// only taken off the list.
LibraryRemoval removeLibraryFile(const QString& folder, QStringList& listed, int row);

} // namespace tavo
