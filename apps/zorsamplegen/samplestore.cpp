/*
 * Writes the sample features into a PVQ store and, for the caches, splits such a store by feature
 * type. One feature object is reset and refilled for each feature written, with values computed
 * from the loop index or taken from the geometry lists. The caches are made by reading the
 * finished store back through a type search, so both outputs hold the same features. A writer is
 * opened, written to and closed before it is destroyed, and a failed close counts as a failed
 * store.
 */
#include "samplestore.h"

#include "samplegeometries.h"

#include <zor/features/izorfeature.h>
#include <zor/features/zorfeaturecache.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace zorsample {

// The names must match those writeSampleStore sets, since the caches are found by searching for
// them. The position matters too: it becomes part of each cache's file name.
QStringList sampleFeatureTypes()
{
    return {"sample_points", "sample_geometries", "sample_solids", "sample_table"};
}

namespace {

void setEveryType(IZORFeature &f, int i)
{
    f.setBooleanAttribute("a_boolean", i % 2 ? ZOR_TRUE : ZOR_FALSE);
    // The remainders keep each value within its type: here -64 to 63, so i = 200 gives 72 - 64 =
    // 8. The wider types start outside the next smaller range instead: 4000000000 does not fit a
    // signed 32-bit integer, nor 10000000000000000000 a signed 64-bit one.
    f.setAttribute("a_int8", qint8(i % 128 - 64));
    f.setAttribute("a_uint8", quint8(i % 256));
    f.setAttribute("a_int16", qint16(i % 30000 - 15000));
    f.setAttribute("a_uint16", quint16(i % 65536));
    f.setAttribute("a_int32", ZOR_Int32(-i));
    f.setAttribute("a_uint32", ZOR_UInt32(4000000000u - ZOR_UInt32(i)));
    f.setAttribute("a_int64", ZOR_Int64(-5000000000LL * (i + 1)));
    f.setAttribute("a_uint64", ZOR_UInt64(10000000000000000000ULL + ZOR_UInt64(i)));
    f.setAttribute("a_real32", ZOR_Real32(float(i) / 4));
    f.setAttribute("a_real64", ZOR_Real64(i * 0.001));
    const QByteArray name = "point " + QByteArray::number(i);
    f.setAttribute("a_text", name.constData());
    // The space also ends the hex escape, which would otherwise swallow any hex digit that
    // followed it.
    const QByteArray latin1 = "caf\xe9 " + QByteArray::number(i);
    f.setEncodedAttribute("a_encoded", latin1.constData(), ZOR_UInt32(latin1.size()), "iso-8859-1");
    if (i % 10 == 0)
        f.setAttributeNull("a_sometimes_null");
    else
        f.setAttribute("a_sometimes_null", ZOR_Int32(i));
    ZORStringArray tags = ZORStringArray::fromUtf8List({"grid", i % 2 ? "odd" : "even"});
    f.setListAttribute("a_list", tags);
}

} // namespace

bool writeSampleStore(IZORSession &session, const QString &path, int pointCount, QString &error)
{
    IZORGeometryTools *tools = session.getGeometryTools();
    IZORUniversalWriter *w = session.createWriter("PVQ", nullptr);
    const ZORStringArray params = ZORStringArray::fromUtf8List(
        {"DISPLAY_NAME_sample_points", "Sample Points", "DISPLAY_NAME_sample_geometries", "Sample Geometries"});
    if (!tools || !w || w->open(path.toUtf8().constData(), params) != ZOR_SUCCESS) {
        error = QString::fromUtf8(session.getLastErrorMsg());
        session.destroyWriter(w);
        return false;
    }
    IZORFeature *f = session.createFeature();
    bool ok = true;
    // Does nothing after the first failure, so the message of that failure is the one reported.
    auto write = [&]() {
        if (ok && w->write(*f) != ZOR_SUCCESS) {
            error = QString::fromUtf8(session.getLastErrorMsg());
            ok = false;
        }
    };
    // The side of the smallest square grid that holds all points: 1000 points give 32, as 31
    // squared is only 961. Point 999 then falls in column 7 of row 31, at longitude -5.625 and
    // latitude 49.6875. The inner i / side must stay an integer division, as it yields the row.
    const int side = std::max(1, int(std::ceil(std::sqrt(double(pointCount)))));
    for (int i = 0; i < pointCount && ok; ++i) {
        f->reset();
        f->setFeatureType("sample_points");
        f->setCoordSys("LL-WGS84");
        setEveryType(*f, i);
        f->setGeometry(tools->createPoint(-10 + 20.0 * (i % side) / side, 40 + 10.0 * (i / side) / side));
        write();
    }
    auto geometries = [&](const char *type, QList<QPair<QString, IZORGeometry *>> list) {
        // Runs on after a failed write, unlike the point loop: every geometry is still passed to
        // setGeometry, and nothing else here releases them.
        for (auto &g : list) {
            f->reset();
            f->setFeatureType(type);
            f->setCoordSys("LL-WGS84");
            const QByteArray name = g.first.toUtf8();
            f->setAttribute("kind_name", name.constData());
            f->setAttribute("kind_code", ZOR_Int32(g.second->geometryKind()));
            f->setGeometry(g.second);
            write();
        }
    };
    geometries("sample_geometries", vectorGeometries(*tools));
    geometries("sample_solids", otherGeometries(*tools));
    for (int i = 0; i < 5 && ok; ++i) {
        f->reset();
        f->setFeatureType("sample_table");
        f->setAttribute("row", ZOR_Int32(i));
        f->setAttribute("note", "a row without geometry");
        write();
    }
    session.destroyFeature(f);
    if (ok && w->close() != ZOR_SUCCESS) {
        error = QString::fromUtf8(session.getLastErrorMsg());
        ok = false;
    }
    // Reached after a failed close as well as a failed write.
    if (!ok)
        w->abort();
    session.destroyWriter(w);
    return ok;
}

QStringList writeSampleCaches(IZORSession &session, const QString &cacheRoot, int pointCount, QString &error)
{
    // The whole store first, then one cache per type copied out of it by a type search.
    const QString whole = QDir(cacheRoot).filePath(QStringLiteral("sample-all.pvq"));
    if (!QDir().mkpath(cacheRoot) || !writeSampleStore(session, whole, pointCount, error))
        return {};
    QStringList files;
    const QStringList types = sampleFeatureTypes();
    for (int t = 0; t < types.size(); ++t) {
        IZORUniversalReader *r = session.createReader("PVQ", ZOR_FALSE, nullptr);
        IZORFeature *c = session.createFeature();
        c->setAttribute("zor_search_type", "zor_all_features");
        c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List({types[t]}));
        // All features are held in memory first because their count goes into the cache's file
        // name, which must be known before the writer opens.
        QVector<IZORFeature *> features;
        bool ok = r->open(whole.toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS
                  && r->setConstraints(*c) == ZOR_SUCCESS;
        ZOR_Boolean end = ZOR_FALSE;
        while (ok) {
            IZORFeature *f = session.createFeature();
            ok = r->read(*f, end) == ZOR_SUCCESS;
            // The read that reports the end brings no feature, so the one made for it is destroyed
            // rather than counted.
            if (!ok || end) {
                session.destroyFeature(f);
                break;
            }
            features.append(f);
        }
        session.destroyFeature(c);
        session.destroyReader(r);
        // Hashes the type name and point count, not the features, so the same arguments give the
        // same file name.
        const QByteArray digest =
            QCryptographicHash::hash(types[t].toUtf8() + QByteArray::number(pointCount), QCryptographicHash::Sha1)
                .toHex();
        const QString path = zor::featureCacheFileName(cacheRoot, QStringLiteral("sample"), QStringLiteral("a1b2c3"),
                                                       QStringLiteral("sample"), QStringLiteral("Creator"), 1, 0, t,
                                                       types[t], int(features.size()), digest);
        IZORUniversalWriter *w = session.createWriter("PVQ", nullptr);
        ok = ok && QDir().mkpath(QFileInfo(path).path())
             && w->open(path.toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS;
        // Keeps looping after a failure because each feature must still be destroyed.
        for (IZORFeature *f : features) {
            ok = ok && w->write(*f) == ZOR_SUCCESS;
            session.destroyFeature(f);
        }
        ok = ok && w->close() == ZOR_SUCCESS;
        session.destroyWriter(w);
        if (!ok) {
            error = QString::fromUtf8(session.getLastErrorMsg());
            return {};
        }
        files << path;
    }
    // The whole store was only the source for the searches, so it goes once every cache is
    // written.
    QFile::remove(whole);
    return files;
}

} // namespace zorsample
