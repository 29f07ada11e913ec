#pragma once

#include "qzorext_export.h"

#include <QObject>

// Installed on a widget, reports each time it is shown or hidden. Never consumes an event.
class QZOREXT_EXPORT QZORVisibleChangedEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit QZORVisibleChangedEventFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void visibilityChanged(bool visible);
};
