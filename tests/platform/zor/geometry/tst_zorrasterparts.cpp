/*
 * Checks the in-memory raster, tile, point cloud and voxel grid parts reached through one session
 * shared by the whole run. The tests build small objects with known numbers, copy them through the
 * geometry tools, destroy the source and then read the copy, so anything still shared between the
 * two would show up. Several cases push counts and indexes to the edges of 32-bit and 64-bit
 * arithmetic, where a refusal, an empty result or a saturated value is expected. The session must
 * exist before a test asks its tools for anything, and it is destroyed last.
 */
#include <zor/geometry/izorband.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorpointcloud.h>
#include <zor/geometry/izorraster.h>
#include <zor/geometry/izorrasterproperties.h>
#include <zor/geometry/izorvoxelgrid.h>
#include <zor/geometry/zortiles.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Flattens a block of cells to text in row order, left to right, so a test can compare it with a
// plain list.
QStringList cellTexts(const IZORTile &tile, quint32 row, quint32 column, quint32 rows, quint32 columns)
{
    ZORStringArray texts;
    tile.getCellsAsStrings(row, column, rows, columns, texts);
    QStringList out;
    for (quint32 i = 0; i < texts.entries(); ++i)
        out << QString::fromUtf8(texts.elementAt(i));
    return out;
}

// The tools return a copy typed as a general geometry. The cast back is unchecked and relies on a
// copy having the same class as its source. The caller must destroy the result.
template <class T>
T *copyOf(IZORGeometryTools &tools, const T *geometry)
{
    return static_cast<T *>(tools.copyGeometry(geometry));
}

} // namespace

class tst_ZORRasterParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ZOR_createSession(session_);
        tools_ = session_->getGeometryTools();
    }
    void cleanupTestCase() { ZOR_destroySession(session_); }

    // Four cells fill a 2 by 2 tile in each row, passed as raw bytes in the machine's own byte
    // order.
    void tileTexts_data()
    {
        QTest::addColumn<int>("interpretation");
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QStringList>("texts");
        const qint16 shorts[] = {-2, 300, 7, 8};
        const double reals[] = {0.1, -1e300, 2, 3};
        QTest::newRow("RGB24") << int(ZOR_INTERPRETATION_RGB24)
                               << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12)
                               << QStringList({"1,2,3", "4,5,6", "7,8,9", "10,11,12"});
        QTest::newRow("INT16") << int(ZOR_INTERPRETATION_INT16)
                               << QByteArray(reinterpret_cast<const char *>(shorts), sizeof shorts)
                               << QStringList({"-2", "300", "7", "8"});
        // Reals are written with 17 significant digits, enough to restore the same double, which
        // is why 0.1 appears as 0.10000000000000001.
        QTest::newRow("REAL64") << int(ZOR_INTERPRETATION_REAL64)
                                << QByteArray(reinterpret_cast<const char *>(reals), sizeof reals)
                                << QStringList({"0.10000000000000001", "-1.0000000000000001e+300", "2", "3"});
    }
    void tileTexts()
    {
        QFETCH(int, interpretation);
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, texts);
        std::unique_ptr<IZORTile> tile(ZOR_createTile(ZOR_Interpretation(interpretation), 2, 2, cells.constData()));
        QVERIFY(tile);
        QCOMPARE(tile->numRows(), 2u);
        QCOMPARE(cellTexts(*tile, 0, 0, 2, 2), texts);
        // A block reaching past the tile keeps only the cells the tile has.
        QCOMPARE(cellTexts(*tile, 1, 1, 5, 5), QStringList({texts.last()}));
        // Row 2 is the first one past the end, so nothing is left to clip and the list is empty.
        QCOMPARE(cellTexts(*tile, 2, 0, 1, 1), QStringList());
        // Start plus extent wraps in 32 bits here, so a range test on that sum alone could not be
        // relied on.
        QCOMPARE(cellTexts(*tile, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu), QStringList());
    }

    void tileLimits()
    {
        QVERIFY(!ZOR_createTile(ZOR_INTERPRETATION_STRING, 1, 1, nullptr));
        QVERIFY(!ZOR_createTile(ZOR_Interpretation(42), 1, 1, nullptr));
        // 0x10000 times 0x10000 is 2^32, which becomes 0 in 32-bit arithmetic; the tile must be
        // refused, not created with no storage.
        QVERIFY(!ZOR_createTile(ZOR_INTERPRETATION_UINT8, 0x10000, 0x10000, nullptr));
        // Zero rows are allowed, but such a tile has no current cell to return.
        std::unique_ptr<IZORTile> empty(ZOR_createTile(ZOR_INTERPRETATION_UINT8, 0, 5, nullptr));
        QVERIFY(!empty->getCurrentCellValue());
        // A null string is accepted and reads back as empty text with length 0.
        const char *texts[] = {"a", nullptr};
        std::unique_ptr<IZORTile> strings(ZOR_createStringTile(1, 2, texts));
        QVERIFY(!strings->getData());
        QCOMPARE(cellTexts(*strings, 0, 0, 1, 2), QStringList({"a", ""}));
        strings->setCurrentCell(0, 1);
        QCOMPARE(strings->getCurrentCellLength(), 0u);
        strings->setCurrentCell(3, 3);
        QCOMPARE(strings->getCurrentCellLength(), 0u);
    }

    void bandsAndPropertiesTravelWithCopies()
    {
        // Four rows, six columns, two bands, with the origin at (10, 20) and steps of 2 and -1.
        // The extent is therefore x from 10 to 10 + 6 * 2 = 22 and y from 20 + 4 * -1 = 16 to 20;
        // the negative step makes the origin the maximum y.
        IZORRaster *raster = tools_->createRaster(4, 6, 2, 10, 20, 2, -1, nullptr);
        QVERIFY(raster);
        const quint8 nodata = 9;
        raster->getBand(1)->setNodataValue(ZOR_createTile(ZOR_INTERPRETATION_UINT8, 1, 1, &nodata));
        raster->getBand(1)->addPalette("p", nullptr, ZOR_createTile(ZOR_INTERPRETATION_GRAY8, 2, 3, nullptr));
        const double gcps[5] = {1, 2, 3, 4, 5};
        raster->setGroundControlPoints(1, gcps, "LL84");
        QVERIFY(!raster->getBand(2));
        QCOMPARE(raster->getBand(0)->getProperties().getNumTileColumns(), 6u);

        IZORRaster *copy = copyOf(*tools_, raster);
        // Destroyed before the copy is examined, so the tiles, palette and control points checked
        // below must belong to the copy.
        tools_->destroyGeometry(raster);
        const IZORRasterProperties &p = copy->getProperties();
        double x, y;
        p.getMinimum(x, y);
        QCOMPARE(x, 10.0);
        QCOMPARE(y, 16.0);
        p.getMaximum(x, y);
        QCOMPARE(x, 22.0);
        QCOMPARE(y, 20.0);
        QVERIFY(!p.getAffineCoefficients());
        QCOMPARE(p.getNumGCPs(), 1u);
        QCOMPARE(p.getGCPValues()[4], 5.0);
        const IZORBand *band = copy->getBand(1);
        QCOMPARE(cellTexts(*band->getNodataValue(), 0, 0, 1, 1), QStringList({"9"}));
        QCOMPARE(band->numPalettes(), 1u);
        // The 2 by 3 palette tile gives 6 entries, one for each cell.
        QCOMPARE(band->getPalette(0)->numEntries(), 6u);
        QVERIFY(!band->getPalette(0)->getKeys());
        QVERIFY(!band->getPalette(1));
        tools_->destroyGeometry(copy);
    }

    void rasterCountsMustFit()
    {
        // 0x80000000 is one more than a signed 32-bit integer can hold, so even a raster without
        // cells is refused.
        QVERIFY(!tools_->createRaster(0, 0, 0x80000000u, 0, 0, 1, 1, nullptr));
        // Each count fits by itself, but their product is near 2^93 and exceeds 64 bits.
        QVERIFY(!tools_->createRaster(0x7fffffff, 0x7fffffff, 0x7fffffff, 0, 0, 1, 1, nullptr));
        // With no cells the largest band count is accepted, and its last band, index 0x7ffffffe,
        // must be reachable.
        IZORRaster *many = tools_->createRaster(0, 0, 0x7fffffff, 0, 0, 1, 1, nullptr);
        QVERIFY(many);
        QCOMPARE(many->numBands(), 0x7fffffffu);
        QVERIFY(many->getBand(0x7ffffffe));
        tools_->destroyGeometry(many);
    }

    void componentsOfPointCloudsAndVoxelGrids()
    {
        const double x[] = {0, 1}, y[] = {0, 1};
        IZORPointCloud *cloud = tools_->createPointCloud(2, x, y, nullptr);
        // Three components exist from the start, although no z values were passed.
        QCOMPARE(cloud->getComponentLayout().numComponents(), 3u);
        // The encoding name is kept for text components only: index 3 reports none, while index 4
        // reports "utf-8".
        cloud->addComponent("intensity", ZOR_PC_UINT16, 0.5, 1, "ignored");
        cloud->addComponent("label", ZOR_PC_TEXT, 1, 0, "utf-8");
        cloud->setComponentRange("intensity", 2, 8);
        // A range for an unknown component is dropped without adding that component, so the later
        // count is 5.
        cloud->setComponentRange("missing", 2, 8);
        QVERIFY(!cloud->hasComponentMinimum("x"));
        QVERIFY(!cloud->getComponentMinimum("missing"));
        QVERIFY(!cloud->hasTransformationMatrix());
        const double m[16] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        cloud->setTransformationMatrix(m);
        IZORPointCloud *copy = copyOf(*tools_, cloud);
        tools_->destroyGeometry(cloud);
        const IZORPointCloudComponentLayout &layout = copy->getComponentLayout();
        QCOMPARE(layout.numComponents(), 5u);
        QVERIFY(!layout.getComponentDefinition(5));
        QVERIFY(!layout.getComponentDefinition(3)->getEncodingName());
        QCOMPARE(QByteArray(layout.getComponentDefinition(4)->getEncodingName()), QByteArray("utf-8"));
        ZOR_Real64 value = 0;
        QVERIFY(copy->getComponentMaximum("intensity")->getFirstValue(value));
        QCOMPARE(value, 8.0);
        QCOMPARE(copy->getComponentMaximum("intensity")->getComponentType(), ZOR_PC_UINT16);
        double out[16] = {};
        QVERIFY(copy->getTransformationMatrix(out));
        QCOMPARE(out[3], 5.0);
        ZORStringArray names;
        copy->getComponentNames(names);
        QCOMPARE(names.entries(), 5u);
        tools_->destroyGeometry(copy);

        IZORVoxelGrid *grid = tools_->createVoxelGrid(2, 3, 4, 0, 0, 0, 1, 1, 1);
        QCOMPARE(grid->numVoxels(), quint64(24));
        grid->addComponent("d", 3, 1, 0);
        // Adding the same name again replaces the first definition: one component remains, with
        // the later type 5.
        grid->addComponent("d", 5, 2, 0);
        QCOMPARE(grid->getComponentLayout().numComponents(), 1u);
        QCOMPARE(grid->getComponentLayout().getComponentDefinition(0)->getType(), 5);
        grid->release();
        // The product is far above the 64-bit maximum, so the count stops at that maximum and does
        // not wrap.
        IZORVoxelGrid *huge = tools_->createVoxelGrid(0x7fffffff, 0x7fffffff, 0x7fffffff, 0, 0, 0, 1, 1, 1);
        QCOMPARE(huge->numVoxels(), std::numeric_limits<quint64>::max());
        tools_->destroyGeometry(huge);
    }

private:
    IZORSession *session_ = nullptr;
    IZORGeometryTools *tools_ = nullptr;
};

// The class with Q_OBJECT lives in a source file, so the moc output has to be included after it.
QTEST_MAIN(tst_ZORRasterParts)
#include "tst_zorrasterparts.moc"
