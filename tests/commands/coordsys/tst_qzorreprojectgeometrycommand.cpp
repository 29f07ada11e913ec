// The geometry reprojection command against the engine's real session: points and polygons
// against PROJ's own cs2cs, circles near the poles and across the antimeridian, bad input, the
// streams, and the same answers on the engine thread and in a worker process.
#include "commands/coordsys/qzordefinecoordsyscommand.h"
#include "commands/coordsys/qzorreprojectgeometrycommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"
#include "logcollector.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>

namespace {

using Points = QHash<QUuid, ZORCoord3D>;
using Polygons = QHash<QUuid, QPolygonF>;

constexpr double kPolarLimit = 85.051129;

// What cs2cs makes of lon/lat pairs between two PROJ definitions: one "x y" per input line.
QVector<QPointF> cs2cs(const QString &from, const QString &to, const QVector<QPointF> &in)
{
    QProcess p;
    QStringList args{"-f", "%.12f"};
    args << from.split(' ') << "+to" << to.split(' ');
    p.start("cs2cs", args);
    if (!p.waitForStarted())
        return {};
    for (const QPointF &c : in)
        p.write(QByteArray::number(c.x(), 'g', 17) + ' ' + QByteArray::number(c.y(), 'g', 17) + '\n');
    p.closeWriteChannel();
    p.waitForFinished();
    QVector<QPointF> out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2)
            out << QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
    }
    return out;
}

ZORCoord3D coord(double x, double y, double z = std::nan(""))
{
    ZORCoord3D c;
    c.x = x;
    c.y = y;
    c.z = z;
    return c;
}

bool closed(const QPolygonF &p)
{
    return p.size() > 3 && p.first() == p.last();
}

// Set once the command has finished and sent everything else; polled from the test thread.
std::function<bool()> finishedFlag(QZORCommand *command)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        command, &QZORCommand::finished, command, [done] { *done = true; }, Qt::DirectConnection);
    return [done] { return done->load(); };
}

bool post(const QSharedPointer<QZORCommand> &command, const QUuid &target)
{
    const std::function<bool()> finished = finishedFlag(command.data());
    QZORCommandDispatcher::instance()->postCommand(command, target);
    if (!QTest::qWaitFor(finished, 60000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The outlines of one circle, sorted by their westmost vertex so that routes compare.
QList<QPolygonF> outlinesOf(const Polygons &circles, const QUuid &id)
{
    // A circle cut at the antimeridian or a pole has several outlines under one id.
    QList<QPolygonF> list = QMultiHash<QUuid, QPolygonF>(circles).values(id);
    std::sort(list.begin(), list.end(),
              [](const QPolygonF &a, const QPolygonF &b) { return a.boundingRect().left() < b.boundingRect().left(); });
    return list;
}

} // namespace

Q_DECLARE_METATYPE(QVector<QPointF>)

class tst_QZORReprojectGeometryCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pointFailureIsReportedOncePerProcess();
    void pointsAndPolygonsMatchCs2cs_data();
    void pointsAndPolygonsMatchCs2cs();
    void nothingToDoStillAnswers();
    void identicalSystemsCopyEverything();
    void emptyAndUnreprojectablePolygons();
    void circleOutlines_data();
    void circleOutlines();
    void circleCentreBeyondTheAntimeridianIsWrapped();
    void badInputFailsTheRun_data();
    void badInputFailsTheRun();
    void streamsCarryEveryItem();
    void systemDefinedOnTheFlyIsReusedByName();
    void threadAndProcessGiveTheSameAnswers();

private:
    static QSharedPointer<QZORReprojectGeometryCommand> mixed(QUuid &point, QUuid &polygon, QUuid &circle);
};

void tst_QZORReprojectGeometryCommand::initTestCase()
{
    QVERIFY(QZORGetSession());
    QVERIFY2(!QStandardPaths::findExecutable("cs2cs").isEmpty(), "cs2cs (proj-bin) is needed");
}

void tst_QZORReprojectGeometryCommand::pointFailureIsReportedOncePerProcess()
{
    LogCollector log(QStringLiteral("zorobj"));
    const QString warning = QStringLiteral("The ZOR session is not able to create a point. Unable to reproject the "
                                           "point geometries");
    for (int run = 0; run < 2; ++run) {
        QZORReprojectGeometryCommand command;
        command.setSourceCoordSys("LL-WGS84");
        command.setDestCoordSys("UTM84-33N");
        // Latitudes past the pole have no place in any projection.
        command.addPoint(coord(15, 95));
        command.addPoint(coord(15, -97));
        const QUuid good = command.addPoint(coord(15, 52));
        QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(points.count(), 1);
        const Points result = points.at(0).at(0).value<Points>();
        QCOMPARE(result.keys(), QList<QUuid>{good});
    }
    QCOMPARE(log.linesContaining(warning).size(), 1);
}

void tst_QZORReprojectGeometryCommand::pointsAndPolygonsMatchCs2cs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("sourceDefinition");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<QStringList>("destDefinition");
    QTest::addColumn<QString>("projFrom");
    QTest::addColumn<QString>("projTo");
    QTest::addColumn<QVector<QPointF>>("vertices");
    QTest::addColumn<double>("tolerance");
    const QString ll = "+proj=longlat +datum=WGS84";
    const QVector<QPointF> europe{{15, 52}, {15.5, 52.25}, {16, 52}, {15.75, 51.5}, {15, 52}};
    QTest::newRow("longitude/latitude to UTM 33N") << "LL-WGS84" << QStringList() << "UTM84-33N" << QStringList() << ll
                                                   << "+proj=utm +zone=33 +datum=WGS84" << europe << 1e-6;
    QTest::newRow("UTM 33N back to longitude/latitude")
        << "UTM84-33N" << QStringList() << "LL-WGS84" << QStringList() << "+proj=utm +zone=33 +datum=WGS84" << ll
        << QVector<QPointF>{{500000, 5760000}, {510000, 5770000}, {520000, 5760000}} << 1e-10;
    QTest::newRow("to a Lambert system defined for the run")
        << "LL-WGS84" << QStringList() << "RUN-LCC"
        << QStringList{"DT_NAME", "WGS84", "PROJ",    "LCC2", "STD_PARALLEL_1", "45",     "STD_PARALLEL_2", "55",
                       "ORG_LNG", "10",    "ORG_LAT", "50",   "FALSE_EASTING",  "700000", "UNIT",           "KILOMETER"}
        << ll << "+proj=lcc +lat_1=45 +lat_2=55 +lat_0=50 +lon_0=10 +x_0=700000 +datum=WGS84 +units=km" << europe
        << 1e-9;
    QTest::newRow("web mercator near the antimeridian")
        << "LL-WGS84" << QStringList() << "WEBMERC" << QStringList() << ll << "+proj=webmerc +datum=WGS84"
        << QVector<QPointF>{{179.5, -10}, {-179.5, -10}, {-179.5, 10}, {179.5, 10}} << 1e-6;
}

void tst_QZORReprojectGeometryCommand::pointsAndPolygonsMatchCs2cs()
{
    QFETCH(QString, source);
    QFETCH(QStringList, sourceDefinition);
    QFETCH(QString, dest);
    QFETCH(QStringList, destDefinition);
    QFETCH(QString, projFrom);
    QFETCH(QString, projTo);
    QFETCH(QVector<QPointF>, vertices);
    QFETCH(double, tolerance);

    const QVector<QPointF> expected = cs2cs(projFrom, projTo, vertices);
    QCOMPARE(expected.size(), vertices.size());

    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys(source, sourceDefinition);
    command.setDestCoordSys(dest, destDefinition);
    QList<QUuid> pointIds;
    for (const QPointF &v : vertices)
        pointIds << command.addPoint(coord(v.x(), v.y()));
    const QUuid polygonId = command.addPolygon(QPolygonF(vertices));
    QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
    QSignalSpy polygons(&command, &QZORReprojectGeometryCommand::polygonsReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    QCOMPARE(points.count(), 1);
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(polygons.at(0).at(1).toString(), dest);

    const Points resultPoints = points.at(0).at(0).value<Points>();
    const QPolygonF resultPolygon = polygons.at(0).at(0).value<Polygons>().value(polygonId);
    QCOMPARE(resultPoints.size(), vertices.size());
    QCOMPARE(resultPolygon.size(), vertices.size());
    for (int i = 0; i < vertices.size(); ++i) {
        const ZORCoord3D p = resultPoints.value(pointIds.at(i));
        const QString where = QStringLiteral("vertex %1: (%2, %3) vs (%4, %5)")
                                  .arg(i)
                                  .arg(p.x, 0, 'g', 17)
                                  .arg(p.y, 0, 'g', 17)
                                  .arg(expected.at(i).x(), 0, 'g', 17)
                                  .arg(expected.at(i).y(), 0, 'g', 17);
        QVERIFY2(std::fabs(p.x - expected.at(i).x()) <= tolerance, qPrintable(where));
        QVERIFY2(std::fabs(p.y - expected.at(i).y()) <= tolerance, qPrintable(where));
        // A polygon's vertex lands where the same point does.
        QCOMPARE(resultPolygon.at(i).x(), p.x);
        QCOMPARE(resultPolygon.at(i).y(), p.y);
    }
}

void tst_QZORReprojectGeometryCommand::nothingToDoStillAnswers()
{
    LogCollector log(QStringLiteral("zorobj"));
    QZORLogManager::instance()->setDetailedDiagnostics(true);
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84");
    command.setDestCoordSys("UTM84-33N");
    QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
    QSignalSpy circles(&command, &QZORReprojectGeometryCommand::circlesReprojected);
    QSignalSpy polygons(&command, &QZORReprojectGeometryCommand::polygonsReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    QCOMPARE(points.count(), 1);
    QCOMPARE(circles.count(), 1);
    QCOMPARE(polygons.count(), 0);
    QVERIFY(points.at(0).at(0).value<Points>().isEmpty());
    QVERIFY(circles.at(0).at(0).value<Polygons>().isEmpty());
    QZORLogManager::instance()->setDetailedDiagnostics(false);
    QVERIFY(log.lines().contains(QString::number(QZORLogLevel::DEBUG)
                                 + "|Reproject Geometry Command: The destiniation coordinate system 'UTM84-33N' is "
                                   "not recognized in the process. 'UTM84-33N' will be used instead"));

    // A command without systems reprojects nothing and says so with empty answers.
    QScopedPointer<QZORCommand> made(QZORCommandFactory::instance()->create("QZORReprojectGeometryCommand"));
    QVERIFY(made);
    QSignalSpy none(made.data(), SIGNAL(pointsReprojected(QHash<QUuid, ZORCoord3D>)));
    QCOMPARE(made->execute(), ZOR_SUCCESS);
    QCOMPARE(none.count(), 1);
}

void tst_QZORReprojectGeometryCommand::identicalSystemsCopyEverything()
{
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84");
    command.setDestCoordSys("LL-WGS84");
    const QUuid point = command.addPoint(coord(1.5, 2.5, 3.5));
    const QPolygonF square(QVector<QPointF>{{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    const QUuid polygon = command.addPolygon(square);
    const QUuid circle = command.addCircle(coord(10, 45), 10, "KILOMETER");
    QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
    QSignalSpy circles(&command, &QZORReprojectGeometryCommand::circlesReprojected);
    QSignalSpy polygons(&command, &QZORReprojectGeometryCommand::polygonsReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    const ZORCoord3D p = points.at(0).at(0).value<Points>().value(point);
    QCOMPARE(p.x, 1.5);
    QCOMPARE(p.z, 3.5);
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(polygons.at(0).at(0).value<Polygons>().value(polygon), square);
    QCOMPARE(outlinesOf(circles.at(0).at(0).value<Polygons>(), circle).size(), 1);
}

void tst_QZORReprojectGeometryCommand::emptyAndUnreprojectablePolygons()
{
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84");
    command.setDestCoordSys("UTM84-33N");
    const QUuid empty = command.addPolygon(QPolygonF());
    const QUuid broken = command.addPolygon(QPolygonF(QVector<QPointF>{{15, 52}, {15, 95}, {16, 52}, {15, 52}}));
    // Reprojected beside the broken one, in the same engine call.
    const QPolygonF square(QVector<QPointF>{{15, 52}, {16, 52}, {16, 53}, {15, 53}, {15, 52}});
    const QUuid good = command.addPolygon(square);
    const QUuid a = command.addPoint(coord(15, 52));
    const QUuid b = command.addPoint(coord(15, 52));
    QVERIFY(a != b);
    QSignalSpy polygons(&command, &QZORReprojectGeometryCommand::polygonsReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    const Polygons result = polygons.at(0).at(0).value<Polygons>();
    QVERIFY(result.contains(empty));
    QVERIFY(result.value(empty).isEmpty());
    QVERIFY(!result.contains(broken));
    QCOMPARE(result.value(good).size(), square.size());
    QVERIFY(result.value(good).first().x() > 400000 && result.value(good).first().x() < 600000);
}

void tst_QZORReprojectGeometryCommand::circleOutlines_data()
{
    QTest::addColumn<QString>("dest");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("aroundTheWorld");
    QTest::newRow("mid-latitudes stay one piece") << "LL-WGS84" << 10.0 << 45.0 << 100.0 << "KILOMETER" << 1 << false;
    QTest::newRow("across the antimeridian splits in two")
        << "LL-WGS84" << 179.5 << 0.0 << 200.0 << "KILOMETER" << 2 << false;
    QTest::newRow("across the antimeridian in web mercator")
        << "WEBMERC" << -179.8 << 20.0 << 60.0 << "MILE" << 2 << false;
    QTest::newRow("around the north pole") << "LL-WGS84" << 0.0 << 88.0 << 1000.0 << "KILOMETER" << 1 << true;
    QTest::newRow("around the south pole") << "LL-WGS84" << 30.0 << -87.0 << 1000000.0 << "METER" << 1 << true;
    QTest::newRow("around the north pole in web mercator")
        << "WEBMERC" << -120.0 << 86.0 << 1500.0 << "KILOMETER" << 1 << true;
    QTest::newRow("over the pole, partly past the map's edge")
        << "LL-WGS84" << 0.0 << 88.0 << 500.0 << "KILOMETER" << 1 << false;
    QTest::newRow("across the antimeridian, past the map's edge")
        << "LL-WGS84" << 179.5 << 84.5 << 200.0 << "KILOMETER" << 2 << false;
    QTest::newRow("across the antimeridian, past the map's edge in the south")
        << "WEBMERC" << -179.0 << -84.0 << 250.0 << "KILOMETER" << 2 << false;
    QTest::newRow("within the polar cap") << "LL-WGS84" << 0.0 << 89.9 << 5.0 << "KILOMETER" << 0 << false;
}

void tst_QZORReprojectGeometryCommand::circleOutlines()
{
    QFETCH(QString, dest);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, radius);
    QFETCH(QString, units);
    QFETCH(int, pieces);
    QFETCH(bool, aroundTheWorld);
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84");
    command.setDestCoordSys(dest);
    const QUuid id = command.addCircle(coord(x, y), radius, units);
    QSignalSpy circles(&command, &QZORReprojectGeometryCommand::circlesReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    QCOMPARE(circles.count(), 1);
    const QList<QPolygonF> outlines = outlinesOf(circles.at(0).at(0).value<Polygons>(), id);
    QCOMPARE(outlines.size(), pieces);

    // Back in longitude and latitude, to judge the pieces where the cuts are.
    QList<QPolygonF> degrees = outlines;
    if (dest != QLatin1String("LL-WGS84")) {
        QZORReprojectGeometryCommand back;
        back.setSourceCoordSys(dest);
        back.setDestCoordSys("LL-WGS84");
        QList<QUuid> ids;
        for (const QPolygonF &p : outlines)
            ids << back.addPolygon(p);
        QSignalSpy polygons(&back, &QZORReprojectGeometryCommand::polygonsReprojected);
        QCOMPARE(back.execute(), ZOR_SUCCESS);
        degrees.clear();
        for (const QUuid &i : ids)
            degrees << polygons.at(0).at(0).value<Polygons>().value(i);
    }
    for (const QPolygonF &p : degrees) {
        QVERIFY(closed(p));
        const QRectF box = p.boundingRect();
        // Away from the poles no piece reaches across the map, and none goes past the square
        // map's edge.
        if (std::fabs(y) < 80)
            QVERIFY2(box.width() < 60, qPrintable(QString::number(box.width())));
        QVERIFY(box.top() >= -kPolarLimit - 1e-9 && box.bottom() <= kPolarLimit + 1e-9);
    }
    if (pieces == 2) {
        // One piece lies east of the antimeridian, the other west of it, both reaching up to it.
        const QRectF east = degrees.first().boundingRect(), west = degrees.last().boundingRect();
        QVERIFY(east.right() < 0 && east.left() < -179);
        QVERIFY(west.left() > 0 && west.right() > 179);
        if (std::fabs(y) > 80) {
            // Both are cut at the map's edge.
            for (const QPolygonF &p : degrees) {
                const double edge = y > 0 ? p.boundingRect().bottom() : p.boundingRect().top();
                QVERIFY2(std::fabs(std::fabs(edge) - kPolarLimit) < 1e-6, qPrintable(QString::number(edge, 'g', 17)));
            }
        }
    }
    if (std::fabs(y) > 80 && pieces == 1) {
        // The cap is cut at the map's edge.
        const QRectF box = degrees.first().boundingRect();
        const double edge = y > 0 ? box.bottom() : box.top();
        QVERIFY2(std::fabs(std::fabs(edge) - kPolarLimit) < 1e-6, qPrintable(QString::number(edge, 'g', 17)));
        if (aroundTheWorld)
            QVERIFY2(box.width() > 350, qPrintable(QString::number(box.width())));
    }
}

void tst_QZORReprojectGeometryCommand::circleCentreBeyondTheAntimeridianIsWrapped()
{
    // 190 east is 170 west: the outline is made there, and lands round the centre in the UTM
    // zone of that meridian as a circle of the radius asked for.
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84");
    command.setDestCoordSys("UTM84-2N");
    const QUuid id = command.addCircle(coord(190, 10), 50, "KILOMETER");
    const QUuid centre = command.addPoint(coord(-170, 10));
    QSignalSpy circles(&command, &QZORReprojectGeometryCommand::circlesReprojected);
    QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    const QList<QPolygonF> outlines = outlinesOf(circles.at(0).at(0).value<Polygons>(), id);
    QCOMPARE(outlines.size(), 1);
    const ZORCoord3D c = points.at(0).at(0).value<Points>().value(centre);
    for (const QPointF &v : outlines.first()) {
        const double d = std::hypot(v.x() - c.x, v.y() - c.y);
        QVERIFY2(std::fabs(d - 50000) < 250, qPrintable(QString::number(d)));
    }
}

void tst_QZORReprojectGeometryCommand::badInputFailsTheRun_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("definition");
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("text");
    const QPolygonF fine(QVector<QPointF>{{15, 52}, {16, 52}, {16, 53}, {15, 52}});
    QTest::newRow("unknown system") << "NO-SUCH-SYSTEM" << QStringList() << fine << 1.0 << "KILOMETER"
                                    << "The coordinate system 'NO-SUCH-SYSTEM' is not known in the process";
    QTest::newRow("definition PROJ refuses")
        << "RUN-BAD" << QStringList{"DT_NAME", "WGS84", "PROJ", "LCC2", "UNIT", "METER"} << fine << 1.0 << "KILOMETER"
        << "The coordinate system 'RUN-BAD' is not known in the process";
    QTest::newRow("vertex not a number") << "LL-WGS84" << QStringList()
                                         << QPolygonF(QVector<QPointF>{{15, 52}, {qQNaN(), 52}, {15, 52}}) << 1.0
                                         << "KILOMETER"
                                         << "has a coordinate that is not a finite number";
    QTest::newRow("vertex infinite") << "LL-WGS84" << QStringList()
                                     << QPolygonF(QVector<QPointF>{{15, 52}, {qInf(), 52}, {15, 52}}) << 1.0
                                     << "KILOMETER"
                                     << "has a coordinate that is not a finite number";
    QTest::newRow("radius zero") << "LL-WGS84" << QStringList() << fine << 0.0 << "KILOMETER"
                                 << "is not greater than zero";
    QTest::newRow("radius past half the earth") << "LL-WGS84" << QStringList() << fine << 9100.0 << "KILOMETER"
                                                << "covers more than half the earth";
    QTest::newRow("radius in degrees") << "LL-WGS84" << QStringList() << fine << 1.0 << "DEGREE"
                                       << "is not a unit of length";
}

void tst_QZORReprojectGeometryCommand::badInputFailsTheRun()
{
    QFETCH(QString, source);
    QFETCH(QStringList, definition);
    QFETCH(QPolygonF, polygon);
    QFETCH(double, radius);
    QFETCH(QString, units);
    QFETCH(QString, text);
    auto make = [&] {
        QSharedPointer<QZORReprojectGeometryCommand> c(new QZORReprojectGeometryCommand);
        c->setSourceCoordSys(source, definition);
        c->setDestCoordSys("UTM84-33N");
        c->addPoint(coord(15, 52));
        c->addPolygon(polygon);
        c->addCircle(coord(15, 52), radius, units);
        return c;
    };
    LogCollector log(QStringLiteral("zorobj"));
    // Here, then in a worker process, which must live on to serve the next command.
    for (const QUuid &target : {QUuid(), QZORCommandDispatcher::processPoolId}) {
        log.clear();
        auto command = make();
        QSignalSpy points(command.data(), &QZORReprojectGeometryCommand::pointsReprojected);
        QSignalSpy circles(command.data(), &QZORReprojectGeometryCommand::circlesReprojected);
        QSignalSpy polygons(command.data(), &QZORReprojectGeometryCommand::polygonsReprojected);
        if (target.isNull()) {
            QCOMPARE(command->execute(), ZOR_FAILURE);
            QVERIFY(points.isEmpty() && circles.isEmpty() && polygons.isEmpty());
            QVERIFY2(!log.linesContaining(text).isEmpty(), qPrintable(log.lines().join('\n')));
            QVERIFY(log.linesContaining(text).first().startsWith(QString::number(QZORLogLevel::ERROR) + '|'));
        } else {
            QVERIFY(post(command, target));
            QCOMPARE(command->status(), ZOR_FAILURE);
            // The poster's copy holds no answer: notify hands out only empty results.
            for (const QSignalSpy *spy : {&points, &circles})
                for (const QVariantList &emitted : *spy)
                    QVERIFY(emitted.at(0).value<Polygons>().isEmpty() && emitted.at(0).value<Points>().isEmpty());
            QSharedPointer<QZORReprojectGeometryCommand> next(new QZORReprojectGeometryCommand);
            next->setSourceCoordSys("LL-WGS84");
            next->setDestCoordSys("UTM84-33N");
            next->addPoint(coord(15, 52));
            QVERIFY(post(next, target));
            QCOMPARE(next->status(), ZOR_SUCCESS);
        }
    }
}

void tst_QZORReprojectGeometryCommand::streamsCarryEveryItem()
{
    QZORReprojectGeometryCommand command;
    command.setSourceCoordSys("LL-WGS84", {"DT_NAME", "WGS84"});
    command.setDestCoordSys("LL-WGS84");
    const QUuid point = command.addPoint(coord(1, 2, 3));
    const QUuid circle = command.addCircle(coord(179.5, 0, 7), 150, "NAUTICAL_MILE");
    const QUuid polygon = command.addPolygon(QPolygonF(QVector<QPointF>{{0, 0}, {1, 0}, {0, 1}, {0, 0}}));

    QByteArray configuration;
    {
        QDataStream out(&configuration, QIODevice::WriteOnly);
        command.saveConfiguration(out);
    }
    // The command's own part closes the frame, field by field as Qt streams them.
    QByteArray tail;
    {
        QDataStream out(&tail, QIODevice::WriteOnly);
        out << QString("LL-WGS84") << QStringList{"DT_NAME", "WGS84"} << QString("LL-WGS84") << QStringList();
        out << quint32(1) << point << 1.0 << 2.0 << 3.0;
        out << quint32(1) << circle << 179.5 << 0.0 << 7.0 << 150.0 << QString("NAUTICAL_MILE");
        out << quint32(1) << polygon << QPolygonF(QVector<QPointF>{{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    }
    QVERIFY(configuration.endsWith(tail));

    QScopedPointer<QZORCommand> worker(QZORCommandFactory::instance()->create("QZORReprojectGeometryCommand"));
    {
        QDataStream in(configuration);
        worker->loadConfiguration(in);
    }
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        worker->saveConfiguration(out);
    }
    QCOMPARE(again, configuration);
    QCOMPARE(worker->execute(), ZOR_SUCCESS);

    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        worker->saveState(out);
    }
    QSignalSpy points(&command, &QZORReprojectGeometryCommand::pointsReprojected);
    QSignalSpy circles(&command, &QZORReprojectGeometryCommand::circlesReprojected);
    QSignalSpy polygons(&command, &QZORReprojectGeometryCommand::polygonsReprojected);
    {
        QDataStream in(state);
        QVERIFY(command.loadState(in));
    }
    command.notify();
    QCOMPARE(points.count(), 1);
    QCOMPARE(circles.count(), 1);
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(points.at(0).at(0).value<Points>().value(point).z, 3.0);
    // Both outlines of the circle across the antimeridian came back under its one id.
    QCOMPARE(outlinesOf(circles.at(0).at(0).value<Polygons>(), circle).size(), 2);
    QCOMPARE(polygons.at(0).at(1).toString(), QStringLiteral("LL-WGS84"));
    QCOMPARE(polygons.at(0).at(0).value<Polygons>().keys(), QList<QUuid>{polygon});
    // Qt's associative view of the answer, as a queued connection or QML sees it.
    const QVariant answer = circles.at(0).at(0);
    QVERIFY(answer.canConvert<QVariantHash>());
    QCOMPARE(answer.value<QAssociativeIterable>().size(), 2);
}

void tst_QZORReprojectGeometryCommand::systemDefinedOnTheFlyIsReusedByName()
{
    const QStringList definition{"DT_NAME", "WGS84", "PROJ", "TM", "ORG_LNG", "21", "SCALE", "0.9999", "UNIT", "METER"};
    const QUuid process = QZORCommandDispatcher::instance()->reserveProcess();
    for (const QUuid &target : {QUuid(), process}) {
        const QString name = QStringLiteral("RUN-TM-%1").arg(target.isNull() ? "thread" : "process");
        QSharedPointer<QZORDefineCoordSysCommand> define(new QZORDefineCoordSysCommand(name, definition));
        QSignalSpy defined(define.data(), &QZORDefineCoordSysCommand::coordSysDefined);
        QVERIFY(post(define, target));
        QCOMPARE(define->status(), ZOR_SUCCESS);
        QCOMPARE(defined.count(), 1);
        QCOMPARE(defined.at(0).at(1).toString(), name);

        QSharedPointer<QZORReprojectGeometryCommand> use(new QZORReprojectGeometryCommand);
        use->setSourceCoordSys("LL-WGS84");
        use->setDestCoordSys(name);
        const QUuid id = use->addPoint(coord(21, 0));
        QSignalSpy points(use.data(), &QZORReprojectGeometryCommand::pointsReprojected);
        QVERIFY(post(use, target));
        QCOMPARE(use->status(), ZOR_SUCCESS);
        QVERIFY(!points.isEmpty());
        const ZORCoord3D p = points.last().at(0).value<Points>().value(id);
        QVERIFY2(std::fabs(p.x) < 1e-6 && std::fabs(p.y) < 1e-6, qPrintable(QString("%1 %2").arg(p.x).arg(p.y)));
    }
    QZORCommandDispatcher::instance()->releaseProcess(process);
}

QSharedPointer<QZORReprojectGeometryCommand> tst_QZORReprojectGeometryCommand::mixed(QUuid &point, QUuid &polygon,
                                                                                     QUuid &circle)
{
    QSharedPointer<QZORReprojectGeometryCommand> c(new QZORReprojectGeometryCommand);
    c->setSourceCoordSys("LL-WGS84");
    c->setDestCoordSys("WEBMERC");
    point = c->addPoint(coord(-0.1276, 51.5072));
    QPolygonF ring;
    for (int i = 0; i < 50; ++i)
        ring << QPointF(-0.1276 + std::cos(i * M_PI / 25) * (1 + (i % 2)), 51.5 + std::sin(i * M_PI / 25));
    ring << ring.first();
    polygon = c->addPolygon(ring);
    circle = c->addCircle(coord(179.9, -60), 300, "KILOMETER");
    return c;
}

void tst_QZORReprojectGeometryCommand::threadAndProcessGiveTheSameAnswers()
{
    struct Answer
    {
        Points points;
        Polygons polygons;
        QList<QPolygonF> circles;
    };
    QList<Answer> answers;
    for (const QUuid &target : {QUuid(), QZORCommandDispatcher::processPoolId}) {
        QUuid point, polygon, circle;
        const auto command = mixed(point, polygon, circle);
        QSignalSpy points(command.data(), &QZORReprojectGeometryCommand::pointsReprojected);
        QSignalSpy circles(command.data(), &QZORReprojectGeometryCommand::circlesReprojected);
        QSignalSpy polygons(command.data(), &QZORReprojectGeometryCommand::polygonsReprojected);
        QVERIFY(post(command, target));
        QCOMPARE(command->status(), ZOR_SUCCESS);
        QCOMPARE(points.count(), 1);
        QCOMPARE(circles.count(), 1);
        QCOMPARE(polygons.count(), 1);
        Answer a;
        a.points.insert(QUuid(), points.at(0).at(0).value<Points>().value(point));
        a.polygons.insert(QUuid(), polygons.at(0).at(0).value<Polygons>().value(polygon));
        a.circles = outlinesOf(circles.at(0).at(0).value<Polygons>(), circle);
        QCOMPARE(a.circles.size(), 2);
        QCOMPARE(a.polygons.value(QUuid()).size(), 51);
        answers << a;
    }
    const ZORCoord3D p0 = answers.at(0).points.value(QUuid()), p1 = answers.at(1).points.value(QUuid());
    QCOMPARE(p0.x, p1.x);
    QCOMPARE(p0.y, p1.y);
    QCOMPARE(answers.at(0).polygons, answers.at(1).polygons);
    QCOMPARE(answers.at(0).circles, answers.at(1).circles);
}

QTEST_MAIN(tst_QZORReprojectGeometryCommand)
#include "tst_qzorreprojectgeometrycommand.moc"
