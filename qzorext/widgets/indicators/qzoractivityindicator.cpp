/*
 * Animates a ring of bars by repainting the widget on a timer and moving step_ on after each
 * repaint. paintEvent puts the origin at the widget's centre and hands the smaller side and step_
 * to the static painting functions, which hold no state and colour each bar by its distance from
 * the head.
 */
#include "widgets/indicators/qzoractivityindicator.h"

#include <qzorcore/qzorconnect.h>

#include <QPainter>
#include <QTimer>

QZORActivityIndicator::QZORActivityIndicator(QWidget *parent) : QWidget(parent), timer_(new QTimer(this))
{
    QZORConnect(timer_, SIGNAL(timeout()), this, SLOT(onTimeout()));
    timer_->start(defaultAnimationTimeIntervalInMsec());
}

void QZORActivityIndicator::setSizeHint(const QSize &size)
{
    sizeHint_ = size;
    updateGeometry();
}

void QZORActivityIndicator::onTimeout()
{
    // repaint draws at once, so step_ is advanced only after its own frame is shown. The modulo
    // keeps it below the number of bars, as the painting requires.
    repaint();
    step_ = (step_ + 1) % int(defaultNumIndicatorBars());
}

void QZORActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate(width() / 2, height() / 2);
    paintActivityIndicator(&painter, quint32(qMin(width(), height())), quint32(step_));
}

void QZORActivityIndicator::paintActivityIndicator(QPainter *painter, quint32 size, quint32 step)
{
    paintActivityIndicator(painter, size, step, defaultNumIndicatorBars(), defaultFirstIndicatorBarColor(),
                           defaultDeltaColor(), defaultMinColor());
}

void QZORActivityIndicator::paintActivityIndicator(QPainter *painter, quint32 size, quint32 step, quint32 numBars,
                                                   const QColor &firstColor, const QColor &deltaColor,
                                                   const QColor &minColor)
{
    if (!painter || !painter->device() || numBars < 2 || step >= numBars)
        return;
    painter->save();
    // The bars are laid out in a square of 200 units: at size 30 the scale is 0.15, so a bar runs
    // from 6 to 10.5 pixels off the centre.
    const qreal scale = qreal(size) / 200.0;
    painter->scale(scale, scale);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen;
    pen.setWidth(10);
    pen.setCapStyle(Qt::RoundCap);
    const float angle = 360.0f / float(numBars);
    for (quint32 i = 0; i < numBars; ++i) {
        // k = 0 is the bright head. At step 2 with 12 bars, k runs from 2 to 12 and the last bar
        // drawn gets 0.
        pen.setColor(calculateBarColor((step + i) % (numBars + 1), firstColor, deltaColor, minColor));
        painter->setPen(pen);
        painter->drawLine(QPointF(40, 0), QPointF(70, 0));
        painter->rotate(qreal(angle));
    }
    painter->restore();
}

QColor QZORActivityIndicator::calculateBarColor(quint32 k, const QColor &firstColor, const QColor &deltaColor,
                                                const QColor &minColor)
{
    const auto component = [k](int first, int delta, int minimum) {
        // Each channel falls by delta per bar down to its minimum: with the defaults, k = 3 gives
        // 255 - 60 = 195, while k = 7 would give 115 and stays at 128. The 64-bit product cannot
        // wrap below zero.
        return int(qMax<qint64>(minimum, qint64(first) - qint64(k) * delta));
    };
    return QColor(component(firstColor.red(), deltaColor.red(), minColor.red()),
                  component(firstColor.green(), deltaColor.green(), minColor.green()),
                  component(firstColor.blue(), deltaColor.blue(), minColor.blue()),
                  component(firstColor.alpha(), deltaColor.alpha(), minColor.alpha()));
}
