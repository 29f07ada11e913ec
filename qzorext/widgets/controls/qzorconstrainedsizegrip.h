#pragma once

#include "qzorext_export.h"

#include <QPoint>
#include <QSizeGrip>

// A size grip that resizes its window only along the axes whose size policy lets the window
// grow or shrink: a window of fixed height can only be widened. GUI thread only.
class QZOREXT_EXPORT QZORConstrainedSizeGrip : public QSizeGrip
{
    Q_OBJECT

public:
    explicit QZORConstrainedSizeGrip(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint pressPosition_;
};
