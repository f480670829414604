#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace tavo {

// The per-user settings of the tool, in sections ("CurrentFile", "LastFile", "Settings" ...).
// Kept in an INI file; tests and scripted runs point it elsewhere with TAVO_SETTINGS_FILE or
// by giving a path.
class SettingsStore {
public:
    explicit SettingsStore(const QString& iniPath = {});

    QVariant value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QVariant& value);
    void removeSection(const QString& section);
    QString fileName() const { return m_settings->fileName(); }
    void sync() { m_settings->sync(); }

    // The settings file used when no path is given.
    static QString defaultPath();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tavo
