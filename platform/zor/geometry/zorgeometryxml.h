#pragma once

#include <zor/zor_export.h>

#include <QByteArray>

class IZORGeometry;

namespace zor {

// The engine's geometry XML: one <geometry kind="N"> element per geometry, its fields as
// child elements named by their key, parts nested. Reading malformed, truncated or
// inconsistent XML gives null, never a partial geometry.
ZOR_EXPORT QByteArray geometryToXml(const IZORGeometry &geometry);
ZOR_EXPORT IZORGeometry *geometryFromXml(const QByteArray &xml);

// The store's compact binary form of the same fields.
ZOR_EXPORT QByteArray geometryToBinary(const IZORGeometry &geometry);
ZOR_EXPORT void geometryToBinary(const IZORGeometry &geometry, QByteArray &out);
// geometryToBinary's bytes appended to out.
ZOR_EXPORT void appendGeometryBinary(const IZORGeometry &geometry, QByteArray &out);
ZOR_EXPORT IZORGeometry *geometryFromBinary(const char *data, int size);
// Reads a plain point, line or line-bounded polygon into an existing geometry of the same
// shape; false (the geometry unchanged) for anything else.
ZOR_EXPORT bool refillFromBinary(IZORGeometry &geometry, const char *data, int size);

} // namespace zor
