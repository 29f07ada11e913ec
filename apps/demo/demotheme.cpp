#include "demowindows.h"

#include "core/qzoriconcache.h"
#include "services/help/qzorhelpviewerassistant.h"
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordarkmodestyle.h"

#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QHash>
#include <QLabel>
#include <QNetworkSession>
#include <QSet>
#include <QSharedPointer>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The resource name of every icon the library's icon cache has handed out, in both themes, by
// the icon's cache key: an icon held by an action or a button is known by its key only. Icons
// built while the user's drop-in folder exists are not cached, so they are not found here and
// keep the theme they were made in.
QHash<qint64, QString> themedIconNames()
{
    QStringList names;
    QDirIterator it(QStringLiteral(":/images"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    QHash<qint64, QString> keys;
    const bool dark = QZORResourceManager::darkMode();
    for (bool mode : {dark, !dark}) {
        QZORResourceManager::setDarkMode(mode);
        for (const QString &name : qAsConst(names))
            keys.insert(QZORThemedIcon(name).cacheKey(), name);
    }
    QZORResourceManager::setDarkMode(dark);
    return keys;
}

// Takes every icon made by the icon cache again, now that the cache answers for the new theme.
void reloadThemedIcons(const QHash<qint64, QString> &names)
{
    auto renewed = [&names](const QIcon &icon, QIcon &result) {
        const auto found = names.constFind(icon.cacheKey());
        if (icon.isNull() || found == names.cend())
            return false;
        result = QZORThemedIcon(found.value());
        return result.cacheKey() != icon.cacheKey();
    };
    QSet<QAction *> actions;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        for (QAction *action : widget->actions())
            actions.insert(action);
        for (QAction *action : widget->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            actions.insert(action);
    }
    // Actions owned by objects that are not widgets, such as a set of a window's actions.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        for (QAction *action : widget->findChildren<QAction *>())
            actions.insert(action);
    }
    QIcon icon;
    for (QAction *action : qAsConst(actions)) {
        if (renewed(action->icon(), icon))
            action->setIcon(icon);
    }
    for (QWidget *widget : widgets) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (renewed(button->icon(), icon))
                button->setIcon(icon);
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (renewed(tabs->tabIcon(i), icon))
                    tabs->setTabIcon(i, icon);
            }
        }
    }
}

} // namespace

void initDemoHost()
{
    registerDemoHelp();
    // Qt registers a network type of its own on the first request, on the thread that makes it;
    // two first requests at once on different threads (the packages window's fetcher and its
    // installer) both register it and print "Type conversion already registered". Registered
    // here first, it is only looked up later.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qRegisterMetaType<QSharedPointer<QNetworkSession>>();
#pragma GCC diagnostic pop
}

bool demoThemeIsDark()
{
    return qobject_cast<QZORDarkModeStyle *>(QApplication::style()) != nullptr;
}

void applyDemoTheme(bool dark)
{
    const bool styled = qobject_cast<QZORCommonProxyStyle *>(QApplication::style()) != nullptr;
    if (styled && demoThemeIsDark() == dark && QZORResourceManager::darkMode() == dark)
        return;
    const QHash<qint64, QString> names = themedIconNames();
    // The style choice switches the theme library and the resource library to match.
    QZORCommonProxyStyle *style =
        QZORCommonProxyStyle::getStyle(dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle);
    // Unpolishes every widget with the old style and polishes it with this one.
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    reloadThemedIcons(names);
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
    // A help viewer started from here runs on in the look it was started with unless told.
    QZORHelpViewerAssistant::install()->updateViewerTheme();
}

void showDemoStatus(QLabel *label, const QString &text, bool failed)
{
    QPalette palette;
    if (failed) {
        QColor error = toQColor(QZORThemeSettings::instance()->logPenColor(QZORLogLevel(QZORLogLevel::ERROR)));
        palette.setColor(QPalette::WindowText, error.isValid() ? error : QColor(0xd0, 0x30, 0x30));
    }
    label->setPalette(palette);
    label->setText(text);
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
