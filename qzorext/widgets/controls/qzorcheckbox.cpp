#include "widgets/controls/qzorcheckbox.h"

#include <QEvent>

QZORCheckBox::QZORCheckBox(const QString &name, const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setObjectName(QStringLiteral("qcb") + name);
}

QZORCheckBox::QZORCheckBox(const QString &name, QWidget *parent) : QZORCheckBox(name, QString(), parent) {}

void QZORCheckBox::setToolTip(const QString &tip)
{
    toolTip_ = tip;
    QCheckBox::setToolTip(tip);
}

void QZORCheckBox::setDisabledToolTip(const QString &tip)
{
    disabledToolTip_ = tip;
}

bool QZORCheckBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        QCheckBox::setToolTip(isEnabled() ? toolTip_ : disabledToolTip_);
    return QCheckBox::event(event);
}
