/*
 * Carries points, polygons and circles from one coordinate system to another and reports the
 * results under the ids given out when the items were added. A run defines both systems, checks
 * them and the whole input, and then does points, polygons and circles in turn, lending one
 * feature to each geometry that is reprojected. Points and polygon vertices go straight across. A
 * circle is drawn as an outline in an equal-area system of its own, brought to longitude and
 * latitude, clipped near the pole, split at the 180° meridian and only then sent to the
 * destination.
 */
#include "commands/coordsys/qzorreprojectgeometrycommand.h"

#include "commands/coordsys/coordsysresolution_p.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzorobjlog.h"
#include "core/qzordirectives.h"
#include "core/qzornumbertext.h"

#include <QLineF>
#include <QMultiHash>
#include <atomic>
#include <cmath>
#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorstring.h>
#include <qzorlog/qzorlogmanager.h>
#include <vector>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorellipse.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/izorsession.h>

QZOR_REGISTER_COMMAND(QZORReprojectGeometryCommand);

namespace {

const QString kContext = objLogContext();
const QString kMarkerCoordSys = QStringLiteral("VT_MARKER_COORDSYS");
const QString kCircleCoordSys = QStringLiteral("VT_CIRCLE_COORDSYS");
// Where the square world maps of the hosts end, north and south.
constexpr double kPolarLimit = 85.051129;
// A jump this long between two outline vertices (degrees in the marker plane) crosses ±180°.
constexpr double kSplitDistance = 180.0;
// Passed to getAsLine when a circle's boundary is turned into a line; the boundaries of finished
// polygons are read without it.
constexpr int kStrokeCount = 360;
constexpr double kLongitudeBound = 180.0;
constexpr double kLatitudeBound = 90.0;
// The radius of the sphere with the earth's surface area (WGS 84), in metres. In the circle's
// equal-area plane a disc of radius r covers pi r^2 of the earth, so a circle covers more than
// half of it past sqrt(2) times this radius, where the outline stops telling inside from outside.
constexpr double kAuthalicRadius = 6371007.2;

// The first point that fails in this process is reported; later failures, in any command, are not.
std::atomic<bool> pointFailureLogged{false};

QZORLogManager *logger()
{
    return QZORLogManager::instance();
}

// Metres per unit of the engine's projected units; 0 for a unit the engine does not have.
double metresPerUnit(const QString &unit)
{
    // Names must match exactly, case included: "meter" gives 0, which makes invalidInput refuse
    // the circle. US_FOOT is 1200 / 3937 = 0.3048006 metres, slightly longer than FOOT.
    static const QHash<QString, double> units{
        {QStringLiteral("METER"), 1.0},
        {QStringLiteral("KILOMETER"), 1000.0},
        {QStringLiteral("CENTIMETER"), 0.01},
        {QStringLiteral("FOOT"), 0.3048},
        {QStringLiteral("US_FOOT"), 1200.0 / 3937.0},
        {QStringLiteral("YARD"), 0.9144},
        {QStringLiteral("MILE"), 1609.344},
        {QStringLiteral("NAUTICAL_MILE"), 1852.0},
    };
    return units.value(unit, 0.0);
}

bool isFinite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// For messages only. The centre of a circle's own system is written with
// QZORFloatToFullPrecisionString instead, since a rounded origin would move the circle.
QString coordText(double v)
{
    return QString::number(v, 'g', -1);
}

// Null for a null geometry and for other kinds, so a caller can go on to getBoundary with a plain
// null test.
const IZORSimpleArea *simpleAreaOf(const IZORGeometry *g)
{
    // Every interface derives from IZORGeometry alone, so the kind tells the cast.
    if (!g || (g->geometryKind() != ZOR_GEOM_POLYGON && g->geometryKind() != ZOR_GEOM_ELLIPSE))
        return nullptr;
    return static_cast<const IZORSimpleArea *>(g);
}

// The band from the polar limit to the pole, from 180 west to `east`.
IZORGeometry *polarBand(IZORGeometryTools *tools, bool north, double east)
{
    if (!tools)
        return nullptr;
    // Five corners for a rectangle, because the ring is closed by repeating its first point. An
    // `east` of 180 covers one map width; 540 covers two, for outlines unwrapped past 180.
    const double xs[] = {-kLongitudeBound, -kLongitudeBound, east, east, -kLongitudeBound};
    const double northYs[] = {kPolarLimit, kLatitudeBound, kLatitudeBound, kPolarLimit, kPolarLimit};
    const double southYs[] = {-kLatitudeBound, -kPolarLimit, -kPolarLimit, -kLatitudeBound, -kLatitudeBound};
    IZORLine *line = tools->createLine(5, xs, north ? northYs : southYs);
    IZORGeometry *band = line ? tools->createPolygonFromCurve(line) : nullptr;
    // The polygon takes the line over when it is created, so the line is destroyed here only when
    // that fails.
    if (line && !band)
        tools->destroyGeometry(line);
    return band;
}

// How often an outline jumps across the ±180° meridian.
int jumpsOf(const QPolygonF &ring)
{
    int jumps = 0;
    // Looks at neighbouring vertices only, so the ring has to be closed for its last edge to
    // count. From (179, 10) to (-179, 10) the length is 358, which is a jump; from (10, 0) to (12,
    // 0) it is 2, which is not.
    for (int i = 0; i + 1 < ring.size(); ++i)
        jumps += QLineF(ring.at(i), ring.at(i + 1)).length() >= kSplitDistance;
    return jumps;
}

// The ring with its western longitudes moved a world east (unwrap), or its longitudes east of
// 180 moved back.
QPolygonF wrapped(QPolygonF ring, bool unwrap)
{
    // Unwrapping takes -170 to 190 and wrapping back takes 190 to -170. Exactly 180 stays where it
    // is on the way back, so a piece ending on the meridian keeps its eastern edge.
    for (QPointF &p : ring) {
        if (unwrap && p.x() < 0)
            p.rx() += 2 * kLongitudeBound;
        else if (!unwrap && p.x() > kLongitudeBound)
            p.rx() -= 2 * kLongitudeBound;
    }
    return ring;
}

// Reads the system's directive pairs and picks the datum out of them; the full list goes to
// `parameters` when the caller wants it. The manager must not be null, which both callers test
// beforehand.
QString datumOf(IZORCoordSysManager *manager, const QString &coordSys, QStringList *parameters = nullptr)
{
    QZORStringArray list(QZORString::utf8Codec());
    manager->getCoordSysParms(coordSys.toUtf8().constData(), list);
    const QStringList pairs = list.toStringList();
    if (parameters)
        *parameters = pairs;
    QString datum;
    QZORGetDirectiveValue(pairs, QStringLiteral("DT_NAME"), datum);
    return datum;
}

} // namespace

// Needed for streaming the circles in saveConfiguration. The reading operator below takes the five
// fields in this same order, and the two have to change together.
QDataStream &operator<<(QDataStream &stream, const QZORReprojectGeometryCommand::Circle &circle)
{
    return stream << circle.center.x << circle.center.y << circle.center.z << circle.radius << circle.units;
}

QDataStream &operator>>(QDataStream &stream, QZORReprojectGeometryCommand::Circle &circle)
{
    return stream >> circle.center.x >> circle.center.y >> circle.center.z >> circle.radius >> circle.units;
}

QZORReprojectGeometryCommand::QZORReprojectGeometryCommand()
{
    // Queued signal connections look argument types up by name, so the hash types are registered
    // before a command can emit them across threads.
    qRegisterMetaType<QHash<QUuid, ZORCoord3D>>("QHash<QUuid, ZORCoord3D>");
    qRegisterMetaType<QHash<QUuid, QPolygonF>>("QHash<QUuid, QPolygonF>");
}

QString QZORReprojectGeometryCommand::name() const
{
    return tr("Reproject Geometry Command");
}

void QZORReprojectGeometryCommand::saveConfiguration(QDataStream &stream) const
{
    QZORCommand::saveConfiguration(stream);
    // The order is the contract with loadConfiguration: source name and definition, destination
    // name and definition, then points, circles and polygons. Results are not part of it; they
    // travel through saveStateImp.
    stream << sourceCoordSys_ << sourceDefinition_ << destCoordSys_ << destDefinition_;
    stream << points_ << circles_ << polygons_;
}

void QZORReprojectGeometryCommand::loadConfiguration(QDataStream &stream)
{
    QZORCommand::loadConfiguration(stream);
    qzorframe::read(stream, sourceCoordSys_, sourceDefinition_, destCoordSys_, destDefinition_, points_, circles_,
                    polygons_);
}

void QZORReprojectGeometryCommand::notify()
{
    // Works from the stored results alone, so it also serves a command whose results came in
    // through loadStateImp. Unlike a run, it emits the polygon signal even when there are no
    // polygons.
    Q_EMIT pointsReprojected(reprojectedPoints_);
    Q_EMIT circlesReprojected(reprojectedCircles_);
    Q_EMIT polygonsReprojected(reprojectedPolygons_, destCoordSys_);
    QZORCommand::notify();
}

void QZORReprojectGeometryCommand::saveStateImp(QDataStream &stream) const
{
    QZORCommand::saveStateImp(stream);
    // Only results are written, in the order that loadStateImp reads them. The ids inside the
    // hashes are those handed out by the add methods, so a receiver can still match results to
    // items.
    stream << reprojectedPoints_ << reprojectedCircles_ << reprojectedPolygons_;
}

void QZORReprojectGeometryCommand::loadStateImp(QDataStream &stream)
{
    QZORCommand::loadStateImp(stream);
    qzorframe::read(stream, reprojectedPoints_, reprojectedCircles_, reprojectedPolygons_);
}

// The returned id is the key of the result. A point that cannot be reprojected has no entry under
// its id, so a caller has to look the id up rather than count on it.
QUuid QZORReprojectGeometryCommand::addPoint(const ZORCoord3D &point)
{
    const QUuid id = QUuid::createUuid();
    points_.insert(id, point);
    return id;
}

QUuid QZORReprojectGeometryCommand::addPolygon(const QPolygonF &polygon)
{
    const QUuid id = QUuid::createUuid();
    polygons_.insert(id, polygon);
    return id;
}

// Nothing is checked here. The unit has to be one of the names in metresPerUnit and the radius
// positive, which invalidInput tests when the command runs. One circle may come back as several
// outlines under its id.
QUuid QZORReprojectGeometryCommand::addCircle(const ZORCoord3D &center, double radius, const QString &units)
{
    const QUuid id = QUuid::createUuid();
    circles_.insert(id, Circle{center, radius, units});
    return id;
}

// Only stores the name and the definition; the engine hears of the system when executeImp runs.
void QZORReprojectGeometryCommand::setSourceCoordSys(const QString &name, const QStringList &definition)
{
    sourceCoordSys_ = name;
    sourceDefinition_ = definition;
}

void QZORReprojectGeometryCommand::setDestCoordSys(const QString &name, const QStringList &definition)
{
    destCoordSys_ = name;
    destDefinition_ = definition;
}

QString QZORReprojectGeometryCommand::defineCoordSys(const QString &name, const QStringList &definition)
{
    return qzorcoordsys::defineCoordSys(getSession(), name, definition);
}

ZOR_Status QZORReprojectGeometryCommand::executeImp()
{
    // Cleared first so that a second run of the same command does not mix its results with those
    // of the first, and a run that fails leaves none behind.
    reprojectedPoints_.clear();
    reprojectedCircles_.clear();
    reprojectedPolygons_.clear();
    QZORLogManager *log = logger();
    log->logDebug(
        QStringLiteral("%1: Reprojecting geometry from '%2' to '%3'").arg(name(), sourceCoordSys_, destCoordSys_),
        kContext);
    // The manager may give the system another name, so from here on the name returned is the one
    // to use. An empty definition brings the asked name back unchanged.
    const QString sourceUsed = defineCoordSys(sourceCoordSys_, sourceDefinition_);
    log->logDebug(QStringLiteral("%1: The source coordinate system '%2' is not recognized in the process. '%3' will be "
                                 "used instead")
                      .arg(name(), sourceCoordSys_, sourceUsed),
                  kContext);
    const QString destUsed = defineCoordSys(destCoordSys_, destDefinition_);
    log->logDebug(QStringLiteral("%1: The destiniation coordinate system '%2' is not recognized in the process. '%3' "
                                 "will be used instead")
                      .arg(name(), destCoordSys_, destUsed),
                  kContext);

    // With either name empty there is nothing to convert between: the steps inside are skipped,
    // and the run ends in success with empty results.
    if (!sourceUsed.isEmpty() && !destUsed.isEmpty()) {
        IZORSession *session = getSession();
        if (!session) {
            log->logError(tr("The ZOR session is invalid. Unable to reproject the geometries"), kContext);
            return ZOR_FAILURE;
        }
        // A single feature serves the whole run as the carrier for one geometry after another.
        // Each later way out of this block has to destroy it, and each helper has to leave it
        // empty for the next.
        IZORFeature *feature = session->createFeature();
        if (!feature) {
            log->logError(tr("The ZOR session is not able to create a feature. Unable to reproject the geometries"),
                          kContext);
            return ZOR_FAILURE;
        }
        IZORGeometryTools *tools = session->getGeometryTools();
        if (!tools) {
            log->logError(
                tr("The ZOR session does not have the valid geometry tools. Unable to reproject the geometries"),
                kContext);
            session->destroyFeature(feature);
            return ZOR_FAILURE;
        }
        // A system the engine does not know, or input it cannot carry, fails the whole run
        // before anything is written, rather than dropping every item and reporting success.
        QString problem;
        for (const QString &coordSys : {sourceUsed, destUsed}) {
            if (problem.isEmpty() && !qzorcoordsys::coordSysKnown(session, coordSys))
                problem =
                    tr("The coordinate system '%1' is not known in the process. Unable to reproject the geometries")
                        .arg(coordSys);
        }
        // The input is looked at only when both systems are known, so the message names the first
        // obstacle and not a later one.
        if (problem.isEmpty())
            problem = invalidInput();
        if (!problem.isEmpty()) {
            log->logError(problem, kContext);
            session->destroyFeature(feature);
            return ZOR_FAILURE;
        }
        // Compares the names in use after definition, not the names asked for, so two requests
        // that end in the same system are recognised as equal.
        if (sourceUsed == destUsed) {
            // Nothing moves; the polygons come back as they are rather than going missing.
            reprojectedPoints_ = points_;
            if (!polygons_.isEmpty()) {
                reprojectedPolygons_ = polygons_;
                Q_EMIT polygonsReprojected(reprojectedPolygons_, destCoordSys_);
            }
        } else {
            reprojectPoints(tools, feature, sourceUsed, destUsed);
            reprojectPolygons(tools, feature, sourceUsed, destUsed);
        }
        // Runs for equal systems too: a circle comes in as a centre and a radius and has to leave
        // as outlines, so there is work to do even when nothing moves.
        reprojectCircles(tools, feature, sourceUsed, destUsed);
        session->destroyFeature(feature);
    }
    // The polygon signal is missing here because it was emitted above, right after the polygons
    // were done and only if there were some.
    Q_EMIT pointsReprojected(reprojectedPoints_);
    Q_EMIT circlesReprojected(reprojectedCircles_);
    return ZOR_SUCCESS;
}

// Returns the text of the first problem found, or an empty string when the input can be used. With
// several bad items, the one named depends on the order of the hash and not on the order of
// adding.
QString QZORReprojectGeometryCommand::invalidInput() const
{
    for (auto it = points_.cbegin(); it != points_.cend(); ++it) {
        if (!isFinite(it->x, it->y))
            return tr("The point %1 has a coordinate that is not a finite number. Unable to reproject the geometries")
                .arg(it.key().toString());
    }
    for (auto it = polygons_.cbegin(); it != polygons_.cend(); ++it) {
        for (const QPointF &p : it.value()) {
            if (!isFinite(p.x(), p.y()))
                return tr("The polygon %1 has a coordinate that is not a finite number. Unable to reproject the "
                          "geometries")
                    .arg(it.key().toString());
        }
    }
    // About 9,009,965 metres. A radius of 9009 KILOMETER is 9,009,000 metres and passes; 9010
    // KILOMETER is 9,010,000 metres and is refused.
    const double largest = std::sqrt(2.0) * kAuthalicRadius;
    for (auto it = circles_.cbegin(); it != circles_.cend(); ++it) {
        const Circle &c = it.value();
        const QString id = it.key().toString();
        if (!isFinite(c.center.x, c.center.y))
            return tr("The center of the circle %1 has a coordinate that is not a finite number. Unable to reproject "
                      "the geometries")
                .arg(id);
        // The unit is settled before the radius because the size limit is in metres: an unknown
        // unit gives a factor of 0, and any finite radius times 0 would pass the limit.
        const double metres = metresPerUnit(c.units);
        if (metres == 0)
            return tr("The unit '%1' of the radius of the circle %2 is not a unit of length. Unable to reproject the "
                      "geometries")
                .arg(c.units, id);
        // The finite test has to stand beside the comparison, since NaN <= 0 is false and a NaN
        // radius would get through.
        if (!std::isfinite(c.radius) || c.radius <= 0)
            return tr("The radius '%1 %2' of the circle %3 is not greater than zero. Unable to reproject the "
                      "geometries")
                .arg(coordText(c.radius), c.units, id);
        if (c.radius * metres > largest)
            return tr("The radius '%1 %2' of the circle %3 covers more than half the earth. Unable to reproject the "
                      "geometries")
                .arg(coordText(c.radius), c.units, id);
    }
    return QString();
}

void QZORReprojectGeometryCommand::reprojectPoints(IZORGeometryTools *tools, IZORFeature *feature, const QString &from,
                                                   const QString &to)
{
    if (points_.isEmpty() || !tools || !feature)
        return;
    for (auto it = points_.cbegin(); it != points_.cend(); ++it) {
        ZORCoord3D out;
        // A failure leaves out that one point and the loop goes on, so one bad point does not cost
        // the others.
        if (reprojectPoint(it.value(), out, tools, feature, from, to) == ZOR_SUCCESS) {
            // exchange sets the flag and returns its old value in one step, so of several threads
            // failing together just one sees false and writes the warning.
            reprojectedPoints_.insert(it.key(), out);
        } else if (!pointFailureLogged.exchange(true)) {
            logger()->logWarning(tr("The ZOR session is not able to create a point. Unable to reproject the point "
                                    "geometries"),
                                 kContext);
        }
    }
}

void QZORReprojectGeometryCommand::reprojectPolygons(IZORGeometryTools *tools, IZORFeature *feature,
                                                     const QString &from, const QString &to)
{
    if (polygons_.isEmpty())
        return;
    // The vertices go to the engine a batch of polygons at a time, each as (x, y, 0). The engine
    // fails a whole call for one vertex, so a batch that fails is done again a polygon at a time:
    // only the polygons with such a vertex are left out, as they would be vertex by vertex.
    constexpr int kBatchVertices = 65536;
    // Holds iterators into polygons_ rather than copies of the polygons, so polygons_ must not
    // change until the last flush is done.
    PolygonBatch batch;
    int vertices = 0;
    auto flush = [&] {
        // A failed batch has stored nothing, so the retry starts from a clean slate and cannot
        // meet half of its results.
        if (!batch.empty() && !reprojectPolygonBatch(batch, tools, feature, from, to)) {
            for (const auto &one : batch)
                reprojectPolygonBatch({one}, tools, feature, from, to);
        }
        batch.clear();
        vertices = 0;
    };
    for (auto it = polygons_.cbegin(); it != polygons_.cend(); ++it) {
        // An empty polygon has no vertices to send and comes back as it is, so its id is still
        // found in the result.
        if (it.value().isEmpty()) {
            reprojectedPolygons_.insert(it.key(), it.value());
            continue;
        }
        batch.push_back(it);
        vertices += it.value().size();
        // Tested after the polygon is added, so a polygon is never divided between batches and a
        // batch may exceed the limit. Three polygons of 30,000 vertices give 30,000, 60,000 and
        // 90,000, and go out together after the third.
        if (vertices >= kBatchVertices)
            flush();
    }
    // Sends the remainder that never reached the limit; with an empty batch it does nothing.
    flush();
    Q_EMIT polygonsReprojected(reprojectedPolygons_, destCoordSys_);
}

// Joins the vertices of the whole batch into one line, reprojects it in one call and cuts the
// result up again by the polygons' sizes. Returns false, with no result stored, when the line
// cannot be made or the call fails.
bool QZORReprojectGeometryCommand::reprojectPolygonBatch(const PolygonBatch &batch, IZORGeometryTools *tools,
                                                         IZORFeature *feature, const QString &from, const QString &to)
{
    size_t total = 0;
    for (const auto &it : batch)
        total += size_t(it.value().size());
    std::vector<double> xs, ys;
    xs.reserve(total);
    ys.reserve(total);
    for (const auto &it : batch) {
        for (const QPointF &p : it.value()) {
            xs.push_back(p.x());
            ys.push_back(p.y());
        }
    }
    const std::vector<double> zs(xs.size(), 0.0);
    const int n = int(xs.size());
    IZORLine *line = tools && feature ? tools->createLine(n, xs.data(), ys.data(), zs.data()) : nullptr;
    if (!line)
        return false;
    feature->setGeometry(line);
    feature->setCoordSys(from.toUtf8().constData());
    // The result is divided by position alone, so it needs exactly one vertex out for each vertex
    // in. A different count would hand vertices to the wrong polygon and is treated as a failure.
    const bool moved = reprojectFeature(*feature, to) == ZOR_SUCCESS && line->numPoints() == ZOR_UInt32(n);
    if (moved) {
        const ZOR_Real64 *x = line->getXArray();
        const ZOR_Real64 *y = line->getYArray();
        // The batch is walked in the order used for filling the arrays. With polygons of 4 and 5
        // vertices, the first four coordinates belong to the first and the next five to the
        // second.
        for (const auto &it : batch) {
            QPolygonF result(it.value().size());
            for (QPointF &p : result) {
                p = QPointF(*x++, *y++);
            }
            reprojectedPolygons_.insert(it.key(), result);
        }
    }
    // Done after the arrays are read, because they belong to the line. It runs on success and
    // failure alike and leaves the feature empty.
    tools->destroyGeometry(feature->takeGeometry());
    return moved;
}

// Wraps the coordinate in a point geometry, reprojects it through the shared feature and reads it
// back. Whatever the feature held is replaced, so callers must have taken their own geometry out
// first.
ZOR_Status QZORReprojectGeometryCommand::reprojectPoint(const ZORCoord3D &in, ZORCoord3D &out, IZORGeometryTools *tools,
                                                        IZORFeature *feature, const QString &from,
                                                        const QString &to) const
{
    IZORPoint *point = tools ? tools->createPoint() : nullptr;
    if (!point || !feature) {
        if (point)
            tools->destroyGeometry(point);
        return ZOR_FAILURE;
    }
    feature->setGeometry(point);
    feature->setCoordSys(from.toUtf8().constData());
    point->setXYZ(in.x, in.y, in.z);
    const ZOR_Status status = reprojectFeature(*feature, to);
    // The box around a single point has equal lower and upper bounds, so both can be written to
    // the same variable. This happens after a failed reprojection too, so `out` means something
    // only when the status is ZOR_SUCCESS.
    feature->boundingCube(out.x, out.x, out.y, out.y, out.z, out.z);
    tools->destroyGeometry(feature->takeGeometry());
    return status == ZOR_SUCCESS ? ZOR_SUCCESS : ZOR_FAILURE;
}

// The one place that chooses how a feature is moved: a session whose name is not "ZOR" goes
// through QZORReprojectFeature, while a "ZOR" session, or none, uses the feature's own reproject.
ZOR_Status QZORReprojectGeometryCommand::reprojectFeature(IZORFeature &feature, const QString &to) const
{
    IZORSession *session = getSession();
    if (session && QByteArray(session->getSessionName()) != "ZOR")
        return QZORReprojectFeature(feature, to, 2);
    return feature.reproject(to.toUtf8().constData());
}

// ---- the circle pass ----

void QZORReprojectGeometryCommand::reprojectCircles(IZORGeometryTools *tools, IZORFeature *feature, const QString &from,
                                                    const QString &to)
{
    if (circles_.isEmpty())
        return;
    QZORLogManager *log = logger();
    IZORSession *session = getSession();
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (!manager) {
        log->logFailure(tr("Failed to access the coordinate system manager. No circles will be reprojected"), kContext);
        return;
    }
    QStringList sourceParameters;
    const QString datum = datumOf(manager, from, &sourceParameters);
    logDirectivePairs(sourceParameters, QStringLiteral("LOCATION MARKER SOURCE COORDINATE SYSTEM PARAMETERS:"),
                      QZORLogLevel::DEBUG);
    // Longitude and latitude in degrees, on the datum of the source, with no origin given. The
    // polar limit and the jump distance are degrees as well, so the unit cannot be changed here
    // alone.
    const QString marker = defineCoordSys(kMarkerCoordSys, QString(), QString(), datum, QStringLiteral("LL"),
                                          QStringLiteral("DEGREE"), manager);
    if (marker.isEmpty()) {
        log->logFailure(QStringLiteral("Failed to define a custom coordinate system to reproject the circle center"),
                        kContext);
        return;
    }
    log->logDetail(QStringLiteral("The '%1' coordinate system will be used to reproject the circle").arg(marker),
                   kContext);

    // Several outlines per id; the one added last comes first among the id's values.
    QMultiHash<QUuid, QPolygonF> outlines;
    const QByteArray markerName = marker.toUtf8();
    for (auto it = circles_.cbegin(); it != circles_.cend(); ++it) {
        const Circle &circle = it.value();
        ZORCoord3D centerMarker;
        centerMarker.x = centerMarker.y = centerMarker.z = 0;
        IZORGeometry *outline = createCircleGeometry(circle, from, marker, true, centerMarker, feature, tools, manager);
        if (!outline)
            continue;
        // The outline now belongs to the list; the clipping below destroys it and hands back new
        // geometries in `parts`, so `outline` must not be used afterwards.
        QList<IZORGeometry *> geometries{outline}, parts;
        // The hemisphere of the centre picks the pole to clip at; a centre exactly on the equator
        // goes to the north.
        if (centerMarker.y < 0)
            clipAtSouthPole(centerMarker, geometries, parts, session);
        else
            clipAtNorthPole(centerMarker, geometries, parts, session);

        bool reported = false;
        for (IZORGeometry *part : qAsConst(parts)) {
            IZORGeometry *moved = nullptr;
            if (feature && part) {
                feature->setGeometry(part);
                // Set again for each part, because reprojectPoint further down puts other system
                // names on the same feature.
                feature->setCoordSys(markerName.constData());
                const ZOR_Status status = reprojectFeature(*feature, to);
                moved = feature->takeGeometry();
                // Even a failed geometry has to be taken out of the feature and destroyed; null
                // then marks the part as lost for the steps below.
                if (status != ZOR_SUCCESS && moved) {
                    tools->destroyGeometry(moved);
                    moved = nullptr;
                }
            } else if (part) {
                tools->destroyGeometry(part);
            }
            // Only the first part's outcome is logged, which keeps it to one message for a circle
            // however many parts it has.
            if (!reported) {
                reported = true;
                if (moved)
                    log->logDetail(QStringLiteral("The clipped circle parts are successfully reprojected from '%1' to "
                                                  "'%2'")
                                       .arg(marker, to),
                                   kContext);
                else
                    log->logFailure(QStringLiteral("Failed to reproject the clipped circle parts from '%1' to '%2'")
                                        .arg(marker, to),
                                    kContext);
            }
            if (!moved)
                continue;
            QList<QPolygonF> polygons;
            if (convertGeometryToPolygon(moved, polygons, tools)) {
                // The centre is carried to the destination twice, directly and by way of the
                // marker system, and the difference moves the outline onto the direct one. With
                // (1000, 500) directly and (998, 501) by the marker, the shift is (2, -1). If
                // either way fails, the shift stays zero and the outline is kept unmoved.
                QPointF shift(0, 0);
                ZORCoord3D centerDirect;
                const QString centerText = QStringLiteral("(%1, %2, %3)")
                                               .arg(QZORFloatToFullPrecisionString(circle.center.x),
                                                    QZORFloatToFullPrecisionString(circle.center.y),
                                                    QZORFloatToFullPrecisionString(circle.center.z));
                const QString failed = QStringLiteral("Failed to reproject the center %1 from '%2' to '%3'");
                const QString succeeded = QStringLiteral("The center %1 is successfully reprojected from '%2' to '%3'");
                // The feature is free for this, since the part was taken out of it above.
                if (reprojectPoint(circle.center, centerDirect, tools, feature, from, to) != ZOR_SUCCESS) {
                    log->logFailure(failed.arg(centerText, from, to), kContext);
                } else {
                    log->logDetail(succeeded.arg(centerText, from, to), kContext);
                    ZORCoord3D carried;
                    if (reprojectPoint(centerMarker, carried, tools, feature, marker, to) != ZOR_SUCCESS) {
                        log->logFailure(failed.arg(centerText, marker, to), kContext);
                    } else {
                        log->logDetail(succeeded.arg(centerText, marker, to), kContext);
                        shift = QPointF(centerDirect.x - carried.x, centerDirect.y - carried.y);
                    }
                }
                for (const QPolygonF &polygon : qAsConst(polygons))
                    outlines.insert(it.key(), shift.isNull() ? polygon : polygon.translated(shift));
            }
            tools->destroyGeometry(moved);
        }
    }
    // Assigned in one go once all circles are done. An id without outlines means that its circle
    // could not be carried over.
    reprojectedCircles_ = outlines;
}

// Builds the directive list for a system and defines it. Returns the name that the manager settled
// on, or an empty string when it refused, which both callers take as a reason to give up.
QString QZORReprojectGeometryCommand::defineCoordSys(const QString &name, const QString &originLongitude,
                                                     const QString &originLatitude, const QString &datum,
                                                     const QString &projection, const QString &units,
                                                     IZORCoordSysManager *manager) const
{
    QStringList parameters;
    auto add = [&parameters](const char *key, const QString &value) {
        // An empty value leaves out its key as well, because the list has to stay in pairs. This
        // is how the marker system goes without an origin.
        if (!value.isEmpty())
            parameters << QString::fromLatin1(key) << value;
    };
    add("DT_NAME", datum);
    add("PROJ", projection);
    // The origin is written as a pair or not at all. A circle centred at 10 east, 50 north adds
    // ORG_LNG 10 and ORG_LAT 50.
    if (!originLongitude.isEmpty() && !originLatitude.isEmpty()) {
        add("ORG_LNG", originLongitude);
        add("ORG_LAT", originLatitude);
    }
    add("UNIT", units);
    QZORString defined(name, QZORString::utf8Codec());
    const ZOR_Status status = manager->defineCoordSys(QZORStringArray(parameters, QZORString::utf8Codec()), defined);
    const QString definedName = defined.toQString();
    QZORLogManager *log = logger();
    if (status != ZOR_SUCCESS)
        log->logFailure(tr("Failed to define the coordinate system '%1'").arg(definedName), kContext);
    else
        log->logDetail(tr("The coordinate system '%1' is defined successfully").arg(definedName), kContext);
    // The parameters are read back from the manager just for the log, so the extra lookup is made
    // only when debug messages are written.
    if (log->isLogged(QZORLogLevel::DEBUG, QString())) {
        QZORStringArray defining(QZORString::utf8Codec());
        manager->getCoordSysParms(definedName.toUtf8().constData(), defining);
        logDirectivePairs(defining.toStringList(), QStringLiteral("Parameters of '%1':").arg(definedName),
                          QZORLogLevel::DEBUG);
    }
    return status == ZOR_SUCCESS ? definedName : QString();
}

// Draws the circle around the origin of an equal-area system centred on it, then reprojects that
// shape to `to`. On success the caller owns the returned geometry, and centerOut holds the centre
// in `to`, wrapped and bounded. Null means that a step failed.
IZORGeometry *QZORReprojectGeometryCommand::createCircleGeometry(const Circle &circle, const QString &from,
                                                                 const QString &to, bool stroke, ZORCoord3D &centerOut,
                                                                 IZORFeature *feature, IZORGeometryTools *tools,
                                                                 IZORCoordSysManager *manager) const
{
    if (!tools || !manager)
        return nullptr;
    QZORLogManager *log = logger();
    if (reprojectPoint(circle.center, centerOut, tools, feature, from, to) != ZOR_SUCCESS) {
        log->logFailure(tr("Failed to reproject the center '(%1,%2,%3)' of the circle with a radius of '%4 %5'")
                            .arg(coordText(circle.center.x), coordText(circle.center.y), coordText(circle.center.z),
                                 coordText(circle.radius), circle.units),
                        kContext);
        return nullptr;
    }
    log->logDetail(QStringLiteral("The center (%1,%2,%3) in %4 is successfully to (%5,%6,%7) in %8")
                       .arg(coordText(circle.center.x), coordText(circle.center.y), coordText(circle.center.z), from,
                            coordText(centerOut.x), coordText(centerOut.y), coordText(centerOut.z), to),
                   kContext);
    // The circle's own system is centred here: longitudes wrap into [-180, 180) (190 is -170,
    // the same meridian) and latitudes stop at the poles.
    if (centerOut.x < -kLongitudeBound || centerOut.x >= kLongitudeBound) {
        // fmod keeps the sign of its first argument, hence the correction below it. For -190 the
        // sum is -10, fmod leaves -10, adding 360 gives 350, and taking off 180 gives 170.
        centerOut.x = std::fmod(centerOut.x + kLongitudeBound, 2 * kLongitudeBound);
        if (centerOut.x < 0)
            centerOut.x += 2 * kLongitudeBound;
        centerOut.x -= kLongitudeBound;
    }
    centerOut.y = qBound(-kLatitudeBound, centerOut.y, kLatitudeBound);

    const QString datum = datumOf(manager, from);
    // The system uses the circle's own unit, so the radius can be passed to createEllipse without
    // conversion. The same name is asked for with each circle, and the outline leaves this system
    // before the method returns.
    const QString circleSys = defineCoordSys(kCircleCoordSys, QZORFloatToFullPrecisionString(centerOut.x),
                                             QZORFloatToFullPrecisionString(centerOut.y), datum,
                                             QStringLiteral("AZMEA"), circle.units, manager);
    if (circleSys.isEmpty())
        return nullptr;
    log->logDetail(QStringLiteral("The coordinate system '%1' is defined successfully").arg(circleSys), kContext);

    // (0, 0) is the circle's centre, because the system was defined with its origin there. The
    // ellipse takes the point over, so it is destroyed separately only when no ellipse is made.
    IZORPoint *origin = tools->createPoint(0, 0, 0);
    IZOREllipse *ellipse = origin ? tools->createEllipse(origin, circle.radius, circle.radius, 0.0, 0) : nullptr;
    if (!ellipse) {
        if (origin)
            tools->destroyGeometry(origin);
        return nullptr;
    }
    IZORGeometry *geometry = ellipse;
    // Stroking replaces the ellipse by a polygon of many vertices, so that reprojection can bend
    // the outline; the jump test and the splitting later on work on vertices too.
    if (stroke) {
        const IZORCurve *boundary = ellipse->getBoundary();
        // The line is made before the ellipse is destroyed, because the boundary is part of the
        // ellipse and must not be touched afterwards.
        IZORLine *line = boundary ? boundary->getAsLine(kStrokeCount) : nullptr;
        tools->destroyGeometry(ellipse);
        IZORPolygon *polygon = line ? tools->createPolygonFromCurve(line) : nullptr;
        if (!polygon) {
            if (line)
                tools->destroyGeometry(line);
            return nullptr;
        }
        geometry = polygon;
    }
    if (!feature) {
        tools->destroyGeometry(geometry);
        return nullptr;
    }
    feature->setGeometry(geometry);
    feature->setCoordSys(circleSys.toUtf8().constData());
    if (reprojectFeature(*feature, to) != ZOR_SUCCESS) {
        log->logNotice(QStringLiteral("Failed to reproject the circle from '%1' to '%2'").arg(circleSys, to), kContext);
        feature->removeGeometry();
        return nullptr;
    }
    log->logDetail(QStringLiteral("The circle is successfully reprojected from '%1' to '%2'").arg(circleSys, to),
                   kContext);
    // Taking the geometry out passes it to the caller and leaves the feature empty for the next
    // step.
    return feature->takeGeometry();
}

// The two wrappers differ only in the pole. Both use up the geometries given to them and replace
// the contents of `parts`.
void QZORReprojectGeometryCommand::clipAtNorthPole(const ZORCoord3D &center, QList<IZORGeometry *> &geometries,
                                                   QList<IZORGeometry *> &parts, IZORSession *session) const
{
    clipAtPole(true, center, geometries, parts, session);
}

void QZORReprojectGeometryCommand::clipAtSouthPole(const ZORCoord3D &center, QList<IZORGeometry *> &geometries,
                                                   QList<IZORGeometry *> &parts, IZORSession *session) const
{
    clipAtPole(false, center, geometries, parts, session);
}

// Cuts the polar band away from each geometry and passes the rest on to be split at the 180°
// meridian. The input geometries are destroyed and their list emptied; the caller owns what it
// finds in `parts`.
void QZORReprojectGeometryCommand::clipAtPole(bool north, const ZORCoord3D &center, QList<IZORGeometry *> &geometries,
                                              QList<IZORGeometry *> &parts, IZORSession *session) const
{
    IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr;
    IZORGeometry *band = polarBand(tools, north, kLongitudeBound);
    IZORGeometry *wideBand = nullptr;
    QList<IZORGeometry *> pieces;
    for (IZORGeometry *geometry : qAsConst(geometries)) {
        if (band) {
            QList<IZORGeometry *> inside, outside;
            double minX, maxX, minY, maxY, minZ, maxZ;
            geometry->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
            bool clipped = true;
            QList<QPolygonF> rings;
            // An odd count means that the outline goes round the pole, an even one that it crosses
            // the meridian and returns. A circle of 5 degrees around latitude 88 contains the pole
            // and jumps once; one of 3 degrees around latitude 84 and longitude 179 does not and
            // jumps twice. A shape that cannot be read as one ring counts as 0.
            const int jumps =
                convertGeometryToPolygon(geometry, rings, tools) && rings.size() == 1 ? jumpsOf(rings.first()) : 0;
            // The test uses the bounding box, so no clip is made for a shape that stays below the
            // limit. A copy is passed on because the original is destroyed at the end of the loop
            // and the copy by the splitting step.
            if (north ? maxY <= kPolarLimit : minY >= -kPolarLimit) {
                // Off the band: wholly outside it, as it is.
                outside.append(tools->copyGeometry(geometry));
            } else if (jumps > 0 && jumps % 2 == 0) {
                // Across the antimeridian, leaving the pole out, the outline runs back over itself
                // in longitudes. Unwrapped east of 180 it is a plain ring, which the band cuts
                // over two widths of the map; its pieces then wrap back.
                if (!wideBand)
                    wideBand = polarBand(tools, north, 3 * kLongitudeBound);
                IZORGeometry *unwrapped = createGeometryFromPolygon(wrapped(rings.first(), true), tools);
                QList<IZORGeometry *> cut;
                clipped = unwrapped && wideBand && QZORClip(unwrapped, wideBand, true, false, session, inside, cut);
                for (IZORGeometry *piece : qAsConst(cut)) {
                    QList<QPolygonF> ring;
                    if (convertGeometryToPolygon(piece, ring, tools) && ring.size() == 1) {
                        // Wrapping back brings the jumps back: a piece from 170 to 190 again has
                        // vertices on both sides of the meridian. The splitting step below relies
                        // on seeing them.
                        if (IZORGeometry *back = createGeometryFromPolygon(wrapped(ring.first(), false), tools))
                            outside.append(back);
                    }
                    tools->destroyGeometry(piece);
                }
                if (unwrapped)
                    tools->destroyGeometry(unwrapped);
            } else {
                clipped = QZORClip(geometry, band, true, false, session, inside, outside);
            }
            if (clipped) {
                // Something inside the band means that a part was really cut off; the splitting
                // step then adds corners on the polar limit of that pole.
                const bool cutAway = !inside.isEmpty();
                extractGeometriesAt180thMeridian(center, outside, pieces, north && cutAway, !north && cutAway, tools);
            } else {
                logger()->logFailure(
                    tr("Failed to clip the circle at the pole: %1").arg(QString::fromUtf8(session->getLastErrorMsg())),
                    kContext);
            }
            for (IZORGeometry *g : qAsConst(inside))
                tools->destroyGeometry(g);
        }
        if (tools)
            tools->destroyGeometry(geometry);
    }
    for (IZORGeometry *b : {band, wideBand}) {
        if (b)
            tools->destroyGeometry(b);
    }
    geometries.clear();
    parts = pieces;
}

// Walks each outline and starts a new piece wherever an edge jumps across the meridian, so that no
// piece spans the map. Uses up `geometries` and appends to `parts`.
void QZORReprojectGeometryCommand::extractGeometriesAt180thMeridian(const ZORCoord3D &center,
                                                                    QList<IZORGeometry *> &geometries,
                                                                    QList<IZORGeometry *> &parts,
                                                                    bool clippedAtNorthPole, bool clippedAtSouthPole,
                                                                    IZORGeometryTools *tools) const
{
    const bool nearNorth = center.y > kPolarLimit;
    const bool nearSouth = center.y < -kPolarLimit;
    // Corners on the polar limit are wanted when the band cut something off, and also when the
    // centre itself lies past the limit.
    const bool north = clippedAtNorthPole || nearNorth;
    const bool south = clippedAtSouthPole || nearSouth;
    for (IZORGeometry *geometry : qAsConst(geometries)) {
        const IZORSimpleArea *area = simpleAreaOf(geometry);
        const IZORCurve *boundary = area ? area->getBoundary() : nullptr;
        IZORLine *line = boundary ? boundary->getAsLine() : nullptr;
        const ZOR_UInt32 count = line ? line->numPoints() : 0;
        const ZOR_Real64 *xs = count ? line->getXArray() : nullptr;
        const ZOR_Real64 *ys = count ? line->getYArray() : nullptr;
        if (xs && ys) {
            QList<QPolygonF> polygons{QPolygonF()};
            // Stops one short of the end, because the last vertex of a closed outline repeats the
            // first. The pieces are closed again when they are joined or turned into geometries.
            for (ZOR_UInt32 i = 0; i + 1 < count; ++i) {
                const QPointF p(xs[i], ys[i]);
                const QPointF q(xs[i + 1], ys[i + 1]);
                polygons.last().append(p);
                if (QLineF(p, q).length() < kSplitDistance)
                    continue;
                // The ending piece gets a corner below the pole on its own side and the new piece
                // one on the other side. With north set, the edge (179.5, 80) to (-179.5, 80) ends
                // one piece at (179.5, 85.051129) and starts the next at (-179.5, 85.051129); the
                // vertex (-179.5, 80) follows in the next round.
                if (north)
                    polygons.last().append(QPointF(p.x(), kPolarLimit));
                if (south)
                    polygons.last().append(QPointF(p.x(), -kPolarLimit));
                polygons.append(QPolygonF());
                if (north)
                    polygons.last().append(QPointF(q.x(), kPolarLimit));
                if (south)
                    polygons.last().append(QPointF(q.x(), -kPolarLimit));
            }
            // The walk starts somewhere in the middle of a piece, so with two jumps the first and
            // third pieces are halves of one. With one jump the two pieces are joined only for a
            // centre past a polar limit, where they form a single ring; otherwise they stay apart.
            if (polygons.size() > 2 || (polygons.size() == 2 && (nearNorth || nearSouth)))
                joinFirstAndLastPolygons(polygons);
            for (const QPolygonF &polygon : qAsConst(polygons)) {
                // A jump on the last edge can leave an empty piece behind;
                // createGeometryFromPolygon gives null for it and it is dropped.
                if (IZORGeometry *piece = createGeometryFromPolygon(polygon, tools))
                    parts.append(piece);
            }
        }
        if (line)
            tools->destroyGeometry(line);
        tools->destroyGeometry(geometry);
    }
    geometries.clear();
}

void QZORReprojectGeometryCommand::joinFirstAndLastPolygons(QList<QPolygonF> &polygons) const
{
    if (polygons.size() < 2)
        return;
    // The last piece goes after the first, since its final vertex is the neighbour of the first
    // piece's first one. A, B and E, F become A, B, E, F, and A is added below to close the ring.
    polygons.first() += polygons.last();
    polygons.removeLast();
    for (QPolygonF &polygon : polygons) {
        // The empty test comes first because first() and last() need at least one vertex.
        if (!polygon.isEmpty() && polygon.last() != polygon.first())
            polygon.append(polygon.first());
    }
}

// Appends the outer boundary as one ring and leaves earlier entries of `polygons` alone. A
// boundary without vertices gives true with nothing appended, which is why callers that need a
// ring also test the size.
bool QZORReprojectGeometryCommand::convertGeometryToPolygon(const IZORGeometry *geometry, QList<QPolygonF> &polygons,
                                                            IZORGeometryTools *tools) const
{
    const IZORSimpleArea *area = simpleAreaOf(geometry);
    const IZORCurve *boundary = area ? area->getBoundary() : nullptr;
    IZORLine *line = boundary ? boundary->getAsLine() : nullptr;
    if (!line)
        return false;
    const ZOR_UInt32 count = line->numPoints();
    bool read = true;
    if (count > 0) {
        const ZOR_Real64 *xs = line->getXArray();
        const ZOR_Real64 *ys = line->getYArray();
        read = xs && ys;
        if (read) {
            QPolygonF polygon(static_cast<int>(count));
            for (ZOR_UInt32 i = 0; i < count; ++i)
                polygon[int(i)] = QPointF(xs[i], ys[i]);
            polygons.append(polygon);
        }
    }
    // getAsLine hands over a line of its own, so it is destroyed here while the geometry stays
    // with the caller.
    tools->destroyGeometry(line);
    return read;
}

IZORGeometry *QZORReprojectGeometryCommand::createGeometryFromPolygon(const QPolygonF &polygon,
                                                                      IZORGeometryTools *tools) const
{
    if (polygon.isEmpty() || !tools)
        return nullptr;
    // The engine's polygons are closed; a piece left open would otherwise be lost.
    const bool open = polygon.last() != polygon.first();
    const int n = polygon.size() + (open ? 1 : 0);
    std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The remainder brings the index back to the start for the closing vertex: with 4 open
        // points n is 5, and i = 4 reads point 0.
        const QPointF &p = polygon.at(i % polygon.size());
        xs[size_t(i)] = p.x();
        ys[size_t(i)] = p.y();
    }
    IZORLine *line = tools->createLine(n, xs.data(), ys.data());
    if (!line)
        return nullptr;
    IZORPolygon *area = tools->createPolygonFromCurve(line);
    // On success the line belongs to the polygon and must not be destroyed separately.
    if (!area)
        tools->destroyGeometry(line);
    return area;
}

void QZORReprojectGeometryCommand::logDirectivePairs(const QStringList &pairs, const QString &header,
                                                     const QZORLogLevel &level) const
{
    QZORLogManager *log = logger();
    // Asked first so that no text is put together for a level that is not written.
    if (!log->isLogged(level, QString()))
        return;
    const QString indentation = header.isEmpty() ? QString() : QStringLiteral("    ");
    if (!header.isEmpty())
        log->log(level, header, kContext);
    // Steps through names and values two at a time. A last name without a value is passed over:
    // with 5 entries the loop handles 0 and 2 and stops. An empty list gives a bound of -1 and no
    // round at all.
    for (int i = 0; i < pairs.size() - 1; i += 2)
        log->log(level, QStringLiteral("%1%2 = %3").arg(indentation, pairs.at(i), pairs.at(i + 1)), kContext);
}
