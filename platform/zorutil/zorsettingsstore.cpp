/*
 * Looks a key up in the user's INI file, then the machine's, and falls back to the caller's
 * default when neither holds it.
 */
#include "zorsettingsstore.h"

#include "zorsettingsfile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zorutil {

namespace {

QString systemConfigDir()
{
    const QString dir = qEnvironmentVariable("QZOR_SYSTEM_CONFIG_DIR");
    return dir.isEmpty() ? QStringLiteral("/etc/xdg") : dir;
}

QString userConfigDir()
{
    // An empty variable counts as an unset one.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg;
}

QString storeValue(const QString &folder, const QString &key, bool &found)
{
    // A file that cannot be read safely is read without its unsafe values.
    QSettings store(soundIniPath(folder + QStringLiteral("/ZOR/ZOR.ini")), QSettings::IniFormat);
    // Presence is reported apart from the value, so a key stored with an empty text still wins
    // over the machine's value and the default.
    found = store.contains(key);
    return found ? store.value(key).toString() : QString();
}

} // namespace

QString settingsStoreValue(const QString &key, const QString &defaultValue)
{
    bool found = false;
    QString value = storeValue(userConfigDir(), key, found);
    if (found)
        return value;
    value = storeValue(systemConfigDir(), key, found);
    return found ? value : defaultValue;
}

} // namespace zorutil
