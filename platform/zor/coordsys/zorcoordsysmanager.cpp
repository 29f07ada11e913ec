/*
 * Adapts the catalogue in ZORCoordSystems to the C-style interface a session offers, turning UTF-8
 * names and string arrays into Qt types and back. A factory registered during static
 * initialisation lets the session make the manager without naming its class. The lookups share
 * answer, and calls that can fail end in failed, which copies the catalogue's message to the
 * session.
 */
#include <zor/coordsys/zorcoordsysmanager.h>

#include <zor/coordsys/zorcoordsysprovider.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <cmath>
#include <vector>

namespace {

QString text(const char *s)
{
    // A null name becomes an empty one, so it is looked up and refused like any other unknown
    // name.
    return QString::fromUtf8(s ? s : "");
}

IZORCoordSysManager *makeManager(IZORSession &session)
{
    return new ZORCoordSysManager(session);
}

// The constant exists for its initialiser: the registration runs when the library is loaded.
const bool installed = [] {
    zor::setCoordSysManagerFactory(&makeManager);
    return true;
}();

} // namespace

ZORCoordSysManager::ZORCoordSysManager(IZORSession &session)
    : session_(session)
    , folder_(ZORCoordSystems::catalogueFolder().toLatin1())
{}

ZOR_Status ZORCoordSysManager::failed()
{
    // Only a ZORSession can take the message; with another kind of session the caller gets just
    // the failure status.
    if (auto *s = dynamic_cast<ZORSession *>(&session_))
        s->setLastError(systems_.lastError());
    return ZOR_FAILURE;
}

ZOR_Status ZORCoordSysManager::answer(Query query, const char *name, IZORStringArray &out)
{
    QStringList list;
    // Cleared before the query, so a failed lookup leaves an empty array and not the caller's
    // earlier contents.
    out.clear();
    if (!(systems_.*query)(text(name), list))
        return failed();
    zor::fillStringArray(out, list);
    return ZOR_SUCCESS;
}

ZOR_Status ZORCoordSysManager::defineCoordSys(const IZORStringArray &parameters, IZORString &name)
{
    QString n = QString::fromUtf8(name.data(), int(name.length()));
    if (systems_.define(zor::toStringList(parameters), n) != ZOR_SUCCESS)
        return failed();
    // The name is written back only on success, since define may have chosen a different one;
    // after a failure the caller's name is unchanged.
    const QByteArray b = n.toUtf8();
    name.set(b.constData(), ZOR_UInt32(b.size()));
    return ZOR_SUCCESS;
}

ZOR_Status ZORCoordSysManager::getCoordSysParms(const char *name, IZORStringArray &parameters)
{
    return answer(&ZORCoordSystems::coordSysParameters, name, parameters);
}

ZOR_Status ZORCoordSysManager::getDatumParms(const char *datum, IZORStringArray &parameters)
{
    return answer(&ZORCoordSystems::datumParameters, datum, parameters);
}

ZOR_Status ZORCoordSysManager::getEllipsoidParms(const char *ellipsoid, IZORStringArray &parameters)
{
    return answer(&ZORCoordSystems::ellipsoidParameters, ellipsoid, parameters);
}

ZOR_Status ZORCoordSysManager::getCoordSysDefinition(const char *name, IZORStringArray &definition)
{
    return answer(&ZORCoordSystems::definitionParameters, name, definition);
}

ZOR_Status ZORCoordSysManager::getCoordSysDefinitionText(const char *name, IZORString &flavourInTextOut)
{
    QString out;
    // One string carries the flavour in and the text out, so the flavour must be copied before the
    // clear on the next line.
    const QString flavour = QString::fromUtf8(flavourInTextOut.data(), int(flavourInTextOut.length()));
    flavourInTextOut.clear();
    if (!systems_.definitionText(text(name), flavour, out))
        return failed();
    const QByteArray b = out.toUtf8();
    flavourInTextOut.set(b.constData(), ZOR_UInt32(b.size()));
    return ZOR_SUCCESS;
}

ZOR_Status ZORCoordSysManager::getDefinitionFiles(IZORStringArray &files)
{
    files.clear();
    zor::fillStringArray(files, systems_.definitionFiles());
    return ZOR_SUCCESS;
}

const char *ZORCoordSysManager::getCoordSysFolder() const
{
    return folder_.constData();
}

ZOR_Status ZORCoordSysManager::reprojectCoordinates(const char *fromCoordSys, const char *toCoordSys, ZOR_UInt32 count,
                                                    ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z)
{
    // 2D positions carry a NaN z, which a 3D datum shift would spread into x and y.
    std::vector<ZOR_UInt32> flat;
    // With z {5, NaN, 7}, flat becomes {1} and PROJ sees {5, 0, 7}; afterwards z[1] is NaN again.
    // The restoring loop runs before the status is looked at, so a failed call keeps its 2D marks
    // too. A null z leaves flat empty.
    if (z) {
        for (ZOR_UInt32 i = 0; i < count; ++i) {
            if (std::isnan(z[i])) {
                flat.push_back(i);
                z[i] = 0;
            }
        }
    }
    const ZOR_Status s = systems_.transform(text(fromCoordSys), text(toCoordSys), count, x, y, z);
    for (ZOR_UInt32 i : flat)
        z[i] = std::nan("");
    return s == ZOR_SUCCESS ? ZOR_SUCCESS : failed();
}
