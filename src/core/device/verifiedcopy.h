#pragma once

#include <QString>

namespace tavo {

// The file operations a download performs in its target folder. This class works on the file
// system; tests derive from it to make chosen operations fail the way a real disk does.
class VolumeIo {
public:
    virtual ~VolumeIo() = default;
    // Deletes a file; false (errno set) when it stays.
    virtual bool remove(const QString& path);
    // Creates a file for writing in place of whatever had its name (a link is removed, not
    // followed): its descriptor, or -1 with errno set.
    virtual int create(const QString& path);
    // Gives a written file its name. With exclusive set a file of that name already there is
    // kept and the rename fails with EEXIST. False (errno set) on failure.
    virtual bool rename(const QString& from, const QString& to, bool exclusive);
    // Called once a copy has been written and flushed, before it is read back.
    virtual void written(const QString& path);
};

struct CopyResult {
    bool ok = false;
    QString error; // why the copy failed
    explicit operator bool() const { return ok; }
};

// Copies a file into a folder under its own name and proves the copy: the bytes go to a
// temporary file beside the target, which is flushed to the device, dropped from the page
// cache, read back and compared with the source; only an equal copy takes the file's name.
// A failed or different copy leaves no file behind. With exclusive set a file of that name
// already in the folder makes the copy fail. The source is only read. The names given to the
// copies reach the device with flushFolder(), once for all copies of a download.
CopyResult verifiedCopy(const QString& source, const QString& folder, bool exclusive, VolumeIo& io);
// Writes a folder's entries to the device.
void flushFolder(const QString& folder);

} // namespace tavo
