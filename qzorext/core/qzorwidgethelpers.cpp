#include "core/qzorwidgethelpers.h"

#include <QCoreApplication>

QString QZORGetToggleViewActionStatusTip(bool visible, const QString &title)
{
    return visible ? QCoreApplication::translate("QZORWidgetHelpers", "Hide %1").arg(title)
                   : QCoreApplication::translate("QZORWidgetHelpers", "Show %1").arg(title);
}

QString QZORGetToggleViewActionToolTip(bool visible, const QString &title)
{
    return QZORGetToggleViewActionStatusTip(visible, title);
}
