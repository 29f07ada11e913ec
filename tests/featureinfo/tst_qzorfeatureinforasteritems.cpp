/*
 * Checks the feature-info tree nodes for rasters, bands, palettes, control points, point clouds
 * and voxel grids, and the visitor that prints one tile cell. The direct tests build a geometry,
 * wrap it in its item and compare rows, columns and roles, so the expected strings and row numbers
 * are the contract. The others put the geometry into a feature and go through
 * QZORFeatureItemModel, where long lists are paged and their middle is hidden behind a placeholder
 * row. There the feature is declared before the model that displays it, so the model is destroyed
 * first.
 */
#include "featuremodelhelpers.h"
#include "modelcheck.h"
#include "rasterfixtures.h"

#include "featureinfo/items/qzorfeatureinfobanditem.h"
#include "featureinfo/items/qzorfeatureinfobanditem_p.h"
#include "featureinfo/items/qzorfeatureinfopointclouditem.h"
#include "featureinfo/items/qzorfeatureinforasteritem.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorfeatureinfovoxelgriditem.h"
#include "featureinfo/items/qzortiletostringvisitor.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <QBrush>
#include <QColor>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Reads column 0 from row first on and stops at the last row, so a count larger than the node has
// is harmless. That lets one comparison prove the length too: asking the described raster for 16
// labels and getting 15 back shows that no further row follows.
QStringList labels(QZORFeatureInfoAbstractItem &node, int first, int count)
{
    QStringList texts;
    for (int row = first; row < first + count && row < node.rowCount(); ++row)
        texts << node.data(row, 0, Qt::DisplayRole).toString();
    return texts;
}

// Turns the value into a string, so an invalid value and an empty text look the same here. Tests
// that must tell them apart call data() and check isValid().
QString text(QZORFeatureInfoAbstractItem &node, int row, int column, int role = Qt::DisplayRole)
{
    return node.data(row, column, role).toString();
}

} // namespace

// Qt Test runs the private slots, and a slot with the suffix _data fills the table for the slot of
// the same name without it. The item constructors get true as second argument for geometries
// created in the test, which nothing else deletes here, and false for the one that a FeatureHolder
// holds.
class tst_QZORFeatureInfoRasterItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure in initTestCase() makes Qt Test skip the test functions, so a missing session is
    // reported once and not by each test that builds geometries.
    void initTestCase() { QVERIFY(QZORGetSession()); }

    // Fixes the layout of a raster that has a name, a coordinate system and control points: twelve
    // property rows, then one row per band. pagingOffset() is the row of the first band, so band n
    // sits at row 12 + n and row 13 is band 1.
    void rasterRowsInOrder()
    {
        QZORFeatureInfoRasterItem item(createDescribedRaster(), true, nullptr);
        QCOMPARE(item.type(), FeatureInfoItemType::RASTER);
        QCOMPARE(item.data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORRaster"));
        QCOMPARE(labels(item, 0, 16),
                 QStringList({"Name", "Min Extents", "Max Extents", "Resolution (Columns x Rows)", "Origin", "Spacing",
                              "Rotation in Radian CCW", "Cell Origin", "Affine Transform", "GCP Coordinate System",
                              "Ground Control Points (2)", "Number Of Bands", "Band 0 (RED8)", "Band 1 (RGB24)",
                              "Band 2 (REAL64)"}));
        QCOMPARE(item.rowCount(), 15);
        QCOMPARE(item.pagingOffset(), 12);
        QCOMPARE(item.skippedRangePrefix(), QStringLiteral("Bands"));
        QCOMPARE(text(item, 1, 1), QStringLiteral("100, 200"));
        QCOMPARE(text(item, 2, 1), QStringLiteral("400, 300"));
        QCOMPARE(text(item, 2, 1, Qt::ToolTipRole), QStringLiteral("Raster Max X = 400\nRaster Max Y = 300"));
        QCOMPARE(text(item, 3, 1), QStringLiteral("600 x 400 Pixels"));
        QCOMPARE(text(item, 4, 1, Qt::ToolTipRole), QStringLiteral("Origin X = 100\nOrigin Y = 200"));
        QCOMPARE(text(item, 6, 1), QStringLiteral("0.1, -0.2"));
        QCOMPARE(text(item, 7, 1, Qt::ToolTipRole), QStringLiteral("Cell Origin X = 0.5\nCell Origin Y = 0.5"));
        QCOMPARE(text(item, 9, 1), QStringLiteral("UTM32"));
        QCOMPARE(text(item, 11, 1), QStringLiteral("3 Bands"));
        // Positions can be marked, sizes and angles cannot, and only from the value column.
        const ZORCoord3D origin = item.data(4, 1, Qt::UserRole).value<ZORCoord3D>();
        QCOMPARE(origin.x, 100.0);
        QCOMPARE(origin.y, 200.0);
        QVERIFY(item.data(1, 1, Qt::UserRole).isValid());
        QVERIFY(!item.data(4, 0, Qt::UserRole).isValid());
        for (int row : {5, 6, 7})
            QVERIFY(!item.data(row, 1, Qt::UserRole).isValid());
        // Asking twice must give the same node, and indexOfChild() has to be the inverse of
        // child(), for the control point row inside the fixed part as well as for a band row after
        // it.
        QVERIFY(item.child(13) == item.child(13));
        QCOMPARE(item.child(13)->type(), FeatureInfoItemType::RASTER_BAND);
        QCOMPARE(item.indexOfChild(item.child(13)), 13);
        QCOMPARE(item.child(10)->type(), FeatureInfoItemType::RASTER_GCP);
        QCOMPARE(item.indexOfChild(item.child(10)), 10);
    }

    // The name, the coordinate system and the control points have no row when the raster lacks
    // them, and later rows move up: the band count is at row 8 here, against row 11 in the
    // described raster. The affine row stays even without coefficients and shows a placeholder
    // text.
    void bandCountsAndAbsentRows()
    {
        QZORFeatureInfoRasterItem one(createRaster(2, 3, 1), true, nullptr);
        QCOMPARE(labels(one, 0, 20), QStringList({"Min Extents", "Max Extents", "Resolution (Columns x Rows)", "Origin",
                                                  "Spacing", "Rotation in Radian CCW", "Cell Origin",
                                                  "Affine Transform", "Number Of Bands", "Band 0 (REAL64)"}));
        QCOMPARE(text(one, 8, 1), QStringLiteral("1 Band"));
        QCOMPARE(text(one, 7, 1), QStringLiteral("<unavailable>"));
        QCOMPARE(one.data(7, 1, Qt::ToolTipRole).toString(), QString());

        // With no band the nine fixed rows remain, the band count among them, and the paging
        // offset equals the row count, which leaves nothing to page.
        QZORFeatureInfoRasterItem none(createRaster(0, 0, 0), true, nullptr);
        QCOMPARE(none.rowCount(), 9);
        QCOMPARE(none.pagingOffset(), 9);

        // Very many declared bands cost nothing until shown.
        QZORFeatureInfoRasterItem many(createRaster(0, 0, 0x7fffffff), true, nullptr);
        // Nine fixed rows plus 0x7fffffff bands do not fit into an int, so the row count stops at
        // 0x7fffffff. The last row is then 0x7ffffffe, and less the nine fixed rows that is band
        // 0x7fffffff - 10, or 2147483637.
        QCOMPARE(many.rowCount(), 0x7fffffff);
        QCOMPARE(text(many, many.rowCount() - 1, 0), QStringLiteral("Band %1 (REAL64)").arg(0x7fffffff - 10));
        // Creation refuses sizes out of range and returns null: one band more than a signed 32-bit
        // count can hold, and three dimensions that fit on their own but whose product is far
        // beyond 64 bits.
        QVERIFY(!tools()->createRaster(0, 0, 0x80000000u, 0, 0, 1, 1, nullptr));
        QVERIFY(!tools()->createRaster(0x7fffffff, 0x7fffffff, 0x7fffffff, 0, 0, 1, 1, nullptr));
    }

    // The value cell lists the six coefficients as they are, while the last two lines of the tool
    // tip write them as equations and so have to turn signs into operators.
    void affineTransform_data()
    {
        QTest::addColumn<QVector<double>>("coefficients");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("lines");
        // The sign of a later term becomes the operator and its magnitude follows: the third
        // coefficient, -3, ends the first equation as "- 3" and not as "+ -3".
        QTest::newRow("B positive, C negative")
            << QVector<double>{1.5, 2, -3, 0, -0.5, 7} << QStringLiteral("1.5, 2, -3, 0, -0.5, 7")
            << QStringLiteral("x' = 1.5x + 2y - 3\ny' = 0x - 0.5y + 7");
        // Zero terms are written out and not dropped, which keeps both equations at three terms.
        QTest::newRow("zeros take the plus sign")
            << QVector<double>{0, 0, 0, 1, 0, -0.25} << QStringLiteral("0, 0, 0, 1, 0, -0.25")
            << QStringLiteral("x' = 0x + 0y + 0\ny' = 1x + 0y - 0.25");
    }
    void affineTransform()
    {
        QFETCH(QVector<double>, coefficients);
        QFETCH(QString, value);
        QFETCH(QString, lines);
        IZORRaster *raster = createRaster(1, 1, 0);
        raster->setAffineCoefficients(coefficients.constData());
        QZORFeatureInfoRasterItem item(raster, true, nullptr);
        QCOMPARE(text(item, 7, 1), value);
        // Just the start and the end of the tool tip are compared, so the lines between them can
        // change without breaking this test.
        const QString tip = text(item, 7, 1, Qt::ToolTipRole);
        QVERIFY2(tip.startsWith(QStringLiteral("Coefficients in the affine transformation:\nA = ")), qPrintable(tip));
        QVERIFY2(tip.endsWith(QStringLiteral("or\n") + lines), qPrintable(tip));
    }

    // A band has no row for data it lacks, so the same row number means different things in
    // different bands: the rows per tile are at row 1 in the named first band and at row 0 in the
    // second.
    void bandRows()
    {
        IZORRaster *raster = createDescribedRaster();
        QZORFeatureInfoRasterItem item(raster, true, nullptr);
        auto *red = item.bandItem(0);
        QCOMPARE(red->data(0, Qt::DisplayRole).toString(), QStringLiteral("Band"));
        // The red band carries its colour as decoration, while the RGB24 band below must return no
        // decoration at all.
        QCOMPARE(red->data(0, Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(labels(*red, 0, 10), QStringList({"Name", "Number Of Rows Per Tile", "Number Of Columns Per Tile",
                                                   "Nodata Value", "Known Minimum Value", "Known Maximum Value"}));
        QCOMPARE(text(*red, 0, 1), QStringLiteral("red"));
        QCOMPARE(text(*red, 1, 1), QStringLiteral("256"));
        QCOMPARE(text(*red, 2, 1), QStringLiteral("512"));
        QCOMPARE(text(*red, 3, 1), QStringLiteral("0"));
        QCOMPARE(text(*red, 4, 1), QStringLiteral("3"));
        QCOMPARE(text(*red, 5, 1, Qt::ToolTipRole), QStringLiteral("Known Maximum Value: 250"));

        auto *colors = item.bandItem(1);
        QVERIFY(!colors->data(0, Qt::DecorationRole).isValid());
        QCOMPARE(labels(*colors, 0, 10), QStringList({"Number Of Rows Per Tile", "Number Of Columns Per Tile",
                                                      "Number of Palettes", "Palette 0 (UINT8 -> RGB24)"}));
        // Three fixed rows come before the palettes, so palette n is row 3 + n. paletteItem()
        // takes the palette number and child() takes the row, and both have to reach the same
        // node.
        QCOMPARE(colors->pagingOffset(), 3);
        QCOMPARE(text(*colors, 3, 1), QStringLiteral("3 Entries"));
        QCOMPARE(colors->child(3), colors->paletteItem(0));
        QCOMPARE(colors->indexOfChild(colors->paletteItem(0)), 3);

        // A band without palettes loses its palette count row as well, unlike a raster, which
        // keeps its band count row at zero bands.
        auto *bare = item.bandItem(2);
        QCOMPARE(bare->rowCount(), 2);
        QCOMPARE(bare->pagingOffset(), 2);
        // A missing tile and a position outside the nodata tile both give the placeholder text, so
        // callers get something to show in either case.
        QCOMPARE(tileCellText(nullptr, 0, 0).toString(), QStringLiteral("<unavailable>"));
        QCOMPARE(tileCellText(raster->getBand(0)->getNodataValue(), 0, 1).toString(), QStringLiteral("<unavailable>"));
    }

    // Puts five palettes on one band, from an ordinary one to one with null tiles, and they land
    // on rows 3 to 7. An entry pairs a key, shown in column 0, with a value, shown in column 1.
    void paletteEntries()
    {
        IZORRaster *raster = createRaster(1, 1, 1);
        IZORBand *band = raster->getBand(0);
        addColorPalette(*band, "Elevation", 1);
        // Four bytes make one RGBA32 value, so the eight bytes give two entries: key 1 is red with
        // alpha 128 and key 2 is opaque blue.
        band->addPalette("", byteTile(ZOR_INTERPRETATION_UINT8, {1, 2}),
                         byteTile(ZOR_INTERPRETATION_RGBA32, {255, 0, 0, 128, 0, 0, 255, 255}));
        band->addPalette("", byteTile(ZOR_INTERPRETATION_UINT8, {1}), realTile(0.5));
        // This values tile has three rows but no columns, so there are three keys to list and no
        // cell to read a value from.
        band->addPalette("", byteTile(ZOR_INTERPRETATION_UINT8, {1, 2, 3}),
                         ZOR_createTile(ZOR_INTERPRETATION_GRAY8, 3, 0, nullptr));
        // A palette without tiles must still get its row, with unknown types and no entries.
        band->addPalette("", nullptr, nullptr);
        QZORFeatureInfoRasterItem item(raster, true, nullptr);
        QZORFeatureInfoBandItem *node = item.bandItem(0);
        QCOMPARE(text(*node, 3, 0), QStringLiteral("Palette (Elevation) 0 (UINT8 -> RGB24)"));
        QCOMPARE(text(*node, 3, 1), QStringLiteral("1 Entry"));
        QCOMPARE(text(*node, 6, 0), QStringLiteral("Palette 3 (UINT8 -> GRAY8)"));
        QCOMPARE(text(*node, 7, 0), QStringLiteral("Palette 4 (Unknown -> Unknown)"));
        QCOMPARE(text(*node, 7, 1), QStringLiteral("0 Entries"));

        QZORFeatureInfoPaletteItem *elevation = node->paletteItem(0);
        QCOMPARE(elevation->type(), FeatureInfoItemType::RASTER_BAND_PALETTE);
        QCOMPARE(elevation->skippedRangePrefix(), QStringLiteral("Entries"));
        QCOMPARE(text(*elevation, 0, 0), QStringLiteral("0"));
        // Palette text joins the channels with bare commas, whereas QZORTileToStringVisitor puts a
        // space after each comma.
        QCOMPARE(text(*elevation, 0, 1), QStringLiteral("0,255,0"));
        QCOMPARE(elevation->data(0, 1, Qt::DecorationRole).value<QColor>(), QColor(0, 255, 0));

        QZORFeatureInfoPaletteItem *rgba = node->paletteItem(1);
        // The swatch has to keep the alpha channel. A value that is no colour, such as the 0.5
        // further down, gets its text but no swatch.
        const QColor halfRed = rgba->data(0, 1, Qt::DecorationRole).value<QColor>();
        QCOMPARE(halfRed.red(), 255);
        QCOMPARE(halfRed.alpha(), 128);
        QCOMPARE(rgba->data(1, 1, Qt::DecorationRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(text(*rgba, 0, 1, Qt::ToolTipRole), QStringLiteral("1: 255,0,0,128"));

        QZORFeatureInfoPaletteItem *real = node->paletteItem(2);
        QCOMPARE(text(*real, 0, 1), QStringLiteral("0.5"));
        QVERIFY(!real->data(0, 1, Qt::DecorationRole).isValid());

        // A values tile without columns places no entry: no text, no swatch.
        QZORFeatureInfoPaletteItem *flat = node->paletteItem(3);
        QCOMPARE(flat->rowCount(), 3);
        QCOMPARE(text(*flat, 2, 0), QStringLiteral("3"));
        QCOMPARE(text(*flat, 2, 1), QStringLiteral("<unavailable>"));
        QVERIFY(!flat->data(2, 1, Qt::DecorationRole).isValid());
        // The palettes are numbered 0 to 4, so 5 is one past the end and gives null.
        QVERIFY(!node->paletteItem(5));
    }

    // 256 entries are shown as the first ten, one placeholder and the last ten, 21 rows in all.
    // The placeholder names the hidden range with both ends included, 236 entries, so row 11 holds
    // entry 246 and row 20 holds entry 255.
    void pagedPaletteInTheModel()
    {
        FeatureHolder feature;
        IZORRaster *raster = createRaster(1, 1, 1);
        addColorPalette(*raster->getBand(0), "", 256);
        feature->setGeometry(raster);
        QZORFeatureItemModel model(QZORGetSession());
        // The checker is attached while the model is still empty, so it is in place when
        // setFeature() fills the rows.
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex rasterIndex = findRow(model, QStringLiteral("IZORRaster"));
        const QModelIndex band = findRow(model, QStringLiteral("Band 0"), rasterIndex);
        const QModelIndex palette = findRow(model, QStringLiteral("Palette 0"), band);
        QCOMPARE(cell(palette, 1), QStringLiteral("256 Entries"));
        QCOMPARE(model.rowCount(palette), 21);
        QCOMPARE(model.index(9, 0, palette).data().toString(), QStringLiteral("9"));
        QCOMPARE(model.index(10, 0, palette).data().toString(), QStringLiteral("Entries 10 - 245"));
        QCOMPARE(model.index(11, 0, palette).data().toString(), QStringLiteral("246"));
        QCOMPARE(model.index(20, 1, palette).data().toString(), QStringLiteral("255,0,0"));
    }

    // Paging covers the band rows and leaves the nine fixed rows alone. Bands 0 to 9 take rows 9
    // to 18, the placeholder is row 19, and bands 30 to 39 take rows 20 to 29.
    void fortyBandsArePaged()
    {
        FeatureHolder feature;
        feature->setGeometry(createRaster(2, 2, 40));
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        const QModelIndex rasterIndex = findRow(model, QStringLiteral("IZORRaster"));
        QCOMPARE(model.rowCount(rasterIndex), 9 + 21);
        QCOMPARE(model.index(19, 0, rasterIndex).data().toString(), QStringLiteral("Bands 10 - 29"));
        QCOMPARE(model.index(20, 0, rasterIndex).data().toString(), QStringLiteral("Band 30 (REAL64)"));
    }

    // The line counts include one line ahead of the points and the empty piece after the closing
    // newline. 30 points are still listed in full, 1 + 30 + 1 = 32 lines. 35 points are cut to the
    // first and last ten around an ellipsis line, 1 + 10 + 1 + 10 + 1 = 23.
    void controlPoints_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("summaryLines");
        QTest::newRow("none") << 0 << QString() << 0;
        QTest::newRow("one") << 1 << QStringLiteral("0, 1, 2, 3, 4") << 3;
        QTest::newRow("two") << 2 << QStringLiteral("0: 0, 1, 2, 3, 4 1: ...") << 4;
        QTest::newRow("30") << 30 << QStringLiteral("0: 0, 1, 2, 3, 4 1: ...") << 32;
        QTest::newRow("35") << 35 << QStringLiteral("0: 0, 1, 2, 3, 4 1: ...") << 23;
    }
    void controlPoints()
    {
        QFETCH(int, count);
        QFETCH(QString, value);
        QFETCH(int, summaryLines);
        // A control point takes five consecutive values: row, column, x, y and z. Counting upwards
        // makes point n start at 5n, so point 9 reads 45 to 49 and a shifted index would show at
        // once.
        QVector<double> values;
        for (int i = 0; i < 5 * count; ++i)
            values << i;
        IZORRaster *raster = createRaster(1, 1, 0);
        raster->setGroundControlPoints(quint32(count), values.constData(), "");
        QZORFeatureInfoRasterItem item(raster, true, nullptr);
        QZORFeatureInfoRasterGCPsItem *gcps = item.gcpsItem();
        QCOMPARE(gcps->rowCount(), count);
        QCOMPARE(gcps->data(0, Qt::DisplayRole).toString(), QStringLiteral("Ground Control Points (%1)").arg(count));
        QCOMPARE(gcps->data(1, Qt::DisplayRole).toString(), value);
        // This role is true as soon as there is one point, even though the value cell of a single
        // point already shows it in full.
        QCOMPARE(gcps->data(1, Qt::UserRole + 2).toBool(), count > 0);
        QCOMPARE(gcps->data(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
        const QString summary = gcps->data(1, Qt::ToolTipRole).toString();
        // Counting newlines and adding one would turn an empty text into one line, so that case is
        // set to zero separately.
        QCOMPARE(summary.isEmpty() ? 0 : summary.count(QLatin1Char('\n')) + 1, summaryLines);
        if (count == 35) {
            QVERIFY(summary.contains(QStringLiteral("\n9: 45, 46, 47, 48, 49\n...\n25: 125,")));
            QVERIFY(summary.endsWith(QStringLiteral("34: 170, 171, 172, 173, 174\n")));
            // UserRole + 3 carries the text without the cut: 35 point lines and the line ahead of
            // them make 36 newlines.
            QCOMPARE(gcps->data(1, Qt::UserRole + 3).toString().count(QLatin1Char('\n')), 36);
        }
        if (count > 0) {
            QCOMPARE(text(*gcps, 0, 0), QStringLiteral("0"));
            QCOMPARE(text(*gcps, 0, 1, Qt::ToolTipRole),
                     QStringLiteral("GCP 0:\nrow = 0\ncolumn = 1\nx = 2\ny = 3\nz = 4"));
            // The index count is one past the last point. The tool tip is empty there, but the
            // text still puts the index in front of the placeholder.
            QCOMPARE(gcps->pointToolTip(count), QString());
            QCOMPARE(gcps->pointText(count, true, false), QStringLiteral("%1: <unavailable>").arg(count));
        }
    }

    // Five components are too many for the value cell, which shows the first and the last name
    // around an ellipsis. The tool tip and the child node then give the types.
    void pointCloudRows()
    {
        FeatureHolder feature;
        makePointCloud(*feature.get());
        QZORFeatureInfoPointCloudItem item(static_cast<const IZORPointCloud *>(feature->getGeometry()), false, nullptr);
        QCOMPARE(item.data(1, Qt::DisplayRole).toString(), QStringLiteral("5 Points"));
        QCOMPARE(labels(item, 0, 10),
                 QStringList({"Min Extents", "Max Extents", "Components (5)", "Transformation Matrix"}));
        QCOMPARE(text(item, 0, 1), QStringLiteral("0, 0, 0"));
        QCOMPARE(text(item, 1, 1), QStringLiteral("4, 8, 2"));
        QCOMPARE(text(item, 2, 1), QStringLiteral("x, ..., label"));
        QCOMPARE(item.data(2, 1, Qt::UserRole + 2).toBool(), true);
        QCOMPARE(item.data(2, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        QVERIFY(text(item, 2, 1, Qt::ToolTipRole).startsWith(QStringLiteral("Number Of Components: 5\nx = Real64\n")));
        QVERIFY(text(item, 3, 1).startsWith(QStringLiteral("| 1 0 0 10 |")));
        QVERIFY(item.child(2) == item.componentsItem());
        QCOMPARE(item.indexOfChild(item.transformationMatrixItem()), 3);

        QZORFeatureInfoAbstractItem *components = item.componentsItem();
        QCOMPARE(text(*components, 3, 0), QStringLiteral("intensity"));
        // Scale, offset and range are appended to the type where the component has them, and a
        // text component shows its encoding. The x coordinate shows its type alone, and a row past
        // the last component gives an empty text.
        QCOMPARE(text(*components, 3, 1), QStringLiteral("UInt16, Scale: 0.5, Offset: 100, Min: 105, Max: 2100"));
        QCOMPARE(text(*components, 3, 1, Qt::ToolTipRole),
                 QStringLiteral("Component: intensity\nType = UInt16\nScale = 0.5\nOffset = 100\n"
                                "Minimum Value = 105\nMaximum Value = 2100"));
        QCOMPARE(text(*components, 4, 1), QStringLiteral("Text, Encoding: utf-8"));
        QCOMPARE(text(*components, 0, 1), QStringLiteral("Real64"));
        QCOMPARE(text(*components, 9, 0), QString());
    }

    // Covers clouds with no usable z, with a single point and with many components. A cloud forced
    // to 2D prints two numbers per corner, and a z that is NaN in both points must come out as 0
    // in the coordinate.
    void pointCloudDimensionsAndCounts()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double x[] = {1, 3}, y[] = {2, 4}, z[] = {nan, nan};
        IZORPointCloud *flatCloud = tools()->createPointCloud(2, x, y, nullptr);
        flatCloud->force2D();
        QZORFeatureInfoPointCloudItem flat(flatCloud, true, nullptr);
        QCOMPARE(text(flat, 0, 1), QStringLiteral("1, 2"));
        QCOMPARE(text(flat, 0, 0), QStringLiteral("Min Extents"));
        // Three names are still shown in full. Nothing is cut, so UserRole + 2 stays false, while
        // it was true for the five components above.
        QCOMPARE(text(flat, 2, 1), QStringLiteral("x, y, z"));
        QVERIFY(!flat.data(2, 1, Qt::UserRole + 2).toBool());
        QZORFeatureInfoPointCloudItem noZ(tools()->createPointCloud(2, x, y, z), true, nullptr);
        // A point cloud hands out the coordinate from column 0, where the raster item returns an
        // invalid value.
        const ZORCoord3D max = noZ.data(1, 0, Qt::UserRole).value<ZORCoord3D>();
        QCOMPARE(max.x, 3.0);
        QCOMPARE(max.z, 0.0);
        QZORFeatureInfoPointCloudItem single(createPointCloud(1, true), true, nullptr);
        QCOMPARE(single.data(1, Qt::DisplayRole).toString(), QStringLiteral("1 Point"));
        // Three rows mean that the matrix row is absent: the two extents and the components are
        // left.
        QCOMPARE(single.rowCount(), 3);

        IZORPointCloud *wide = createPointCloud(1, true);
        for (int i = 3; i < 35; ++i)
            wide->addComponent(QByteArray("c").append(QByteArray::number(i)).constData(), ZOR_PC_INT8, 1, 0, nullptr);
        QZORFeatureInfoPointCloudItem many(wide, true, nullptr);
        const QStringList lines = text(many, 2, 1, Qt::ToolTipRole).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.at(10), QStringLiteral("c9 = Int8"));
        QCOMPARE(lines.at(11), QStringLiteral("..."));
        QCOMPARE(lines.at(12), QStringLiteral("c25 = Int8"));
        // The uncut text is the heading and 35 component lines with 35 newlines between them.
        // Unlike the control point summary it has no newline at the end.
        QCOMPARE(text(many, 2, 1, Qt::UserRole + 3).count(QLatin1Char('\n')), 35);
    }

    // The voxel grid reuses the point cloud's type for its minimum extents row but has a type of
    // its own for the component node.
    void voxelGridRows()
    {
        IZORVoxelGrid *grid = createVoxelGrid(1, 1, 1);
        grid->addComponent("density", 3, 0.5, 100);
        // The range is given in stored units and shown after scale and offset: 10 * 0.5 + 100 =
        // 105 and 20 * 0.5 + 100 = 110. The component added next has scale 1, offset 0 and no
        // range, so its text is its type number alone.
        grid->setComponentRange("density", 10, 20);
        grid->addComponent("plain", 7, 1, 0);
        QZORFeatureInfoVoxelGridItem item(grid, true, nullptr);
        QCOMPARE(item.type(), FeatureInfoItemType::VOXEL_GRID);
        QCOMPARE(item.data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORVoxelGrid"));
        QCOMPARE(item.data(1, Qt::DisplayRole).toString(), QStringLiteral("1 Voxel"));
        QCOMPARE(labels(item, 0, 10), QStringList({"Min Extents", "Max Extents", "Components (2)"}));
        QCOMPARE(item.rowType(0), FeatureInfoItemType::POINT_CLOUD_MIN_EXTENTS);
        QCOMPARE(text(item, 0, 1), QStringLiteral("1, 2, 3"));
        QCOMPARE(text(item, 1, 1), QStringLiteral("1.5, 2.5, 3.25"));
        QCOMPARE(item.child(2)->type(), FeatureInfoItemType::VOXEL_GRID_COMPONENTS);
        QZORFeatureInfoAbstractItem *components = item.componentsItem();
        QCOMPARE(text(*components, 0, 1), QStringLiteral("3, Scale: 0.5, Offset: 100, Min: 105, Max: 110"));
        QCOMPARE(text(*components, 0, 1, Qt::ToolTipRole),
                 QStringLiteral("Component: density\nType = 3\nScale = 0.5\nOffset = 100\nMinimum Value = 105\n"
                                "Maximum Value = 110"));
        QCOMPARE(text(*components, 1, 1), QStringLiteral("7"));

        // The voxel count is the product of the three dimensions, about 9.9e27 here, which no
        // 64-bit integer can hold. It has to stop at the largest unsigned 64-bit value and must
        // not wrap round to a small number.
        IZORVoxelGrid *big = createVoxelGrid(0x7fffffff, 0x7fffffff, 0x7fffffff);
        for (const char *name : {"a", "b", "c", "d"})
            big->addComponent(name, 0, 1, 0);
        // Setting a matrix adds row 3; the first grid above ends after its components.
        const double m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
        big->setTransformationMatrix(m);
        QZORFeatureInfoVoxelGridItem huge(big, true, nullptr);
        QCOMPARE(huge.data(1, Qt::DisplayRole).toString(), QStringLiteral("18446744073709551615 Voxels"));
        QCOMPARE(text(huge, 2, 1), QStringLiteral("a, ..., d"));
        QCOMPARE(huge.rowType(3), FeatureInfoItemType::TRANSFORMATION_MATRIX);
        QVERIFY(text(huge, 3, 1).startsWith(QStringLiteral("| 2 0 0 0 |")));
    }

    void tilePrinter_data()
    {
        QTest::addColumn<int>("interpretation");
        QTest::addColumn<QByteArray>("cell");
        // Qt Test converts the plain literals streamed into the rows to QString, so they match
        // this column type.
        QTest::addColumn<QString>("printed");
        auto bytes = [](std::initializer_list<quint8> b) {
            return QByteArray(reinterpret_cast<const char *>(b.begin()), int(b.size()));
        };
        // Copies a number or an array as it lies in memory, in the machine's byte order. The
        // parameter is a reference, so an array does not decay to a pointer and sizeof gives its
        // full size, 8 bytes for four 16-bit channels.
        auto raw = [](const auto &v) { return QByteArray(reinterpret_cast<const char *>(&v), int(sizeof v)); };
        QTest::newRow("RGB24") << int(ZOR_INTERPRETATION_RGB24) << bytes({255, 128, 0}) << "255, 128, 0";
        const quint16 rgba64[] = {65535, 0, 0, 65535};
        QTest::newRow("RGBA64") << int(ZOR_INTERPRETATION_RGBA64) << raw(rgba64) << "65535, 0, 0, 65535";
        QTest::newRow("RGBA32") << int(ZOR_INTERPRETATION_RGBA32) << bytes({1, 2, 3, 4}) << "1, 2, 3, 4";
        // The same byte is 251 unsigned and 251 - 256 = -5 signed, so this row and the next two
        // catch a wrong signedness.
        QTest::newRow("Int8") << int(ZOR_INTERPRETATION_INT8) << bytes({0xfb}) << "-5";
        QTest::newRow("UInt8") << int(ZOR_INTERPRETATION_UINT8) << bytes({0xfb}) << "251";
        QTest::newRow("Red8") << int(ZOR_INTERPRETATION_RED8) << bytes({0xfb}) << "251";
        QTest::newRow("Int16") << int(ZOR_INTERPRETATION_INT16) << raw(qint16(-300)) << "-300";
        // 60000 is over the signed 16-bit limit of 32767, and 4000000000 below is over the signed
        // 32-bit limit of 2147483647, so a conversion through the signed type would change the
        // text.
        QTest::newRow("Gray16") << int(ZOR_INTERPRETATION_GRAY16) << raw(quint16(60000)) << "60000";
        QTest::newRow("UInt32") << int(ZOR_INTERPRETATION_UINT32) << raw(quint32(4000000000u)) << "4000000000";
        QTest::newRow("Int64") << int(ZOR_INTERPRETATION_INT64) << raw(qint64(-1099511627776)) << "-1099511627776";
        QTest::newRow("UInt64") << int(ZOR_INTERPRETATION_UINT64) << raw(std::numeric_limits<quint64>::max())
                                << "18446744073709551615";
        // The Real32 value is printed with six significant digits, and the large double further
        // down in exponent form.
        QTest::newRow("Real32") << int(ZOR_INTERPRETATION_REAL32) << raw(3.14159274f) << "3.14159";
        QTest::newRow("Real64 0.1") << int(ZOR_INTERPRETATION_REAL64) << raw(0.1) << "0.1";
        QTest::newRow("Real64 1e20") << int(ZOR_INTERPRETATION_REAL64) << raw(1e20) << "1e+20";
        QTest::newRow("string") << int(ZOR_INTERPRETATION_STRING) << QByteArray("abc") << "abc";
        QTest::newRow("empty string") << int(ZOR_INTERPRETATION_STRING) << QByteArray("") << "";
    }
    // The value under test goes into the second of two cells, behind zero bytes or the word first,
    // and the current cell is moved there. A printer that ignored the current cell would print the
    // first one and fail.
    void tilePrinter()
    {
        QFETCH(int, interpretation);
        QFETCH(QByteArray, cell);
        QFETCH(QString, printed);
        const ZOR_Interpretation kind = ZOR_Interpretation(interpretation);
        const char *texts[] = {"first", cell.constData()};
        std::unique_ptr<IZORTile> tile(
            kind == ZOR_INTERPRETATION_STRING
                ? ZOR_createStringTile(1, 2, texts)
                : ZOR_createTile(kind, 1, 2, (QByteArray(cell.size(), '\0') + cell).constData()));
        QVERIFY(tile);
        tile->setCurrentCell(0, 1);
        QZORTileToStringVisitor printer;
        QCOMPARE(printer.getVersion(), 1u);
        // The target already holds text, so the comparison shows that printing replaces the
        // content and does not append to it.
        QString out = QStringLiteral("previous text");
        printer.init(&out);
        QCOMPARE(tile->acceptTileVisitorConst(printer), ZOR_Status(0));
        QCOMPARE(out, printed);
        // Qt's interface cast has to arrive at the same subobject as the compile-time cast.
        QVERIFY(qobject_cast<IZORTileVisitorConst *>(&printer) == static_cast<IZORTileVisitorConst *>(&printer));
        QZORTileToStringVisitor unready;
        // Without init() the printer has been given no string to write to, and the visit must
        // report a nonzero status.
        QVERIFY(tile->acceptTileVisitorConst(unready) != 0);
    }

    // A data row carries the index of a fixture and the test builds the list again to look it up,
    // so rasterFixtures() has to return the same order on both calls.
    void everyFixtureKeepsTheModelContract_data()
    {
        QTest::addColumn<int>("fixture");
        const auto fixtures = rasterFixtures();
        for (int i = 0; i < fixtures.size(); ++i)
            QTest::newRow(qPrintable(fixtures.at(i).first)) << i;
    }
    // Takes a fixture through display, a walk over the tree, revealing and hiding of paged rows,
    // and the final emptying, with the tester attached throughout.
    void everyFixtureKeepsTheModelContract()
    {
        QFETCH(int, fixture);
        FeatureHolder feature;
        rasterFixtures().at(fixture).second(*feature.get());
        QZORFeatureItemModel model(QZORGetSession());
        auto tester = checkModel(&model);
        model.setFeature(feature.get());
        QVERIFY(walk(model, QModelIndex()) > 0);
        // The geometry is the last top-level row, so it is found from the end, whatever rows come
        // before it.
        const QModelIndex geometry = model.index(model.rowCount() - 1, 0);
        // Revealing two thousand million band rows would make the model tester read each one.
        if (feature->getGeometry()->geometryKind() != ZOR_GEOM_RASTER
            || static_cast<const IZORRaster *>(feature->getGeometry())->numBands() < 1000) {
            // Reached for other geometries and for rasters with fewer than 1000 bands. The
            // condition tests the kind first, so its cast to IZORRaster is evaluated for rasters
            // alone.
            model.showAllSkippedItems(geometry);
            QVERIFY(walk(model, geometry) > 0);
            model.hideAllSkippedItems(geometry);
        }
        model.setFeature(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }
};

// The Q_OBJECT class is defined in this .cpp file, so its moc output has to be included after the
// class.
QTEST_MAIN(tst_QZORFeatureInfoRasterItems)
#include "tst_qzorfeatureinforasteritems.moc"
