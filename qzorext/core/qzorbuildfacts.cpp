/*
 * Answers questions about the build and the process from compile-time constants, the toolkit and
 * the system's user database, each function on its own.
 */
#include "core/qzorbuildfacts.h"

#include "core/qzorbuildconstants.h"

#include <zorutil/zorsysteminfo.h>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString QZORGetBuildNumber()
{
    return QString::number(QZOR_BUILD_NUMBER);
}

QString QZORVersionForTitleBar()
{
    const QString product = QStringLiteral(QZOR_TITLE_BAR_PRODUCT_STRING);
    const int blank = product.indexOf(QLatin1Char(' '));
    const int bracket = product.indexOf(QLatin1Char('('));
    if (blank < 0 || bracket < 0)
        return QString();
    // In "ZOR(R) 2021.1" the bracket at 3 precedes the blank at 6, so everything from the blank on
    // is returned. A bracket after the blank would end the version part.
    return bracket > blank ? product.mid(blank, bracket - blank) : product.mid(blank);
}

QString QZORGetGeometryHandling()
{
    QString mode;
    ZOR_getZorGeometryHandling(mode);
    return mode;
}

QString QZORGetUserName()
{
    // The passwd entry of the real user stands in for the Windows account name.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A user without an entry is reported as success with a null result, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return QString();
    return QString::fromLocal8Bit(found->pw_name).toLower();
}
