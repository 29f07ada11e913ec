#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/optionspage.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QHash>
#include <QSet>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QSettings;
class QSpinBox;
class QZORLineEdit;

// Value maps are keyed by control values; their text form decides the bucket.
inline uint qHash(const QVariant &value, uint seed = 0)
{
    return qHash(value.toString(), seed);
}

// How one control is bound to one settings key. Copied by value.
struct QZOREXT_EXPORT WidgetProperty
{
    QString key;
    QString group; // entered around the access; empty for none
    const char *propertyName = nullptr; // the control's property that holds the value
    QVariant defaultValue; // in stored form
    QHash<QVariant, QVariant> valueMap; // control value to stored value
    bool encrypted = false; // a password, stored only in the enciphered form
    bool systemScope = false; // lives in the machine-wide store
    ZORStatValType valueType = 0;
};

// An options page whose controls are bound to settings keys: it loads, saves, resets and
// compares all of them by walking the bindings, so a host page only creates and lays out its
// controls. A binding with a group reads the page's store inside that group, one without a
// group the settings manager's own store, one in system scope the machine-wide store.
// Passwords are written as "zor_decryptbase64(<Base64 of the cipher>)" with the engine's cipher
// (its key from the settings, never built in) and are never written in the clear; a stored
// password that does not decipher loads as an empty text. The page does not own the settings
// object it is given; the caller keeps it alive for the page's life. GUI thread only.
class QZOREXT_EXPORT QSettingsOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    enum CheckboxStrings {
        TrueFalseStrings = 0, // "true" / "false"
        YesNoStrings = 1 // "yes" / "no"
    };

    // The first store is accepted for compatibility and not used.
    QSettingsOptionsPage(QSettings *first, QSettings *settings, QWidget *parent = nullptr);
    ~QSettingsOptionsPage() override;

    // Binds a control (a second call for the same control replaces the binding); a change
    // signal (a SIGNAL() text) makes every change re-judge the page's modified state.
    void addWidget(QWidget *widget, const QString &key, const char *propertyName, const QVariant &defaultValue,
                   const QHash<QVariant, QVariant> &valueMap = {}, const char *changeSignal = nullptr,
                   ZORStatValType valueType = 0, const QString &group = QString(), bool encrypted = false,
                   bool systemScope = false);
    // The controls below are created with the page as parent; the caller lays them out.
    QCheckBox *addCheckBox(const QString &key, bool defaultValue, const QString &group = QString(),
                           ZORStatValType valueType = 0, CheckboxStrings strings = TrueFalseStrings);
    QZORLineEdit *addLineEdit(const QString &key, const QString &defaultValue,
                              const QHash<QVariant, QVariant> &valueMap = {}, const QString &group = QString(),
                              ZORStatValType valueType = 0);
    QLineEdit *addLineEditForPassword(const QString &key, const QString &defaultValue);
    QSpinBox *addSpinBox(const QString &key, const QVariant &defaultValue, const QString &group = QString(),
                         ZORStatValType valueType = 0);

    void loadSettings() override;
    // Writes every bound control, changed or not; always true.
    bool saveSettings() override;
    void loadDefaults() override;
    bool modified() const override;

    // The stored value of a binding (its default when absent), not deciphered.
    QVariant getStoredSettingValue(const WidgetProperty &property) const;
    void loadSetting(QWidget *widget, const WidgetProperty &property);
    virtual QVariant getWidgetValue(QWidget *widget, const WidgetProperty &property) const;
    // Spin boxes take the value as an integer text (anything else counts as 0) and only
    // within their range; other controls get the named property.
    virtual void setWidgetValue(QWidget *widget, const WidgetProperty &property, const QVariant &value);
    // The control's value in stored form; invalid for an unbound control.
    virtual QVariant getMappedWidgetValue(QWidget *widget) const;
    // Sets a control from a stored-form value; nothing for an unbound control.
    void setMappedWidgetValue(QWidget *widget, const QVariant &storedValue);

    // The stored password form and back. A text that does not decipher becomes empty.
    static void encryptString(QVariant &value);
    static void decryptString(QVariant &value);

public Q_SLOTS:
    void checkModificationStatus();

private:
    QSettings *storeFor(const WidgetProperty &property) const;
    void writeSetting(const WidgetProperty &property, const QVariant &value);
    // The stored value ready to compare with a control's stored-form value: a stored password
    // deciphered, a default (which is never enciphered) as it is.
    QVariant comparableStoredValue(const WidgetProperty &property) const;
    bool isStored(const WidgetProperty &property) const;
    static QVariant reverseMapped(const WidgetProperty &property, const QVariant &storedValue);

    QSettings *settings_ = nullptr;
    QSettings *systemSettings_ = nullptr;
    QHash<QWidget *, WidgetProperty> bindings_;
    QSet<QWidget *> spinBoxes_;
};
