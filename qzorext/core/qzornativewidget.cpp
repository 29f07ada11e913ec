/*
 * Looks up this process's widget for a native window handle; handle 0 is not looked up.
 */
#include "core/qzornativewidget.h"

#include <QWidget>

QZORNativeWidget::QZORNativeWidget(quint64 nativeWindowHandle)
{
    if (nativeWindowHandle)
        widget_ = QWidget::find(WId(nativeWindowHandle));
}

quint64 QZORNativeWidget::winId() const
{
    return widget_ ? quint64(widget_->winId()) : 0;
}
