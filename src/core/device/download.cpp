/*
 * Decides which project files a module download copies and which files already on the disk it
 * deletes, finds and checks the module's disks, and runs the download jobs. File kinds come from
 * fileKindOf by name suffix, and deletedFromDisk and copiedToDisk combine a kind with the
 * DownloadOptions, which load, save and parse through the one table kOptionKeys.
 * DiskDownloadJob::run first cleans the target NX_SET folder and returns NeedsInitialisation when
 * no due deletion worked, then copies the chosen source files through copyFile, which logs one
 * line and steps the progress per file. UsbDownloadJob empties and refills the folder without
 * options, and InitialiseJob formats the volume and always reports SomeFailed.
 */
#include "download.h"

#include "common/files.h"
#include "common/names.h"
#include "common/settingsstore.h"
#include "common/translations.h"
#include "verifiedcopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tavo {

using namespace downloadtexts;

namespace {

// The settings section that holds all five option flags.
const QString kOptionsSection = QStringLiteral("LastFile");

// One row ties a settings key and a command-line name to the DownloadOptions member it sets, so
// load, save and fromNames all walk the same table.
struct OptionKey {
    const char* settingsKey;
    const char* name; // as the command line names it
    bool DownloadOptions::*flag;
};
const OptionKey kOptionKeys[] = {
    {"checkJpg", "pictures", &DownloadOptions::pictures},
    {"checkHzkII", "fonts", &DownloadOptions::fonts},
    {"checkIconII", "icons", &DownloadOptions::icons},
    {"Audio", "audio", &DownloadOptions::audio},
    {"UserAvi", "manual", &DownloadOptions::manual},
};

// Whether the options keep this kind out (kinds without an option are never kept out).
bool keptOut(FileKind kind, const DownloadOptions& options) {
    // Configuration and Other fall to the default, so no option ever keeps them out.
    switch (kind) {
    case FileKind::Pictures:
        return options.pictures;
    case FileKind::Fonts:
        return options.fonts;
    case FileKind::Icons:
        return options.icons;
    case FileKind::Audio:
        return options.audio;
    case FileKind::Manual:
        return options.manual;
    default:
        return false;
    }
}

// Lets paths be compared by real location even before the folder exists: an existing path is
// resolved with its links; otherwise the file name is appended to the canonical parent, and when
// the parent is missing too, the cleaned absolute path is used. Example: "/media/x/NX_SET" not yet
// made, with /media/x existing, gives "/media/x/NX_SET".
QString canonicalOrPlanned(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : parent + u'/' + info.fileName();
}

// The number after the first "=" of a line; nullopt without one.
std::optional<long long> valueAfterEquals(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    // Only the text after the "=" is parsed; what counts as a number is up to
    // leadingSignedDecimal.
    return leadingSignedDecimal(line.mid(equals + 1));
}

// Makes the module's folder on the volume a real folder: a symbolic link of its name is removed
// as a link, so that cleaning and copying never reach the folder it points to. False when it is
// not a folder afterwards.
bool makeOwnFolder(const QString& folder) {
    // A link that cannot be removed is reported as a failure and is never followed.
    if (QFileInfo(folder).isSymLink() && !removeFile(folder))
        return false;
    return makeFolder(folder);
}

} // namespace

// ---------------------------------------------------------------------------------------------

DownloadOptions DownloadOptions::load(const SettingsStore& store) {
    // A key missing from the settings reads as 0, so that option stays off.
    DownloadOptions options;
    for (const OptionKey& key : kOptionKeys)
        options.*key.flag =
            store.value(kOptionsSection, QLatin1String(key.settingsKey), 0).toInt() != 0;
    return options;
}

void DownloadOptions::save(SettingsStore& store) const {
    // Each flag is written as 1 or 0 under its own key.
    for (const OptionKey& key : kOptionKeys)
        store.setValue(kOptionsSection, QLatin1String(key.settingsKey), this->*key.flag ? 1 : 0);
}

std::optional<DownloadOptions> DownloadOptions::fromNames(const QString& list, QString* unknown) {
    DownloadOptions options;
    // SkipEmptyParts drops empty entries such as the middle of "fonts,,icons"; a part of only
    // spaces is not dropped, trims to an empty name, matches no key and fails the whole list.
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
        // Names match case-insensitively and ignoring surrounding spaces, so " Fonts " sets fonts;
        // a name given twice just sets its flag again.
        const QString wanted = name.trimmed().toLower();
        bool known = false;
        for (const OptionKey& key : kOptionKeys)
            if (wanted == QLatin1String(key.name)) {
                options.*key.flag = true;
                known = true;
            }
        if (!known) {
            // The pointer may be null; the reported name keeps the user's spelling, trimmed.
            if (unknown)
                *unknown = name.trimmed();
            return std::nullopt;
        }
    }
    return options;
}

FileKind fileKindOf(const QString& fileName) {
    // Only the last four characters count, case-sensitively: "a.JPG" is Pictures, "a.jpg" and
    // "a.jpeg" are Other, and a name shorter than four characters matches nothing and is Other.
    const QString type = fileName.right(4);
    auto is = [&type](std::initializer_list<const char*> spellings) {
        for (const char* spelling : spellings)
            if (type == QLatin1String(spelling))
                return true;
        return false;
    };
    if (is({".DZK"}))
        return FileKind::Fonts;
    if (is({".txt", ".TXT", ".BIN", ".bin"}))
        return FileKind::Configuration;
    if (is({".ICO"}))
        return FileKind::Icons;
    if (is({".JPG", ".IMG"}))
        return FileKind::Pictures;
    if (is({".AVI", ".avi"}))
        return FileKind::Manual;
    if (is({".MP3", ".WAV"}))
        return FileKind::Audio;
    return FileKind::Other;
}

bool deletedFromDisk(FileKind kind, const DownloadOptions& options) {
    return !options.selective() || !keptOut(kind, options);
}

// A download that is not selective copies everything; a selective one copies neither the kept-out
// kinds nor Other files. Example: with pictures set, a.JPG and c.XYZ are not copied, b.BIN is.
bool copiedToDisk(FileKind kind, const DownloadOptions& options) {
    return !options.selective() || (kind != FileKind::Other && !keptOut(kind, options));
}

ModuleDisks findModuleDisks(const QList<RemovableVolume>& volumes) {
    ModuleDisks disks;
    for (const RemovableVolume& volume : volumes) {
        // Only the first volume of each label is taken; later volumes with the same label are
        // ignored.
        if (volume.label == userLabel && !disks.user)
            disks.user = volume;
        else if (volume.label == systemLabel && !disks.system)
            disks.system = volume;
    }
    return disks;
}

QString checkSystemDisk(const QString& systemRoot, int width, int height) {
    const QString path = findIgnoringCase(QDir(systemRoot), QStringLiteral("sysinit.ini"));
    QFile file(path);
    // A missing sysinit.ini, or one that cannot be opened, gives the request to add it.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return addSysinit;
    // Only the first 4096 bytes are read, decoded in the local 8-bit encoding; splitting on '\n'
    // leaves any '\r' at the end of each line for leadingSignedDecimal.
    const QStringList lines = QString::fromLocal8Bit(file.read(4096)).split(u'\n');
    if (lines.size() < 2)
        return resolutionMismatch;
    // A line without a value cannot confirm the resolution: treated as a mismatch.
    const std::optional<long long> horizontal = valueAfterEquals(lines[0]);
    const std::optional<long long> vertical = valueAfterEquals(lines[1]);
    // An empty optional never equals an int. Example: lines "Width=800" and "Height=480" pass for
    // an 800 by 480 project.
    if (horizontal != width || vertical != height)
        return resolutionMismatch;
    return {};
}

QString checkTargetFolder(const QString& sourceFolder, const QString& targetFolder) {
    const QString source = canonicalOrPlanned(sourceFolder);
    const QString target = canonicalOrPlanned(targetFolder);
    // The added separator keeps a sibling such as "/p/NX_SET2" from counting as inside
    // "/p/NX_SET"; "/p/NX_SET/NX_SET" is refused.
    if (target == source || target.startsWith(source + u'/'))
        return strings::text(strings::DownloadOwnFolder)
            .arg(QDir::toNativeSeparators(targetFolder));
    return {};
}

QStringList filesIn(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    // Files only, hidden and system ones included, sorted by name, so deletions and copies go in
    // name order; full paths are returned.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

int countFilesBelow(const QString& folder) {
    int count = 0;
    // Counts files at every depth, while the copies use filesIn for the top level only, so this
    // count can exceed the files copied.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------------------------

DownloadJob::DownloadJob(std::shared_ptr<VolumeIo> io)
    : m_io(io ? std::move(io) : std::make_shared<VolumeIo>()) {}

DownloadJob::~DownloadJob() = default;

bool DownloadJob::copyFile(const QString& source, const QString& folder, bool exclusive) {
    // Every file gets one log line (status 1 on failure) and one progress step whether or not it
    // worked, so the steps match the range set from the source list.
    const CopyResult copied = verifiedCopy(source, folder, exclusive, *m_io);
    const QString name = QFileInfo(source).fileName();
    emit line(download + name + (copied ? successful : failure), copied ? 0 : 1);
    if (!copied)
        emit fileFailed(name, copied.error);
    emit progressStep();
    return copied.ok;
}

// The target is always the NX_SET folder below the given root.
DiskDownloadJob::DiskDownloadJob(const QString& sourceFolder, const QString& userRoot,
                                 DownloadOptions options, std::shared_ptr<VolumeIo> io)
    : DownloadJob(std::move(io)), m_source(sourceFolder),
      m_target(QDir(userRoot).filePath(QStringLiteral("NX_SET"))), m_options(options) {}

DownloadOutcome DiskDownloadJob::run() {
    emit line(beReady, 0);
    int attempted = 0;
    int removed = 0;
    // A link, a missing path or a non-folder of that name gets a real folder in its place, and
    // nothing is cleaned.
    if (QFileInfo(m_target).isSymLink() || !QFileInfo(m_target).isDir()) {
        makeOwnFolder(m_target);
        emit line(createFolder, 0);
    } else {
        emit line(keepFolder, 0);
        // Only files directly in the folder are considered; subfolders and their contents stay.
        for (const QString& path : filesIn(m_target)) {
            if (!deletedFromDisk(fileKindOf(QFileInfo(path).fileName()), m_options))
                continue;
            ++attempted;
            // Files that cannot be removed are counted as attempted but not logged.
            if (m_io->remove(path)) {
                ++removed;
                emit line(deleted, 0);
            }
        }
        emit line(allDeleted, 0);
    }
    // Deletions were due and none worked: the folder cannot be cleaned. A folder that holds
    // only kept files (or only subfolders) is fine as it is.
    if (attempted > 0 && removed == 0)
        return DownloadOutcome::NeedsInitialisation;

    emit line(counting, 0);
    QStringList sources;
    for (const QString& path : filesIn(m_source))
        if (copiedToDisk(fileKindOf(QFileInfo(path).fileName()), m_options))
            sources << path;
    // The range is the number of files to copy, one progressStep each.
    emit progressRange(int(sources.size()));
    emit line(asFollows, 0);
    emit line(preparing, 0);
    bool all = true;
    // copyFile is called before "&& all", so a failure never short-circuits the remaining copies.
    for (const QString& path : sources)
        all = copyFile(path, m_target, false) && all;
    flushFolder(m_target);
    emit line(allDownload, 0);
    emit progressReset();
    // Status 2 marks the final summary line.
    emit line(all ? allSucceeded : someFailed, 2);
    return all ? DownloadOutcome::AllCopied : DownloadOutcome::SomeFailed;
}

UsbDownloadJob::UsbDownloadJob(const QString& sourceFolder, const QString& driveRoot,
                               std::shared_ptr<VolumeIo> io)
    : DownloadJob(std::move(io)), m_source(sourceFolder),
      m_target(QDir(driveRoot).filePath(QStringLiteral("NX_SET"))) {}

DownloadOutcome UsbDownloadJob::run() {
    // Reports the files at every depth below the source, not only those copied.
    emit fileCount(countFilesBelow(m_source));
    // An existing real folder is emptied of its files with removal results ignored; a link or
    // missing folder is replaced by a real one.
    if (QFileInfo(m_target).isDir() && !QFileInfo(m_target).isSymLink()) {
        emit line(usbReady, 0);
        for (const QString& path : filesIn(m_target))
            m_io->remove(path);
    } else {
        makeOwnFolder(m_target);
    }
    emit line(asFollows, 0);
    const QStringList sources = filesIn(m_source);
    emit progressRange(int(sources.size()));
    bool all = true;
    // Copies pass exclusive as true here, unlike the disk download.
    for (const QString& path : sources)
        all = copyFile(path, m_target, true) && all;
    flushFolder(m_target);
    emit progressReset();
    emit line(all ? allSucceeded : someFailed, 2);
    return all ? DownloadOutcome::AllCopied : DownloadOutcome::SomeFailed;
}

// The empty pointer makes the base create its own VolumeIo; m_drives is a reference, so the
// RemovableDrives must outlive the job.
InitialiseJob::InitialiseJob(const RemovableDrives& drives, RemovableVolume volume)
    : DownloadJob({}), m_drives(drives), m_volume(std::move(volume)) {}

DownloadOutcome InitialiseJob::run() {
    emit line(initialising, 0);
    // An empty result means the format worked; otherwise it is the error text.
    const QString error = m_drives.format(m_volume, userLabel);
    if (error.isEmpty()) {
        emit line(initialised, 0);
        emit warning(downloadAgain);
    } else {
        const QString text = strings::text(strings::DownloadInitFailed) + error;
        emit line(text, 1);
        emit warning(text);
    }
    // Always SomeFailed, even after a successful format, since nothing was copied; the user is
    // told to download again.
    return DownloadOutcome::SomeFailed;
}

} // namespace tavo
