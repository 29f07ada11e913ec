/*
 * Builds a clothoid from the typed numbers and fills the same fields back from an existing one.
 * Both directions go through the field keys below, so what setGeometry writes is what getXML reads
 * next. The page's own 2D or 3D state, not the geometry's, decides whether the elevations take
 * part, so it has to be set before a geometry is loaded.
 */
#include "geometry/creator/qzorclothoidgeopage_p.h"

#include <zor/geometry/izorclothoid.h>
#include <zor/geometry/izorgeometrytools.h>

#include <QGridLayout>
#include <QGroupBox>

#include <limits>

namespace {
// A key finds its field in the page's map and, behind the prefix "qle", names the line edit
// ("qleminx"). None may begin with "matrix", which invalidNumber treats as a transformation cell.
const QString kStartX = QStringLiteral("minx");
const QString kStartY = QStringLiteral("miny");
const QString kStartZ = QStringLiteral("minz");
const QString kEndZ = QStringLiteral("endz");
const QString kDirection = QStringLiteral("direction");
const QString kStartCurvature = QStringLiteral("startCurvature");
const QString kEndCurvature = QStringLiteral("endCurvature");
const QString kLength = QStringLiteral("length");
} // namespace

QZORClothoidGeoPage::QZORClothoidGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    auto *group = new QGroupBox(tr("Clothoid Parameters"), this);
    auto *box = new QGridLayout(group);
    grid()->addWidget(group, 0, 0, 1, 2);
    addNumberFields(
        {
            {QT_TR_NOOP("Start Point X:"), kStartX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Y:"), kStartY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Elevation:"), kStartZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("End Elevation:"), kEndZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("Start Direction:"), kDirection, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Curvature:"), kStartCurvature, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Curvature:"), kEndCurvature, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Length:"), kLength, QT_TR_NOOP("0"), false, true},
        },
        box);
    // Goes in after the parameter box, because it takes the next free grid row and spans the
    // columns that exist by then.
    addTransformationMatrix();
    addStretch();
}

QString QZORClothoidGeoPage::getXML() const
{
    if (!tools())
        return QString();
    // In 2D the hidden elevation fields may still hold text, so NaN is passed in their place.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double startZ = is3d() ? value(kStartZ) : nan;
    const double endZ = is3d() ? value(kEndZ) : nan;
    // Three rows of four, row by row: the ones at indexes 0, 5 and 10 make the identity.
    double matrix[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    if (isTransformationChecked())
        readTransformationMatrix(matrix);
    return toXML(tools()->createClothoid(nullptr, nullptr, matrix, value(kStartX), value(kStartY), startZ, endZ,
                                         value(kDirection), value(kStartCurvature), value(kEndCurvature),
                                         value(kLength)));
}

bool QZORClothoidGeoPage::setGeometry(const IZORGeometry *geometry)
{
    // The kind check is what makes the static_cast below valid; a refusal leaves the fields
    // untouched.
    if (!tools() || !geometry || !geometry->isGeometryKind(ZOR_GEOM_CLOTHOID))
        return false;
    const auto *clothoid = static_cast<const IZORClothoid *>(geometry);
    double x = 0, y = 0, z = 0;
    if (is3d()) {
        clothoid->getStartPoint3D(x, y, z);
        setValue(kStartZ, z);
        setValue(kEndZ, clothoid->getEndElevation());
    } else {
        clothoid->getStartPoint2D(x, y);
    }
    setValue(kStartX, x);
    setValue(kStartY, y);
    setValue(kDirection, clothoid->getStartDirection());
    setValue(kStartCurvature, clothoid->getStartCurvature());
    setValue(kEndCurvature, clothoid->getEndCurvature());
    setValue(kLength, clothoid->getClothoidLength());
    if (clothoid->hasTransformation()) {
        // Only the first twelve cells, the three upper rows, reach the matrix fields.
        double matrix[16] = {};
        matrix[15] = 1;
        clothoid->getTransformation(matrix);
        loadTransformation(matrix);
    }
    // Without a transformation the group keeps what the user set up.
    return true;
}
