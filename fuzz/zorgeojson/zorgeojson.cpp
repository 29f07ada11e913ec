// Any text as GeoJSON: it parses into features or fails with a reason; every geometry read
// writes back out and reads again as the same kind.
#include <zor/izorsession.h>
#include <zor/readers/zorgeojson.h>
#include <zor/zor.h>
#include <zor/zorsession.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr size_t kMaxInput = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    static ZORSession session;
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    std::vector<zor::FeatureImpl> features;
    QString error;
    if (!zor::parseGeoJson(text, "fuzz", &session, features, error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const zor::FeatureImpl &f : features) {
        QJsonValue g;
        QString e;
        if (!zor::geometryToGeoJson(f.getGeometry(), g, e))
            std::abort(); // everything GeoJSON reads it can write
        if (!g.isObject())
            continue;
        // A bare geometry is a document of one feature.
        std::vector<zor::FeatureImpl> again;
        if (!zor::parseGeoJson(QJsonDocument(g.toObject()).toJson(), "fuzz", &session, again, e) || again.size() != 1
            || !again.front().getGeometry()
            || again.front().getGeometry()->geometryKind() != f.getGeometry()->geometryKind())
            std::abort();
    }
    return 0;
}
