#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

// Changes several files and folders of a project folder as one step, for the commands that
// rewrite a project (rotation, resolution change). Every new file or folder is first written
// in full into the hidden folder ".tavo-change.build" inside the project, beside the old ones;
// nothing of the project changes before commit(). commit() makes the new files durable, marks
// the change complete by renaming the folder to ".tavo-change.ready" and then puts each entry
// in place with renames, in the order they were staged, and removes what is to go. So a failure
// while writing leaves the project exactly as it was, and a program killed at any moment leaves
// either the old project (the change is discarded when the project is next opened) or a
// complete change, which recover() finishes the next time the project is opened.
//
// Entries are given relative to the project folder ("TEMP", "IMAGE/1.bmp", "P.nx"). Folders on
// the way to an entry must be real folders of the project: an entry behind a symbolic link is
// neither replaced nor removed, and an entry that is itself a link is replaced or removed as a
// link, so nothing outside the project changes.
class ProjectChange {
public:
    explicit ProjectChange(const QString& projectFolder);
    ~ProjectChange(); // discards a change that was not committed
    ProjectChange(const ProjectChange&) = delete;
    ProjectChange& operator=(const ProjectChange&) = delete;

    // Finishes a complete change an interrupted program left in the folder and discards an
    // incomplete one.
    static void recover(const QString& projectFolder);

    // Creates the empty staging folder (after recovering an earlier change); false with the
    // reason when it cannot be made.
    bool begin(QString* error);
    // Where the new version of an entry (a file, or a folder with everything in it) is to be
    // written; the name keeps the entry's own file name, so its form shows in its suffix. The
    // entry takes the place of the old one at commit.
    QString stage(const QString& relative);
    // For a failure while staging: makes the message about a staged file name the entry it was
    // to become instead, and answers false (the change is discarded with the object).
    bool fail(QString* message) const;
    // Removes the entry (a file, link or whole folder) at commit.
    void remove(const QString& relative);
    // Puts every staged entry in place and removes the others; false with the reason when the
    // change could not be made complete (the project is then as before) or could not be put in
    // place (it is then finished when the project is next opened).
    bool commit(QString* error);

private:
    QString m_folder;
    QStringList m_steps; // "put NAME RELATIVE" or "remove RELATIVE", one per line of the list
    bool m_begun = false;
};

} // namespace tavo
