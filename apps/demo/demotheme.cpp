#include "demowindows.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorresourcemanager.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

void applyDemoTheme(bool dark)
{
    const auto mode = dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle;
    if (!dark)
        QZORResourceManager::setDarkMode(false);
    QZORCommonProxyStyle *style = QZORCommonProxyStyle::getStyle(mode);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

QWidget *demoTitledPanel(const QString &title, QWidget *content, QWidget *bar)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    if (bar)
        layout->addWidget(bar);
    layout->addWidget(content, 1);
    return box;
}
