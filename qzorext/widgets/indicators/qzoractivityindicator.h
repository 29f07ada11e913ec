#pragma once

#include "qzorext_export.h"

#include <QColor>
#include <QWidget>

class QTimer;

// A small spinner: a ring of bars whose brightness ramps down behind a bright head that moves
// on by one bar every 100 ms (the timer runs from construction to destruction, also while
// hidden). The painting is offered as static functions for other widgets to draw the same
// spinner. GUI thread only.
class QZOREXT_EXPORT QZORActivityIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit QZORActivityIndicator(QWidget *parent = nullptr);

    QSize sizeHint() const override { return sizeHint_; }
    void setSizeHint(const QSize &size);

    static int defaultAnimationTimeIntervalInMsec() { return 100; }
    static quint32 defaultNumIndicatorBars() { return 12; }
    static QColor defaultFirstIndicatorBarColor() { return QColor(255, 255, 255, 255); }
    static QColor defaultDeltaColor() { return QColor(20, 20, 20, 0); }
    static QColor defaultMinColor() { return QColor(128, 128, 128, 255); }

    // Draws the spinner in a square of `size` pixels centred on the painter's origin. Nothing
    // for a painter without a device, fewer than 2 bars or a step past the last bar.
    static void paintActivityIndicator(QPainter *painter, quint32 size, quint32 step);
    static void paintActivityIndicator(QPainter *painter, quint32 size, quint32 step, quint32 numBars,
                                       const QColor &firstColor, const QColor &deltaColor, const QColor &minColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void onTimeout();

private:
    static QColor calculateBarColor(quint32 k, const QColor &firstColor, const QColor &deltaColor,
                                    const QColor &minColor);

    int step_ = 0;
    QSize sizeHint_{30, 30};
    QTimer *timer_;
};
