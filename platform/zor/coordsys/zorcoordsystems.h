#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QString>
#include <QStringList>

#include <memory>

// The coordinate systems the engine knows, by the engine's own names, and reprojection
// between them through PROJ.
//
// The catalogue ships with the engine (resource folder ":/zor/coordsys"): ellipsoids,
// datums and coordinate systems in definition files, each definition a "KEY value" line per
// parameter joined by trailing backslashes. Names of the form "EPSG:<code>" are answered too:
// by the catalogue entry with that code, else from PROJ's database. Systems defined at run
// time from parameters live beside the catalogue for the life of the object.
//
// Parameters of a coordinate system: DESC_NM, GROUP, DT_NAME (datum) or ELLIPSOID (when
// there is no datum), PROJ (LL, UTM, TM, MERCATOR, WEB_MERCATOR, LCC2, ALBERS, AZMEA, AZMED,
// OBLIQUE_STEREO), UNIT (DEGREE, METER, KILOMETER, FOOT, US_FOOT, YARD, MILE, NAUTICAL_MILE),
// ORG_LNG, ORG_LAT, SCALE, FALSE_EASTING, FALSE_NORTHING, STD_PARALLEL_1, STD_PARALLEL_2, ZONE,
// HEMISPHERE (N or S), EPSG. Answers add EL_NAME and ELLIPSOID from the datum.
//
// Thread-safe: one lock around PROJ's context and the tables.
class ZOR_EXPORT ZORCoordSystems
{
public:
    ZORCoordSystems();
    ~ZORCoordSystems();
    ZORCoordSystems(const ZORCoordSystems &) = delete;
    ZORCoordSystems &operator=(const ZORCoordSystems &) = delete;

    // The shipped catalogue (":/zor/coordsys": the definition files and "coordsys.db", the
    // catalogue made from them), or the folder ZOR_COORDSYS_DIR names, as read at first use.
    static QString catalogueFolder();
    QStringList definitionFiles() const;

    bool isKnown(const QString &name);
    // Alternating names and values; false for an unknown name.
    bool coordSysParameters(const QString &name, QStringList &parameters);
    bool datumParameters(const QString &datum, QStringList &parameters);
    bool ellipsoidParameters(const QString &ellipsoid, QStringList &parameters);
    // Parameters that define the system again under another name (no description, group or
    // derived ellipsoid).
    bool definitionParameters(const QString &name, QStringList &parameters);

    // "PrettyWKT" (OGC well-known text, indented), "WKT" (one line), "WKT2", "DORV" (the host
    // GIS's one-line flavour) or "PROJ" (a PROJ string).
    bool definitionText(const QString &name, const QString &flavour, QString &text);

    // Defines a system from alternating names and values. name in: the wanted name (empty: one
    // is made); out: the name the system now has. A name of the shipped catalogue keeps its
    // definition: a different definition gets a new name. Redefining a run-time name replaces it.
    ZOR_Status define(const QStringList &parameters, QString &name);

    // Transforms count positions in place; `stride` is in doubles (1: packed arrays). z may be
    // null. Positions that cannot be transformed fail the call (the others are transformed).
    ZOR_Status transform(const QString &from, const QString &to, size_t count, double *x, double *y, double *z,
                         size_t stride = 1);

    QString lastError() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
