#pragma once

#include "qzorext_export.h"

#include <QObject>

// An event filter for item views: the mouse wheel moves the current row one step per wheel
// notch (up: the row before) instead of scrolling. Install it on the view; it leaves other
// objects' events alone. Install it on the view's viewport too: wheel events arrive there.
class QZOREXT_EXPORT QItemViewWheelFilter : public QObject
{
    Q_OBJECT

public:
    explicit QItemViewWheelFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
