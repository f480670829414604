/*
 * Serves decoded icons from the numbered icon libraries of one folder, with two levels of caching.
 * library() lists the folder on the first miss, then opens each asked-for library once and keeps
 * it, or the reason it failed, until reload(). icon() looks up a key of library, icon number and
 * background in a recently-used list. On a miss it reads the icon from the library and hands the
 * result, problem included, to keep(). keep() evicts from the back of the list until the byte
 * budget holds. report() passes each distinct problem text to the reporter once.
 */
#include "iconcache.h"

#include <QFileInfo>

namespace tavo {

namespace {

// The text the module's tool has always shown for a library it cannot open.
const char* const kLoadFailed = "Faile to load icon file!";

QStringList libraryFiles(const QDir& folder) {
    return folder.entryList({QStringLiteral("*.ICO")}, QDir::Files, QDir::Name);
}

} // namespace

IconCache::IconCache(const QString& folder, qint64 byteBudget)
    : m_folder(folder), m_budget(byteBudget) {}

IconCache::~IconCache() = default;

void IconCache::setFolder(const QString& folder) {
    m_folder = folder;
    reload();
}

void IconCache::reload() {
    // Clearing m_listed makes the next library miss list the folder again.
    m_listed = false;
    m_files.clear();
    m_libraries.clear();
    m_recent.clear();
    m_index.clear();
    m_bytes = 0;
    m_indexReads = 0;
    m_reported.clear();
}

void IconCache::setReporter(std::function<void(const QString&)> reporter) {
    m_reporter = std::move(reporter);
}

void IconCache::report(const QString& problem) const {
    // The text is remembered even when no reporter is set, so setting one later does not replay
    // earlier problems.
    if (problem.isEmpty() || m_reported.contains(problem))
        return;
    m_reported.insert(problem);
    if (m_reporter)
        m_reporter(problem);
}

const IconCache::Library& IconCache::library(int number) const {
    auto found = m_libraries.find(number);
    if (found != m_libraries.end())
        return *found->second;
    // Listing waits for the first miss, so setFolder and the constructor touch no files.
    if (!m_listed) {
        const QDir folder(m_folder);
        for (const QString& name : libraryFiles(folder))
            if (const int n = iconLibraryNumberOf(name); n >= 0)
                m_files.insert(n, folder.filePath(name)); // the last in name order wins
        m_listed = true;
    }
    // Failed libraries are stored too, so a missing or broken one is not tried again before
    // reload().
    auto entry = std::make_unique<Library>();
    const QString path = m_files.value(number);
    if (number < 0) {
        entry->problem = QStringLiteral("No icon library has been chosen.");
    } else if (path.isEmpty()) {
        entry->problem = QStringLiteral("%1 The folder %2 holds no icon library numbered %3.")
                             .arg(QLatin1String(kLoadFailed),
                                  QDir::toNativeSeparators(QDir(m_folder).absolutePath()))
                             .arg(number);
    } else {
        // Counts one open per library per reload, because stored entries are found at the top.
        ++m_indexReads;
        if (!entry->file.open(path))
            entry->problem =
                QStringLiteral("%1 %2").arg(QLatin1String(kLoadFailed), entry->file.errorString());
    }
    // Entries are held by unique_ptr, so the returned reference stays valid as the map grows.
    return *m_libraries.emplace(number, std::move(entry)).first->second;
}

IconImage IconCache::icon(int libraryNumber, int number, bool withBackground) const {
    const Key key{libraryNumber, number, withBackground};
    if (const auto found = m_index.find(key); found != m_index.end()) {
        // splice moves the hit to the front without copying, and the list iterators held in
        // m_index stay valid.
        m_recent.splice(m_recent.begin(), m_recent, found->second);
        return found->second->icon;
    }
    const Library& lib = library(libraryNumber);
    IconImage result;
    if (!lib.problem.isEmpty()) {
        result.problem = lib.problem;
    } else {
        Icon read = lib.file.readIcon(number, withBackground ? IconBackground::Drawn
                                                             : IconBackground::Transparent);
        if (!read.error.isEmpty())
            result.problem = read.error;
        else if (read.image.isNull())
            result.problem = QStringLiteral("Icon %1 is not in the icon library \"%2\".")
                                 .arg(number)
                                 .arg(QFileInfo(lib.file.path()).fileName());
        result.image = std::move(read.image);
    }
    keep(key, result);
    return result;
}

void IconCache::keep(const Key& key, const IconImage& icon) const {
    // A problem costs its text only; it is kept too, so that it is not looked up again.
    const qint64 bytes = icon.image.sizeInBytes() + 64;
    // An entry larger than the whole budget is not kept and is read from the library on every
    // request.
    if (bytes > m_budget)
        return;
    m_recent.push_front({key, icon, bytes});
    m_index[key] = m_recent.begin();
    m_bytes += bytes;
    // The new entry is at the front and fits the budget on its own, so eviction stops before
    // removing it.
    while (m_bytes > m_budget) {
        const Cached& oldest = m_recent.back();
        m_bytes -= oldest.bytes;
        m_index.erase(oldest.key);
        m_recent.pop_back();
    }
}

} // namespace tavo
