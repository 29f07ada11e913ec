#pragma once

// Engine helpers of the core library: reprojection, clipping and what the engine's formats
// and the embedded interpreter offer.

#include <qzorcore/qzorcore_export.h>

#include <zor/zortypes.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IZORFeature;
class IZORGeometry;
class IZORSession;

// Reprojects a feature into the named coordinate system. engine picks the transformation
// engine: 0 the session's default, 1 a datum-aware one, 2 the projection library; all are the
// session's coordinate-system manager here. 0 is success.
QZORCORE_EXPORT ZOR_Status QZORReprojectFeature(IZORFeature &feature, const QString &coordSys, int engine);

// Splits geometry by an area (convex or not, holes allowed) into new pieces inside and outside
// it (owned by the caller, destroyed through the session's geometry tools). areasAsAreas false
// gives area pieces as their outlines; merge true gathers each side into one collection. False,
// with nothing added, when either geometry is missing, there is no session, or the geometry
// cannot be clipped: an invalid area (a self-intersecting ring), a coordinate that is not
// finite, a kind without a plane shape (the reason is the session's last error).
QZORCORE_EXPORT bool QZORClip(const IZORGeometry *geometry, const IZORGeometry *area, bool areasAsAreas, bool merge,
                              IZORSession *session, QList<IZORGeometry *> &inside, QList<IZORGeometry *> &outside);

namespace qzor {

// The values a format supports for a constraint property: for "zor_search_type" the searches
// its reader does; for another property the values of the catalogue property of that name.
QZORCORE_EXPORT QStringList formatConstraintProperties(const QString &format, const QString &property,
                                                       IZORSession *session);

// Bare lower-case suffixes of the archive formats the platform opens.
QZORCORE_EXPORT QStringList supportedArchiveFormats();

// The Python version ("3.11") and the host-GIS compatibility word a generate run asks for:
// the settings "Preferred Python Interpreter" (default: the version the engine embeds) and
// "Tarvex Python Compatibility" (default "NO").
QZORCORE_EXPORT QPair<QString, QString> preferredPythonTarvexCompatibility();

} // namespace qzor
