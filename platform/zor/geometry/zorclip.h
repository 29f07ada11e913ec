#pragma once

#include <zor/zor_export.h>

#include <QString>

#include <vector>

class IZORGeometry;

namespace zor {

// Splits a geometry by a convex clip area (a polygon or an ellipse) into new pieces inside and
// outside it; the caller owns them. Points, curves, areas (holes included) and collections of
// them can be clipped. areasAsAreas false gives area pieces as their outlines; merge true
// gathers each side into one collection. False with a reason for a clip area that is not
// convex or a geometry kind that cannot be clipped.
ZOR_EXPORT bool clipGeometry(const IZORGeometry &geometry, const IZORGeometry &area, bool areasAsAreas, bool merge,
                             std::vector<IZORGeometry *> &inside, std::vector<IZORGeometry *> &outside,
                             QString &error);

} // namespace zor
