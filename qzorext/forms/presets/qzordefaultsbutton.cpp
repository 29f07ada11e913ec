/*
 * Offers one presets menu on two kinds of button. Both create a QZORDefaultsButtonImpl, show its
 * menu and pass their calls on to it, so the buttons themselves decide only on looks and
 * availability. The receiver is asked for its current values to see whether there is anything to
 * keep.
 */
#include "forms/presets/qzordefaultsbutton.h"

#include "core/qzoriconcache.h"
#include "forms/presets/qzordefaultsbuttonimpl.h"
#include "forms/presets/qzoridefaultsreceiver.h"

namespace {

const char kIcon[] = ":/images/user_defaults.png";

} // namespace

// The delegated constructor has created impl_ and the menu by the time the receiver is set.
QZORDefaultsButton::QZORDefaultsButton(QZORIDefaultsReceiver *receiver, QWidget *parent) : QZORDefaultsButton(parent)
{
    setReceiver(receiver);
}

QZORDefaultsButton::QZORDefaultsButton(QWidget *parent)
    : QZORPushButton(QStringLiteral("Defaults"), QZORThemedIcon(QLatin1String(kIcon)), tr("&Presets"), parent)
    , impl_(new QZORDefaultsButtonImpl(this))
{
    setMenu(impl_->defaultsMenu());
    // Keeps the button a little wider than its size hint, measured after the menu is set.
    setMinimumWidth(sizeHint().width() + 5);
}

QZORDefaultsButton::~QZORDefaultsButton() = default;

void QZORDefaultsButton::setReceiver(QZORIDefaultsReceiver *receiver)
{
    // Availability is decided at this moment only; later changes in the receiver's values do not
    // show or hide the button until the next call. A null receiver hides it.
    impl_->setReceiver(receiver);
    // A form with nothing to keep offers no presets.
    setVisible(receiver && !receiver->getCurrentValuesForPresets().isEmpty());
}

void QZORDefaultsButton::setAlternateContexts(const QStringList &contexts)
{
    impl_->setAlternateContexts(contexts);
}

void QZORDefaultsButton::setZORDefaults(const QHash<QString, QString> &values)
{
    impl_->setZORDefaults(values);
}

void QZORDefaultsButton::setToPrimaryDefaultSet()
{
    impl_->setToPrimaryDefaultSet();
}

QZORDefaultsToolButton::QZORDefaultsToolButton(QZORIDefaultsReceiver *receiver, QWidget *parent)
    : QToolButton(parent)
    , impl_(new QZORDefaultsButtonImpl(this))
{
    impl_->setReceiver(receiver);
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(tr("Save/Restore User or ZOR Preset Values"));
    setIcon(QZORThemedIcon(QLatin1String(kIcon)));
    setMenu(impl_->defaultsMenu());
    // Decided once, as this class has no way to change its receiver.
    setEnabled(receiver && !receiver->getCurrentValuesForPresets().isEmpty());
}

QZORDefaultsToolButton::~QZORDefaultsToolButton() = default;

void QZORDefaultsToolButton::setZORDefaults(const QHash<QString, QString> &values)
{
    impl_->setZORDefaults(values);
}

void QZORDefaultsToolButton::setToPrimaryDefaultSet()
{
    impl_->setToPrimaryDefaultSet();
}
