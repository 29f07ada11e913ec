#include "demowindows.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorresourcemanager.h>

#include <QApplication>

void applyDemoTheme(bool dark)
{
    const auto mode = dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle;
    if (!dark)
        QZORResourceManager::setDarkMode(false);
    QZORCommonProxyStyle *style = QZORCommonProxyStyle::getStyle(mode);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}
