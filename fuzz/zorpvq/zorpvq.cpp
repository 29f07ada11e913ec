// Any bytes as a feature store: opening, reading every feature, the schema and the metadata
// must answer or fail with a reason, never crash or hang, and never change the file.
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Bounded: larger inputs add nothing the store's limits do not already cover.
constexpr size_t kMaxInput = 4 << 20;
constexpr int kMaxFeatures = 10000;

IZORSession &session()
{
    static IZORSession *s = [] {
        IZORSession *made = nullptr;
        ZOR_createSession(made);
        return made;
    }();
    return *s;
}

void drain(IZORUniversalReader &r, IZORFeature &f, bool schema)
{
    ZOR_Boolean end = ZOR_FALSE;
    for (int i = 0; i < kMaxFeatures; ++i) {
        const ZOR_Status s = schema ? r.readSchema(f, end) : r.read(f, end);
        if (s != ZOR_SUCCESS) {
            if (!*session().getLastErrorMsg())
                std::abort(); // a failure must say why
            return;
        }
        if (end)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath("input.pvq");
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    IZORUniversalReader *r = session().createReader("PVQ", ZOR_FALSE, nullptr);
    IZORFeature *f = session().createFeature();
    if (r->open(path.toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS) {
        drain(*r, *f, false);
        drain(*r, *f, true);
        for (const char *search : {"zor_metadata", "zor_nonspatial_ids", "zor_feature_type_ids"}) {
            IZORFeature *c = session().createFeature();
            c->setAttribute("zor_search_type", search);
            if (r->setConstraints(*c) == ZOR_SUCCESS)
                drain(*r, *f, false);
            session().destroyFeature(c);
        }
        IZORFeature *c = session().createFeature();
        c->setAttribute("zor_search_type", "zor_envelope_intersects");
        c->addCoordinate(-1e9, -1e9, 0);
        c->addCoordinate(1e9, 1e9, 0);
        if (r->setConstraints(*c) == ZOR_SUCCESS)
            drain(*r, *f, false);
        session().destroyFeature(c);
    } else if (!*session().getLastErrorMsg()) {
        std::abort();
    }
    session().destroyFeature(f);
    session().destroyReader(r);
    QFile back(path);
    back.open(QIODevice::ReadOnly);
    if (back.readAll() != bytes)
        std::abort(); // reading changed the file
    return 0;
}
