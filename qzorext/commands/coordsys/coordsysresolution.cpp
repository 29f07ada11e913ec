/*
 * Looks systems up and defines them through the session's manager, turning Qt strings into UTF-8
 * on the way in; a failed lookup and a missing manager give the same answer.
 */
#include "commands/coordsys/coordsysresolution_p.h"

#include <qzorcore/qzorstring.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/izorsession.h>

namespace qzorcoordsys {

bool coordSysKnown(IZORSession *session, const QString &name)
{
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (name.isEmpty() || !manager)
        return false;
    QZORStringArray parameters;
    return manager->getCoordSysParms(name.toUtf8().constData(), parameters) == ZOR_SUCCESS;
}

QString defineCoordSys(IZORSession *session, const QString &name, const QStringList &definition)
{
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (definition.isEmpty() || !manager)
        return name;
    // In and out: it carries the asked name to the manager and is read back for the name actually
    // given.
    QZORString defined(name, QZORString::utf8Codec());
    manager->defineCoordSys(QZORStringArray(definition, QZORString::utf8Codec()), defined);
    return defined.toQString();
}

} // namespace qzorcoordsys
