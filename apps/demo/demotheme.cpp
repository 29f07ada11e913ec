#include "demowindows.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorresourcemanager.h>

#include <QApplication>

void applyDemoTheme(bool dark)
{
    if (!dark)
        QZORResourceManager::setDarkMode(false);
    QZORCommonProxyStyle *style =
        QZORCommonProxyStyle::getStyle(dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}
