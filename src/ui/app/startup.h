#pragma once

#include "common/translations.h"

#include <QString>
#include <QStringList>

namespace tavo {

class SettingsStore;

// The recent-file list of 4 entries, newest first, kept in the settings.
class RecentFiles {
public:
    explicit RecentFiles(SettingsStore& store) : m_store(store) {}
    static constexpr int kSize = 4;

    QStringList list() const;
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& files);
    SettingsStore& m_store;
};

// The project to open at start: a path given on the command line; otherwise, on the very first
// start, the default project "Nordaxis480x272" in the current directory; otherwise the most
// recent project. Empty: start without a project.
QString projectAtStart(const SettingsStore& store, const QStringList& arguments,
                       const QStringList& recent, const QString& currentDir);

// Remembers that a project has been opened or created (the next start reopens the last one).
void markProjectOpened(SettingsStore& store);

// The interface language at start: the one chosen last; on the first start the system's.
strings::Language languageAtStart(const SettingsStore& store, strings::Language system);
// Keeps the chosen interface language for the next start.
void storeLanguage(SettingsStore& store, strings::Language language);

} // namespace tavo
