/*
 * Hands Qt-side requests to the engine and turns its answers into Qt types: names go in as UTF-8,
 * and results come back as lists and strings. The functions keep no state between calls. Clipping
 * and the format query work on a session passed in by the caller, while the interpreter words come
 * from the settings manager.
 */
#include "qzorengine.h"

#include "qzorsettingsmgr.h"
#include "qzorstring.h"

#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/zorclip.h>
#include <zor/izorsession.h>
#include <zor/zorsession.h>

#include <vector>

ZOR_Status QZORReprojectFeature(IZORFeature &feature, const QString &coordSys, int engine)
{
    if (engine < 0 || engine > 2)
        return ZOR_FAILURE;
    return feature.reproject(coordSys.toUtf8().constData());
}

bool QZORClip(const IZORGeometry *geometry, const IZORGeometry *area, bool areasAsAreas, bool merge,
              IZORSession *session, QList<IZORGeometry *> &inside, QList<IZORGeometry *> &outside)
{
    if (!geometry || !area || !session)
        return false;
    // The engine fills local vectors first, so a failed clip leaves the caller's lists as they
    // were, and a successful one adds to whatever they already hold.
    std::vector<IZORGeometry *> in, out;
    QString error;
    if (!zor::clipGeometry(*geometry, *area, areasAsAreas, merge, in, out, error)) {
        // The error text can be stored only in a ZORSession; for another kind of session the cast
        // gives null and the caller learns just that the clip failed.
        if (auto *s = dynamic_cast<ZORSession *>(session))
            s->setLastError(error);
        return false;
    }
    for (IZORGeometry *g : in)
        inside.append(g);
    for (IZORGeometry *g : out)
        outside.append(g);
    return true;
}

namespace qzor {

QStringList formatConstraintProperties(const QString &format, const QString &property, IZORSession *session)
{
    if (!session)
        return {};
    QZORStringArray info;
    const QByteArray name = QByteArray(ZOR_SESSION_PROP_FORMAT_INFO) + format.toUtf8();
    if (session->getProperties(name.constData(), info) != ZOR_SUCCESS)
        return {};
    const QStringList pairs = info.toStringList();
    const QString key = property == QLatin1String("zor_search_type") ? QStringLiteral("SEARCH_TYPES") : property;
    // The list alternates name and value, hence the step of two; testing i + 1 leaves out a last
    // name without a value. A value "A,,B" gives "A" and "B", as empty parts are dropped.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs.at(i) == key)
            return pairs.at(i + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return {};
}

QStringList supportedArchiveFormats()
{
    return {QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("tgz"), QStringLiteral("gz")};
}

QPair<QString, QString> preferredPythonTarvexCompatibility()
{
    const QString python = QZORSettingsMgr::GetSettingString(0, QStringLiteral("Preferred Python Interpreter"),
                                                             QStringLiteral(QZOR_EMBEDDED_PYTHON_VERSION));
    const QString tarvex =
        QZORSettingsMgr::GetSettingString(0, QStringLiteral("Tarvex Python Compatibility"), QStringLiteral("NO"));
    return qMakePair(python, tarvex);
}

} // namespace qzor
