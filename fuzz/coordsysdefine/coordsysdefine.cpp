// Coordinate systems defined at run time from parameters that come from datasets, workspaces
// and the user: one "KEY value" a line as the definition. Defining must succeed or refuse with a
// reason, a system defined must be known under the name given back and must describe itself in
// every flavour, and transforming a position into it must answer.
#include "fuzzsupport.h"
#include <zor/coordsys/zorcoordsystems.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    qzorfuzz::ensureApplication<QCoreApplication>("coordsysdefine_fuzzer");
    static ZORCoordSystems *systems = new ZORCoordSystems;
    QStringList parameters;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int space = line.indexOf(QLatin1Char(' '));
        parameters << line.left(space < 0 ? line.size() : space) << (space < 0 ? QString() : line.mid(space + 1));
    }
    // The same run-time name every time, so that each input replaces the one before.
    QString name = QStringLiteral("FUZZ-DEFINED");
    if (systems->define(parameters, name) != ZOR_SUCCESS) {
        require(!systems->lastError().isEmpty());
        return 0;
    }
    require(!name.isEmpty() && systems->isKnown(name));
    QStringList described;
    require(systems->coordSysParameters(name, described));
    for (const QString &flavour : {QStringLiteral("PrettyWKT"), QStringLiteral("WKT"), QStringLiteral("WKT2"),
                                   QStringLiteral("DORV"), QStringLiteral("PROJ")}) {
        QString definition;
        systems->definitionText(name, flavour, definition);
    }
    double x = 10.5;
    double y = 45.25;
    double z = 0;
    systems->transform(QStringLiteral("LL-WGS84"), name, 1, &x, &y, &z);
    return 0;
}
