#pragma once

#include "qzorext_export.h"

#include <QWidget>

// A thin horizontal or vertical scale with labelled major ticks and one unlabelled minor tick
// between them (when they are at least 20 pixels apart). The setters do not repaint: the owner
// calls update() when it wants the new values shown. GUI thread only.
class QZOREXT_EXPORT QZORRuler : public QWidget
{
    Q_OBJECT

public:
    explicit QZORRuler(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The value at the first major tick.
    void setStartTextNum(double value) { startNumber_ = value; }
    // The value at which the scale ends.
    void setEndTextNum(double value) { endNumber_ = value; }
    void setMajorUnitTextIncrement(double increment) { increment_ = increment; }
    // 0 draws no ticks.
    void setPixelsPerMajorUnit(int pixels) { pixelsPerMajorUnit_ = pixels; }
    // Where the first major tick stands, from the start edge.
    void setPixelOffset(int pixels) { pixelOffset_ = pixels; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize thickness(QSize size) const;

    Qt::Orientation orientation_;
    double startNumber_ = 0.0;
    double endNumber_ = 100.0;
    double increment_ = 1.0;
    double characterWidth_ = 0.0;
    double characterHeight_ = 0.0;
    int pixelsPerMajorUnit_ = 72;
    int pixelOffset_ = 0;
};
