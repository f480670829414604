#pragma once

#include "model/iconpainter.h"
#include "model/libraryfiles.h"
#include "resources/iconlibrary.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <tuple>

namespace tavo {

// The icons of the numbered libraries of one folder (the project's ICON folder for the canvas,
// NX_SET for the effect preview), for painting many times a second:
// - the folder is listed once, and each library's 256 KB index is read once when the library
//   is first asked for; the library file then stays open;
// - decoded icons are kept, least recently used first out, within a budget of bytes, because a
//   library can hold thousands of icons and many megabytes of pixels;
// - problems go to the reporter, each distinct text once until reload().
// Call reload() when libraries are added, removed or generated again. For the user-interface
// thread only.
class IconCache : public IconProvider {
public:
    static constexpr qint64 kDefaultBudget = 48 * 1024 * 1024;

    explicit IconCache(const QString& folder = {}, qint64 byteBudget = kDefaultBudget);
    ~IconCache() override;

    void setFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    // Forgets the folder listing, the libraries, the icons and what was reported.
    void reload();
    void setReporter(std::function<void(const QString&)> reporter);

    IconImage icon(int library, int number, bool withBackground) const override;
    void report(const QString& problem) const override;

    // For tests and benchmarks: the bytes of the decoded icons kept, and how many library
    // indexes were read since the last reload.
    qint64 cachedBytes() const { return m_bytes; }
    int indexReads() const { return m_indexReads; }

private:
    struct Library {
        QString problem; // why the library cannot be used; empty when it is open
        IconLibrary file;
    };
    struct Key {
        int library;
        int number;
        bool withBackground;
        bool operator<(const Key& other) const {
            return std::tie(library, number, withBackground) <
                   std::tie(other.library, other.number, other.withBackground);
        }
    };
    struct Cached {
        Key key;
        IconImage icon;
        qint64 bytes;
    };

    const Library& library(int number) const;
    void keep(const Key& key, const IconImage& icon) const;

    QString m_folder;
    qint64 m_budget;
    std::function<void(const QString&)> m_reporter;
    mutable bool m_listed = false;
    mutable QHash<int, QString> m_files; // library number -> file path
    mutable std::map<int, std::unique_ptr<Library>> m_libraries;
    // Most recently used at the front.
    mutable std::list<Cached> m_recent;
    mutable std::map<Key, std::list<Cached>::iterator> m_index;
    mutable qint64 m_bytes = 0;
    mutable int m_indexReads = 0;
    mutable QSet<QString> m_reported;
};

} // namespace tavo
