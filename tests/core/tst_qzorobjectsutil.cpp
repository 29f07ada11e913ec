// Names and conversions of engine objects: geometry class masks, feature index ranges, raster
// type names and the feature-cache metadata record with its stream form and log lines.
#include "core/qzormetadata.h"
#include "core/qzorobjectsutil.h"
#include "core/qzorrasterutil.h"
#include "logcollector.h"

#include <QtTest>
#include <limits>

using qzorobjects::QZORMetadata;
using qzorobjects::QZORObjectsUtil;

// The alias is needed because a macro would take the comma inside the template arguments as the
// start of another argument. Q_DECLARE_METATYPE then lets the type serve as a test data column.
typedef QVector<QPair<quint32, quint32>> Ranges;
Q_DECLARE_METATYPE(Ranges)

class TestQZORObjectsUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedMasksHoldTheirBits()
    {
        // Builds a mask from bit numbers: {0, 2} gives 1 | 4 = 5. The 1 is cast before the shift
        // because bits such as 32 and 34 lie outside a 32-bit int.
        auto bits = [](std::initializer_list<int> list) {
            ZOR_GeometryTypeMask m = 0;
            for (int b : list)
                m |= ZOR_GeometryTypeMask(1) << b;
            return m;
        };
        // The four lists together name bits 0 to 32 and bit 34, with no bit repeated; bit 33 is in
        // none of them.
        QCOMPARE(QZORObjectsUtil::geometryTypeMask2D(), bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 31, 32}));
        QCOMPARE(QZORObjectsUtil::geometryTypeMask3D(),
                 bits({15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 34}));
        QCOMPARE(QZORObjectsUtil::geometryTypeMaskCollection(), bits({14, 29, 30}));
        QCOMPARE(QZORObjectsUtil::geometryTypeMaskNonSpatial(), bits({10}));
        // The four cover every class bit once.
        QCOMPARE(QZORObjectsUtil::geometryTypeMask2D() & QZORObjectsUtil::geometryTypeMask3D(), 0ull);
    }

    void geometryClassSets_data()
    {
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<QList<quint64>>("expected");
        QTest::newRow("none") << quint64(0) << QList<quint64>{};
        // The set holds the asked bit and the larger masks that contain it: 0x4 is bit 2, 0x7 is
        // bits 0 to 2, and 0x47 adds bit 6.
        QTest::newRow("polygon") << quint64(0x4) << QList<quint64>{0x4, 0x7, 0x47};
        // Here each larger mask contains the one before: 0x180000030 is bits 4, 5, 31 and 32, then
        // bit 3 joins, then bit 7.
        QTest::newRow("line") << quint64(0x20) << QList<quint64>{0x20, 0x180000030, 0x180000038, 0x1800000B8};
        QTest::newRow("pipe") << (quint64(1) << 34) << QList<quint64>{0x400000000, 0x406380000, 0x407380000};
        // Two bits are looked up separately and the results joined: bit 11 gives 0x800 and 0x900,
        // bit 13 gives 0x2000 and 0x2200. The combined input 0x2800 is not itself in the set.
        QTest::newRow("point and text") << quint64(0x2800) << QList<quint64>{0x800, 0x2000, 0x900, 0x2200};
    }

    void geometryClassSets()
    {
        QFETCH(quint64, mask);
        QFETCH(QList<quint64>, expected);
        const QSet<ZOR_GeometryTypeMask> set = QZORObjectsUtil::toGeometryClassSet(mask);
        QCOMPARE(set, QSet<ZOR_GeometryTypeMask>(expected.begin(), expected.end()));
    }

    void primitivesAndNames_data()
    {
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<bool>("primitive");
        QTest::addColumn<QString>("name");
        // A mask counts as primitive when exactly one bit is set, whether or not it has a name.
        // Zero is "Undefined", while a mask without a name, such as 0x3, is "Unknown".
        QTest::newRow("polygon") << quint64(0x4) << true << "Polygon";
        QTest::newRow("area composite") << quint64(0x7) << false << "Area";
        QTest::newRow("undefined") << quint64(0) << false << "Undefined";
        QTest::newRow("curve composite") << quint64(0x180000038) << false << "Curve";
        QTest::newRow("no name") << quint64(0x3) << false << "Unknown";
        QTest::newRow("feature table") << quint64(0x40000000) << true << "Feature Table";
        QTest::newRow("highest bit") << (quint64(1) << 63) << true << "Unknown";
    }

    void primitivesAndNames()
    {
        QFETCH(quint64, mask);
        QFETCH(bool, primitive);
        QFETCH(QString, name);
        QCOMPARE(QZORObjectsUtil::isPrimitiveGeometryClass(mask), primitive);
        QCOMPARE(QZORObjectsUtil::toString(mask), name);
    }

    void indexRanges_data()
    {
        QTest::addColumn<QList<quint32>>("indexes");
        QTest::addColumn<Ranges>("ranges");
        QTest::newRow("empty") << QList<quint32>{} << Ranges{};
        // Ranges include both ends. The input is taken in sorted order, 3, 4, 5, 9, so 3 to 5 join
        // and 9 stands alone as {9, 9}.
        QTest::newRow("unsorted with a gap") << QList<quint32>{5, 3, 4, 9} << Ranges{{3, 5}, {9, 9}};
        // Sorted this is 1, 1, 2. The second 1 does not follow the first by one, so it closes {1,
        // 1} and opens {1, 2}.
        QTest::newRow("repeated index starts anew") << QList<quint32>{1, 2, 1} << Ranges{{1, 1}, {1, 2}};
        // Adding one to the largest index wraps to 0, so the end of this range cannot be found by
        // looking one past it.
        QTest::newRow("up to the largest index")
            << QList<quint32>{4294967294u, 4294967295u} << Ranges{{4294967294u, 4294967295u}};
    }

    void indexRanges()
    {
        QFETCH(QList<quint32>, indexes);
        QFETCH(Ranges, ranges);
        QCOMPARE(QZORObjectsUtil::toFeatureIndexRangeVector(indexes), ranges);
        // The way back is checked only for lists without repeats, and it gives ascending order: 5,
        // 3, 4, 9 returns as 3, 4, 5, 9. Sorting also puts equal values side by side, which
        // adjacent_find needs.
        QList<quint32> sorted = indexes;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            QCOMPARE(QZORObjectsUtil::toFeatureIndexList(ranges), sorted);
    }

    void indexListOfOddRanges()
    {
        // A reversed range adds nothing; one that ends at the largest index still ends.
        QCOMPARE(QZORObjectsUtil::toFeatureIndexList({{7, 3}, {2, 2}}), QList<quint32>{2});
        // A 32-bit counter tested with "<= last" would never stop here, since every value passes
        // and the counter wraps to 0.
        QCOMPARE(QZORObjectsUtil::toFeatureIndexList({{4294967293u, 4294967295u}}),
                 (QList<quint32>{4294967293u, 4294967294u, 4294967295u}));
    }

    void rasterNames_data()
    {
        // One number is read as two different enums. A value without a name gives an empty string
        // as a data type but "UNKNOWN" as an interpretation, as the row for 16 shows.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("interpretation");
        QTest::newRow("null") << -1 << "NULL"
                              << "NULL";
        QTest::newRow("real64") << 0 << "REAL64"
                                << "REAL64";
        QTest::newRow("int8") << 9 << "INT8"
                              << "INT8";
        QTest::newRow("rgb24") << 10 << ""
                               << "RGB24";
        QTest::newRow("gray16") << 15 << ""
                                << "GRAY16";
        QTest::newRow("alpha16") << 71 << ""
                                 << "ALPHA16";
        QTest::newRow("string") << 256 << ""
                                << "STRING";
        QTest::newRow("gap") << 16 << ""
                             << "UNKNOWN";
    }

    void rasterNames()
    {
        QFETCH(int, value);
        QFETCH(QString, dataType);
        QFETCH(QString, interpretation);
        QCOMPARE(QZORRasterUtil::getTypeString(ZOR_DataType(value)), dataType);
        QCOMPARE(QZORRasterUtil::getTypeString(ZOR_Interpretation(value)), interpretation);
    }

    void metadataValidityAndStream()
    {
        QZORMetadata record;
        QVERIFY(!record.isValid());
        // NaN is unequal even to itself, so a plain comparison could not check it.
        QVERIFY(std::isnan(record.bounds.minX));
        record.featureType = QStringLiteral("wells");
        QVERIFY(record.isValid());
        record.displayName = QStringLiteral("Wells");
        record.cacheFileName = QStringLiteral("/data/wells.pvq");
        // The three minima come first, then the three maxima: the NaN is minZ and 4.5 is maxY, as
        // the checks below rely on.
        record.bounds = QZORBounds(0, 1, std::numeric_limits<double>::quiet_NaN(), 9, 4.5, 2);
        // This is above 2147483647, so storing it as a signed 32-bit number would show. The class
        // mask on the next line likewise needs more than 32 bits.
        record.numEntries = 4000000000u;
        record.geometryClasses = 0x400000800ull;
        record.coordinateSystems = QStringList{"LL-WGS84", ""};
        record.coordinateSystemDefinitions.insert("LL-WGS84", {"DT_NAME", "WGS84"});

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << record;
        }
        QZORMetadata back;
        // The display name is not part of the stream. Reading has to leave this value alone
        // instead of clearing it or bringing "Wells" across.
        back.displayName = QStringLiteral("kept");
        QDataStream in(bytes);
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Bytes left over would mean that the writer and the reader disagree about the fields.
        QVERIFY(in.atEnd());
        QCOMPARE(back.displayName, QStringLiteral("kept"));
        QCOMPARE(back.featureType, record.featureType);
        QCOMPARE(back.cacheFileName, record.cacheFileName);
        QCOMPARE(back.bounds.maxY, 4.5);
        QVERIFY(std::isnan(back.bounds.minZ));
        QCOMPARE(back.numEntries, record.numEntries);
        QCOMPARE(back.geometryClasses, record.geometryClasses);
        QCOMPARE(back.coordinateSystems, record.coordinateSystems);
        QCOMPARE(back.coordinateSystemDefinitions, record.coordinateSystemDefinitions);
    }

    void metadataLogLines()
    {
        LogCollector log(QStringLiteral("zorobj"));
        QZORMetadata record;
        record.featureType = QStringLiteral("roads");
        record.cacheFileName = QStringLiteral("roads.pvq");
        record.bounds = QZORBounds(-3.123456789, -2, 0, 12, 3, 0);
        record.numEntries = 2;
        record.geometryClasses = 0x20;
        record.coordinateSystems = QStringList{"A", "B"};
        record.log(QZORLogLevel::INFORM);
        const QStringList lines = log.lines();
        // The 14 lines are the file name, six bounds, the entry count, the coordinate systems, the
        // class mask and four class names.
        QVERIFY2(lines.size() == 14, qPrintable(lines.join('\n')));
        const QString prefix = QString::number(QZORLogLevel::INFORM) + "|Metadata (roads): ";
        QCOMPARE(lines.at(0), prefix + "zor_cache_file_name = roads.pvq");
        // Bounds are logged with six significant digits, so -3.123456789 becomes -3.12346.
        QCOMPARE(lines.at(1), prefix + "zor_min_x = -3.12346");
        QCOMPARE(lines.at(7), prefix + "zor_num_entries = 2");
        QCOMPARE(lines.at(8), prefix + "zor_coordinate_system = A,B");
        // The mask is logged in binary: 0x20 is bit 5, written 100000.
        QCOMPARE(lines.at(9), prefix + "zor_geometry_class = 100000");
        // The class names are sorted first because their order in the log is not fixed. There are
        // four, as many as the "line" row of the class set test expects for 0x20.
        QStringList classes = lines.mid(10);
        classes.sort();
        QCOMPARE(classes, (QStringList{prefix + "    Curve", prefix + "    Line", prefix + "    Nested Curves",
                                       prefix + "    Segment"}));
    }
};

QTEST_MAIN(TestQZORObjectsUtil)
#include "tst_qzorobjectsutil.moc"
