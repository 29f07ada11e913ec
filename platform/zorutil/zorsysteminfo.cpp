/*
 * Builds two descriptive texts, one from QSysInfo and one from the settings store.
 */
#include "zorsysteminfo.h"

#include "zorsettingsstore.h"

#include <QSysInfo>

ZOR_Status ZOR_getOperatingSystem(QString &text)
{
    // One arg call fills all four places, so a "%1" inside a value stays text.
    text = QStringLiteral("%1 (%2 %3 %4)")
               .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                    QSysInfo::currentCpuArchitecture());
    return ZOR_SUCCESS;
}

ZOR_Status ZOR_getZorGeometryHandling(QString &text)
{
    const QString mode = zorutil::settingsStoreValue(QStringLiteral("Engine/GeometryHandling"), QString());
    // An absent key reads as an empty mode and so gives Enhanced.
    text = mode.compare(QLatin1String("Classic"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Classic")
                                                                            : QStringLiteral("Enhanced");
    return ZOR_SUCCESS;
}
