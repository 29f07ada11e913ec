#pragma once

// The instance matrices of the nodes of the feature tree; not installed. GUI thread.

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "qzorext_export.h"

// Multiplies the node's instance matrix by the matrix (the node's on the left), or gives the node a
// copy when it has none; a null matrix changes nothing.
QZOREXT_EXPORT void combineInstanceMatrix(QZORFeatureInfoAbstractItem *node, const double *matrix);
