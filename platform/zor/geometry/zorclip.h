#pragma once

#include <zor/zor_export.h>

#include <QString>

#include <vector>

class IZORGeometry;

namespace zor {

// Splits a geometry by a clip area (a polygon, an ellipse, a donut or a collection of them,
// convex or not) into new pieces inside and outside it; the caller owns them. Points, curves,
// areas (holes included) and collections of them can be clipped; each polygon, line or point of
// a side is one piece. areasAsAreas false gives area pieces as their outlines (one closed line
// per ring); merge true gathers each side into one collection. False with a reason, and nothing
// added, for a clip area or an area that is not valid (a self-intersecting ring, for one), a
// coordinate that is not finite, or a geometry kind that cannot be clipped. Safe to call from
// several threads at once.
ZOR_EXPORT bool clipGeometry(const IZORGeometry &geometry, const IZORGeometry &area, bool areasAsAreas, bool merge,
                             std::vector<IZORGeometry *> &inside, std::vector<IZORGeometry *> &outside, QString &error);

} // namespace zor
