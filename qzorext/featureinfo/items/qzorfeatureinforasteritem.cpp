/*
 * Presents a raster as a tree node with fixed property rows followed by one row per band. The
 * constructor lays out the rows and sets the paging offset at the first band, and the other
 * methods use that offset to turn a row into a band index and back. Property values are read from
 * the raster's properties when a row is asked for them. Band nodes and the control-point node are
 * made on first request and kept, so that child() and data() work with the same objects and
 * indexOfChild() can find them again.
 */
#include "featureinfo/items/qzorfeatureinforasteritem.h"

#include "core/qzorrasterutil.h"
#include "featureinfo/items/qzorfeatureinfobanditem.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorband.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izorrasterproperties.h>

#include <climits>
#include <cmath>

namespace {

QString pretty(double value)
{
    return QZORFloatToStringWithPrettyPrecision(value);
}

} // namespace

// The properties are held by address inside the raster, so properties_ is null exactly when
// raster_ is and must not be used after the raster is gone. Checking one of the two pointers is
// enough for both.
QZORFeatureInfoRasterItem::QZORFeatureInfoRasterItem(const IZORRaster *raster, bool ownsRaster, QObject *parent)
    : QZORFeatureInfoGeometryItem(raster, ownsRaster, parent)
    , raster_(raster)
    , properties_(raster ? &raster->getProperties() : nullptr)
{
    if (!raster_)
        return;
    addRow(FeatureInfoItemType::RASTER_MIN_EXTENTS);
    addRow(FeatureInfoItemType::RASTER_MAX_EXTENTS);
    addRow(FeatureInfoItemType::RASTER_RESOLUTION);
    addRow(FeatureInfoItemType::RASTER_ORIGIN);
    addRow(FeatureInfoItemType::RASTER_SPACING);
    addRow(FeatureInfoItemType::RASTER_ROTATION);
    addRow(FeatureInfoItemType::RASTER_CELL_ORIGIN);
    addRow(FeatureInfoItemType::RASTER_AFFINE_TRANSFORM);
    QZORString coordSys(QZORString::utf8Codec());
    // The two control-point rows are independent: a raster may have a coordinate system name
    // without points, or points without a name. Rows after them shift accordingly, so they are
    // found by kind.
    properties_->getGCPCoordSysName(coordSys);
    if (!coordSys.isEmpty())
        addRow(FeatureInfoItemType::RASTER_GCP_COORD_SYS);
    if (properties_->getNumGCPs() > 0)
        addRow(FeatureInfoItemType::RASTER_GCP);
    addRow(FeatureInfoItemType::RASTER_NUM_BANDS);
    // The offset must be taken after the last fixed row and before the band rows are counted. With
    // 9 fixed rows and 3 bands it is 9, the row count becomes 12, and rows 9 to 11 are bands 0 to
    // 2. The band count is capped so that the sum cannot exceed INT_MAX.
    setPagingOffset(rowCount());
    // Band rows carry no kind of their own: every row from the paging offset on is one, so a
    // raster declaring very many bands costs no memory per row.
    setRowCount(rowCount() + int(qMin<quint64>(raster_->numBands(), quint64(INT_MAX - rowCount()))));
}

QString QZORFeatureInfoRasterItem::name() const
{
    return QStringLiteral("IZORRaster");
}

QString QZORFeatureInfoRasterItem::skippedRangePrefix() const
{
    return tr("Bands");
}

QZORFeatureInfoBandItem *QZORFeatureInfoRasterItem::bandItem(int index)
{
    // The range is checked before the hash is touched, because operator[] inserts an entry for an
    // unknown index.
    if (!raster_ || index < 0 || index >= rowCount() - pagingOffset())
        return nullptr;
    // The reference points into the hash, so the new node is stored by assigning to it. It is only
    // good until the next insertion and must not be kept beyond this call.
    QZORFeatureInfoBandItem *&item = bandItems_[index];
    if (!item)
        item = new QZORFeatureInfoBandItem(raster_->getBand(quint32(index)), this);
    return item;
}

QZORFeatureInfoRasterGCPsItem *QZORFeatureInfoRasterItem::gcpsItem()
{
    if (!gcpsItem_ && properties_)
        gcpsItem_ = new QZORFeatureInfoRasterGCPsItem(properties_, this);
    return gcpsItem_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoRasterItem::child(int row)
{
    // Band rows are tested by position first, since they have no row kind that rowType() could
    // tell apart.
    if (raster_ && row >= pagingOffset() && row < rowCount())
        return bandItem(row - pagingOffset());
    if (rowType(row) == FeatureInfoItemType::RASTER_GCP)
        return gcpsItem();
    return QZORFeatureInfoGeometryItem::child(row);
}

int QZORFeatureInfoRasterItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // This searches the band nodes made so far, not all bands, so a raster with very many bands
    // stays cheap. The key is the band index, and adding the offset gives the row: with an offset
    // of 9, band 2 is row 11.
    for (auto it = bandItems_.constBegin(); it != bandItems_.constEnd(); ++it)
        if (it.value() == node)
            return pagingOffset() + it.key();
    if (node && node == gcpsItem_) {
        // The row is looked up by kind because the optional coordinate system row may or may not
        // precede it. Control points are a fixed row, so the search ends at the paging offset.
        for (int row = 0; row < pagingOffset(); ++row)
            if (rowType(row) == FeatureInfoItemType::RASTER_GCP)
                return row;
    }
    return QZORFeatureInfoGeometryItem::indexOfChild(node);
}

QString QZORFeatureInfoRasterItem::affineText() const
{
    const ZOR_Real64 *c = properties_->getAffineCoefficients();
    if (!c)
        return tr("<unavailable>");
    return QStringLiteral("%1, %2, %3, %4, %5, %6")
        .arg(pretty(c[0]), pretty(c[1]), pretty(c[2]), pretty(c[3]), pretty(c[4]), pretty(c[5]));
}

QString QZORFeatureInfoRasterItem::affineToolTip() const
{
    const ZOR_Real64 *c = properties_->getAffineCoefficients();
    if (!c)
        return QString();
    // The sign is written as an operator and the number after it as an absolute value, which
    // avoids texts like "+ -3". Coefficients 2, -0.5 and 3 read "x' = 2x - 0.5y + 3".
    auto sign = [](double v) { return v < 0 ? QStringLiteral("-") : QStringLiteral("+"); };
    QString text = tr("Coefficients in the affine transformation:\n");
    text += tr("A = %1").arg(pretty(c[0])) + QLatin1Char('\n');
    text += tr("B = %1").arg(pretty(c[1])) + QLatin1Char('\n');
    text += tr("C = %1").arg(pretty(c[2])) + QLatin1Char('\n');
    text += tr("D = %1").arg(pretty(c[3])) + QLatin1Char('\n');
    text += tr("E = %1").arg(pretty(c[4])) + QLatin1Char('\n');
    text += tr("F = %1").arg(pretty(c[5])) + QLatin1Char('\n');
    text += tr("or") + QLatin1Char('\n');
    text += tr("x' = %1x %2 %3y %4 %5")
                .arg(pretty(c[0]), sign(c[1]), pretty(std::fabs(c[1])), sign(c[2]), pretty(std::fabs(c[2])))
            + QLatin1Char('\n');
    text += tr("y' = %1x %2 %3y %4 %5")
                .arg(pretty(c[3]), sign(c[4]), pretty(std::fabs(c[4])), sign(c[5]), pretty(std::fabs(c[5])));
    return text;
}

// The rows that show a pair of numbers: label, value, tool tip and (for positions) location.
QVariant QZORFeatureInfoRasterItem::pairRow(int row, int column, int role)
{
    // The case fills in the numbers and texts, and the shared code below picks what the role
    // needs. properties_ is used unchecked, so callers must have ruled out a null raster, as
    // data() does.
    double x = 0, y = 0;
    QString label, tip;
    bool located = false;
    switch (rowType(row)) {
    case FeatureInfoItemType::RASTER_MIN_EXTENTS:
        properties_->getMinimum(x, y);
        label = tr("Min Extents");
        tip = tr("Raster Min X = %1\nRaster Min Y = %2");
        located = true;
        break;
    case FeatureInfoItemType::RASTER_MAX_EXTENTS:
        properties_->getMaximum(x, y);
        label = tr("Max Extents");
        tip = tr("Raster Max X = %1\nRaster Max Y = %2");
        located = true;
        break;
    case FeatureInfoItemType::RASTER_ORIGIN:
        properties_->getOrigin(x, y);
        label = tr("Origin");
        tip = tr("Origin X = %1\nOrigin Y = %2");
        located = true;
        break;
    case FeatureInfoItemType::RASTER_SPACING:
        properties_->getSpacing(x, y);
        label = tr("Spacing");
        tip = tr("Spacing X = %1\nSpacing Y = %2");
        break;
    case FeatureInfoItemType::RASTER_ROTATION:
        properties_->getRotation(x, y);
        label = tr("Rotation in Radian CCW");
        tip = tr("Rotation X in Radian CCW = %1\nRotation Y in Radian CCW = %2");
        break;
    case FeatureInfoItemType::RASTER_CELL_ORIGIN:
        properties_->getCellOrigin(x, y);
        label = tr("Cell Origin");
        tip = tr("Cell Origin X = %1\nCell Origin Y = %2");
        break;
    default:
        return QZORFeatureInfoGeometryItem::data(row, column, role);
    }
    if (column == 0 && role == Qt::DisplayRole)
        return label;
    if (column == 1 && role == Qt::DisplayRole)
        return doublesToString(x, y, false);
    if (column == 1 && role == Qt::ToolTipRole)
        return tip.arg(pretty(x), pretty(y));
    // Spacing, rotation and cell origin are not marked as located, so their location role goes to
    // the base class.
    if (column == 1 && role == Qt::UserRole && located)
        return locationValue(this, x, y, 0);
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

QVariant QZORFeatureInfoRasterItem::data(int row, int column, int role)
{
    if (!raster_ || row < 0 || row >= rowCount())
        return QZORFeatureInfoGeometryItem::data(row, column, role);
    // Band rows must be handled before the switch, which works on row kinds. The row was checked
    // against rowCount() above, so bandItem() returns a node here and needs no null check.
    if (row >= pagingOffset()) {
        const int index = row - pagingOffset();
        QZORFeatureInfoBandItem *band = bandItem(index);
        if (column == 0 && role == Qt::DisplayRole) {
            // The label adds the index and the interpretation to the band node's own name, so
            // bands can be told apart in the list. A missing engine band is labelled with the null
            // interpretation.
            const IZORBand *engineBand = raster_->getBand(quint32(index));
            const ZOR_Interpretation interpretation =
                engineBand ? engineBand->getProperties().getInterpretation() : ZOR_INTERPRETATION_NULL;
            return band->data(0, Qt::DisplayRole).toString()
                   + QStringLiteral(" %1 (%2)").arg(index).arg(QZORRasterUtil::getTypeString(interpretation));
        }
        return band->data(column, role);
    }
    switch (rowType(row)) {
    case FeatureInfoItemType::RASTER_RESOLUTION:
        if (role == Qt::DisplayRole && column == 0)
            return tr("Resolution (Columns x Rows)");
        if (role == Qt::DisplayRole && column == 1)
            return QStringLiteral("%1 x %2 Pixels").arg(properties_->getNumColumns()).arg(properties_->getNumRows());
        break;
    case FeatureInfoItemType::RASTER_AFFINE_TRANSFORM:
        if (role == Qt::DisplayRole && column == 0)
            return tr("Affine Transform");
        if (role == Qt::DisplayRole && column == 1)
            return affineText();
        if (role == Qt::ToolTipRole && column == 1)
            return affineToolTip();
        break;
    case FeatureInfoItemType::RASTER_GCP_COORD_SYS:
        if (role == Qt::DisplayRole && column == 0)
            return tr("GCP Coordinate System");
        if (role == Qt::DisplayRole && column == 1) {
            QZORString coordSys(QZORString::utf8Codec());
            properties_->getGCPCoordSysName(coordSys);
            return coordSys.toQString();
        }
        break;
    case FeatureInfoItemType::RASTER_GCP:
        // The control-point node exists whenever the raster does, so the result can be used
        // directly.
        return gcpsItem()->data(column, role);
    case FeatureInfoItemType::RASTER_NUM_BANDS:
        if (role == Qt::DisplayRole && column == 0)
            return tr("Number Of Bands");
        // This is the count the raster declares, which may be larger than the capped number of
        // band rows.
        if (role == Qt::DisplayRole && column == 1)
            return raster_->numBands() == 1 ? tr("1 Band") : tr("%1 Bands").arg(raster_->numBands());
        break;
    default:
        // The remaining kinds go to pairRow(), which passes those it doesn't know to the base
        // class.
        return pairRow(row, column, role);
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}
