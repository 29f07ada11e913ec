#pragma once

#include <QList>
#include <QPair>
#include <QString>

class IZORGeometry;
class IZORGeometryTools;

namespace zorsample {

// One geometry of every vector kind, in 2D and 3D where the kind has both, each named by
// what it is ("point 2d", "donut", ...). The caller owns them (destroy through the tools).
QList<QPair<QString, IZORGeometry *>> vectorGeometries(IZORGeometryTools &tools);

// The kinds that only exist so far (mesh, solids of parts, raster, point cloud, voxels ...).
QList<QPair<QString, IZORGeometry *>> otherGeometries(IZORGeometryTools &tools);

} // namespace zorsample
