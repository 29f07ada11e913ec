#include "widgets/controls/qzorcheckbox.h"

#include <QEvent>
#include <QScopedValueRollback>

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
    // A tip set through QWidget::setToolTip (an options page hands out a QCheckBox*) is the
    // caller's enabled tip too, not something the next hover overwrites.
    if (event->type() == QEvent::ToolTipChange && !showingTip_)
        toolTip_ = toolTip();
    if (event->type() == QEvent::ToolTip) {
        const QScopedValueRollback<bool> showing(showingTip_, true);
        QCheckBox::setToolTip(isEnabled() ? toolTip_ : disabledToolTip_);
    }
    return QCheckBox::event(event);
}
