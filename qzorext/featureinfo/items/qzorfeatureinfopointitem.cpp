/*
 * Supplies the feature info rows of a point and of a text geometry. The constructors settle which
 * rows exist by adding row kinds; the data() overloads later look up the kind of a row and read
 * its value from the geometry at that moment, passing what they don't handle to the geometry item
 * base. The overload without a row describes the node itself, the one with a row describes a line
 * below it. A text also has a child node for its location, built by a visitor on first request and
 * kept, which both child() and data() use.
 */
#include "featureinfo/items/qzorfeatureinfopointitem.h"

#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izortext.h>
#include <zor/izorsession.h>

#include <cmath>

namespace {

QString pretty(double value)
{
    return QZORFloatToStringWithPrettyPrecision(value);
}

QStringList measureNames(const IZORPoint *point)
{
    QZORStringArray names(QZORString::utf8Codec());
    point->getMeasureNames(names);
    return names.toStringList();
}

// The value of a measure; an empty name is the default measure. NaN when the point has none.
double measureValue(const IZORPoint *point, const QString &name)
{
    double value = 0.0;
    // The condition runs first, so value is read after getMeasure has filled it. The temporary
    // from toUtf8() lives until the whole expression is done, which keeps the char pointer valid
    // during the call.
    return point->getMeasure(name.toUtf8().constData(), value) ? value : NAN;
}

} // namespace

QZORFeatureInfoPointItem::QZORFeatureInfoPointItem(const IZORPoint *point, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(point, ownsGeometry, parent)
    , point_(point)
{
    if (!point_)
        return;
    // Rows are optional and their order here is the order shown. The orientation row is therefore
    // row 1 or row 0 of those added here, depending on the measures, so code must ask rowType()
    // rather than compare row numbers.
    if (point_->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    if (point_->hasOrientation())
        addRow(FeatureInfoItemType::POINT_ORIENTATION);
}

QVariant QZORFeatureInfoPointItem::data(int column, int role)
{
    if (column == 1 && point_) {
        // The dimension picks the coordinate text below and also decides whether z takes part in
        // the location value.
        const bool threeD = point_->is3D();
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QString coordinates = threeD ? doublesToString(point_->getX(), point_->getY(), point_->getZ(), false)
                                               : doublesToString(point_->getX(), point_->getY(), false);
            const QStringList names = measureNames(point_);
            if (role == Qt::DisplayRole) {
                if (names.isEmpty())
                    return coordinates;
                // The values follow the order of the names, since the one-line text shows no
                // names. A measure that can't be read stays in the list as NaN, so the later ones
                // keep their positions.
                QList<double> values;
                for (const QString &name : names)
                    values << measureValue(point_, name);
                return coordinates + QStringLiteral(" <") + doublesToString(values, false) + QStringLiteral(">");
            }
            QString tip = coordinates;
            // The tool tip has room for one "name = value" line per measure. The default measure
            // has an empty name, so a placeholder label stands in for it.
            for (const QString &name : names) {
                tip += QStringLiteral("\n")
                       + tr("%1 = %2").arg(name.isEmpty() ? tr("<default_measure>") : name,
                                           pretty(measureValue(point_, name)));
            }
            return tip;
        }
        if (role == Qt::UserRole) {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            point_->getXYZ(x, y, z);
            // A 2D point passes 0 as z, whatever getXYZ has written there.
            return locationValue(this, x, y, threeD ? z : 0.0);
        }
    }
    return QZORFeatureInfoGeometryItem::data(column, role);
}

QVariant QZORFeatureInfoPointItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::POINT_ORIENTATION && point_) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double rotation = 0.0;
        // getOrientation reports success with 0. On failure the value column says so and the tool
        // tip is left to the base class, so the zeros above are not shown as an orientation.
        const bool ok = point_->getOrientation(x, y, z, rotation) == 0;
        if (role == Qt::DisplayRole && column == 0)
            return tr("Orientation");
        if (role == Qt::DisplayRole && column == 1) {
            if (!ok)
                return tr("Unavailable");
            return tr("%1, %2, %3, %4").arg(pretty(x), pretty(y), pretty(z), pretty(rotation));
        }
        if (role == Qt::ToolTipRole && column == 1 && ok) {
            return tr("Orientation\nx = %1\ny = %2\nz = %3\nrotation = %4")
                .arg(pretty(x), pretty(y), pretty(z), pretty(rotation));
        }
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

QZORFeatureInfoTextItem::QZORFeatureInfoTextItem(const IZORText *text, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(text, ownsGeometry, parent)
    , text_(text)
{
    // The rows are added without looking at the text, so a null text has the same five; data()
    // then hands them to the base class before text_ is used.
    addRow(FeatureInfoItemType::TEXT_ENCODING_NAME);
    addRow(FeatureInfoItemType::TEXT_ROTATION);
    addRow(FeatureInfoItemType::TEXT_SIZE);
    addRow(FeatureInfoItemType::TEXT_LOCATION_AS_POINT);
    addRow(FeatureInfoItemType::TEXT_LOCATION);
}

QString QZORFeatureInfoTextItem::encodingName(bool parentheses) const
{
    QZORString encoding(QZORString::utf8Codec());
    if (text_)
        text_->getEncodingName(encoding);
    return parentheses ? QStringLiteral(" (%1)").arg(encoding.toQString()) : encoding.toQString();
}

QString QZORFeatureInfoTextItem::string() const
{
    QZORString value(QZORString::utf8Codec());
    // Asking the engine for UTF-8 explicitly makes fromUtf8() below right whatever the encoding of
    // the text itself. A null text or a failed conversion gives a null string.
    if (!text_ || !text_->getStringInEncoding("utf-8", value))
        return QString();
    return QString::fromUtf8(value.bytes());
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoTextItem::locationItem()
{
    // Only a node that was made is kept. Without one, the next call asks the text for its location
    // again.
    if (location_ || !text_)
        return location_;
    const IZORPoint *point = text_->getLocation();
    if (!point)
        return nullptr;
    // The visitor makes the node type that fits the geometry. Passing false leaves the point with
    // the text, which must therefore outlive the node.
    QZORGeometryItemVisitor visitor(this, false);
    if (point->acceptGeometryVisitorConst(visitor) == 0)
        location_ = withInstanceMatrix(visitor.takeNode());
    return location_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoTextItem::child(int row)
{
    // If no location node can be made, the row still gets a child from the base class.
    if (rowType(row) == FeatureInfoItemType::TEXT_LOCATION) {
        if (QZORFeatureInfoAbstractItem *location = locationItem())
            return location;
    }
    return QZORFeatureInfoGeometryItem::child(row);
}

QVariant QZORFeatureInfoTextItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole)
        return string();
    if (column == 1 && role == Qt::ToolTipRole)
        return data(0, Qt::DisplayRole).toString() + encodingName(true) + QStringLiteral(": \n") + string();
    return QZORFeatureInfoGeometryItem::data(column, role);
}

QVariant QZORFeatureInfoTextItem::data(int row, int column, int role)
{
    if (!text_)
        return QZORFeatureInfoGeometryItem::data(row, column, role);
    const bool display = role == Qt::DisplayRole;
    switch (rowType(row)) {
    case FeatureInfoItemType::TEXT_ENCODING_NAME:
        if (display && column == 0)
            return tr("Encoding Name");
        if (display && column == 1)
            return encodingName(false);
        break;
    case FeatureInfoItemType::TEXT_ROTATION:
        if (display && column == 0)
            return tr("Text Rotation (degrees CCW)");
        if (display && column == 1)
            return pretty(text_->getRotation());
        break;
    case FeatureInfoItemType::TEXT_SIZE:
        if (display && column == 0)
            return tr("Text Size");
        if (display && column == 1)
            return pretty(text_->getHeight());
        break;
    case FeatureInfoItemType::TEXT_LOCATION_AS_POINT:
        if (display && column == 0)
            return tr("Text Location As Point");
        if (column == 1 && (display || role == Qt::UserRole)) {
            // This point is handed over to the caller, unlike the one from getLocation(), so it
            // has to be destroyed here on each request.
            IZORPoint *point = text_->getLocationAsPoint();
            if (!point)
                return display ? QVariant(QString()) : QVariant();
            // The value must be complete before the point is destroyed below, because both
            // branches read the point.
            const QVariant value =
                display ? QVariant(pointToString(*point, point->is3D())) : pointLocationValue(this, *point);
            IZORSession *session = QZORGetSession();
            if (IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr)
                tools->destroyGeometry(point);
            return value;
        }
        break;
    case FeatureInfoItemType::TEXT_LOCATION: {
        // Merely showing this row builds the location node, because its label and value come from
        // that node. With no node the two columns get fixed texts and other roles reach
        // childRowData() with null.
        QZORFeatureInfoAbstractItem *location = locationItem();
        if (!location && display && column == 0)
            return tr("Text Location");
        if (!location && display && column == 1)
            return tr("<unavailable>");
        if (location && display && column == 0)
            return tr("Text Location: %1").arg(location->data(0, Qt::DisplayRole).toString());
        return childRowData(location, row, column, role);
    }
    default:
        break;
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}
