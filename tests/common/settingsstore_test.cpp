/*
 * Checks that SettingsStore writes named sections to an INI-style file that a fresh store reads
 * back, that a removed section falls back to the caller's default, and that the TAVO_SETTINGS_FILE
 * environment variable moves the default location.
 */
#include "common/settingsstore.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace tavo;

TEST(SettingsStore, SectionsPersistAndTheLocationCanBeRedirected) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        SettingsStore store(path);
        store.setValue(QStringLiteral("CurrentFile"), QStringLiteral("UserNew"), 1);
        store.setValue(QStringLiteral("LastFile"), QStringLiteral("LastProject"),
                       QStringLiteral("Demo"));
        store.setValue(QStringLiteral("Settings"), QStringLiteral("TextDisp"), 0);
        store.removeSection(QStringLiteral("Settings"));
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.fileName(), path);
    EXPECT_EQ(reopened.value(QStringLiteral("CurrentFile"), QStringLiteral("UserNew")).toInt(), 1);
    EXPECT_EQ(reopened.value(QStringLiteral("LastFile"), QStringLiteral("LastProject")).toString(),
              QStringLiteral("Demo"));
    // The section was removed, so the default 1 comes back instead of the stored 0.
    EXPECT_EQ(reopened.value(QStringLiteral("Settings"), QStringLiteral("TextDisp"), 1).toInt(), 1);

    qputenv("TAVO_SETTINGS_FILE", dir.filePath(QStringLiteral("other.ini")).toLocal8Bit());
    EXPECT_EQ(SettingsStore::defaultPath(), dir.filePath(QStringLiteral("other.ini")));
    // The variable is removed so later tests see the normal default path.
    qunsetenv("TAVO_SETTINGS_FILE");
}
