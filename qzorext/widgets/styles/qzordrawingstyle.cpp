/*
 * Keeps a table of drawing components with their colours and switches, works out the colour to
 * draw with, paints a preview icon and passes the whole value through a QDataStream. Reading a
 * component that has no entry gives the defaults and adds nothing, while a setter creates the
 * entry; equality and the stream both show that difference. The writing and reading code must keep
 * the same field order. Reading collects every field in local variables and assigns them only
 * after the last one has been read without error.
 */
#include "widgets/styles/qzordrawingstyle.h"

#include "core/qzorcolours.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QDataStream>
#include <QImage>
#include <QPixmap>
#include <QtNumeric>

namespace {
// Rounds first and then clamps: 0.5 gives 127.5 and so 128, 1.2 gives 306 and so 255, and a
// negative value gives 0.
int channel(double value)
{
    return qBound(0, qRound(value * 255.0), 255);
}

// Qt reads a colour's kind and channels as they come; only a kind that Qt writes, with channels
// it could have written, makes a colour that paints and compares equal to itself (a channel
// that is not a number never does).
bool isWritableColour(const QColor &colour)
{
    switch (colour.spec()) {
    case QColor::Invalid:
    case QColor::Rgb:
    case QColor::Cmyk:
        return true;
    // Qt stores hues in hundredths of a degree, so a stored 36000 reads as 360 and is refused. A
    // colour without a hue reports -1 and passes.
    case QColor::Hsv:
        return colour.hsvHue() < 360;
    case QColor::Hsl:
        return colour.hslHue() < 360;
    // These channels are floating point, so the stored bits can also spell an infinity or a NaN.
    case QColor::ExtendedRgb:
        return qIsFinite(colour.redF()) && qIsFinite(colour.greenF()) && qIsFinite(colour.blueF())
               && qIsFinite(colour.alphaF());
    }
    return false;
}
// Qt's QColor reader stores whatever kind number the stream holds as a QColor::Spec; a number
// outside the enumeration is undefined behaviour before anyone can check it. The fields are read
// here as Qt lays them out, the kind checked, and only then handed to Qt's reader.
bool readColour(QDataStream &stream, QColor &colour)
{
    // Before stream version 7 a colour is one packed RGB number with no kind in it, so there is
    // nothing to check first.
    if (stream.version() < 7) {
        stream >> colour;
        return stream.status() == QDataStream::Ok;
    }
    qint8 spec = 0;
    quint16 fields[5] = {};
    stream >> spec;
    for (quint16 &field : fields)
        stream >> field;
    // Must come before the kind check: a failed read leaves zero, which is the valid kind Invalid,
    // and a truncated stream would pass as an invalid colour.
    if (stream.status() != QDataStream::Ok)
        return false;
    if (spec < QColor::Invalid || spec > QColor::ExtendedRgb) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // The fields are written back to a small buffer for Qt to decode. Version and byte order must
    // equal those of the source stream, or the same words would be read as other values.
    QByteArray bytes;
    QDataStream writer(&bytes, QIODevice::WriteOnly);
    writer.setVersion(stream.version());
    writer.setByteOrder(stream.byteOrder());
    writer << spec;
    for (quint16 field : fields)
        writer << field;
    QDataStream reader(bytes);
    reader.setVersion(stream.version());
    reader.setByteOrder(stream.byteOrder());
    reader >> colour;
    return true;
}
} // namespace

QColor QZORDrawingStyle::color(Component c) const
{
    // value() returns a default entry for an absent component, with both switches off and an
    // invalid colour, where operator[] would insert one.
    return components_.value(c).colour;
}

bool QZORDrawingStyle::colorEnabled(Component c) const
{
    return components_.value(c).colorEnabled;
}

bool QZORDrawingStyle::transparencyEnabled(Component c) const
{
    return components_.value(c).transparencyEnabled;
}

bool QZORDrawingStyle::colorOrTransparencyEnabled(Component c) const
{
    return colorEnabled(c) || transparencyEnabled(c);
}

void QZORDrawingStyle::setColor(Component c, const QColor &colour)
{
    components_[c].colour = colour;
}

void QZORDrawingStyle::setColor(Component c, double red, double green, double blue)
{
    Entry &entry = components_[c];
    // An invalid colour's alpha is full, so a new entry's colour becomes opaque.
    const int alpha = entry.colour.alpha();
    entry.colour = QColor(channel(red), channel(green), channel(blue), alpha);
}

void QZORDrawingStyle::setColor(Component c, double red, double green, double blue, double alpha)
{
    components_[c].colour = QColor(channel(red), channel(green), channel(blue), channel(alpha));
}

void QZORDrawingStyle::setAlpha(Component c, double alpha)
{
    // On a new entry the colour stays invalid but holds this alpha, which the three-channel
    // setColor then keeps and effectiveColor can apply to a base colour.
    components_[c].colour.setAlpha(channel(alpha));
}

void QZORDrawingStyle::setColorEnabled(Component c, bool enabled)
{
    components_[c].colorEnabled = enabled;
}

void QZORDrawingStyle::setTransparencyEnabled(Component c, bool enabled)
{
    components_[c].transparencyEnabled = enabled;
}

// With entry colour (200, 0, 0, 128) and base (10, 20, 30, 255): both switches on give (200, 0, 0,
// 128), colour alone (200, 0, 0, 255), transparency alone (10, 20, 30, 128), and neither gives the
// base.
QColor QZORDrawingStyle::effectiveColor(Component c, const QColor &base) const
{
    const auto found = components_.constFind(c);
    if (found == components_.constEnd())
        return base;
    const Entry &entry = found.value();
    if (entry.colorEnabled) {
        QColor result(entry.colour.red(), entry.colour.green(), entry.colour.blue());
        if (entry.transparencyEnabled)
            result.setAlpha(entry.colour.alpha());
        return result;
    }
    // A fully transparent base means nothing is drawn, and the entry's alpha must not make it
    // visible.
    if (base.alpha() < 1)
        return base;
    QColor result = base;
    if (entry.transparencyEnabled)
        result.setAlpha(entry.colour.alpha());
    return result;
}

void QZORDrawingStyle::shiftHue(int degrees, int saturation, int value, int alpha)
{
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->colorEnabled)
            it->colour = QZORShiftHue(it->colour, degrees, saturation, value, alpha);
}

QIcon QZORDrawingStyle::icon() const
{
    // The format has an alpha channel, and setPixelColor replaces a pixel instead of blending it
    // over the fill.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(toQColor(QZORThemeSettings::instance()->vistrelDrawingStyleFillColour()));
    const QColor outline(Qt::black);
    const auto paint = [&image](int x, int y, const QColor &colour) { image.setPixelColor(x, y, colour); };

    if (colorEnabled(Component1)) {
        const QColor cross = color(Component1);
        for (int i = 0; i < 32; ++i)
            for (int line : {15, 16}) {
                paint(line, i, cross);
                paint(i, line, cross);
            }
    } else {
        for (int i = 0; i < 32; ++i) {
            // Leaves the centre open, so that the outline of one bar does not cut across the
            // other.
            if (i == 15 || i == 16)
                continue;
            for (int line : {14, 17}) {
                paint(line, i, outline);
                paint(i, line, outline);
            }
        }
    }

    // Each square is 14 pixels wide, at 0 to 13 or 18 to 31, which leaves 14 to 17 for the cross.
    // The edge row and column are the outer sides: Component6 starts at (18, 18) and has its edges
    // at 31.
    const struct
    {
        Component component;
        int left;
        int top;
        int edgeRow;
        int edgeColumn;
    } corners[] = {
        {Component0, 0, 0, 0, 0}, {Component2, 18, 0, 0, 31}, {Component3, 0, 18, 31, 0}, {Component6, 18, 18, 31, 31}};
    for (const auto &corner : corners) {
        if (colorEnabled(corner.component)) {
            const QColor fill = color(corner.component);
            for (int y = corner.top; y < corner.top + 14; ++y)
                for (int x = corner.left; x < corner.left + 14; ++x)
                    paint(x, y, fill);
        } else {
            for (int i = 0; i < 14; ++i) {
                paint(corner.left + i, corner.edgeRow, outline);
                paint(corner.edgeColumn, corner.top + i, outline);
            }
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// An entry that holds only defaults is not equal to a missing entry, and colours of different
// kinds differ even if they look the same.
bool QZORDrawingStyle::operator==(const QZORDrawingStyle &other) const
{
    return components_ == other.components_ && areaBorderThickness_ == other.areaBorderThickness_
           && lineThickness_ == other.lineThickness_ && pointSize_ == other.pointSize_
           && pointCloudPointSize_ == other.pointCloudPointSize_ && vertexMarkerColor_ == other.vertexMarkerColor_
           && vertexMarkerSize_ == other.vertexMarkerSize_ && pointIcon_ == other.pointIcon_
           && pointIconEnabled_ == other.pointIconEnabled_;
}

QDataStream &QZORDrawingStyle::serialize(QDataStream &stream) const
{
    stream << qint32(components_.size());
    // Last entry first, as Qt's own hash operator writes them.
    const QList<Component> keys = components_.keys();
    // The order of a hash is unspecified, so equal styles may give different bytes; compare
    // values, not streams.
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
        const Entry &entry = components_[*key];
        stream << *key << entry.colorEnabled << entry.transparencyEnabled << entry.colour;
    }
    stream << qint32(areaBorderThickness_) << qint32(lineThickness_) << qint32(pointSize_)
           << qint32(pointCloudPointSize_) << vertexMarkerColor_ << qint32(vertexMarkerSize_) << pointIcon_
           << pointIconEnabled_;
    return stream;
}

QDataStream &QZORDrawingStyle::deserialize(QDataStream &stream)
{
    // Cleared before the first read, so that each early return leaves the table empty.
    components_.clear();
    const auto failed = [&stream] { return stream.status() != QDataStream::Ok; };
    const auto corrupt = [&stream]() -> QDataStream & {
        // Keeps an earlier error such as reading past the end.
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    };
    qint32 count = 0;
    stream >> count;
    if (failed() || count < 0 || count > ComponentCount)
        return corrupt();
    QHash<Component, Entry> components;
    for (qint32 i = 0; i < count; ++i) {
        qint32 number = -1;
        Entry entry;
        stream >> number;
        // The range is checked on the plain number, before it becomes a Component.
        if (failed() || number < 0 || number >= ComponentCount)
            return corrupt();
        stream >> entry.colorEnabled;
        if (failed())
            return stream;
        stream >> entry.transparencyEnabled;
        if (failed())
            return stream;
        if (!readColour(stream, entry.colour))
            return stream;
        if (!isWritableColour(entry.colour))
            return corrupt();
        // A component that occurs twice keeps its last entry.
        components.insert(Component(number), entry);
    }
    qint32 numbers[4] = {};
    for (qint32 &number : numbers) {
        stream >> number;
        if (failed())
            return stream;
    }
    QColor marker;
    qint32 markerSize = 0;
    QString icon;
    bool iconEnabled = false;
    if (!readColour(stream, marker))
        return stream;
    if (!isWritableColour(marker))
        return corrupt();
    stream >> markerSize;
    if (failed())
        return stream;
    stream >> icon;
    if (failed())
        return stream;
    stream >> iconEnabled;
    if (failed())
        return stream;
    components_ = components;
    areaBorderThickness_ = numbers[0];
    lineThickness_ = numbers[1];
    pointSize_ = numbers[2];
    pointCloudPointSize_ = numbers[3];
    vertexMarkerColor_ = marker;
    vertexMarkerSize_ = markerSize;
    pointIcon_ = icon;
    pointIconEnabled_ = iconEnabled;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, QZORDrawingStyle::Component component)
{
    return stream << qint32(component);
}

// Does not check the range. A failed read gives 0, the same as Component0, so the caller has to
// look at the stream's status.
QDataStream &operator>>(QDataStream &stream, QZORDrawingStyle::Component &component)
{
    qint32 number = 0;
    stream >> number;
    component = QZORDrawingStyle::Component(number);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const QZORDrawingStyle &style)
{
    return style.serialize(stream);
}

QDataStream &operator>>(QDataStream &stream, QZORDrawingStyle &style)
{
    return style.deserialize(stream);
}
