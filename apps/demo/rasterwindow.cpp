// A raster, a point cloud and a voxel grid side by side in the feature information view, made
// in memory through the engine's writers: the sample store keeps no gridded kinds.
#include "demowindows.h"

#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorband.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorpointcloud.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izorvoxelgrid.h>
#include <zor/geometry/zortiles.h>
#include <zor/izorsession.h>

#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeView>
#include <QVector>

#include <cmath>

namespace {

// A land-cover raster: a classified band with a colour palette, a red band with nodata and
// its known range, georeferenced by an affine transformation and three control points.
IZORGeometry *landCover(IZORGeometryTools &tools)
{
    // 480 rows by 640 columns with two bands; the cell height is negative because y falls as the
    // row number grows.
    IZORRaster *raster = tools.createRaster(480, 640, 2, 2600000, 1200000, 25, -25, nullptr);
    raster->setName("land_cover_2024", "");
    // The six numbers give x = 25 * column + 0 * row + 2600000 and y = 0 * column - 25 * row +
    // 1200000. They repeat the origin and cell size passed to createRaster(), so change both
    // together.
    const double affine[6] = {25, 0, 2600000, 0, -25, 1200000};
    raster->setAffineCoefficients(affine);
    // Five numbers per point: row, column, x, y and height. The last one checks against the affine
    // coefficients: column 639 gives 2600000 + 639 * 25 = 2615975, and row 479 gives 1200000 - 479
    // * 25 = 1188025.
    const double gcps[15] = {0,       0,   2600000, 1200000, 410,     0,       639, 2615975,
                             1200000, 388, 479,     639,     2615975, 1188025, 502};
    raster->setGroundControlPoints(3, gcps, "CH1903+/LV95");
    IZORBand *classes = raster->getBand(0);
    classes->setName("class");
    classes->setInterpretation(ZOR_INTERPRETATION_UINT8);
    // The size need not divide the raster: 640 columns take three tiles and 480 rows take two, the
    // last ones only partly filled.
    classes->setTileSize(256, 256);
    const quint8 keys[] = {1, 2, 3, 4, 5, 6};
    // Three bytes per key, in the order of the keys: 6 keys need 18 bytes. A further class needs
    // an entry in both arrays and a higher count in both tiles below.
    const quint8 colors[] = {34, 139, 34, 154, 205, 50, 218, 165, 32, 70, 130, 180, 178, 34, 34, 211, 211, 211};
    classes->addPalette("Land cover", ZOR_createTile(ZOR_INTERPRETATION_UINT8, 1, 6, keys),
                        ZOR_createTile(ZOR_INTERPRETATION_RGB24, 1, 6, colors));
    IZORBand *red = raster->getBand(1);
    red->setName("red");
    red->setInterpretation(ZOR_INTERPRETATION_RED8);
    red->setTileSize(256, 256);
    // The nodata value lies outside the known range of 12 to 247, so it cannot be mistaken for a
    // measured one.
    const quint8 nodata = 0, low = 12, high = 247;
    red->setNodataValue(ZOR_createTile(ZOR_INTERPRETATION_UINT8, 1, 1, &nodata));
    red->setKnownRange(ZOR_createTile(ZOR_INTERPRETATION_UINT8, 1, 1, &low),
                       ZOR_createTile(ZOR_INTERPRETATION_UINT8, 1, 1, &high));
    return raster;
}

// A small survey scan: a spiral of points with intensity and classification.
IZORGeometry *scan(IZORGeometryTools &tools)
{
    // The three vectors grow together, since x.size() stands for the length of all of them below.
    // Angle and radius both rise with i: the last point, i = 499, lies 24.95 from the centre after
    // almost eight turns, at height 429.98.
    QVector<double> x, y, z;
    for (int i = 0; i < 500; ++i) {
        const double angle = i * 0.1;
        x << 2611000 + std::cos(angle) * i * 0.05;
        y << 1267000 + std::sin(angle) * i * 0.05;
        z << 420 + i * 0.02;
    }
    IZORPointCloud *cloud = tools.createPointCloud(x.size(), x.constData(), y.constData(), z.constData());
    // The components are only declared here, two of them with a range; this function writes values
    // for nothing but x, y and z.
    cloud->addComponent("intensity", ZOR_PC_UINT16, 0.5, 0, nullptr);
    cloud->setComponentRange("intensity", 40, 60000);
    cloud->addComponent("classification", ZOR_PC_UINT8, 1, 0, nullptr);
    cloud->setComponentRange("classification", 1, 9);
    cloud->addComponent("source", ZOR_PC_TEXT, 1, 0, "utf-8");
    return cloud;
}

// A block model of a gravel pit: density and porosity per voxel, placed by a matrix.
IZORGeometry *blockModel(IZORGeometryTools &tools)
{
    // 40 by 30 by 12 voxels of 5 by 5 by 2 make a block of 200 by 150 by 24. It starts at 0, 0 in
    // the plane, and the matrix below moves it into place.
    IZORVoxelGrid *grid = tools.createVoxelGrid(40, 30, 12, 0, 0, 380, 5, 5, 2);
    grid->addComponent("density", 3, 0.01, 1.2);
    grid->setComponentRange("density", 0, 150);
    grid->addComponent("porosity", 1, 1, 0);
    grid->setComponentRange("porosity", 0.05, 0.4);
    // Written row by row, with the shift in the fourth column: the corner (0, 0, 380) goes to
    // (2612000, 1266000, 380). The rest is the identity, so nothing is turned or scaled.
    const double placement[16] = {1, 0, 0, 2612000, 0, 1, 0, 1266000, 0, 0, 1, 0, 0, 0, 0, 1};
    grid->setTransformationMatrix(placement);
    return grid;
}

// Looks only at the direct children of the parent, in column 0, and returns the first whose label
// begins with the given text, case included. An invalid parent stands for the top level, and an
// invalid index is returned when nothing matches.
QModelIndex childByLabel(const QAbstractItemModel *model, const QModelIndex &parent, const QString &start)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString().startsWith(start))
            return index;
    }
    return QModelIndex();
}

class RasterWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RasterWindow(bool dark)
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Rasters, point clouds and voxel grids"));
        auto *splitter = new QSplitter(this);
        IZORSession *session = QZORGetSession();
        IZORGeometryTools &tools = *session->getGeometryTools();
        // The last argument is a path, not a set of siblings: "Palette" is looked for below "Band
        // 0", which is looked for below the raster's node.
        addView(splitter, tr("Raster"), "land_cover", landCover(tools), QStringLiteral("IZORRaster"),
                {QStringLiteral("Band 0"), QStringLiteral("Palette")});
        addView(splitter, tr("Point cloud"), "survey_scan", scan(tools), QStringLiteral("IZORPointCloud"),
                {QStringLiteral("Components")});
        addView(splitter, tr("Voxel grid"), "gravel_pit", blockModel(tools), QStringLiteral("IZORVoxelGrid"),
                {QStringLiteral("Components")});
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(splitter);
        // Side by side within a 1366 by 768 screen; each view scrolls.
        resize(1320, 700);
    }

private:
    // The view copies the feature it shows, so the window's own copy goes right away.
    void addView(QSplitter *splitter, const QString &title, const char *type, IZORGeometry *geometry,
                 const QString &node, const QStringList &open)
    {
        IZORSession *session = QZORGetSession();
        auto *view = new QZORFeatureInfoWidget(nullptr, session);
        IZORFeature *feature = session->createFeature();
        feature->setFeatureType(type);
        // One system for all three geometries, the same as that of the raster's control points.
        feature->setCoordSys("CH1903+/LV95");
        // The geometry is handed to the feature and not released separately here.
        feature->setGeometry(geometry);
        view->display(feature);
        session->destroyFeature(feature);
        // The search needs the rows that display() puts into the model, so it cannot move above
        // that call.
        const QAbstractItemModel *model = view->model();
        QModelIndex index = childByLabel(model, QModelIndex(), node);
        view->treeView()->expand(index);
        // Each label is searched below the match before it, so the order of the list is the order
        // of the levels.
        for (const QString &label : open) {
            index = childByLabel(model, index, label);
            view->treeView()->expand(index);
        }
        splitter->addWidget(demoTitledPanel(title, view));
    }
};

} // namespace

QZOR_DEMO_WINDOW("raster-light", QObject::tr("Rasters, point clouds and voxel grids (light)"),
                 [] { return new RasterWindow(false); });
QZOR_DEMO_WINDOW("raster-dark", QObject::tr("Rasters, point clouds and voxel grids (dark)"),
                 [] { return new RasterWindow(true); });

#include "rasterwindow.moc"
