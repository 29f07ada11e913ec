#pragma once

// How the nodes of the feature tree make the nodes of geometries; not installed. GUI thread.

#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "qzorext_export.h"

// The node of a copy of the geometry (made through the session's tools, owned by the node), or
// null when there is no geometry, no tools, no copy or no node for the kind.
QZOREXT_EXPORT QZORFeatureInfoAbstractItem *createGeometryItem(const IZORGeometry *geometry,
                                                               QZORFeatureInfoAbstractItem *parent);
// The same with an instance matrix for the visitor (16 doubles, or null).
QZOREXT_EXPORT QZORFeatureInfoAbstractItem *createGeometryInstanceItem(const IZORGeometry *geometry,
                                                                       const double *matrix,
                                                                       QZORFeatureInfoAbstractItem *parent);
// The node of a part of parent's geometry (or of an ancestor's), which refers to the part
// instead of copying it, so that a deep tree holds one geometry however far it is expanded. The
// part must live as long as the geometry it belongs to; a node deletes its child nodes before it
// destroys its own geometry. Null when there is no part or no node for its kind. matrix is the
// instance matrix for the visitor (16 doubles, or null).
QZOREXT_EXPORT QZORFeatureInfoAbstractItem *createGeometryPartItem(const IZORGeometry *part, const double *matrix,
                                                                   QZORFeatureInfoAbstractItem *parent);
