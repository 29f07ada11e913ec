#pragma once

#include "qzorext_export.h"

#include <QObject>

// Turns the mouse wheel over an item view into moving the current item one row per notch
// (away from the user moves up); the view never scrolls by the wheel. Install it on the view's
// viewport, where the wheel events of a shown view arrive, or on the view itself.
class QZOREXT_EXPORT QItemViewWheelFilter : public QObject
{
    Q_OBJECT

public:
    explicit QItemViewWheelFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
