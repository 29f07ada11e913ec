// Any bytes as geometry XML and as the store's binary geometry: null or a geometry, never a
// crash; a geometry read writes back to XML that reads to the same XML.
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/zorgeometryxml.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
constexpr size_t kMaxInput = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (int form = 0; form < 2; ++form) {
        std::unique_ptr<IZORGeometry> g(form == 0 ? zor::geometryFromXml(bytes)
                                                  : zor::geometryFromBinary(bytes.constData(), bytes.size()));
        if (!g)
            continue;
        const QByteArray xml = zor::geometryToXml(*g);
        std::unique_ptr<IZORGeometry> again(zor::geometryFromXml(xml));
        if (!again || zor::geometryToXml(*again) != xml)
            std::abort();
        double b[6];
        g->boundingCube(b[0], b[1], b[2], b[3], b[4], b[5]);
        g->numVertices();
    }
    return 0;
}
