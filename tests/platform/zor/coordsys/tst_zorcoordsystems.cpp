/*
 * Tests the coordinate system catalogue directly: transforming points, reading parameters and
 * definition texts, and defining systems at run time. Calls name systems by catalogue name, by
 * EPSG code or by a name given to define(), and transform() changes the coordinates in place. All
 * tests share the object `cs_`, so names defined in one test remain known in later ones, and a
 * test that adds a system picks a name of its own. Failures show as a status or false, with the
 * reason in lastError() until it is read right after the call.
 */
#include <zor/coordsys/zorcoordsystems.h>

#include <QtTest>

#include <cmath>

// Expected positions were computed with PROJ's cs2cs on the same systems, e.g.
//   echo "52 15" | cs2cs -f %.6f EPSG:4326 EPSG:32633
class tst_ZorCoordSystems : public QObject
{
    Q_OBJECT

    ZORCoordSystems cs_;

    // Reads a flat list of alternating names and values. The bound `i + 1` keeps a trailing name
    // without a value from being read past the end, and a missing key gives an empty string, which
    // no expected value in these tables equals.
    static QString param(const QStringList &list, const QString &key)
    {
        for (int i = 0; i + 1 < list.size(); i += 2)
            if (list.at(i) == key)
                return list.at(i + 1);
        return QString();
    }

private Q_SLOTS:
    void knownPoints_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Points are x then y, so longitude comes before latitude, also for EPSG:4326, where cs2cs
        // takes latitude first. Projected results are easting then northing in the same way.
        QTest::addColumn<QPointF>("in");
        QTest::addColumn<QPointF>("out");
        // In units of the target system: 1e-3 is a millimetre in metres, and 1e-8 degrees is about
        // a millimetre on the ground.
        QTest::addColumn<double>("tolerance");
        // Longitude 15 is the central meridian of zone 33 (33 × 6 − 183), so the easting is
        // exactly the false easting of 500000.
        QTest::newRow("geographic to UTM")
            << "LL-WGS84"
            << "UTM84-33N" << QPointF(15, 52) << QPointF(500000.000000, 5761038.212590) << 1e-3;
        QTest::newRow("UTM to geographic") << "UTM84-33N"
                                           << "LL-WGS84" << QPointF(500000, 5761038.21259) << QPointF(15, 52) << 1e-8;
        QTest::newRow("web mercator") << "LL-WGS84"
                                      << "WEBMERC" << QPointF(-122.4194, 37.7749)
                                      << QPointF(-13627665.271218, 4547675.354341) << 1e-3;
        QTest::newRow("British grid, datum shift")
            << "LL-WGS84"
            << "OSGB-NG" << QPointF(-0.1276, 51.5072) << QPointF(530043.194981, 180358.208620) << 1e-3;
        QTest::newRow("Netherlands grid")
            << "LL-WGS84"
            << "RD-NEW" << QPointF(4.9041, 52.3676) << QPointF(122096.809264, 486744.860992) << 1e-3;
        QTest::newRow("France conic") << "LL-WGS84"
                                      << "LAMB93" << QPointF(2.3522, 48.8566) << QPointF(652469.022709, 6862035.259420)
                                      << 1e-3;
        // South of the equator UTM counts down from a false northing of 10000000. The point lies
        // about 3749052 m south, which leaves 6250948.
        QTest::newRow("southern UTM") << "LL-WGS84"
                                      << "UTM84-56S" << QPointF(151.2093, -33.8688)
                                      << QPointF(334368.633648, 6250948.345385) << 1e-3;
        // The point is on the central meridian, where the easting would be 3500000 without a
        // change of datum. The remaining 74.92 m come from the shift between the two datums, so a
        // skipped shift fails this row.
        QTest::newRow("Gauss-Krueger") << "LL-WGS84"
                                       << "DHDN-GK3" << QPointF(9, 50) << QPointF(3500074.920630, 5540407.239515)
                                       << 1e-3;
        QTest::newRow("EPSG names") << "EPSG:4326"
                                    << "EPSG:3035" << QPointF(2.3522, 48.8566)
                                    << QPointF(3760771.864838, 2889484.801901) << 1e-3;
        QTest::newRow("EPSG name beside engine name")
            << "LL-NAD83"
            << "EPSG:5070" << QPointF(-104.9903, 39.7392) << QPointF(-762409.047764, 1893843.599649) << 1e-3;
        // The same point as in the row above, and the same position in US survey feet:
        // −762409.047764 m × 3937 / 1200 gives −2501337.0175. A mix-up with the international foot
        // would be about 5 feet off here.
        QTest::newRow("no code: from parameters, US feet")
            << "LL-NAD83"
            << "NAD83-ALBERS-FT" << QPointF(-104.9903, 39.7392) << QPointF(-2501337.017538, 6213385.209850) << 1e-3;
    }
    void knownPoints()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QPointF, in);
        QFETCH(QPointF, out);
        QFETCH(double, tolerance);
        double x = in.x(), y = in.y(), z = 0;
        QCOMPARE(cs_.transform(from, to, 1, &x, &y, &z), ZOR_SUCCESS);
        QVERIFY2(std::abs(x - out.x()) <= tolerance, qPrintable(QString::number(x, 'f', 6)));
        QVERIFY2(std::abs(y - out.y()) <= tolerance, qPrintable(QString::number(y, 'f', 6)));
    }

    void manyPointsWithStride()
    {
        // x, y, z interleaved, as geometries keep their coordinates
        QVector<double> xyz{15, 52, 0, 15, 52, 10, 15, 52, -5};
        // The stride counts doubles, not bytes or points: each pointer starts at its own component
        // and moves on by 3 to the next point.
        QCOMPARE(cs_.transform("LL-WGS84", "UTM84-33N", 3, xyz.data(), xyz.data() + 1, xyz.data() + 2, 3), ZOR_SUCCESS);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(std::abs(xyz[3 * i] - 500000.0) < 1e-3);
            QVERIFY(std::abs(xyz[3 * i + 1] - 5761038.21259) < 1e-3);
        }
        // Index 5 is the height of the second point (3 × 1 + 2). It has to pass through unchanged,
        // and must not be overwritten by a neighbour's x or y.
        QCOMPARE(xyz[5], 10.0);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QPointF>("in");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown source") << "NOWHERE"
                                        << "LL-WGS84" << QPointF(0, 0) << "'NOWHERE' is not known";
        QTest::newRow("unknown destination") << "LL-WGS84"
                                             << "EPSG:999999" << QPointF(0, 0) << "'EPSG:999999' is not known";
        // Both systems are known here, so the failure comes from the position itself. The message
        // counts the positions that failed against those passed in.
        QTest::newRow("latitude beyond the pole")
            << "LL-WGS84"
            << "UTM84-33N" << QPointF(15, 100) << "1 of 1 positions cannot be reprojected";
    }
    void failuresAreReported()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QPointF, in);
        QFETCH(QString, error);
        double x = in.x(), y = in.y();
        // Heights are optional: a null z pointer stands for points without them.
        QCOMPARE(cs_.transform(from, to, 1, &x, &y, nullptr), ZOR_FAILURE);
        QVERIFY2(cs_.lastError().contains(error), qPrintable(cs_.lastError()));
    }

    void parameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("datum") << "UTM83-10"
                               << "DT_NAME"
                               << "NAD83";
        // The ellipsoid is reported under two keys, EL_NAME here and ELLIPSOID in the next row,
        // and callers may read either one.
        QTest::newRow("ellipsoid as EL_NAME") << "UTM83-10"
                                              << "EL_NAME"
                                              << "GRS1980";
        QTest::newRow("ellipsoid as ELLIPSOID") << "UTM83-10"
                                                << "ELLIPSOID"
                                                << "GRS1980";
        QTest::newRow("projection") << "UTM83-10"
                                    << "PROJ"
                                    << "UTM";
        QTest::newRow("unit") << "UTM83-10"
                              << "UNIT"
                              << "METER";
        QTest::newRow("code") << "UTM83-10"
                              << "EPSG"
                              << "26910";
        // A code that belongs to a shipped system leads to that system's entry, so the catalogue's
        // own description comes back.
        QTest::newRow("EPSG alias of a shipped system") << "EPSG:26910"
                                                        << "DESC_NM"
                                                        << "UTM Zone 10, NAD 83";
        // A system may rest on an ellipsoid alone, so code that reads DT_NAME cannot count on
        // finding one.
        QTest::newRow("ellipsoid without datum") << "SPHERE-LL"
                                                 << "EL_NAME"
                                                 << "SPHERE";
        QTest::newRow("PROJ database only: unit") << "EPSG:2056"
                                                  << "UNIT"
                                                  << "METER";
        // The datum is reported under the catalogue's short name, not the longer one that the PROJ
        // database uses, so it can be passed on to datumParameters().
        QTest::newRow("PROJ database only: datum of the catalogue") << "EPSG:2263"
                                                                    << "DT_NAME"
                                                                    << "NAD83";
    }
    void parameters()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QStringList params;
        QVERIFY(cs_.coordSysParameters(name, params));
        // An odd count would mean a name without its value, and every pair after that gap would be
        // read shifted by one.
        QCOMPARE(params.size() % 2, 0);
        QCOMPARE(param(params, key), value);
    }

    void datumAndEllipsoidParameters()
    {
        // `none` starts filled to show that a failed lookup empties the list.
        QStringList datum, ellipsoid, none{"stale"};
        QVERIFY(cs_.datumParameters("OSGB36", datum));
        QCOMPARE(param(datum, "ELLIPSOID"), QString("AIRY1830"));
        QVERIFY(cs_.ellipsoidParameters(param(datum, "ELLIPSOID"), ellipsoid));
        QCOMPARE(param(ellipsoid, "SEMI_MAJOR"), QString("6377563.396"));
        // Compared as a number with a tolerance, because the text may carry more digits. The
        // figure fits the axis above and the flattening: 6377563.396 × (1 − 1 / 299.3249646) =
        // 6356256.909.
        QVERIFY(std::abs(param(ellipsoid, "SEMI_MINOR").toDouble() - 6356256.909) < 1e-3);
        QVERIFY(!cs_.datumParameters("NODATUM", none));
        QVERIFY(none.isEmpty());
        QVERIFY(!cs_.coordSysParameters("NOSYSTEM", none));
    }

    void definitions_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("holds");
        QTest::addColumn<bool>("multiline");
        QTest::newRow("OGC, indented") << "PrettyWKT"
                                       << "PROJCS["
                                       << "AUTHORITY[\"EPSG\",\"26910\"]" << true;
        // The meridian follows from the zone: 10 × 6 − 183 = −123. Among the four flavours
        // PrettyWKT alone breaks the text into lines.
        QTest::newRow("OGC, one line") << "WKT"
                                       << "PROJCS["
                                       << "PARAMETER[\"central_meridian\",-123]" << false;
        QTest::newRow("host GIS flavour") << "DORV"
                                          << "PROJCS["
                                          << "GEOGCS[" << false;
        QTest::newRow("PROJ string") << "PROJ"
                                     << "+proj=utm"
                                     << "+zone=10" << false;
    }
    void definitions()
    {
        QFETCH(QString, flavour);
        QFETCH(QString, starts);
        QFETCH(QString, holds);
        QFETCH(bool, multiline);
        QString text;
        QVERIFY(cs_.definitionText("UTM83-10", flavour, text));
        QVERIFY2(text.startsWith(starts), qPrintable(text));
        QVERIFY2(text.contains(holds), qPrintable(text));
        QCOMPARE(text.contains('\n'), multiline);
    }

    void unknownFlavourFails()
    {
        // An unknown flavour must empty the text, so that a caller who ignores the result does not
        // go on with an old definition.
        QString text("stale");
        QVERIFY(!cs_.definitionText("UTM83-10", "XML", text));
        QVERIFY(text.isEmpty());
    }

    void defineCentredAndRedefine()
    {
        // cs2cs +proj=longlat +datum=WGS84 +to +proj=laea +lat_0=50 +lon_0=10 +datum=WGS84 +units=m
        QString name = "VT_CIRCLE_COORDSYS";
        QCOMPARE(
            cs_.define({"DT_NAME", "WGS84", "PROJ", "AZMEA", "ORG_LNG", "10", "ORG_LAT", "50", "UNIT", "METER"}, name),
            ZOR_SUCCESS);
        QCOMPARE(name, QString("VT_CIRCLE_COORDSYS"));
        // The same point is sent through both definitions of this name. If the first
        // transformation were reused, the second result would again be near 70199 and 111705.
        double x = 11, y = 51;
        QCOMPARE(cs_.transform("LL-WGS84", name, 1, &x, &y, nullptr), ZOR_SUCCESS);
        QVERIFY(std::abs(x - 70199.224736) < 1e-3 && std::abs(y - 111705.911054) < 1e-3);

        // Redefined around another centre in kilometres (…+lat_0=-33.5 +lon_0=151 … +units=km): the
        // cached transformation must not survive.
        QCOMPARE(
            cs_.define({"DT_NAME", "WGS84", "PROJ", "AZMEA", "ORG_LNG", "151", "ORG_LAT", "-33.5", "UNIT", "KILOMETER"},
                       name),
            ZOR_SUCCESS);
        QCOMPARE(name, QString("VT_CIRCLE_COORDSYS"));
        // Set again because transform() has overwritten both values with projected ones.
        x = 11, y = 51;
        QCOMPARE(cs_.transform("LL-WGS84", name, 1, &x, &y, nullptr), ZOR_SUCCESS);
        // The expected x is −8883.101475, hence the plus sign. Both figures are in kilometres, so
        // the tolerance of 1e-3 is one metre here.
        QVERIFY2(std::abs(x + 8883.101475) < 1e-3 && std::abs(y - 8348.783124) < 1e-3, qPrintable(QString::number(x)));

        QStringList params;
        QVERIFY(cs_.coordSysParameters(name, params));
        QCOMPARE(param(params, "ORG_LAT"), QString("-33.5"));
        // The definition names just a datum; the ellipsoid has been filled in from it.
        QCOMPARE(param(params, "EL_NAME"), QString("WGS84"));
    }

    void definedGeographicOnOtherDatum()
    {
        // cs2cs +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7
        QString name = "VT_MARKER_COORDSYS";
        QCOMPARE(cs_.define({"DT_NAME", "DHDN", "PROJ", "LL", "UNIT", "DEGREE"}, name), ZOR_SUCCESS);
        double x = 11, y = 51;
        QCOMPARE(cs_.transform("LL-WGS84", name, 1, &x, &y, nullptr), ZOR_SUCCESS);
        // The shift is about 0.0013 degrees on each axis, roughly 95 m east and 140 m north. A
        // definition that lost its datum would return 11 and 51 unchanged, far outside the
        // tolerance of 1e-6 degrees.
        QVERIFY2(std::abs(x - 11.001348) < 1e-6 && std::abs(y - 51.001252) < 1e-6,
                 qPrintable(QString::number(x, 'f', 8)));
    }

    // Covers how define() settles the name. An empty name is replaced by a generated one, a
    // shipped name is kept when the definition matches it, and a shipped name with a different
    // definition gets a suffix so that the shipped system stays as it is.
    void defineNaming_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("definition");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("empty name gets one") << "" << QStringList{"DT_NAME", "WGS84", "PROJ", "LL"} << "ZOR_CS_";
        QTest::newRow("shipped name, same definition")
            << "UTM83-10"
            << QStringList{"DT_NAME", "NAD83", "PROJ", "UTM", "ZONE", "10", "HEMISPHERE", "N", "UNIT", "METER"}
            << "UTM83-10";
        QTest::newRow("shipped name, other definition: renamed")
            << "UTM83-10" << QStringList{"DT_NAME", "NAD83", "PROJ", "UTM", "ZONE", "11", "UNIT", "METER"}
            << "UTM83-10_";
        QTest::newRow("from a code only") << "MY-GRID" << QStringList{"EPSG", "27700"} << "MY-GRID";
    }
    void defineNaming()
    {
        QFETCH(QString, asked);
        QFETCH(QStringList, definition);
        QFETCH(QString, startsWith);
        QString name = asked;
        QCOMPARE(cs_.define(definition, name), ZOR_SUCCESS);
        QVERIFY2(name.startsWith(startsWith), qPrintable(name));
        // An expectation that ends in an underscore is a prefix with a generated part after it, as
        // in `UTM83-10_`. Any other has to match in full, so `UTM83-10` does not accept a renamed
        // system.
        QVERIFY(name == startsWith || startsWith.endsWith('_'));
        QVERIFY(cs_.isKnown(name));
        // The shipped UTM83-10 keeps its zone whatever was defined under its name.
        QStringList params;
        QVERIFY(cs_.coordSysParameters("UTM83-10", params));
        QCOMPARE(param(params, "ZONE"), QString("10"));
    }

    // A name made from an EPSG code at run time must not count as shipped, or the second
    // definition would be stored under another name. Longitude 15 then gives the 500000 of UTM
    // zone 33, which the British grid of the first definition would not.
    void runTimeNameMadeFromACodeCanBeRedefined()
    {
        QString name = "SITE-GRID";
        QCOMPARE(cs_.define({"EPSG", "27700"}, name), ZOR_SUCCESS);
        QCOMPARE(cs_.define({"DT_NAME", "WGS84", "PROJ", "UTM", "ZONE", "33", "UNIT", "METER"}, name), ZOR_SUCCESS);
        QCOMPARE(name, QString("SITE-GRID"));
        double x = 15, y = 52;
        QCOMPARE(cs_.transform("LL-WGS84", name, 1, &x, &y, nullptr), ZOR_SUCCESS);
        QVERIFY(std::abs(x - 500000.0) < 1e-3);
    }

    void roundTripOfADefinition_data()
    {
        QTest::addColumn<bool>("fullParameters");
        QTest::newRow("definition parameters") << false;
        QTest::newRow("all parameters, as a feature's definition carries them") << true;
    }
    void roundTripOfADefinition()
    {
        QFETCH(bool, fullParameters);
        QStringList def;
        // The two calls differ in how much they return, and define() has to accept either list and
        // build the same system from it, including entries that it could have derived by itself.
        QVERIFY(fullParameters ? cs_.coordSysParameters("OSGB-NG", def) : cs_.definitionParameters("OSGB-NG", def));
        QString name = fullParameters ? "FULL-COPY-OF-NG" : "COPY-OF-NG";
        QCOMPARE(cs_.define(def, name), ZOR_SUCCESS);
        double x = -0.1276, y = 51.5072;
        // Copy and original are compared with each other from the same starting point, so the test
        // needs no outside figure and shows any parameter lost on the way.
        QCOMPARE(cs_.transform("LL-OSGB36", name, 1, &x, &y, nullptr), ZOR_SUCCESS);
        double x2 = -0.1276, y2 = 51.5072;
        QCOMPARE(cs_.transform("LL-OSGB36", "OSGB-NG", 1, &x2, &y2, nullptr), ZOR_SUCCESS);
        QVERIFY(std::abs(x - x2) < 1e-6 && std::abs(y - y2) < 1e-6);
    }

    void badDefinitions_data()
    {
        QTest::addColumn<QStringList>("definition");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown datum") << QStringList{"DT_NAME", "MOON", "PROJ", "LL"} << "datum 'MOON' is not known";
        QTest::newRow("unknown projection") << QStringList{"DT_NAME", "WGS84", "PROJ", "CUBE"} << "'CUBE' is not known";
        QTest::newRow("no projection") << QStringList{"DT_NAME", "WGS84"} << "no projection";
        QTest::newRow("no earth model") << QStringList{"PROJ", "LL"} << "neither a datum";
        QTest::newRow("latitude out of range")
            << QStringList{"DT_NAME", "WGS84", "PROJ", "AZMEA", "ORG_LNG", "0", "ORG_LAT", "95"} << "outside the range";
        // The text has to be refused and not read as 0, which would quietly place the origin on
        // the prime meridian.
        QTest::newRow("origin not a number")
            << QStringList{"DT_NAME", "WGS84", "PROJ", "AZMEA", "ORG_LNG", "east"} << "ORG_LNG 'east' is not a number";
        QTest::newRow("zone 61") << QStringList{"DT_NAME", "WGS84", "PROJ", "UTM", "ZONE", "61"} << "between 1 and 60";
        // Units are checked against the kind of system: a projection refuses degrees as an unknown
        // unit, and in the next row geographic coordinates refuse metres as unsuitable.
        QTest::newRow("degrees for a projection")
            << QStringList{"DT_NAME", "WGS84", "PROJ", "AZMEA", "UNIT", "DEGREE"} << "unit 'DEGREE' is not known";
        QTest::newRow("metres for geographic")
            << QStringList{"DT_NAME", "WGS84", "PROJ", "LL", "UNIT", "METER"} << "does not suit";
        QTest::newRow("conic without parallels") << QStringList{"DT_NAME", "WGS84", "PROJ", "LCC2"} << "STD_PARALLEL_1";
        // The odd entry at the end is an error of its own; the missing value is not treated as an
        // empty one.
        QTest::newRow("name without value") << QStringList{"DT_NAME", "WGS84", "PROJ"} << "without a value";
        QTest::newRow("unknown code") << QStringList{"EPSG", "999999"} << "'999999' is not known";
    }
    void badDefinitions()
    {
        QFETCH(QStringList, definition);
        QFETCH(QString, error);
        QString name = "BAD";
        QCOMPARE(cs_.define(definition, name), ZOR_FAILURE);
        // A refused definition must leave no trace: the caller's name is not replaced, and the
        // name is not registered, so that a later transform() cannot pick up a half-built system.
        QCOMPARE(name, QString("BAD"));
        QVERIFY(!cs_.isKnown("BAD"));
        QVERIFY2(cs_.lastError().contains(error), qPrintable(cs_.lastError()));
    }

    void catalogueFilesReadable()
    {
        // The paths must be usable as returned, without a folder to put in front.
        for (const QString &file : cs_.definitionFiles())
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }
};

QTEST_GUILESS_MAIN(tst_ZorCoordSystems)
#include "tst_zorcoordsystems.moc"
