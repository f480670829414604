/*
 * Reads and writes the start-up choices kept in a SettingsStore: the recent-file list under one
 * section as keys File1 to File4, a first-start flag and the interface language. RecentFiles
 * rewrites its whole section on every change, so the stored order always matches the list, newest
 * first. Every write is followed by sync().
 */
#include "startup.h"

#include "common/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace tavo {

namespace {
const QString kRecentSection = QStringLiteral("Recent File List");
}

QStringList RecentFiles::list() const {
    QStringList files;
    // Keys are 1-based and empty entries are skipped, so gaps close up: with only File1 and File3
    // set, the list has two entries.
    for (int i = 1; i <= kSize; ++i) {
        const QString file =
            m_store.value(kRecentSection, QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void RecentFiles::store(const QStringList& files) {
    // The section is removed first so that keys left from a longer list do not survive; entries
    // beyond kSize are dropped.
    m_store.removeSection(kRecentSection);
    for (int i = 0; i < files.size() && i < kSize; ++i)
        m_store.setValue(kRecentSection, QStringLiteral("File%1").arg(i + 1), files[i]);
    m_store.sync();
}

void RecentFiles::add(const QString& path) {
    // Paths are kept absolute, so a relative and an absolute spelling of one file count as one
    // entry. Removing and then prepending moves an existing entry to the front: [b, a, c] plus a
    // gives [a, b, c]; a fifth distinct file pushes the oldest out in store().
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files);
}

void RecentFiles::remove(const QString& path) {
    QStringList files = list();
    // The path is resolved against the current directory before it is compared, just as add()
    // stores it.
    files.removeAll(QFileInfo(path).absoluteFilePath());
    store(files);
}

QString projectAtStart(const SettingsStore& store, const QStringList& arguments,
                       const QStringList& recent, const QString& currentDir) {
    if (!arguments.isEmpty())
        return QFileInfo(arguments.first()).absoluteFilePath();
    // A missing UserNew key reads as 0, which means the first start: the default project is looked
    // for below currentDir.
    if (store.value(QStringLiteral("CurrentFile"), QStringLiteral("UserNew"), 0).toInt() == 0)
        return QDir(currentDir).filePath(QStringLiteral("Nordaxis480x272/Nordaxis480x272.nx"));
    // value(0) gives an empty string when the list is empty, which means starting without a
    // project.
    return recent.value(0);
}

void markProjectOpened(SettingsStore& store) {
    store.setValue(QStringLiteral("CurrentFile"), QStringLiteral("UserNew"), 1);
    store.sync();
}

const QString kLanguageSection = QStringLiteral("Settings");
const QString kLanguageKey = QStringLiteral("Language");

strings::Language languageAtStart(const SettingsStore& store, strings::Language system) {
    const QString chosen = store.value(kLanguageSection, kLanguageKey).toString();
    // Any other stored text, and no stored text, falls back to the system language.
    if (chosen == QLatin1String("Chinese"))
        return strings::Language::Chinese;
    if (chosen == QLatin1String("English"))
        return strings::Language::English;
    return system;
}

void storeLanguage(SettingsStore& store, strings::Language language) {
    // Every language other than Chinese is stored as "English".
    store.setValue(kLanguageSection, kLanguageKey,
                   language == strings::Language::Chinese ? QStringLiteral("Chinese")
                                                          : QStringLiteral("English"));
    store.sync();
}

} // namespace tavo
