/*
 * Keeps a project's library list and its folder in step. nameNewLibraries refuses an addition as
 * soon as one chosen name is already listed; otherwise it keeps each name that begins with a
 * number not yet used and prefixes the other names with the next free number. addLibraryFiles
 * takes those names, copies the files into the folder, deletes its own copies again if one copy
 * fails, and only then appends the names to the list. removeLibraryFile deletes the file first and
 * takes the row off the list only when that succeeds.
 */
#include "librarylist.h"

#include "common/files.h"
#include "common/names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavo {

namespace {

// True only for a non-empty name whose first character is a digit, so a name is kept only when it
// visibly begins with its number.
bool startsWithDigit(const QString& name) {
    return !name.isEmpty() && name.at(0).isDigit();
}

// A listed name without its number prefix: the part after the first "_".
QString withoutPrefix(const QString& name) {
    const qsizetype bar = name.indexOf(u'_');
    return bar < 0 ? name : name.mid(bar + 1);
}

// Case-insensitive, against both the whole listed name and its part after the first "_": with
// "3_arrows.icl" listed, a chosen "ARROWS.icl" and a chosen "3_Arrows.ICL" are both duplicates.
bool alreadyListed(const QStringList& listed, const QString& name) {
    return std::any_of(listed.begin(), listed.end(), [&](const QString& l) {
        return l.compare(name, Qt::CaseInsensitive) == 0 ||
               withoutPrefix(l).compare(name, Qt::CaseInsensitive) == 0;
    });
}

// A missing file has an empty canonical path, so a target that does not exist yet never counts as
// the same file.
bool sameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

LibraryNaming nameNewLibraries(const QStringList& listed, const QStringList& chosenNames) {
    LibraryNaming naming;
    for (const QString& name : chosenNames) {
        // The first duplicate ends the naming, and no names are returned with it.
        if (alreadyListed(listed, name)) {
            naming.duplicate = name;
            return naming;
        }
    }
    QList<int> used;
    int highest = -1;
    for (const QString& name : listed) {
        used.append(leadingNumber(name));
        highest = std::max(highest, used.last());
    }
    // Every number handed out, kept or given as a prefix, raises the highest one, so that a
    // prefix never repeats a number of the list or of this addition.
    for (const QString& name : chosenNames) {
        const int n = leadingNumber(name);
        // Number 0 is kept only when the list is empty. Example: with "2_x" listed, the chosen
        // "5_y" and "z" become "5_y" and "6_z". With an empty list, "0_a" and "0_b" become "0_a"
        // and "1_0_b".
        const bool keep = startsWithDigit(name) && !used.contains(n) && (n > 0 || listed.isEmpty());
        const int number = keep ? n : highest + 1;
        naming.names.append(keep ? name : QStringLiteral("%1_%2").arg(number).arg(name));
        used.append(number);
        highest = std::max(highest, number);
    }
    return naming;
}

LibraryAddition addLibraryFiles(const QString& folder, QStringList& listed,
                                const QStringList& chosenPaths) {
    LibraryAddition addition;
    QStringList chosenNames;
    for (const QString& path : chosenPaths)
        chosenNames.append(QFileInfo(path).fileName());
    const LibraryNaming naming = nameNewLibraries(listed, chosenNames);
    if (!naming.duplicate.isEmpty()) {
        addition.duplicate = naming.duplicate;
        return addition;
    }

    const QDir dir(folder);
    // Creates the folder and any missing parents; an existing folder is fine.
    if (!dir.mkpath(QStringLiteral("."))) {
        addition.error = QStringLiteral("Cannot create the folder \"%1\"").arg(folder);
        return addition;
    }
    QStringList copied;
    for (qsizetype i = 0; i < chosenPaths.size(); ++i) {
        const QString target = dir.filePath(naming.names[i]);
        // A file chosen from the folder under its own final name is already in place, so it is
        // neither copied nor counted among the copies to undo.
        if (sameFile(chosenPaths[i], target))
            continue;
        // On failure, only the copies made by this call are deleted. The list is left untouched,
        // and addition.error holds the reason.
        if (!copyFileAtomically(chosenPaths[i], target, &addition.error)) {
            for (const QString& done : copied)
                removeFile(done);
            return addition;
        }
        copied.append(target);
    }

    addition.added = naming.names;
    // The stable sort keeps the chosen order among equal numbers. The new names go after the names
    // already listed and are not merged into them.
    std::stable_sort(
        addition.added.begin(), addition.added.end(),
        [](const QString& a, const QString& b) { return leadingNumber(a) < leadingNumber(b); });
    listed.append(addition.added);
    return addition;
}

LibraryRemoval removeLibraryFile(const QString& folder, QStringList& listed, int row) {
    LibraryRemoval removal;
    if (row < 0 || row >= listed.size()) {
        removal.error = QStringLiteral("There is no library in row %1").arg(row);
        return removal;
    }
    // When the file cannot be deleted, the list and the selection stay as they were.
    if (!removeFile(QDir(folder).filePath(listed[row]), &removal.error))
        return removal;
    listed.removeAt(row);
    // Example: removing row 0 of three selects row 0, removing row 2 selects row 1, and removing
    // the only row gives -1.
    removal.selectRow = listed.isEmpty() ? -1 : std::max(row - 1, 0);
    return removal;
}

} // namespace tavo
