#pragma once

#include "commands/qzorcommand.h" // declares ZORCoord3D to the meta-type system
#include "qzorext_export.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <zor/zortypes.h>

class IZORPoint;
class QZORFeatureInfoAbstractItem;

// The value texts and location values shared by the nodes of the feature tree. Every number goes
// through the pretty-precision texts of the core library. GUI thread (they translate).

// The meta-type id of ZORCoord3D, registered on first use.
QZOREXT_EXPORT int zorCoord3DMetaTypeId();

// The pretty texts joined with the separator, in parentheses when asked.
QZOREXT_EXPORT QString doublesToString(const QList<double> &values, bool parentheses,
                                       const QString &separator = QStringLiteral(", "));
QZOREXT_EXPORT QString doublesToString(double x, double y, bool parentheses,
                                       const QString &separator = QStringLiteral(", "));
QZOREXT_EXPORT QString doublesToString(double x, double y, double z, bool parentheses,
                                       const QString &separator = QStringLiteral(", "));
// x, y (and z when threeD), without parentheses.
QZOREXT_EXPORT QString pointToString(const IZORPoint &point, bool threeD);

// A ZORCoord3D for Mark Location: invalid when x or y is NaN; a NaN z is 0. The node's instance
// matrix and the extra matrix (either may be null; the node's on the left) transform it.
QZOREXT_EXPORT QVariant locationValue(const QZORFeatureInfoAbstractItem *node, double x, double y, double z,
                                      const double *extraMatrix = nullptr);
QZOREXT_EXPORT QVariant pointLocationValue(const QZORFeatureInfoAbstractItem *node, const IZORPoint &point,
                                           const double *extraMatrix = nullptr);
// result = a * b, 4x4 row-major; result may not alias a or b.
QZOREXT_EXPORT void multiplyMatrices(const double *a, const double *b, double *result);
// "r,g,b[,a]" with components 0..1 (spaces ignored); an invalid colour otherwise.
QZOREXT_EXPORT QColor colorFromString(const QString &text);
QZOREXT_EXPORT QString sidednessToString(bool frontSided, bool backSided);
