/*
 * Binds controls to settings keys through a hash of binding records, which loading, saving,
 * resetting and comparing all walk. Loading takes a value from its store, deciphers it or maps it
 * back, and sets the control; saving runs the other way. modified() compares both sides in stored
 * form, with passwords in clear text. The same store choice serves reads, writes and presence
 * checks, so that they agree on where a key lives. Change signals lead back to modified(), and the
 * result goes out as modificationStateChanged.
 */
#include "widgets/dialogs/qsettingsoptionspage.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorconnect.h>
#include <zorutil/zorcipher.h>

#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString kCipherPrefix = QStringLiteral("zor_decryptbase64(");
const QString kCipherSuffix = QStringLiteral(")");

// The maps are function-local statics, so the returned reference stays valid after the call.
const QHash<QVariant, QVariant> &checkBoxMap(QSettingsOptionsPage::CheckboxStrings strings)
{
    static const QHash<QVariant, QVariant> yesNo{{QVariant(true), QStringLiteral("yes")},
                                                 {QVariant(false), QStringLiteral("no")}};
    static const QHash<QVariant, QVariant> trueFalse{{QVariant(true), QStringLiteral("true")},
                                                     {QVariant(false), QStringLiteral("false")}};
    return strings == QSettingsOptionsPage::YesNoStrings ? yesNo : trueFalse;
}

// A value without an entry passes through unchanged, so a binding with an empty map stores the
// control's own value.
QVariant mapped(const WidgetProperty &property, const QVariant &value)
{
    const auto it = property.valueMap.constFind(value);
    return it != property.valueMap.constEnd() ? it.value() : value;
}

} // namespace

QSettingsOptionsPage::QSettingsOptionsPage(QSettings *, QSettings *settings, QWidget *parent)
    : OptionsPage(parent)
    , settings_(settings)
{
    // The manager sets where the machine-wide store lives before any store opens.
    QZORSettingsMgr::instance();
    // The machine-wide store takes over the names of the page's store where it has them; a null
    // store or an empty name falls back to the manager's constants.
    const QString organization = settings && !settings->organizationName().isEmpty() ? settings->organizationName()
                                                                                     : QZORSettingsMgr::kOrganization;
    const QString application = settings && !settings->applicationName().isEmpty() ? settings->applicationName()
                                                                                   : QZORSettingsMgr::kProductStore;
    systemSettings_ = new QSettings(QSettings::IniFormat, QSettings::SystemScope, organization, application);
}

QSettingsOptionsPage::~QSettingsOptionsPage()
{
    // Created without a parent, so it must be deleted here; settings_ belongs to the caller and is
    // left alone.
    delete systemSettings_;
}

// The binding is kept under the control's bare pointer, and nothing here takes it out again, so a
// bound control must live as long as the page may still walk its bindings. A null control is
// ignored.
void QSettingsOptionsPage::addWidget(QWidget *widget, const QString &key, const char *propertyName,
                                     const QVariant &defaultValue, const QHash<QVariant, QVariant> &valueMap,
                                     const char *changeSignal, ZORStatValType valueType, const QString &group,
                                     bool encrypted, bool systemScope)
{
    if (!widget)
        return;
    WidgetProperty property;
    property.key = key;
    property.group = group;
    // Only the pointer is kept, not the characters, so the name must outlive the binding, as a
    // string literal does.
    property.propertyName = propertyName;
    property.defaultValue = defaultValue;
    property.valueMap = valueMap;
    property.encrypted = encrypted;
    property.systemScope = systemScope;
    property.valueType = valueType;
    bindings_.insert(widget, property);
    // Binding a control again replaces its record, and the unique connection keeps the same signal
    // from being connected twice.
    if (changeSignal)
        QZORConnect(widget, changeSignal, this, SLOT(checkModificationStatus()), Qt::UniqueConnection);
}

QCheckBox *QSettingsOptionsPage::addCheckBox(const QString &key, bool defaultValue, const QString &group,
                                             ZORStatValType valueType, CheckboxStrings strings)
{
    auto *box = new QZORCheckBox(key, key, this);
    const QHash<QVariant, QVariant> &map = checkBoxMap(strings);
    // Defaults are held in stored form, so the bool goes through the map first: true with
    // YesNoStrings becomes "yes".
    addWidget(box, key, "checked", map.value(QVariant(defaultValue)), map, SIGNAL(stateChanged(int)), valueType, group);
    return box;
}

QZORLineEdit *QSettingsOptionsPage::addLineEdit(const QString &key, const QString &defaultValue,
                                                const QHash<QVariant, QVariant> &valueMap, const QString &group,
                                                ZORStatValType valueType)
{
    auto *edit = new QZORLineEdit(this);
    addWidget(edit, key, "text", defaultValue, valueMap, SIGNAL(textChanged(QString)), valueType, group);
    return edit;
}

QLineEdit *QSettingsOptionsPage::addLineEditForPassword(const QString &key, const QString &defaultValue)
{
    auto *edit = new QLineEdit(this);
    edit->setEchoMode(QLineEdit::Password);
    // With no group and no system scope, the password goes to the settings manager's own store
    // rather than to settings_.
    addWidget(edit, key, "text", defaultValue, {}, SIGNAL(textChanged(QString)), 0, QString(), true);
    return edit;
}

QSpinBox *QSettingsOptionsPage::addSpinBox(const QString &key, const QVariant &defaultValue, const QString &group,
                                           ZORStatValType valueType)
{
    auto *spin = new QSpinBox(this);
    addWidget(spin, key, "value", defaultValue, {}, SIGNAL(valueChanged(int)), valueType, group);
    // Membership in this set is what lets setWidgetValue() cast to QSpinBox. A spin box bound
    // directly through addWidget() is not in it and is set by property, without the range check.
    spinBoxes_.insert(spin);
    return spin;
}

// System scope is tested before the group, so a binding with both uses the machine-wide store and
// the callers still enter its group there. Null tells them to go to the settings manager.
QSettings *QSettingsOptionsPage::storeFor(const WidgetProperty &property) const
{
    if (property.systemScope)
        return systemSettings_;
    if (!property.group.isEmpty())
        return settings_;
    return nullptr;
}

QVariant QSettingsOptionsPage::getStoredSettingValue(const WidgetProperty &property) const
{
    QSettings *store = storeFor(property);
    if (!store)
        return QZORSettingsMgr::instance()->value(property.valueType, property.key, property.defaultValue);
    // QSettings keeps the current group as state, and the store is shared by many bindings. Each
    // beginGroup() therefore needs its endGroup(), or later keys would be looked up under the
    // wrong prefix.
    if (!property.group.isEmpty())
        store->beginGroup(property.group);
    const QVariant value = store->value(property.key, property.defaultValue);
    if (!property.group.isEmpty())
        store->endGroup();
    return value;
}

void QSettingsOptionsPage::writeSetting(const WidgetProperty &property, const QVariant &value)
{
    QSettings *store = storeFor(property);
    if (!store) {
        QZORSettingsMgr::instance()->setValue(property.valueType, property.key, value);
        return;
    }
    if (!property.group.isEmpty())
        store->beginGroup(property.group);
    // Page and machine-wide stores are also written through the manager, which receives the value
    // type along with the store. The group must still be open during this call.
    QZORSettingsMgr::instance()->setValue(property.valueType, property.key, value, store);
    if (!property.group.isEmpty())
        store->endGroup();
}

bool QSettingsOptionsPage::isStored(const WidgetProperty &property) const
{
    QSettings *store = storeFor(property);
    if (!store)
        return QZORSettingsMgr::instance()->hasValue(property.key);
    if (!property.group.isEmpty())
        store->beginGroup(property.group);
    const bool stored = store->contains(property.key);
    if (!property.group.isEmpty())
        store->endGroup();
    return stored;
}

QVariant QSettingsOptionsPage::comparableStoredValue(const WidgetProperty &property) const
{
    QVariant value = getStoredSettingValue(property);
    // Defaults are in clear text. Without the presence check, the default of an absent password
    // would be handed to the cipher as if it were enciphered.
    if (property.encrypted && isStored(property))
        decryptString(value);
    return value;
}

// Searches the map by value: with the yes/no map, "yes" gives back true. If two control values
// shared one stored value, hash order would decide which is found, so maps should be one to one.
// An unknown stored value is returned as it is.
QVariant QSettingsOptionsPage::reverseMapped(const WidgetProperty &property, const QVariant &storedValue)
{
    for (auto it = property.valueMap.constBegin(); it != property.valueMap.constEnd(); ++it) {
        if (it.value() == storedValue)
            return it.key();
    }
    return storedValue;
}

void QSettingsOptionsPage::loadSetting(QWidget *widget, const WidgetProperty &property)
{
    QVariant value =
        property.encrypted ? comparableStoredValue(property) : reverseMapped(property, getStoredSettingValue(property));
    setWidgetValue(widget, property, value);
}

void QSettingsOptionsPage::loadSettings()
{
    // Setting a control can fire its change signal, and checkModificationStatus() may then report
    // true while later controls still hold old values. The signal after the loop settles the
    // state.
    for (auto it = bindings_.constBegin(); it != bindings_.constEnd(); ++it)
        loadSetting(it.key(), it.value());
    Q_EMIT modificationStateChanged(false);
}

bool QSettingsOptionsPage::saveSettings()
{
    for (auto it = bindings_.constBegin(); it != bindings_.constEnd(); ++it) {
        // Mapping comes before enciphering, because the map knows clear values and the enciphered
        // text must be the last form before the write.
        QVariant value = mapped(it.value(), getWidgetValue(it.key(), it.value()));
        if (it.value().encrypted)
            encryptString(value);
        writeSetting(it.value(), value);
    }
    Q_EMIT modificationStateChanged(false);
    return true;
}

void QSettingsOptionsPage::loadDefaults()
{
    // Only the controls change here; the stores stay as they are until saveSettings(). That is why
    // the state is worked out afterwards instead of being reported as false.
    for (auto it = bindings_.constBegin(); it != bindings_.constEnd(); ++it)
        setWidgetValue(it.key(), it.value(), reverseMapped(it.value(), it.value().defaultValue));
    Q_EMIT modificationStateChanged(modified());
}

// Stops at the first difference. Otherwise it reads the stored value of each binding and deciphers
// stored passwords, and this happens on each connected change signal, for example per typed
// character.
bool QSettingsOptionsPage::modified() const
{
    for (auto it = bindings_.constBegin(); it != bindings_.constEnd(); ++it) {
        const QVariant current = mapped(it.value(), getWidgetValue(it.key(), it.value()));
        if (current != comparableStoredValue(it.value()))
            return true;
    }
    return false;
}

QVariant QSettingsOptionsPage::getWidgetValue(QWidget *widget, const WidgetProperty &property) const
{
    return widget->property(property.propertyName);
}

void QSettingsOptionsPage::setWidgetValue(QWidget *widget, const WidgetProperty &property, const QVariant &value)
{
    if (spinBoxes_.contains(widget)) {
        auto *spin = static_cast<QSpinBox *>(widget);
        // "7" gives 7 and "abc" gives 0. A number outside the range is dropped, not clamped: with
        // a range of 1 to 99, both "150" and "abc" leave the box as it was. The host page must
        // therefore set the range before loading.
        const int number = value.toString().toInt();
        if (number >= spin->minimum() && number <= spin->maximum())
            spin->setValue(number);
        return;
    }
    widget->setProperty(property.propertyName, value);
}

// A password field's text is returned as typed, not enciphered.
QVariant QSettingsOptionsPage::getMappedWidgetValue(QWidget *widget) const
{
    const auto it = bindings_.constFind(widget);
    if (it == bindings_.constEnd())
        return QVariant();
    return mapped(it.value(), getWidgetValue(widget, it.value()));
}

void QSettingsOptionsPage::setMappedWidgetValue(QWidget *widget, const QVariant &storedValue)
{
    const auto it = bindings_.constFind(widget);
    if (it == bindings_.constEnd())
        return;
    setWidgetValue(widget, it.value(), reverseMapped(it.value(), storedValue));
}

// Replaces the value in place. Cipher bytes 01 02 03 have the Base64 form "AQID", so the result is
// "zor_decryptbase64(AQID)". A failure shows only as an empty text, as there is no return value.
void QSettingsOptionsPage::encryptString(QVariant &value)
{
    QByteArray cipher;
    if (ZOREncryptString(value.toString().toUtf8(), QByteArray(), cipher) != ZOR_SUCCESS) {
        // Never fall back to the clear text.
        value = QString();
        return;
    }
    value = kCipherPrefix + QString::fromLatin1(cipher.toBase64()) + kCipherSuffix;
}

void QSettingsOptionsPage::decryptString(QVariant &value)
{
    const QString text = value.toString();
    QByteArray cipher;
    // The prefix has 18 characters and the suffix 1. For "zor_decryptbase64(AQID)", 23 long, mid()
    // takes 23 - 18 - 1 = 4 characters from position 18. A text without this wrapping is used as
    // the cipher bytes directly.
    if (text.startsWith(kCipherPrefix) && text.endsWith(kCipherSuffix)
        && text.size() >= kCipherPrefix.size() + kCipherSuffix.size())
        cipher = QByteArray::fromBase64(
            text.mid(kCipherPrefix.size(), text.size() - kCipherPrefix.size() - kCipherSuffix.size()).toLatin1());
    else
        cipher = text.toUtf8();
    QByteArray plain;
    ZORDecryptString(cipher, QByteArray(), plain);
    value = QString::fromUtf8(plain);
}

// Takes no argument so that it can be connected to signals with different ones, such as
// stateChanged(int) and textChanged(QString).
void QSettingsOptionsPage::checkModificationStatus()
{
    Q_EMIT modificationStateChanged(modified());
}
