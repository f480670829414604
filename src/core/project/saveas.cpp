/*
 * Saves the open project under a new project file in another folder and switches the document to
 * it. copyTree walks the old project folder recursively and rebuilds it under the target, skipping
 * the old project file. saveProjectAs first settles the target folder, refusing the project's own
 * folder or any folder inside it, then copies the tree and lets the document write the new project
 * file last. Only after that succeeds does the document take the new folder and name. A failed
 * copy or save runs an undo that clears what this call put into the target.
 */
#include "saveas.h"

#include "common/files.h"
#include "common/translations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tavo {

namespace {

// Copies every file below from into to (which exists), except the files named in skip;
// false with the reason on the first failure.
bool copyTree(const QString& from, const QString& to, const QStringList& skip, QString* error) {
    // Each visited path is made relative to from, so the same relative path can be rebuilt under
    // to.
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // For example, from "/p/proj" and entry "/p/proj/ICON/1.ICO" give "ICON/1.ICO", which
        // lands at to + "/ICON/1.ICO".
        const QString relative = source.relativeFilePath(entry.filePath());
        const QString target = QDir(to).filePath(relative);
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) {
                *error = strings::text(strings::FolderNotCreated).arg(target);
                return false;
            }
            continue;
        }
        // skip holds relative paths, so the bare project file name skips only the project file at
        // the top level, not a file of that name in a sub-folder.
        if (skip.contains(relative))
            continue;
        QFile file(entry.filePath());
        if (!file.copy(target)) {
            *error = strings::text(strings::SaveAsCopyFailed)
                         .arg(entry.filePath(), target, file.errorString());
            return false;
        }
    }
    return true;
}

bool isEmptyFolder(const QString& path) {
    // Hidden entries count, so a folder that holds only hidden files is not empty.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

CDemoDoc::Result saveProjectAs(CDemoDoc& doc, const QString& path) {
    QFileInfo chosen(path);
    QString name = chosen.fileName();
    // "demo" becomes "demo.nx"; "demo.txt" keeps its own extension.
    if (chosen.suffix().isEmpty())
        name += QStringLiteral(".nx");
    // A path ending in ".nx" has the suffix "nx" and the name ".nx", so it is refused here.
    if (name.startsWith(u'.'))
        return {false, strings::text(strings::SaveAsFileNameInvalid).arg(name)};
    const QString oldFolder = QFileInfo(doc.projectFolder).absoluteFilePath();
    QString folder = chosen.absolutePath();

    // A second project file beside the first would share the pictures and libraries of one
    // folder between two projects.
    if (folder == oldFolder)
        return {false, strings::text(strings::SaveAsIntoProjectFolder)
                           .arg(QDir::toNativeSeparators(oldFolder))};

    // For example, "/home/u/out/demo.nx" in a non-empty "out" gives the folder "/home/u/out/demo".
    if (QFileInfo::exists(folder) && !isEmptyFolder(folder))
        folder = QDir(folder).filePath(QFileInfo(name).completeBaseName());
    // This runs after the sub-folder is chosen, so the final target is what gets tested. The
    // trailing '/' keeps "/p/proj2" from matching "/p/proj".
    if (QFileInfo(folder).absoluteFilePath().startsWith(oldFolder + u'/'))
        return {
            false,
            strings::text(strings::SaveAsInsideProject).arg(QDir::toNativeSeparators(oldFolder))};
    if (QFileInfo::exists(folder) && !isEmptyFolder(folder))
        return {false,
                strings::text(strings::SaveAsFolderNotEmpty).arg(QDir::toNativeSeparators(folder))};
    // Records whether this call creates the folder, which decides how undo cleans up.
    const bool made = !QFileInfo::exists(folder);
    QString error;
    // Removes the whole folder only if this call made it; a folder the user already had stays, and
    // only its contents are removed.
    const auto undo = [&] {
        if (made)
            removeFolderTree(folder);
        else
            for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot))
                removeFolderTree(QDir(folder).filePath(entry));
    };
    if (!QDir().mkpath(folder))
        return {false, strings::text(strings::FolderNotCreated).arg(folder)};
    if (!copyTree(oldFolder, folder, {doc.projectFileName}, &error)) {
        undo();
        return {false, error};
    }
    const CDemoDoc::Result saved = doc.OnSaveDocument(QDir(folder).filePath(name));
    if (!saved) {
        undo();
        return saved;
    }
    // The document is pointed at the new project only here; every earlier return leaves it on the
    // old one.
    doc.projectFolder = folder;
    doc.projectFileName = name;
    return {true, {}};
}

} // namespace tavo
