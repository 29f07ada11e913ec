/*
 * Fills the usage-statistics options with what Qt and the command line report, then starts the
 * session with them. Consent is checked before anything is collected. The two switch readers
 * return an empty result for a missing or unusable value, and the options then keep what they had.
 * An endpoint that is a folder installs a callback ending in dumpUsageStatsPayload(), while one
 * with a URL scheme replaces the endpoint.
 */
#include "services/usagestats/qzorusagestatssession.h"

#include "services/usagestats/qzorusagestatssession_p.h"

#include "core/qzorbuildinfo.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorcore/qzoruniquefilepath.h>
#include <zorusagestats/qzorusagestatsconsent.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <limits>

namespace {

QString valueAfter(const QStringList &arguments, const QString &name)
{
    // Only an exact "--name" argument matches, so "--name=value" is not found. The next argument
    // is taken as it is, even if it looks like another switch.
    const int at = arguments.indexOf(QStringLiteral("--") + name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QString orientationText(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::LandscapeOrientation:
        return QStringLiteral("Landscape");
    case Qt::InvertedPortraitOrientation:
        return QStringLiteral("Inverted Portrait");
    case Qt::InvertedLandscapeOrientation:
        return QStringLiteral("Inverted Landscape");
    // Also covers Qt::PrimaryOrientation.
    default:
        return QStringLiteral("Portrait");
    }
}

QString screenDescription()
{
    QJsonArray screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(QJsonObject{{QStringLiteral("devicePixelRatio"), screen->devicePixelRatio()},
                                   {QStringLiteral("availableWidth"), screen->availableSize().width()},
                                   {QStringLiteral("availableHeight"), screen->availableSize().height()},
                                   {QStringLiteral("dpi"), screen->physicalDotsPerInch()},
                                   {QStringLiteral("orientation"), orientationText(screen->orientation())}});
    return QString::fromUtf8(QJsonDocument(screens).toJson(QJsonDocument::Indented));
}

} // namespace

QString usageStatsEndpointFlagValue(const QStringList &arguments)
{
    return valueAfter(arguments, IZORUsageStatsOptions::cmdLineFlagEndpoint());
}

std::optional<std::pair<qint32, QString>> usageStatsSleepDurationFlagValue(const QStringList &arguments)
{
    QString value = valueAfter(arguments, IZORUsageStatsOptions::cmdLineFlagSleepDuration());
    // One character cannot hold both a number and a unit.
    if (value.size() <= 1)
        return std::nullopt;
    const QChar unit = value.back();
    value.remove(unit);
    int i = 0;
    while (i < value.size() && value.at(i).isSpace())
        ++i;
    if (i < value.size() && value.at(i) == QLatin1Char('+'))
        ++i;
    bool negative = false;
    if (i < value.size() && value.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    qint64 number = 0;
    int digits = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps to ASCII, so
    // subtracting '0' gives 0 to 9. The scan stops at the first other character: "1.5h" yields 1.
    for (; i < value.size() && value.at(i).isDigit() && value.at(i).unicode() < 128; ++i, ++digits) {
        const int d = value.at(i).unicode() - '0';
        // Tested before multiplying, so number * 10 + d cannot overflow. For d = 8 the bound is
        // 922337203685477579; a larger number is refused.
        if (number > (std::numeric_limits<qint64>::max() - d) / 10)
            return std::nullopt;
        number = number * 10 + d;
    }
    // Tells text without digits from a real zero: "0m" gives (0, "m"), "xm" gives nothing.
    if (digits == 0)
        return std::nullopt;
    if (negative)
        number = -number;
    // Checked after the sign is applied, so -2147483648 is accepted and 2147483648 is not.
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return std::make_pair(qint32(number), QString(unit));
}

void dumpUsageStatsPayload(const QString &folder, bool forcePack, const QByteArray &payload)
{
    const QString path = QZORCreateUniqueFilePath(folder, QStringLiteral("usagestats_submit"), QStringLiteral(".data"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    if (forcePack) {
        file.write(payload);
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(QString::fromUtf8(payload).toLocal8Bit());
        // The file exists by now, so a payload that does not parse leaves it empty.
        if (!doc.isNull())
            file.write(doc.toJson(QJsonDocument::Indented));
    }
}

void QZORStartUsageStatsSession(std::unique_ptr<IZORUsageStatsOptions> options)
{
    // The options passed in are destroyed with the pointer on this return.
    if (!QZORTrackUsageStats())
        return;
    if (!options)
        options = IZORUsageStatsOptions::create();
    if (!QZORSettingsMgr::GetSettingBool(QStringLiteral("Enable High DPI Scaling"), true, 2))
        options->setHighDpiScalingDisabled(true);
    options->setDarkMode(QZORSettingsMgr::DarkMode());
    // Without a focused window the ratio is left unset. The cast drops the fraction, so 1.5 is
    // reported as 1; the screen details keep the exact values.
    if (QWindow *window = QGuiApplication::focusWindow())
        options->setDevicePixelRatio(int(window->devicePixelRatio()));
    options->setScreenCount(QGuiApplication::screens().size());
    options->setScreenDetails(screenDescription());
    options->setProductName(QZORBuildAndLicenseInfo().value(QStringLiteral("PRODUCTNAME")));
    const QStringList arguments = QCoreApplication::arguments();
    const QString endpoint = usageStatsEndpointFlagValue(arguments);
    if (!endpoint.isEmpty()) {
        // The folder test comes first because a Windows path such as "C:/dump" would also parse as
        // a URL with scheme "c". Text that is neither a folder nor has a scheme is ignored.
        if (QFileInfo(endpoint).isDir()) {
            const bool forcePack =
                arguments.contains(QStringLiteral("--") + IZORUsageStatsOptions::cmdLineFlagForcePack());
            options->setForcePack(forcePack);
            // Made absolute now, so that a later change of the working directory does not move the
            // output; the callback holds its own copy because it can outlive this function.
            const QString folder = QFileInfo(endpoint).absoluteFilePath();
            options->setPayloadCallback(
                [folder, forcePack](const QByteArray &payload) { dumpUsageStatsPayload(folder, forcePack, payload); });
        } else if (!QUrl(endpoint, QUrl::TolerantMode).scheme().isEmpty()) {
            options->setEndpoint(endpoint);
        }
    }
    if (const auto sleep = usageStatsSleepDurationFlagValue(arguments))
        options->setSleepDuration(sleep->first, sleep->second);
    options->setMachineId(ZOR_getMachineUUID());
    // Ownership of the options passes on here, so every setter has to run before this line.
    IZORUsageStatsSession::startSession(std::move(options));
}
