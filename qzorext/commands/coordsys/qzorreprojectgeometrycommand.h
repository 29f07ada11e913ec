#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

class IZORCoordSysManager;
class IZORFeature;
class IZORGeometry;
class IZORGeometryTools;
class IZORSession;

// Carries plain Qt geometry from one coordinate system to another through the engine: points,
// planar polygons, and circles (a centre, a radius and the radius's unit), which come back as
// outline polygons in the destination system, cut at the poles and split at the ±180° meridian.
// Items are added on the posting thread before posting; each gets a fresh id under which its
// result comes back. A system the engine does not know can be defined for the run from a
// definition list (parameter names and values alternating). Runs where the engine lives: the
// engine worker thread or a worker process, with the same results.
//
// A run fails (status 1, no result signal, no results) when a system is not known after its
// definition, or when an item cannot be carried: a coordinate that is not finite, a radius that
// is not above zero, not in a unit of length, or covering more than half the earth. A point or
// polygon with a position the engine cannot reproject is only left out of the results. The
// signals come from the thread that runs the command.
class QZOREXT_EXPORT QZORReprojectGeometryCommand : public QZORCommand
{
    Q_OBJECT

public:
    struct Circle
    {
        ZORCoord3D center;
        double radius = 0;
        // The radius's unit as the engine's coordinate-system parameters spell it ("METER", ...).
        QString units;
    };

    QZORReprojectGeometryCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    // After a worker-process run: all three result signals, in their declared order.
    void notify() override;

    QUuid addPoint(const ZORCoord3D &point);
    QUuid addPolygon(const QPolygonF &polygon);
    QUuid addCircle(const ZORCoord3D &center, double radius, const QString &units);
    void setSourceCoordSys(const QString &name, const QStringList &definition = QStringList());
    void setDestCoordSys(const QString &name, const QStringList &definition = QStringList());

Q_SIGNALS:
    void pointsReprojected(const QHash<QUuid, ZORCoord3D> &points);
    // One circle id may carry several polygons (QHash::values of the id), or none when the whole
    // circle lies past the square map's edge at a pole.
    void circlesReprojected(const QHash<QUuid, QPolygonF> &circles);
    // Emitted by a run only when it has polygons; coordSys is the destination as configured.
    void polygonsReprojected(const QHash<QUuid, QPolygonF> &polygons, const QString &coordSys);

protected:
    ZOR_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

private:
    QString defineCoordSys(const QString &name, const QStringList &definition);
    // Why the inputs cannot be reprojected; empty when they can.
    QString invalidInput() const;
    void reprojectPoints(IZORGeometryTools *tools, IZORFeature *feature, const QString &from, const QString &to);
    void reprojectPolygons(IZORGeometryTools *tools, IZORFeature *feature, const QString &from, const QString &to);
    using PolygonBatch = std::vector<QHash<QUuid, QPolygonF>::const_iterator>;
    // Reprojects the polygons in one engine call and stores them; false, storing nothing, when
    // the call fails.
    bool reprojectPolygonBatch(const PolygonBatch &batch, IZORGeometryTools *tools, IZORFeature *feature,
                               const QString &from, const QString &to);
    ZOR_Status reprojectPoint(const ZORCoord3D &in, ZORCoord3D &out, IZORGeometryTools *tools, IZORFeature *feature,
                              const QString &from, const QString &to) const;
    ZOR_Status reprojectFeature(IZORFeature &feature, const QString &to) const;

    // The circle pass.
    void reprojectCircles(IZORGeometryTools *tools, IZORFeature *feature, const QString &from, const QString &to);
    QString defineCoordSys(const QString &name, const QString &originLongitude, const QString &originLatitude,
                           const QString &datum, const QString &projection, const QString &units,
                           IZORCoordSysManager *manager) const;
    IZORGeometry *createCircleGeometry(const Circle &circle, const QString &from, const QString &to, bool stroke,
                                       ZORCoord3D &centerOut, IZORFeature *feature, IZORGeometryTools *tools,
                                       IZORCoordSysManager *manager) const;
    void clipAtNorthPole(const ZORCoord3D &center, QList<IZORGeometry *> &geometries, QList<IZORGeometry *> &parts,
                         IZORSession *session) const;
    void clipAtSouthPole(const ZORCoord3D &center, QList<IZORGeometry *> &geometries, QList<IZORGeometry *> &parts,
                         IZORSession *session) const;
    void clipAtPole(bool north, const ZORCoord3D &center, QList<IZORGeometry *> &geometries,
                    QList<IZORGeometry *> &parts, IZORSession *session) const;
    void extractGeometriesAt180thMeridian(const ZORCoord3D &center, QList<IZORGeometry *> &geometries,
                                          QList<IZORGeometry *> &parts, bool clippedAtNorthPole,
                                          bool clippedAtSouthPole, IZORGeometryTools *tools) const;
    void joinFirstAndLastPolygons(QList<QPolygonF> &polygons) const;
    bool convertGeometryToPolygon(const IZORGeometry *geometry, QList<QPolygonF> &polygons,
                                  IZORGeometryTools *tools) const;
    IZORGeometry *createGeometryFromPolygon(const QPolygonF &polygon, IZORGeometryTools *tools) const;
    void logDirectivePairs(const QStringList &pairs, const QString &header, const QZORLogLevel &level) const;

    QString sourceCoordSys_;
    QStringList sourceDefinition_;
    QString destCoordSys_;
    QStringList destDefinition_;
    QHash<QUuid, ZORCoord3D> points_;
    QHash<QUuid, ZORCoord3D> reprojectedPoints_;
    QHash<QUuid, Circle> circles_;
    QHash<QUuid, QPolygonF> reprojectedCircles_;
    QHash<QUuid, QPolygonF> polygons_;
    QHash<QUuid, QPolygonF> reprojectedPolygons_;
};

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const QZORReprojectGeometryCommand::Circle &circle);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORReprojectGeometryCommand::Circle &circle);
QZOR_FRAME_RECORD(QZORReprojectGeometryCommand::Circle, 20)
