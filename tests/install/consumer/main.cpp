// A host that only has the installed library: it must find the headers, link every library
// and see the library's resources.
#include "core/qzorpathutils.h"
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (QZORWwjdDecode(QZORWwjdEncode("a@b, c")) != QLatin1String("a@b, c")) {
        err << "codec round trip failed\n";
        return 1;
    }
    QZORSettingsMgr::instance()->setValue(2, "Consumer Key", 7);
    if (QZORSettingsMgr::GetSettingInt("Consumer Key", 0, 2) != 7) {
        err << "settings round trip failed\n";
        return 1;
    }
    if (!QZORThemeSettings::instance()->setThemeName("DarkMode")) {
        err << "the built-in themes are missing\n";
        return 1;
    }
    // A host calls the library, which keeps it and its resources linked in.
    if (!QZORHasWildCards("/data/*.shp")) {
        err << "the library's own functions are missing\n";
        return 1;
    }
    if (!QFile::exists(QZORResourceManager::getIconPath(QZORResourceManager::ICON_SEARCH))
        || !QFile::exists(":/images/zor_app.svg")) {
        err << "resources are missing\n";
        return 1;
    }
    QZORLogManager::instance()->logInfo("consumer started");
    out << "consumer: ok, home " << QZORZorHome() << "\n";
    return 0;
}
