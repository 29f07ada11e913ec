// The choice of the application style (light or dark) and the reading of the desktop's theme.
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSettings>

#include "widgets/styles/qzordarkmodestyle.h"

namespace {

const QString kDarkTheme = QStringLiteral("DarkMode");
const QString kDefaultTheme = QStringLiteral("Default");

// The desktop's published colour-scheme preference: 1 dark, 2 light, 0 none (or no portal).
int portalColourScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Start-up must not hang on a portal that does not answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    QVariant value = reply.arguments().first();
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok && scheme <= 2 ? int(scheme) : 0;
}

} // namespace

bool QZORCommonProxyStyle::osThemeIsDark()
{
    const int scheme = portalColourScheme();
    if (scheme != 0)
        return scheme == 1;
    const QSettings settings(QSettings::UserScope, QStringLiteral("Microsoft"), QStringLiteral("Windows"));
    return settings.value(QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme"), 1).toInt() == 0;
}

QZORCommonProxyStyle *QZORCommonProxyStyle::getStyle(StyleMode mode)
{
    const QString stored = QZORSettingsMgr::GetCurrentTheme();
    if (mode == AutomaticStyle && !QZORSettingsMgr::instance()->hasValue(QZORSettingsMgr::kCurrentThemeKey))
        mode = osThemeIsDark() ? DarkStyle : LightStyle;
    const bool dark = mode == DarkStyle || (mode == AutomaticStyle && stored == kDarkTheme);
    if (dark) {
        QZORThemeSettings::instance()->setThemeName(kDarkTheme);
        return new QZORDarkModeStyle;
    }
    QZORThemeSettings::instance()->setThemeName(stored == kDarkTheme ? kDefaultTheme : stored);
    // The dark style switched the resource library to dark icons; a light style chosen after it
    // at run time would otherwise show them.
    QZORResourceManager::setDarkMode(false);
    // Qt's fusion lies under the light style here: there is no native style to build on.
    return new QZORCommonProxyStyle(QStringLiteral("fusion"));
}
