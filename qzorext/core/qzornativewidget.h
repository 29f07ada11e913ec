#pragma once

#include "qzorext_export.h"

#include <QtGlobal>

class QWidget;

// A Qt widget for a native window handle a host passes in: the widget of this process that owns
// that window, not owned. A handle no widget of this process owns gives an empty value (there
// is no foreign-window host on this platform). Copying is not allowed.
class QZOREXT_EXPORT QZORNativeWidget
{
public:
    explicit QZORNativeWidget(quint64 nativeWindowHandle);

    QZORNativeWidget(const QZORNativeWidget &) = delete;
    QZORNativeWidget &operator=(const QZORNativeWidget &) = delete;

    // Null when empty.
    QWidget *getQWidget() const { return widget_; }
    // The widget's window id; 0 when empty.
    quint64 winId() const;

private:
    QWidget *widget_ = nullptr;
};
