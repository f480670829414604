#pragma once

#include <QString>

namespace tavo {

// Replaces the whole contents of a folder at once: the new contents are built in a hidden
// folder beside it (".NAME.build"), files that stay the same are taken over as hard links (or
// copies where the file system has none), and commit() swaps the two folders with one atomic
// exchange. A reader, or a program killed at any moment, sees the whole old folder or the whole
// new one, never a mixture. Where the file system cannot exchange folders, the swap takes two
// renames and recover() completes it. A folder that is a symbolic link is replaced as a link:
// begin() removes the link and makes an empty real folder in its place, so nothing of the folder
// it pointed to is read, taken over or changed.
class FolderReplacement {
public:
    explicit FolderReplacement(const QString& folder);
    ~FolderReplacement(); // removes the new contents unless they were committed
    FolderReplacement(const FolderReplacement&) = delete;
    FolderReplacement& operator=(const FolderReplacement&) = delete;

    // Finishes a replacement of folder that was complete when it was interrupted and removes
    // whatever an incomplete one left beside it.
    static void recover(const QString& folder);

    // Creates the empty new folder; false with the reason when the folder cannot be written.
    bool begin(QString* error);
    // Where the new contents are written.
    const QString& newFolder() const { return m_staging; }
    // Takes the file or sub-folder name of the current folder unchanged into the new one.
    bool keep(const QString& name, QString* error);
    // Puts the new contents in place of the old ones and removes the old ones.
    bool commit(QString* error);

private:
    QString m_folder;
    QString m_staging;
    bool m_begun = false;
};

} // namespace tavo
