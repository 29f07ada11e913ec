/*
 * Exercises coordinate system lookups, run-time definitions and feature reprojection through one
 * engine session. initTestCase() creates the session and takes the manager from it, and the tests
 * share both, so a system defined in one test is still there in the next. Results come back
 * through reference arguments next to a status code, and the reason for a failure is read from the
 * session. The reprojection tests build a feature, give it a geometry and a source system,
 * reproject it, and then inspect the coordinates together with the system's name.
 */
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/izorsession.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QtTest>

#include <cmath>

// The session's manager as the engine's callers reach it: engine strings in and out,
// failures in the session's last error, features reprojected through it.
class tst_ZorCoordSysManager : public QObject
{
    Q_OBJECT

    IZORSession *session_ = nullptr;
    // Borrowed from the session: it is not destroyed here and must not be used after
    // cleanupTestCase().
    IZORCoordSysManager *manager_ = nullptr;

    // The list alternates names and values, so the search moves in steps of two and a value that
    // equals a key cannot match. The first match wins, and a missing key gives an empty string.
    static QString param(const ZORStringArray &list, const QString &key)
    {
        const QStringList l = list.toUtf8List();
        for (int i = 0; i + 1 < l.size(); i += 2)
            if (l.at(i) == key)
                return l.at(i + 1);
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
        manager_ = session_->coordSysManager();
        QVERIFY(manager_);
    }
    void cleanupTestCase() { ZOR_destroySession(session_); }

    void parametersOfSystemDatumAndEllipsoid()
    {
        ZORStringArray system, datum, ellipsoid;
        QCOMPARE(manager_->getCoordSysParms("OSGB-NG", system), ZOR_SUCCESS);
        QCOMPARE(param(system, "DT_NAME"), QString("OSGB36"));
        QCOMPARE(manager_->getDatumParms("OSGB36", datum), ZOR_SUCCESS);
        // The ellipsoid's name is taken from the datum's parameters instead of being written out,
        // so this follows the chain a caller would: OSGB-NG to OSGB36 to its ellipsoid.
        QCOMPARE(manager_->getEllipsoidParms(param(datum, "ELLIPSOID").toUtf8().constData(), ellipsoid), ZOR_SUCCESS);
        QCOMPARE(param(ellipsoid, "INV_FLAT"), QString("299.3249646"));
    }

    void unknownNameFailsWithLastError()
    {
        ZORStringArray params;
        // Left over content shows whether a failed lookup empties the list; without that, a caller
        // could take old parameters for the answer.
        params.append("stale");
        QVERIFY(manager_->getCoordSysParms("NOWHERE", params) != ZOR_SUCCESS);
        QCOMPARE(params.entries(), 0u);
        QVERIFY(QString(session_->getLastErrorMsg()).contains("'NOWHERE' is not known"));
    }

    void defineUnderAName()
    {
        // The name is passed in and out, since the manager may assign another one. Here the name
        // is free and must come back unchanged, and a failed definition below must not touch it
        // either.
        ZORString name("VT_MARKER_COORDSYS");
        const ZORStringArray def = ZORStringArray::fromUtf8List({"DT_NAME", "WGS84", "PROJ", "LL", "UNIT", "DEGREE"});
        QCOMPARE(manager_->defineCoordSys(def, name), ZOR_SUCCESS);
        QCOMPARE(name.toUtf8String(), QString("VT_MARKER_COORDSYS"));
        ZORStringArray again;
        QCOMPARE(manager_->getCoordSysDefinition("VT_MARKER_COORDSYS", again), ZOR_SUCCESS);
        QCOMPARE(again.toUtf8List(), def.toUtf8List());

        ZORString bad("BROKEN");
        QVERIFY(manager_->defineCoordSys(ZORStringArray::fromUtf8List({"PROJ", "LL"}), bad) != ZOR_SUCCESS);
        QCOMPARE(bad.toUtf8String(), QString("BROKEN"));
        QVERIFY(QString(session_->getLastErrorMsg()).contains("neither a datum"));
    }

    void definitionTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("starts");
        QTest::newRow("catalogue, OGC") << "LL-WGS84"
                                        << "PrettyWKT"
                                        << "GEOGCS[";
        QTest::newRow("catalogue, host GIS") << "UTM84-33N"
                                             << "DORV"
                                             << "PROJCS[";
        QTest::newRow("defined, OGC") << "VT_MARKER_COORDSYS"
                                      << "PrettyWKT"
                                      << "GEOGCS[";
        QTest::newRow("defined, host GIS") << "VT_MARKER_COORDSYS"
                                           << "DORV"
                                           << "GEOGCS[";
        QTest::newRow("defined azimuthal, OGC") << "VT_CIRCLE_COORDSYS"
                                                << "PrettyWKT"
                                                << "PROJCS[";
        QTest::newRow("defined azimuthal, host GIS") << "VT_CIRCLE_COORDSYS"
                                                     << "DORV"
                                                     << "PROJCS[";
    }
    void definitionTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, flavour);
        QFETCH(QString, starts);
        // Both systems are defined again for each row, also for the catalogue rows, so that a row
        // can be run alone. Repeating a definition under the same name has to succeed.
        ZORString marker("VT_MARKER_COORDSYS"), circle("VT_CIRCLE_COORDSYS");
        QCOMPARE(manager_->defineCoordSys(ZORStringArray::fromUtf8List({"DT_NAME", "WGS84", "PROJ", "LL"}), marker),
                 ZOR_SUCCESS);
        QCOMPARE(manager_->defineCoordSys(ZORStringArray::fromUtf8List({"DT_NAME", "OSGB36", "PROJ", "AZMEA", "ORG_LNG",
                                                                        "-2.5", "ORG_LAT", "53.25", "UNIT", "MILE"}),
                                          circle),
                 ZOR_SUCCESS);
        // One string serves both ways: it carries the flavour in and the definition text out.
        ZORString text(flavour.toUtf8());
        QCOMPARE(manager_->getCoordSysDefinitionText(name.toUtf8().constData(), text), ZOR_SUCCESS);
        QVERIFY2(text.toUtf8String().startsWith(starts), text.data());
    }

    void definitionFilesAndFolder()
    {
        ZORStringArray files;
        QCOMPARE(manager_->getDefinitionFiles(files), ZOR_SUCCESS);
        QVERIFY(files.entries() >= 1);
        for (const QString &f : files.toUtf8List()) {
            // The list holds full paths, so each must start with the folder the manager reports
            // and exist as it stands.
            QVERIFY(f.startsWith(QString::fromLatin1(manager_->getCoordSysFolder())));
            QVERIFY(QFile::exists(f));
        }
    }

    void reprojectFeature_data()
    {
        // cs2cs -f %.6f EPSG:4326 EPSG:27700 and EPSG:4326 EPSG:32633
        QTest::addColumn<QString>("to");
        QTest::addColumn<QPointF>("in");
        QTest::addColumn<QPointF>("out");
        QTest::newRow("datum shift, 2D line")
            << "OSGB-NG" << QPointF(-0.1276, 51.5072) << QPointF(530043.194981, 180358.208620);
        QTest::newRow("UTM, 2D line") << "UTM84-33N" << QPointF(15, 52) << QPointF(500000.0, 5761038.212590);
    }
    void reprojectFeature()
    {
        QFETCH(QString, to);
        QFETCH(QPointF, in);
        QFETCH(QPointF, out);
        IZORFeature *f = session_->createFeature();
        // The second vertex lies 0.001 degrees, about 111 m, north of the first. The first thus
        // gives the lower y of the bounding box, which can be compared with `out` directly.
        const double x[] = {in.x(), in.x()}, y[] = {in.y(), in.y() + 0.001};
        f->setGeometry(session_->getGeometryTools()->createLine(2, x, y));
        f->setCoordSys("LL-WGS84");
        QCOMPARE(f->reproject(to.toUtf8().constData()), ZOR_SUCCESS);
        QCOMPARE(QString(f->getCoordSys()), to);
        double x0, x1, y0, y1;
        f->boundingBox(x0, x1, y0, y1);
        // Grid north differs from true north away from the central meridian: on OSGB-NG the line
        // drifts about 3 m west on its way up. The first vertex may therefore be either the left
        // or the right edge of the box.
        QVERIFY2(std::abs(x0 - out.x()) < 0.01 || std::abs(x1 - out.x()) < 0.01,
                 qPrintable(QString::number(x0, 'f', 6)));
        QVERIFY2(std::abs(y0 - out.y()) < 1e-3, qPrintable(QString::number(y0, 'f', 6)));
        // A line made from x and y alone must not gain heights from the transformation.
        QVERIFY(!f->getGeometry()->is3D());
        session_->destroyFeature(f);
    }

    void reprojectFailureLeavesTheGeometryAsItWas_data()
    {
        QTest::addColumn<bool>("polygon");
        QTest::newRow("line") << false;
        QTest::newRow("polygon") << true;
    }
    void reprojectFailureLeavesTheGeometryAsItWas()
    {
        QFETCH(bool, polygon);
        IZORGeometryTools *t = session_->getGeometryTools();
        // The second vertex lies past the pole: no projection takes it.
        const double x[] = {15, 15, 16, 15}, y[] = {52, 95, 52, 52};
        IZORLine *line = t->createLine(4, x, y);
        IZORFeature *f = session_->createFeature();
        f->setGeometry(polygon ? static_cast<IZORGeometry *>(t->createPolygonFromCurve(line)) : line);
        f->setCoordSys("LL-WGS84");
        QVERIFY(f->reproject("UTM84-33N") != ZOR_SUCCESS);
        // Name and coordinates must stay in step: old coordinates under the new name would put the
        // feature somewhere else.
        QCOMPARE(QString(f->getCoordSys()), QString("LL-WGS84"));
        const IZORLine *kept = polygon ? nullptr : static_cast<const IZORLine *>(f->getGeometry());
        IZORLine *outline =
            polygon ? static_cast<const IZORPolygon *>(f->getGeometry())->getBoundary()->getAsLine() : nullptr;
        const IZORLine *now = polygon ? outline : kept;
        QCOMPARE(now->numPoints(), 4u);
        for (ZOR_UInt32 i = 0; i < 4; ++i) {
            QCOMPARE(now->getXArray()[i], x[i]);
            QCOMPARE(now->getYArray()[i], y[i]);
            // The geometry was made without heights, so z has to read NaN still, not 0.
            QVERIFY(std::isnan(now->getZArray()[i]));
        }
        // getAsLine() hands over a line that has to be destroyed here, whereas `kept` points into
        // the feature and goes with it.
        if (outline)
            t->destroyGeometry(outline);
        session_->destroyFeature(f);
    }

    void reprojectToUnknownFails()
    {
        IZORFeature *f = session_->createFeature();
        f->setGeometry(session_->getGeometryTools()->createPoint(1, 2));
        f->setCoordSys("LL-WGS84");
        QVERIFY(f->reproject("MARS-GRID") != ZOR_SUCCESS);
        QCOMPARE(QString(f->getCoordSys()), QString("LL-WGS84"));
        // The message must name the system that was asked for, even though the failure surfaced
        // through the feature and not the manager.
        QVERIFY(QString(session_->getLastErrorMsg()).contains("MARS-GRID"));
        session_->destroyFeature(f);
    }
};

QTEST_GUILESS_MAIN(tst_ZorCoordSysManager)
#include "tst_zorcoordsysmanager.moc"
