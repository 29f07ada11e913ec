/*
 * Gives a geometry node the type and interface name passed in by its creator, while the base class
 * handles the geometry, its ownership and the remaining rows.
 */
#include "featureinfo/items/qzorfeatureinfobasicgeometryitem_p.h"

#include <zor/geometry/izorgeometry.h>

QZORFeatureInfoBasicGeometryItem::QZORFeatureInfoBasicGeometryItem(const IZORGeometry *geometry,
                                                                   FeatureInfoItemType::ItemType type,
                                                                   const QString &interfaceName, bool ownsGeometry,
                                                                   QObject *parent)
    : QZORFeatureInfoGeometryItem(geometry, ownsGeometry, parent)
    , type_(type)
    , interfaceName_(interfaceName)
{
    // A null geometry is accepted and simply gets no measures row.
    if (geometry && geometry->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
}
