/*
 * Stores per-user settings in one QSettings INI file. Section and key are joined with '/', so
 * every section is an INI group.
 */
#include "settingsstore.h"

#include <QStandardPaths>

namespace tavo {

// A non-empty TAVO_SETTINGS_FILE takes precedence over the per-user configuration folder.
QString SettingsStore::defaultPath() {
    const QString overridden = qEnvironmentVariable("TAVO_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Nordaxis/TAVO4.3.ini");
}

// An empty path selects defaultPath().
SettingsStore::SettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath.isEmpty() ? defaultPath() : iniPath,
                                             QSettings::IniFormat)) {}

QVariant SettingsStore::value(const QString& section, const QString& key,
                              const QVariant& fallback) const {
    return m_settings->value(section + u'/' + key, fallback);
}

void SettingsStore::setValue(const QString& section, const QString& key, const QVariant& value) {
    m_settings->setValue(section + u'/' + key, value);
}

// Removes the group together with every key in it.
void SettingsStore::removeSection(const QString& section) {
    m_settings->remove(section);
}

} // namespace tavo
