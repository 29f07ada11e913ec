/*
 * Builds the tree nodes shared by geometry kinds: the optional name and traits rows, the child
 * nodes for traits, measures and appearance references, and the coordinate list of a line. A
 * constructor decides which rows exist, and rowType() later maps a row number back to its meaning,
 * so data() and child() must handle the same row types. Child nodes are created on first request
 * and kept, with the geometry node as their parent. They may hold plain pointers to the geometry,
 * so a node that owns its geometry deletes its children before destroying it. Trait values are
 * read afresh on each request, whereas trait names, measure names and coordinates are copied when
 * their node is built.
 */
#include "featureinfo/items/qzorfeatureinfogeometryitem.h"

#include "featureinfo/items/qzorfeatureinfogeometryitem_p.h"

#include "core/qzoriconcache.h"
#include "featureinfo/items/qzorfeatureinfoappearancereferenceitem.h"
#include "featureinfo/items/qzorfeatureinfodataitem.h"
#include "featureinfo/items/qzorfeatureinfotypedvalue_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izornull.h>
#include <zor/izorsession.h>

#include <QCoreApplication>
#include <QFont>

#include <cmath>

namespace {

const int kCutLength = 100;
const int kButtonLength = 20;

// Stands in for a measure whose name is empty. The translation context is given by hand because
// this is a free function without a tr() of its own.
QString defaultMeasureName()
{
    return QCoreApplication::translate("QZORFeatureInfoMeasuresItem", "<default_measure>");
}

// Text of exactly 100 characters is returned unchanged; from 101 on it becomes the first 100 plus
// " ...".
QString cut(const QString &text)
{
    return text.size() > kCutLength ? text.left(kCutLength) + QStringLiteral(" ...") : text;
}

} // namespace

QZORFeatureInfoGeometryItem::QZORFeatureInfoGeometryItem(const IZORGeometry *geometry, bool ownsGeometry,
                                                         QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , geometry_(geometry)
    , ownsGeometry_(ownsGeometry)
{
    if (!geometry_)
        return;
    // The name and traits rows are added here, before a derived constructor runs, so rows that a
    // derived class appends come after them. A geometry without a name or without traits gets no
    // row for it.
    if (geometry_->hasName())
        addRow(FeatureInfoItemType::GEOMETRY_NAME);
    QZORStringArray traits(QZORString::utf8Codec());
    geometry_->getTraitNames(traits);
    if (traits.entries() > 0)
        addRow(FeatureInfoItemType::GEOMETRY_TRAITS);
}

// Rows that stand for a child node take their cells from that node, which creates it if need be.
// Row types not known here go to the base class, so a derived class should handle its own rows
// first and pass on the rest.
QVariant QZORFeatureInfoGeometryItem::data(int row, int column, int role)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::GEOMETRY_NAME:
        if (role == Qt::DisplayRole && geometry_) {
            if (column == 0) {
                QZORString encoding(QZORString::utf8Codec());
                geometry_->getNameEncoding(encoding);
                QString label = tr("Name");
                // A geometry named in utf-16 gets the label "Name (encoded: utf-16)"; without an
                // encoding it is just "Name". The value itself is always requested in utf-8,
                // whatever encoding the label shows.
                if (encoding.length() > 0)
                    label += tr(" (encoded: ") + encoding.toQString() + QStringLiteral(")");
                return label;
            }
            if (column == 1) {
                QZORString name(QZORString::utf8Codec());
                geometry_->getName(name, "utf-8");
                return QString::fromUtf8(name.bytes());
            }
        }
        break;
    case FeatureInfoItemType::GEOMETRY_TRAITS:
        return childRowData(traitsItem(), row, column, role);
    case FeatureInfoItemType::MEASURES:
        return childRowData(measuresItem(), row, column, role);
    case FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE:
    case FeatureInfoItemType::BACK_APPEARANCE_REFERENCE:
        return childRowData(child(row), row, column, role);
    default:
        break;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoGeometryItem::~QZORFeatureInfoGeometryItem()
{
    // The order matters: the traits node and other children may still point to the geometry. Left
    // to QObject, they would be deleted only after this body, when an owned geometry is already
    // gone.
    deleteChildNodes();
    if (ownsGeometry_)
        destroyGeometry(geometry_);
}

QVariant QZORFeatureInfoGeometryItem::data(int column, int role)
{
    if (column == 0 && role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    // The icon is found by name, so className() "IZORLine" leads to ":/images/IZORLine.png". A
    // class without a picture of its own overrides iconName(), as the oriented arc does to share
    // the arc's picture.
    if (column == 0 && role == Qt::DecorationRole) {
        const QString icon = iconName();
        if (!icon.isEmpty())
            return QZORThemedIcon(QStringLiteral(":/images/") + icon + QStringLiteral(".png"));
    }
    return baseData(column, role);
}

QString QZORFeatureInfoGeometryItem::iconName() const
{
    return className();
}

// Passes this node's matrix on to a part and returns the same node, so a call can be wrapped
// around the creation of a child. A null node passes through, and without a matrix here the part's
// own setting is left alone.
QZORFeatureInfoAbstractItem *QZORFeatureInfoGeometryItem::withInstanceMatrix(QZORFeatureInfoAbstractItem *node) const
{
    if (node && instanceMatrix())
        node->setInstanceMatrix(instanceMatrix());
    return node;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoGeometryItem::child(int row)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::GEOMETRY_TRAITS:
        return traitsItem();
    case FeatureInfoItemType::MEASURES:
        return measuresItem();
    case FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE:
    case FeatureInfoItemType::BACK_APPEARANCE_REFERENCE: {
        const bool front = rowType(row) == FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE;
        // The reference is read again on each call, so the node follows the id the geometry has
        // now. Zero means that side has no appearance, and the base class then supplies the child.
        const ZOR_UInt32 id = appearanceReference(front);
        if (id != 0)
            return appearanceReferenceItem(id, front);
        return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
    }
    default:
        return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
    }
}

// Created once and then reused, so repeated data() calls for the row reach the same node. Null
// only when there is no geometry.
QZORFeatureInfoGeometryTraitsItem *QZORFeatureInfoGeometryItem::traitsItem()
{
    if (!traits_ && geometry_)
        traits_ = new QZORFeatureInfoGeometryTraitsItem(geometry_, this);
    return traits_;
}

QZORFeatureInfoMeasuresItem *QZORFeatureInfoGeometryItem::measuresItem()
{
    if (!measures_ && geometry_)
        measures_ = new QZORFeatureInfoMeasuresItem(geometry_, this);
    return measures_;
}

// Turns a table row into a part index for the builder: with a paging offset of 2, row 5 builds
// part 3. The store is keyed by the row, not by the part index, and fixed rows give null.
QZORFeatureInfoAbstractItem *QZORFeatureInfoGeometryItem::pagedPart(
    int row, const std::function<QZORFeatureInfoAbstractItem *(int)> &build)
{
    if (!isPagedPartRow(row))
        return nullptr;
    return pagedParts_.get(row, [&]() { return build(row - pagingOffset()); });
}

QVariant QZORFeatureInfoGeometryItem::pagedPartData(QZORFeatureInfoAbstractItem *part, int row, int column, int role,
                                                    const QString &prefix)
{
    // A part that could not be built still has its row, which reads "<invalid>" in the display
    // role and is empty in the others.
    if (!part)
        return role == Qt::DisplayRole ? QVariant(tr("<invalid>")) : QVariant();
    return childRowData(part, row, column, role, prefix);
}

// Zero stands for no reference, so by default neither side gets an appearance row.
ZOR_UInt32 QZORFeatureInfoGeometryItem::appearanceReference(bool) const
{
    return 0;
}

// Adds the front row before the back row, each only for a non-zero reference. The constructor
// above does not call it, so a class with appearances has to.
void QZORFeatureInfoGeometryItem::addAppearanceRows()
{
    if (appearanceReference(true) != 0)
        addRow(FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE);
    if (appearanceReference(false) != 0)
        addRow(FeatureInfoItemType::BACK_APPEARANCE_REFERENCE);
}

QZORFeatureInfoAppearanceReferenceItem *QZORFeatureInfoGeometryItem::appearanceReferenceItem(ZOR_UInt32 id, bool front)
{
    // Front and back are cached apart because the same id can serve both sides and the node is
    // built for one of them. If the id of a side changes, a new node is made and the earlier one
    // stays in the cache.
    auto &byId = front ? frontAppearances_ : backAppearances_;
    QZORFeatureInfoAppearanceReferenceItem *node = byId.value(id);
    if (!node) {
        node = new QZORFeatureInfoAppearanceReferenceItem(id, front, this);
        byId.insert(id, node);
    }
    return node;
}

// Geometries are released through the session's tools and not with delete. The const_cast is
// needed because nodes hold their geometry as const; callers must own it. Without a session or
// tools nothing is released.
void QZORFeatureInfoGeometryItem::destroyGeometry(const IZORGeometry *geometry)
{
    IZORSession *session = QZORGetSession();
    IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr;
    if (geometry && tools)
        tools->destroyGeometry(const_cast<IZORGeometry *>(geometry));
}

QZORFeatureInfoNullItem::QZORFeatureInfoNullItem(const IZORNull *geometry, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(geometry, ownsGeometry, parent)
{}

QString QZORFeatureInfoNullItem::name() const
{
    return QStringLiteral("IZORNull");
}

QZORFeatureInfoGeometryTraitsItem::QZORFeatureInfoGeometryTraitsItem(const IZORGeometry *geometry, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , geometry_(geometry)
{
    QZORStringArray names(QZORString::utf8Codec());
    if (geometry_)
        geometry_->getTraitNames(names);
    setRowCount(int(names.entries()));
    // The sorted list fixes the row order: row n is the trait names_[n] for the life of the node.
    if (names.entries() > 0)
        names_ = names.toSortedStringList();
}

QString QZORFeatureInfoGeometryTraitsItem::name() const
{
    return tr("Geometry Traits");
}

QVariant QZORFeatureInfoGeometryTraitsItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    return baseData(column, role);
}

namespace {

// The typed reads of one trait; a boolean reads as the engine's 32-bit boolean.
struct TraitReader
{
    const IZORGeometry *geometry;
    const char *name;

    template <class T>
    bool number(T &value) const
    {
        return geometry->getTrait(name, value);
    }
    bool boolean(QString &text) const
    {
        ZOR_Boolean value = ZOR_FALSE;
        if (!geometry->getBooleanTrait(name, value))
            return false;
        // Only the value 1 counts as true. The texts use the traits item's tr() so that they share
        // its translation context.
        text =
            value == 1 ? QZORFeatureInfoGeometryTraitsItem::tr("true") : QZORFeatureInfoGeometryTraitsItem::tr("false");
        return true;
    }
    bool text(QZORString &value) const { return geometry->getTrait(name, value); }
    bool utf8Text(QZORString &value) const { return geometry->getTraitInEncoding(name, value, "utf-8"); }
};

bool isStringType(int type)
{
    return type == ZOR_ATTR_STRING || type == ZOR_ATTR_ENCODED_STRING;
}

} // namespace

QString traitValueToString(const IZORGeometry *geometry, const QString &traitName, int traitType)
{
    const QString invalid = QZORFeatureInfoGeometryTraitsItem::tr("<invalid>");
    if (!geometry)
        return invalid;
    // Kept in a local because the reader stores only the pointer, and the bytes must last until
    // typedValueText() returns.
    const QByteArray name = traitName.toUtf8();
    return typedValueText(traitType, TraitReader{geometry, name.constData()}, invalid);
}

// Gathers label and value with fresh reads from the geometry. The row must be within names_, which
// data() checks before calling.
QZORFeatureInfoGeometryTraitsItem::Trait QZORFeatureInfoGeometryTraitsItem::trait(int row) const
{
    Trait trait;
    const QByteArray name = names_.at(row).toUtf8();
    ZOR_Boolean isNull = ZOR_FALSE;
    ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
    if (geometry_)
        geometry_->getTraitNullAndType(name.constData(), isNull, type);
    trait.isNull = isNull != ZOR_FALSE;
    trait.type = type;
    QString typeText = QZORFeatureInfoAttributesItem::typeName(type);
    // An empty type name marks the string types, whose label shows the encoding instead, or
    // "bytes" for binary data.
    if (typeText.isEmpty()) {
        QZORString encoding(QZORString::utf8Codec());
        if (geometry_)
            geometry_->getTraitEncoding(name.constData(), encoding);
        typeText = QZORFeatureInfoAttributesItem::stringTypeName(encoding.toQString());
    }
    trait.label = names_.at(row) + QStringLiteral(" (") + typeText + QStringLiteral(")");
    trait.value = trait.isNull ? tr("<null>") : traitValueToString(geometry_, names_.at(row), type);
    return trait;
}

QVariant QZORFeatureInfoGeometryTraitsItem::data(int row, int column, int role)
{
    // Guards the names_.at(row) calls below. It also lets the roles below treat a column other
    // than 0 as column 1.
    if (row < 0 || row >= names_.size() || (column != 0 && column != 1))
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    switch (role) {
    case Qt::DisplayRole: {
        const Trait shown = trait(row);
        if (column == 0)
            return shown.label;
        // Only real strings are cut; the null text and numbers are shown whole.
        return !shown.isNull && isStringType(shown.type) ? cut(shown.value) : shown.value;
    }
    case Qt::UserRole + 2:
        if (column == 1) {
            const Trait shown = trait(row);
            return !shown.isNull && isStringType(shown.type) && shown.value.size() > kButtonLength;
        }
        break;
    case Qt::UserRole + 3:
        if (column == 1) {
            const Trait shown = trait(row);
            return shown.label + QStringLiteral(": ") + shown.value;
        }
        break;
    case Qt::UserRole + 4:
        // The only role here that can answer column 0 without reading the trait, since the name is
        // already stored.
        return column == 0 ? QVariant(names_.at(row)) : QVariant(trait(row).value);
    default:
        break;
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoMeasuresItem::QZORFeatureInfoMeasuresItem(const IZORGeometry *geometry, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
{
    QZORStringArray names(QZORString::utf8Codec());
    if (geometry)
        geometry->getMeasureNames(names);
    // The names are copied in the geometry's own order and not sorted. The geometry is not kept,
    // so this node does not depend on its lifetime afterwards.
    for (const QString &measure : names.toStringList())
        names_ << (measure.isEmpty() ? defaultMeasureName() : measure);
}

QString QZORFeatureInfoMeasuresItem::name() const
{
    return tr("Measures");
}

// Lists the names one per line below the row's own title. Up to three times the limit they are all
// listed: with a limit of 10, 30 names appear in full, while 31 names give the first 10, "..." and
// the last 10. A limit below 1 gives an empty text.
QString QZORFeatureInfoMeasuresItem::listText(int limit)
{
    if (limit < 1)
        return QString();
    const QString head = data(0, Qt::DisplayRole).toString() + QStringLiteral(": \n");
    if (names_.size() <= 3 * limit)
        return head + names_.join(QLatin1Char('\n'));
    return head + names_.mid(0, limit).join(QLatin1Char('\n')) + QStringLiteral("\n...\n")
           + names_.mid(names_.size() - limit).join(QLatin1Char('\n'));
}

QVariant QZORFeatureInfoMeasuresItem::data(int column, int role)
{
    // The title carries the count, as in "Measures (4)", and listText() reuses it as its heading.
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(false) + QStringLiteral(" (%1)").arg(names_.size());
    if (column == 1) {
        switch (role) {
        case Qt::DisplayRole:
            return cut(names_.join(QStringLiteral(", ")));
        case Qt::ToolTipRole:
            return listText(10);
        case Qt::UserRole + 3:
            // The same text as the tooltip with a far higher limit, so up to 30000 names are
            // listed without a gap.
            return listText(10000);
        case Qt::UserRole + 2:
            return !names_.isEmpty();
        default:
            break;
        }
    }
    return baseData(column, role);
}

QZORFeatureInfoCoordinatesItem::QZORFeatureInfoCoordinatesItem(const IZORLine *line, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , line_(line)
    , ownsGeometry_(ownsGeometry)
{
    if (!line_)
        return;
    // The ordinates are copied into vectors, so later reads of them do not go back to the line.
    // Array pointers are taken only when there are points. An empty z_ is what the other methods
    // test to treat the coordinates as 2D.
    const int count = int(line_->numPoints());
    setRowCount(count);
    if (count > 0) {
        const double *x = line_->getXArray();
        const double *y = line_->getYArray();
        x_ = QVector<double>(x, x + count);
        y_ = QVector<double>(y, y + count);
        if (line_->is3D()) {
            const double *z = line_->getZArray();
            z_ = QVector<double>(z, z + count);
        }
    }
    QZORStringArray measures(QZORString::utf8Codec());
    // Only the names are stored. Measure values are still read from the line on demand, so the
    // line must outlive this node unless the node owns it.
    line_->getMeasureNames(measures);
    measureNames_ = measures.toStringList();
}

QZORFeatureInfoCoordinatesItem::~QZORFeatureInfoCoordinatesItem()
{
    deleteChildNodes();
    if (ownsGeometry_ && line_) {
        IZORSession *session = QZORGetSession();
        if (IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr)
            tools->destroyGeometry(const_cast<IZORLine *>(line_));
    }
}

QString QZORFeatureInfoCoordinatesItem::name() const
{
    return tr("Coordinates");
}

QVariant QZORFeatureInfoCoordinatesItem::data(int column, int role)
{
    if (role == Qt::DisplayRole && column == 0)
        return displayName(true);
    if (role == Qt::DisplayRole && column == 1)
        return tr("Coordinate Dimension: %1").arg(z_.isEmpty() ? QStringLiteral("2") : QStringLiteral("3"));
    return baseData(column, role);
}

// Gives the coordinate as placed by the node's matrix. The missing z of a 2D line counts as 0. NaN
// ordinates are replaced by 0 first, because NaN would spread through the arithmetic to the other
// ordinates. The index must be within the vectors.
void QZORFeatureInfoCoordinatesItem::transformed(int index, double &x, double &y, double &z) const
{
    x = x_.at(index);
    y = y_.at(index);
    z = z_.isEmpty() ? 0.0 : z_.at(index);
    if (std::isnan(x))
        x = 0.0;
    if (std::isnan(y))
        y = 0.0;
    if (std::isnan(z))
        z = 0.0;
    const ZORCoord3D coord = locationValue(this, x, y, z).value<ZORCoord3D>();
    x = coord.x;
    y = coord.y;
    z = coord.z;
}

QVariant QZORFeatureInfoCoordinatesItem::data(int row, int column, int role)
{
    if (row >= 0 && row < x_.size() && column == 1) {
        // The display text shows the stored ordinates and measures without the matrix, whereas
        // UserRole below hands out the transformed point.
        if (role == Qt::DisplayRole)
            return coordinateText(row, false) + coordinateMeasuresText(row);
        if (role == Qt::ToolTipRole)
            return coordinateToolTip(row);
        if (role == Qt::UserRole) {
            ZORCoord3D coord;
            transformed(row, coord.x, coord.y, coord.z);
            zorCoord3DMetaTypeId();
            return QVariant::fromValue(coord);
        }
    }
    if (row >= 0 && row < x_.size() && column == 0 && role == Qt::DisplayRole)
        return QString::number(row);
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QString QZORFeatureInfoCoordinatesItem::coordinateText(int index, bool parentheses) const
{
    if (z_.isEmpty())
        return doublesToString(x_.at(index), y_.at(index), parentheses);
    return doublesToString(x_.at(index), y_.at(index), z_.at(index), parentheses);
}

// Gives NaN both for a failed read and for a measure that is NaN at this vertex, so the texts
// built from it cannot tell the two apart.
double QZORFeatureInfoCoordinatesItem::measureAt(int measure, int index) const
{
    double value = NAN;
    const QByteArray name = measureNames_.at(measure).toUtf8();
    if (!line_->getMeasureAt(name.constData(), ZOR_UInt32(index), value))
        return NAN;
    return value;
}

// The text starts with a space so that it can follow the coordinate directly, and it is empty
// without measures. The values keep the order of measureNames_.
QString QZORFeatureInfoCoordinatesItem::coordinateMeasuresText(int index) const
{
    if (measureNames_.isEmpty())
        return QString();
    QList<double> values;
    for (int measure = 0; measure < measureNames_.size(); ++measure)
        values << measureAt(measure, index);
    return QStringLiteral(" <") + doublesToString(values, false) + QStringLiteral(">");
}

QString QZORFeatureInfoCoordinatesItem::coordinateToolTip(int index)
{
    QString text = tr("Coordinate ") + data(index, 0, Qt::DisplayRole).toString() + QStringLiteral(": ")
                   + coordinateText(index, false);
    // The second coordinate is given only when a matrix is set, and in three ordinates even for a
    // 2D line, since a matrix can move a flat point out of its plane.
    if (instanceMatrix()) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        transformed(index, x, y, z);
        text += QStringLiteral("\n") + tr("Transformed coordinate: ") + doublesToString(x, y, z, false);
    }
    if (!measureNames_.isEmpty()) {
        text += QStringLiteral("\n\n") + tr("Measures:");
        for (int measure = 0; measure < measureNames_.size(); ++measure) {
            // Unlike the measures node, this one stores empty names as they are, because
            // measureAt() needs the real name for the lookup. The substitute text is put in only
            // here.
            const QString &name = measureNames_.at(measure);
            text += QStringLiteral("\n") + (name.isEmpty() ? defaultMeasureName() : name) + QStringLiteral(" = ")
                    + QZORFloatToStringWithPrettyPrecision(measureAt(measure, index));
        }
    }
    return text;
}

// The last index is included, so a range such as 0 to -1 adds nothing. The callers count on this
// for an empty line.
void QZORFeatureInfoCoordinatesItem::appendCoordinateTexts(QStringList &texts, int first, int last, bool parentheses,
                                                           bool withIndex) const
{
    for (int index = first; index <= last; ++index) {
        const QString prefix = withIndex ? tr("%1: ").arg(index) : QString();
        texts << prefix + coordinateText(index, parentheses);
    }
}

// Joins all coordinates, or only both ends of a long list. With a limit of 3, six points are
// listed in full, while seven give points 0 to 2, "..." and points 4 to 6. The test against twice
// the limit keeps the two ends from overlapping. With a limit of 0, a line that has points gives
// just "...".
QString QZORFeatureInfoCoordinatesItem::coordinatesText(int limit, bool parentheses, bool withIndex,
                                                        const QString &separator) const
{
    const int count = x_.size();
    QStringList texts;
    if (count > 2 * limit) {
        appendCoordinateTexts(texts, 0, limit - 1, parentheses, withIndex);
        texts << QStringLiteral("...");
        appendCoordinateTexts(texts, count - limit, count - 1, parentheses, withIndex);
    } else {
        appendCoordinateTexts(texts, 0, count - 1, parentheses, withIndex);
    }
    return texts.join(separator);
}
