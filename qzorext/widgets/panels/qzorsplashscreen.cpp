#include "widgets/panels/qzorsplashscreen.h"

#include <qzorcore/qzorfolders.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>

QString QZORSplashScreen::imagePath(const QString &home, const QString &applicationName, quint32 random,
                                    bool *hostEdition)
{
    *hostEdition = false;
    QString withoutProduct = applicationName;
    withoutProduct.remove(QStringLiteral("zor"));
    const QString host = home + QStringLiteral("/res/dorv_%0_splash.png").arg(withoutProduct);
    if (QFileInfo::exists(host)) {
        *hostEdition = true;
        return host;
    }
    // 3 only for the top twentieth of the draws: the last image is the rare one.
    const int pick = int((random % 1000) / 950.0 * 3.0);
    const QStringList names{QStringLiteral("/%0_splash.png"), QStringLiteral("/%0_splash1.png"),
                            QStringLiteral("/%0_splash2.png"), QStringLiteral("/%0_splash3.png")};
    for (const QString &folder : {home + QStringLiteral("res"), QStringLiteral(":images/splashscreens")}) {
        const QString picked = folder + names.at(pick).arg(applicationName);
        if (QFileInfo::exists(picked))
            return picked;
        const QString first = folder + names.first().arg(applicationName);
        if (QFileInfo::exists(first))
            return first;
    }
    return QString();
}

// A splash is a window of its own: the parent only tells on which screen it appears.
QZORSplashScreen::QZORSplashScreen(const QString &applicationName, QWidget *parent)
    : QSplashScreen(parent ? parent->screen() : nullptr)
{
    bool hostEdition = false;
    const QString path =
        imagePath(QZORZorHome(), applicationName, QRandomGenerator::system()->generate(), &hostEdition);
    setPixmap(QPixmap(path));
    alignment_ =
        hostEdition ? int(Qt::AlignLeft | Qt::AlignBottom) : int(Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter);
    QFont font = this->font();
    font.setPointSize(10);
    setFont(font);
}

void QZORSplashScreen::updateMessage(const QString &message)
{
    showMessage(message, alignment_, colour_);
}
