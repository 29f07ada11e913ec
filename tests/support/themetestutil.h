#pragma once

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorresourcemanager.h>

#include <QApplication>

// Paints the whole application in the library's light or dark style, as a host does.
inline void applyTestTheme(bool dark)
{
    QZORResourceManager::setDarkMode(dark);
    QZORCommonProxyStyle *style =
        QZORCommonProxyStyle::getStyle(dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}
