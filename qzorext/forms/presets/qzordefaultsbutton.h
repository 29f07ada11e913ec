#pragma once

#include "qzorext_export.h"
#include "widgets/controls/qzorpushbutton.h"

#include <QHash>
#include <QToolButton>

class QZORDefaultsButtonImpl;
class QZORIDefaultsReceiver;

// The presets button of a form, as a push button ("&Presets") with the presets menu. Hidden
// while its receiver has no values to keep. The receiver is borrowed. GUI thread only.
class QZOREXT_EXPORT QZORDefaultsButton : public QZORPushButton
{
    Q_OBJECT

public:
    QZORDefaultsButton(QZORIDefaultsReceiver *receiver, QWidget *parent);
    // Without a receiver the menu stays empty until setReceiver().
    explicit QZORDefaultsButton(QWidget *parent);
    ~QZORDefaultsButton() override;

    void setReceiver(QZORIDefaultsReceiver *receiver);
    void setAlternateContexts(const QStringList &contexts);
    void setZORDefaults(const QHash<QString, QString> &values);
    void setToPrimaryDefaultSet();
    QZORDefaultsButtonImpl *impl() const { return impl_; }

private:
    QZORDefaultsButtonImpl *impl_ = nullptr;
};

// The same menu on a tool button that opens it at once; disabled when the receiver had no
// values when the button was made. The receiver is borrowed. GUI thread only.
class QZOREXT_EXPORT QZORDefaultsToolButton : public QToolButton
{
    Q_OBJECT

public:
    QZORDefaultsToolButton(QZORIDefaultsReceiver *receiver, QWidget *parent);
    ~QZORDefaultsToolButton() override;

    void setZORDefaults(const QHash<QString, QString> &values);
    void setToPrimaryDefaultSet();
    QZORDefaultsButtonImpl *impl() const { return impl_; }

private:
    QZORDefaultsButtonImpl *impl_ = nullptr;
};
