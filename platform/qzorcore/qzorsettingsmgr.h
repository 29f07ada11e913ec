#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QScopedPointer>
#include <QSettings>
#include <QString>
#include <QVariant>

class LSSettingsNotifier;

// Classifies a value for usage statistics (0, 1 or 2); passed with every read and write.
typedef int ZORStatValType;

// The product's settings: INI files in the user's config folder, falling back to a
// machine-wide copy under the system config folder ($QZOR_SYSTEM_CONFIG_DIR, else /etc/xdg).
// The static getters work before a Qt application exists.
class QZORCORE_EXPORT QZORSettingsMgr
{
public:
    static const QString kOrganization; // "ZOR": the folder of every store
    static const QString kProductStore; // the product-wide store
    static const QString kLoomsteadStore; // the authoring application's store
    static const QString kCurrentThemeKey; // "Current Loomstead Theme"
    static const QString kShowToolButtonTextKey;

    static QZORSettingsMgr *instance();

    static bool GetSettingBool(const QString &key, bool defaultValue, ZORStatValType type);
    static int GetSettingInt(const QString &key, int defaultValue, ZORStatValType type);
    static QString GetSettingString(ZORStatValType type, const QString &key, const QString &defaultValue);
    static QString GetCurrentTheme();
    static bool ShowToolButtonText();
    static bool DarkMode();

    // New objects on a store; the caller deletes them (or their parent does).
    static QSettings *getZORSettings(QObject *parent = nullptr);
    static QSettings *getLoomsteadSettings(QObject *parent = nullptr);
    static QSettings *getApplicationSettings(const QString &name, QObject *parent = nullptr);

    QVariant value(ZORStatValType type, const QString &key, const QVariant &defaultValue = QVariant());
    // Writes to the product-wide store, or to `settings` when given; announces a change.
    void setValue(ZORStatValType type, const QString &key, const QVariant &value, QSettings *settings = nullptr);
    // Whether the key is stored (a default does not count).
    bool hasValue(const QString &key);
    // Forgets what was read, so that edits made by other processes are seen.
    void clearCache();
    // The value type last passed for a key; -1 for a key never read or written.
    ZORStatValType valueType(const QString &key) const;

    LSSettingsNotifier *notifier() const;

    ~QZORSettingsMgr();

private:
    QZORSettingsMgr();
    void openStore();
    QVariant storedValue(const QString &key) const;

    mutable QMutex mutex_;
    QScopedPointer<QSettings> store_;
    // Set when the file could not be read cleanly: changes are then kept in memory only,
    // so that a damaged file is never overwritten behind the user's back.
    bool storeReadOnly_ = false;
    QPair<qint64, QDateTime> damagedStamp_; // size and time of the damaged file
    QHash<QString, QVariant> unsaved_;
    QHash<QString, ZORStatValType> types_;
    LSSettingsNotifier *notifier_ = nullptr;
};
