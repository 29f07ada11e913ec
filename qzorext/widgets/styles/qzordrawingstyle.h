#pragma once

#include "qzorext_export.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>

class QDataStream;

// How features are drawn in a data view: per drawing component a colour with switches for
// using it and its transparency, plus thicknesses, point sizes, a vertex marker and a point
// icon. Hosts keep records in their documents through the stream operators; the stream
// layout has no version of its own (it follows the stream's). A copyable value.
class QZOREXT_EXPORT QZORDrawingStyle
{
public:
    // Seven components, 0 to 6; only the numbers are stored.
    enum Component : qint32 {
        Component0 = 0,
        Component1 = 1,
        Component2 = 2,
        Component3 = 3,
        Component4 = 4,
        Component5 = 5,
        Component6 = 6
    };
    static constexpr int ComponentCount = 7;

    QColor color(Component c) const;
    bool colorEnabled(Component c) const;
    bool transparencyEnabled(Component c) const;
    bool colorOrTransparencyEnabled(Component c) const;
    // Each setter gives a component without an entry one with the defaults first.
    void setColor(Component c, const QColor &colour);
    // Components from 0 to 1; this one keeps the colour's alpha.
    void setColor(Component c, double red, double green, double blue);
    void setColor(Component c, double red, double green, double blue, double alpha);
    void setAlpha(Component c, double alpha);
    void setColorEnabled(Component c, bool enabled);
    void setTransparencyEnabled(Component c, bool enabled);

    // The colour to draw c with over a base colour.
    QColor effectiveColor(Component c, const QColor &base) const;
    // Every component whose colour is on: hue moved by degrees; saturation, value and alpha
    // replaced where given in 0 to 255.
    void shiftHue(int degrees, int saturation, int value, int alpha);
    // 32 x 32: a cross for component 1 and corner squares for 0, 2, 3 and 6.
    QIcon icon() const;

    int areaBorderThickness() const { return areaBorderThickness_; }
    void setAreaBorderThickness(int thickness) { areaBorderThickness_ = thickness; }
    int lineThickness() const { return lineThickness_; }
    void setLineThickness(int thickness) { lineThickness_ = thickness; }
    int pointSize() const { return pointSize_; }
    void setPointSize(int size) { pointSize_ = size; }
    int pointCloudPointSize() const { return pointCloudPointSize_; }
    void setPointCloudPointSize(int size) { pointCloudPointSize_ = size; }
    QColor vertexMarkerColor() const { return vertexMarkerColor_; }
    void setVertexMarkerColor(const QColor &colour) { vertexMarkerColor_ = colour; }
    int vertexMarkerSize() const { return vertexMarkerSize_; }
    void setVertexMarkerSize(int size) { vertexMarkerSize_ = size; }
    QString pointIcon() const { return pointIcon_; }
    void setPointIcon(const QString &icon) { pointIcon_ = icon; }
    bool pointIconEnabled() const { return pointIconEnabled_; }
    void setPointIconEnabled(bool enabled) { pointIconEnabled_ = enabled; }

    bool operator==(const QZORDrawingStyle &other) const;
    bool operator!=(const QZORDrawingStyle &other) const { return !(*this == other); }

    QDataStream &serialize(QDataStream &stream) const;
    // A stream that is truncated, forged (a count beyond the seven components, an unknown
    // component, a colour of no kind Qt writes or with a channel that is not a number) or
    // otherwise fails leaves the stream's error status, an empty component
    // table, and the other members as they were.
    QDataStream &deserialize(QDataStream &stream);

private:
    struct Entry
    {
        bool colorEnabled = false;
        bool transparencyEnabled = false;
        QColor colour;
        bool operator==(const Entry &other) const
        {
            return colorEnabled == other.colorEnabled && transparencyEnabled == other.transparencyEnabled
                   && colour == other.colour;
        }
    };

    QHash<Component, Entry> components_;
    int areaBorderThickness_ = 1;
    int lineThickness_ = 1;
    int pointSize_ = 4;
    int pointCloudPointSize_ = 4;
    QColor vertexMarkerColor_;
    int vertexMarkerSize_ = 6;
    QString pointIcon_;
    bool pointIconEnabled_ = false;
};

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, QZORDrawingStyle::Component component);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORDrawingStyle::Component &component);
QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const QZORDrawingStyle &style);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORDrawingStyle &style);
