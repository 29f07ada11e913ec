/*
 * Paints a scale by walking one pixel at a time from the first major tick to the scale's end or
 * the widget's edge. The setters only store values that the next paintEvent() reads, and the size
 * hints fix just the thickness, from font measures taken in the constructor.
 */
#include "widgets/panels/qzorruler.h"

#include <QPainter>

QZORRuler::QZORRuler(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), orientation_(orientation)
{
    characterWidth_ = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    characterHeight_ = fontMetrics().height();
}

// Along the scale the base hint is kept. With digits 7 wide and a font 16 high, a horizontal ruler
// is 24 high and a vertical one 38 wide: four digits, the 8-pixel tick and 2 spare pixels.
QSize QZORRuler::thickness(QSize size) const
{
    if (orientation_ == Qt::Horizontal)
        size.setHeight(int(characterHeight_ + 8.0));
    else
        size.setWidth(int(characterWidth_ * 4.0 + 8.0 + 2.0));
    return size;
}

QSize QZORRuler::sizeHint() const
{
    return thickness(QWidget::sizeHint());
}

QSize QZORRuler::minimumSizeHint() const
{
    return thickness(QWidget::minimumSizeHint());
}

void QZORRuler::paintEvent(QPaintEvent *)
{
    const QMargins margins = contentsMargins();
    const QRect r = rect().adjusted(-margins.left(), -margins.top(), -margins.right(), -margins.bottom());
    QPainter painter(this);
    painter.fillRect(r, palette().color(QPalette::Button));
    const QColor ink = palette().color(QPalette::Text);
    painter.setPen(ink);

    const bool horizontal = orientation_ == Qt::Horizontal;
    const int start = r.left() + pixelOffset_;
    // The walk covers one pixel per position: a scale past the area, or a degenerate increment,
    // ends at the area's edge.
    const int edge = r.left() + (horizontal ? r.width() : r.height());
    const double span = increment_ != 0.0 ? (endNumber_ - startNumber_) / increment_ * pixelsPerMajorUnit_ : 0.0;
    // The extra 1 keeps the last tick: 0 to 4 by 1 at 50 pixels each spans 200, and position 200
    // is still walked.
    const double last = span + start + 1.0;
    const int end = last < double(edge) ? int(last) : edge;
    if (start >= end)
        return;
    const int lead = horizontal ? r.left() : r.top();
    double value = startNumber_;
    int pendingMinor = 0;
    // Positions before the area are walked but not drawn, so their values still count: at an
    // offset of -30 and 72 pixels per unit, the first tick drawn is at 42 with the second value.
    for (int p = start; p < end; ++p) {
        if (pixelsPerMajorUnit_ != 0 && (p - start) % pixelsPerMajorUnit_ == 0) {
            if (p >= lead) {
                const QString label = QString::number(value, 'g', 6);
                if (horizontal) {
                    painter.fillRect(p, int(r.height() - 8.0), 1, 8, ink);
                    const int w = int(characterWidth_ * 10.0);
                    painter.drawText(QRect(p - w / 2, 0, w, int(r.height() - 8.0)), Qt::AlignHCenter | Qt::AlignTop,
                                     label);
                } else {
                    painter.fillRect(int(r.width() - 8.0), p, 8, 1, ink);
                    painter.drawText(
                        QRect(0, p - int(characterHeight_) / 2, int(characterWidth_ * 4.0), int(characterHeight_)),
                        Qt::AlignRight | Qt::AlignTop, label);
                }
            }
            value += increment_;
            pendingMinor = p + pixelsPerMajorUnit_ / 2;
        } else if (p == pendingMinor && pixelsPerMajorUnit_ >= 20) {
            if (p >= lead) {
                if (horizontal)
                    painter.fillRect(p, int(r.height() - 4.0), 1, 4, ink);
                else
                    painter.fillRect(int(r.width() - 4.0), p, 4, 1, ink);
            }
            // Moves the mark behind the walk, so no further minor tick is drawn until the next
            // major one sets it again.
            pendingMinor = p - 500;
        }
    }
}
