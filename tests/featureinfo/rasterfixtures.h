/*
 * Builds gridded geometries with fixed, known contents and hands them to features, so a test can
 * compare what the view shows with plain numbers. The small creators turn C++ values into engine
 * objects through tools() and ZOR_createTile. The make functions add names, components, ranges and
 * matrices to such an object and pass it to setGeometry. rasterFixtures pairs a label with a
 * callable for each case, so no geometry exists until a test runs the callable on a feature of its
 * own.
 */
#pragma once

// Rasters, point clouds and voxel grids for the feature view tests, written through the
// engine's writers.

#include "featurefixtures.h"

#include <zor/geometry/izorband.h>
#include <zor/geometry/izorpointcloud.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izorvoxelgrid.h>
#include <zor/geometry/zortiles.h>

#include <QByteArray>
#include <QString>
#include <QVector>

inline IZORRaster *createRaster(quint32 rows, quint32 columns, quint32 bands)
{
    // No cell values are passed, so a caller can ask for huge dimensions without supplying a
    // buffer to match.
    return tools()->createRaster(rows, columns, bands, 100, 200, 0.5, 0.25, nullptr);
}

// Packs raw bytes into a tile, as a single row when columns is left at 0. With three bytes to a
// cell, six bytes give two cells, hence one row of two columns.
inline IZORTile *byteTile(ZOR_Interpretation interpretation, const QVector<quint8> &cells, quint32 columns = 0)
{
    const int bytes = zor::tileCellBytes(interpretation);
    const quint32 count = quint32(cells.size() / bytes);
    if (columns == 0)
        columns = count;
    // Empty input leaves columns at 0, and the test on it avoids a division by zero and asks for a
    // tile of 0 rows and 0 columns.
    return ZOR_createTile(interpretation, columns ? count / columns : 0, columns, cells.constData());
}

inline IZORTile *realTile(double value)
{
    return ZOR_createTile(ZOR_INTERPRETATION_REAL64, 1, 1, &value);
}

// A palette of `entries` UINT8 keys and RGB24 values (entry i: key i, colour (i, 255 - i, 0)).
inline void addColorPalette(IZORBand &band, const char *name, int entries)
{
    // Entry 2 becomes key 2 and colour (2, 253, 0). Keys are cast to quint8, so they stay distinct
    // only up to 256 entries.
    QVector<quint8> keys, colors;
    for (int i = 0; i < entries; ++i) {
        keys << quint8(i);
        colors << quint8(i) << quint8(255 - i) << 0;
    }
    band.addPalette(name, byteTile(ZOR_INTERPRETATION_UINT8, keys), byteTile(ZOR_INTERPRETATION_RGB24, colors));
}

// Three bands: a red band with nodata and a known range, an RGB24 band with a palette, and a
// bare REAL64 band; affine coefficients, two control points.
inline IZORRaster *createDescribedRaster()
{
    IZORRaster *raster = createRaster(400, 600, 3);
    raster->setName("orthophoto", "");
    raster->setRotation(0.1, -0.2);
    raster->setCellOrigin(0.5, 0.5);
    const double affine[6] = {1.5, 2, -3, 0, -0.5, 7};
    raster->setAffineCoefficients(affine);
    // Five numbers describe each control point. The second begins with 399 and 599, the last row
    // and column of this 400 by 600 raster.
    const double gcps[10] = {0, 0, 100, 200, 0, 399, 599, 400, 100, 12.5};
    raster->setGroundControlPoints(2, gcps, "UTM32");
    IZORBand *red = raster->getBand(0);
    red->setName("red");
    red->setInterpretation(ZOR_INTERPRETATION_RED8);
    red->setTileSize(256, 512);
    red->setNodataValue(byteTile(ZOR_INTERPRETATION_UINT8, {0}));
    red->setKnownRange(byteTile(ZOR_INTERPRETATION_UINT8, {3}), byteTile(ZOR_INTERPRETATION_UINT8, {250}));
    IZORBand *colors = raster->getBand(1);
    colors->setInterpretation(ZOR_INTERPRETATION_RGB24);
    addColorPalette(*colors, "", 3);
    return raster;
}

inline void makeRaster(IZORFeature &feature)
{
    feature.setFeatureType("imagery");
    feature.setGeometry(createDescribedRaster());
}

// Point i lies at (i, 2i, i / 2), so point 4 is (4, 8, 2). The z values are computed in either
// case, but a null z array is what makes the cloud 2D.
inline IZORPointCloud *createPointCloud(int points, bool threeD)
{
    QVector<double> x, y, z;
    for (int i = 0; i < points; ++i) {
        x << i;
        y << i * 2.0;
        z << i * 0.5;
    }
    return tools()->createPointCloud(points, x.constData(), y.constData(), threeD ? z.constData() : nullptr);
}

inline void makePointCloud(IZORFeature &feature)
{
    IZORPointCloud *cloud = createPointCloud(5, true);
    cloud->addComponent("intensity", ZOR_PC_UINT16, 0.5, 100, nullptr);
    cloud->setComponentRange("intensity", 10, 4000);
    cloud->addComponent("label", ZOR_PC_TEXT, 1, 0, "utf-8");
    // The matrix is in row order with the shift at the end of each row: 10 in x and 20 in y.
    const double m[16] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 0, 0, 0, 0, 1};
    cloud->setTransformationMatrix(m);
    feature.setFeatureType("scan");
    feature.setGeometry(cloud);
}

inline IZORVoxelGrid *createVoxelGrid(quint32 columns, quint32 rows, quint32 layers)
{
    return tools()->createVoxelGrid(columns, rows, layers, 1, 2, 3, 0.5, 0.5, 0.25);
}

inline void makeVoxelGrid(IZORFeature &feature)
{
    IZORVoxelGrid *grid = createVoxelGrid(4, 3, 2);
    grid->addComponent("density", 3, 0.5, 100);
    grid->setComponentRange("density", 10, 200);
    grid->addComponent("material", 8, 1, 0);
    const double m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    grid->setTransformationMatrix(m);
    feature.setFeatureType("volume");
    feature.setGeometry(grid);
}

// The gridded kinds the model must carry without fault, bad input among them.
inline QList<QPair<QString, std::function<void(IZORFeature &)>>> rasterFixtures()
{
    // 0x7fffffff is the largest signed 32-bit value, so adding even one row to such a count
    // overflows an int.
    return {
        {QStringLiteral("described raster"), makeRaster},
        {QStringLiteral("raster without bands or cells"), [](IZORFeature &f) { f.setGeometry(createRaster(0, 0, 0)); }},
        {QStringLiteral("raster of 2^31 - 1 bands"),
         [](IZORFeature &f) { f.setGeometry(createRaster(0, 0, 0x7fffffff)); }},
        {QStringLiteral("raster of 40 bands"), [](IZORFeature &f) { f.setGeometry(createRaster(2, 2, 40)); }},
        {QStringLiteral("palette of 256 entries and a palette without entries"),
         [](IZORFeature &f) {
             IZORRaster *raster = createRaster(1, 1, 1);
             addColorPalette(*raster->getBand(0), "Elevation", 256);
             raster->getBand(0)->addPalette("", nullptr, nullptr);
             f.setGeometry(raster);
         }},
        {QStringLiteral("35 control points"),
         [](IZORFeature &f) {
             IZORRaster *raster = createRaster(1, 1, 1);
             // 35 points of five numbers need 175 values. The temporary vector lives until the
             // whole call has ended, so its pointer is valid during it.
             raster->setGroundControlPoints(35, QVector<double>(175, 1.5).constData(), "");
             f.setGeometry(raster);
         }},
        {QStringLiteral("point cloud with components"), makePointCloud},
        {QStringLiteral("empty 2D point cloud"), [](IZORFeature &f) { f.setGeometry(createPointCloud(0, false)); }},
        {QStringLiteral("voxel grid with components"), makeVoxelGrid},
        {QStringLiteral("voxel grid of 2^93 voxels"),
         [](IZORFeature &f) { f.setGeometry(createVoxelGrid(0x7fffffff, 0x7fffffff, 0x7fffffff)); }},
    };
}
