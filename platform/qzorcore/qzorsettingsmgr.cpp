/*
 * Serves settings from one shared INI store and keeps changes in memory while its file is damaged.
 * The typed getters go through the single instance to value(), which prefers unsaved_ to the
 * store. setValue() writes to one or the other, depending on storeReadOnly_, and then announces a
 * change. openStore() decides that flag at construction and at each clearCache(), which also saves
 * the held values once the file reads cleanly. mutex_ guards the store, unsaved_ and types_.
 */
#include "qzorsettingsmgr.h"

#include "lssettingsnotifier.h"
#include <zorutil/zorsettingsfile.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <QThread>
#include <mutex>

Q_LOGGING_CATEGORY(lcSettings, "qzor.settings")

const QString QZORSettingsMgr::kOrganization = QStringLiteral("ZOR");
const QString QZORSettingsMgr::kProductStore = QStringLiteral("ZOR");
const QString QZORSettingsMgr::kLoomsteadStore = QStringLiteral("Loomstead");
const QString QZORSettingsMgr::kCurrentThemeKey = QStringLiteral("Current Loomstead Theme");
const QString QZORSettingsMgr::kShowToolButtonTextKey = QStringLiteral("Show Tool Button Text");

namespace {

// Qt keeps one path per scope for the whole process, so it is set once, before any store
// is opened.
void configureScopes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString system = qEnvironmentVariable("QZOR_SYSTEM_CONFIG_DIR");
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           system.isEmpty() ? QStringLiteral("/etc/xdg") : system);
    });
}

// One warning per damaged file and process: a settings file is read often.
void warnOnce(const QString &fileName, const char *reason)
{
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker lock(&mutex);
    if (warned.contains(fileName))
        return;
    warned.insert(fileName);
    qCWarning(lcSettings, "Settings file %s could not be read (%s); using defaults and leaving it unchanged",
              qPrintable(fileName), reason);
}

void warnOnce(const QSettings &settings)
{
    warnOnce(settings.fileName(), settings.status() == QSettings::FormatError ? "malformed" : "not accessible");
}

// A file holding a value Qt could not decode safely is never handed to Qt: the user's file is
// then read from a copy without those values (`*damaged` is set), a machine-wide one not at all.
QSettings *openSettings(const QString &application, QObject *parent, bool *damaged = nullptr)
{
    configureScopes();
    QStringList unsound;
    QSettings *settings = zorutil::openIniStore(QSettings::UserScope, QZORSettingsMgr::kOrganization, application,
                                                parent, damaged, &unsound);
    for (const QString &file : qAsConst(unsound))
        warnOnce(file, "holds a value that cannot be read safely");
    return settings;
}

} // namespace

QZORSettingsMgr::QZORSettingsMgr() : notifier_(new LSSettingsNotifier)
{
    // The first caller may be on any thread, so the notifier is moved to the application's thread.
    // An object can be moved only from the thread it lives in, which here is the one that has just
    // made it. Without an application it stays there.
    if (QCoreApplication *app = QCoreApplication::instance())
        notifier_->moveToThread(app->thread());
    openStore();
}

QZORSettingsMgr::~QZORSettingsMgr()
{
    delete notifier_;
}

QZORSettingsMgr *QZORSettingsMgr::instance()
{
    static QZORSettingsMgr manager;
    return &manager;
}

// Takes no lock itself: clearCache() already holds mutex_, which is not recursive, and in the
// constructor no other thread can see the object yet.
void QZORSettingsMgr::openStore()
{
    bool damaged = false;
    store_.reset(openSettings(kProductStore, nullptr, &damaged));
    // Qt reports a parse error only when it reads a file, not when it reuses what it read
    // before; a damaged file stays damaged until it changes.
    const QFileInfo file(store_->fileName());
    const QPair<qint64, QDateTime> stamp(file.size(), file.lastModified());
    if (damaged || store_->status() != QSettings::NoError) {
        damagedStamp_ = stamp;
        storeReadOnly_ = true;
        if (!damaged)
            warnOnce(*store_);
    } else {
        // A clean status is not believed while size and time still match the damaged file; once
        // either differs, the store becomes writable and the stamp is cleared. The isValid test
        // matters for a store without a file: its stamp is size 0 with an invalid time, which
        // equals the empty damagedStamp_ and would otherwise count as damaged.
        storeReadOnly_ = damagedStamp_.second.isValid() && damagedStamp_ == stamp;
        if (!storeReadOnly_)
            damagedStamp_ = {};
    }
}

// The caller must hold mutex_. Held changes come first, because the store still has the old value
// for them.
QVariant QZORSettingsMgr::storedValue(const QString &key) const
{
    auto it = unsaved_.constFind(key);
    if (it != unsaved_.constEnd())
        return *it;
    return store_->value(key);
}

QVariant QZORSettingsMgr::value(ZORStatValType type, const QString &key, const QVariant &defaultValue)
{
    QMutexLocker lock(&mutex_);
    // Recorded even when the key is not stored, so valueType() also knows keys that were only
    // asked for.
    types_.insert(key, type);
    // The default is handed back without being stored, so hasValue() stays false for the key.
    if (!unsaved_.contains(key) && !store_->contains(key))
        return defaultValue;
    return storedValue(key);
}

void QZORSettingsMgr::setValue(ZORStatValType type, const QString &key, const QVariant &value, QSettings *settings)
{
    bool changed = false;
    if (settings) {
        // With a store passed in, neither mutex_ nor types_ nor unsaved_ takes part; the caller
        // answers for the use of that object across threads.
        changed = !settings->contains(key) || settings->value(key) != value;
        settings->setValue(key, value);
    } else {
        QMutexLocker lock(&mutex_);
        types_.insert(key, type);
        const bool stored = unsaved_.contains(key) || store_->contains(key);
        // Compared before writing, since afterwards the old value is gone. A first write counts as
        // a change even if it equals the default the readers use.
        changed = !stored || storedValue(key) != value;
        if (storeReadOnly_) {
            unsaved_.insert(key, value);
        } else {
            store_->setValue(key, value);
            // Written out at once, so that other processes can see the change, and their edits to
            // the file are merged in.
            store_->sync();
        }
    }
    // Emitted after the lock is released: a directly connected slot may read settings again and
    // would otherwise block on mutex_.
    if (changed)
        Q_EMIT notifier_->settingChanged(key, value);
}

bool QZORSettingsMgr::hasValue(const QString &key)
{
    QMutexLocker lock(&mutex_);
    return unsaved_.contains(key) || store_->contains(key);
}

void QZORSettingsMgr::clearCache()
{
    QMutexLocker lock(&mutex_);
    // Re-opened, so that a file repaired or damaged meanwhile is judged afresh.
    openStore();
    // If the file is still damaged, the held values stay in unsaved_ and remain visible to
    // readers.
    if (!storeReadOnly_ && !unsaved_.isEmpty()) {
        // The file is sound again: what was kept in memory is saved now.
        for (auto it = unsaved_.constBegin(); it != unsaved_.constEnd(); ++it)
            store_->setValue(it.key(), it.value());
        store_->sync();
        unsaved_.clear();
    }
}

ZORStatValType QZORSettingsMgr::valueType(const QString &key) const
{
    QMutexLocker lock(&mutex_);
    return types_.value(key, -1);
}

LSSettingsNotifier *QZORSettingsMgr::notifier() const
{
    return notifier_;
}

// Text is trimmed and lower-cased first, so " On " is true. Numbers count as set unless zero: "2"
// is true, "0" is false. Text that fits no form, such as "maybe", gives the default, where
// QVariant's own conversion would make it true.
bool QZORSettingsMgr::GetSettingBool(const QString &key, bool defaultValue, ZORStatValType type)
{
    const QVariant v = instance()->value(type, key, defaultValue);
    // INI files hold text; "true"/"1"/"yes" style values all read as set.
    if (v.type() == QVariant::String) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("on"))
            return true;
        if (s == QLatin1String("no") || s == QLatin1String("off"))
            return false;
        bool isInt = false;
        const int i = s.toInt(&isInt);
        if (isInt)
            return i != 0;
        if (s == QLatin1String("true") || s == QLatin1String("false"))
            return s == QLatin1String("true");
        return defaultValue;
    }
    return v.toBool();
}

int QZORSettingsMgr::GetSettingInt(const QString &key, int defaultValue, ZORStatValType type)
{
    bool ok = false;
    const int i = instance()->value(type, key, defaultValue).toInt(&ok);
    // Text that is not a whole number in int range, such as "12px", gives the default rather than
    // 0.
    return ok ? i : defaultValue;
}

QString QZORSettingsMgr::GetSettingString(ZORStatValType type, const QString &key, const QString &defaultValue)
{
    return instance()->value(type, key, defaultValue).toString();
}

QString QZORSettingsMgr::GetCurrentTheme()
{
    // Read from the product-wide store, not from the one getLoomsteadSettings() opens.
    return GetSettingString(2, kCurrentThemeKey, QStringLiteral("Default"));
}

bool QZORSettingsMgr::ShowToolButtonText()
{
    return GetSettingBool(kShowToolButtonTextKey, false, 2);
}

bool QZORSettingsMgr::DarkMode()
{
    // The comparison is case-sensitive: "darkmode" does not count.
    return GetCurrentTheme() == QLatin1String("DarkMode");
}

QSettings *QZORSettingsMgr::getZORSettings(QObject *parent)
{
    // This is a separate object, so changes held in unsaved_ are not seen through it.
    return openSettings(kProductStore, parent);
}

QSettings *QZORSettingsMgr::getLoomsteadSettings(QObject *parent)
{
    return openSettings(kLoomsteadStore, parent);
}

QSettings *QZORSettingsMgr::getApplicationSettings(const QString &name, QObject *parent)
{
    return openSettings(name, parent);
}
