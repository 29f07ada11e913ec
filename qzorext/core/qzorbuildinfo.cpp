/*
 * Collects key and value pairs about the build in one process-wide table and presents a few of
 * them, with other system facts, through a QObject. The table is filled from an engine session on
 * demand or from text handed in. QZORBuildInfo consults it once, in its constructor, and keeps its
 * own copy of the facts, so later changes to the table do not reach an existing object.
 */
#include "core/qzorbuildinfo.h"

#include "core/qzorbuildconstants.h"

#include <pkv/locale.h>
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorres/qzorresourcemanager.h>
#include <zor/zor.h>
#include <zor/zorstring.h>
#include <zorutil/zorsysteminfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTextCodec>
#include <QTextStream>

namespace {

// A local static is built on first use, so callers need not care about the order in which static
// objects are initialised.
QHash<QString, QString> &buildTable()
{
    static QHash<QString, QString> table;
    return table;
}

// Entry 0 is a key, entry 1 its value, and so on; a last unpaired entry is ignored.
void setPairs(const QStringList &list)
{
    // Pairs are merged into the table: a repeated key takes the newer value, and keys not in the
    // list stay.
    QHash<QString, QString> &table = buildTable();
    for (int i = 1; i < list.size(); i += 2)
        table.insert(list.at(i - 1), list.at(i));
}

const QString kVersion = QStringLiteral("version");
const QString kLocale = QStringLiteral("locale");
const QString kCodePage = QStringLiteral("codePage");
const QString kHomeFolder = QStringLiteral("homeFolder");
const QString kOperatingSystem = QStringLiteral("operatingSystem");

} // namespace

const QHash<QString, QString> &QZORBuildAndLicenseInfo()
{
    QHash<QString, QString> &table = buildTable();
    // Emptiness is the only sign that nothing has been read. A failed read is therefore tried
    // again on the next call, while text set beforehand keeps the engine from being asked.
    if (table.isEmpty()) {
        IZORSession *session = nullptr;
        if (ZOR_createSession(session) == ZOR_SUCCESS && session) {
            ZORStringArray values;
            if (session->getProperties(ZOR_SESSION_PROP_BUILD_INFO, values) == ZOR_SUCCESS)
                setPairs(values.toUtf8List());
            // The session is released whether or not the properties could be read.
            ZOR_destroySession(session);
        }
    }
    return table;
}

void QZORClearBuildAndLicenseInfo()
{
    // The next QZORBuildAndLicenseInfo call asks the engine again. References it returned earlier
    // point at this same table and see it emptied.
    buildTable().clear();
}

void QZORSetBuildStringHash(const QString &text)
{
    // The caret only selects the parser and is cut off before parsing. Neither branch clears the
    // table first.
    if (text.startsWith(QLatin1Char('^')))
        setPairs(QZORSdfStringToList(text.mid(1), QLatin1Char(',')));
    else
        setPairs(QZORStringToList(text, QStringLiteral(","), true, true, false, false));
}

std::tuple<QString, QString> QZORGetLocaleInfo()
{
    const std::string name = pkv::ex::locale::name().toUtf8();
    // The toolkit names no process encoding; the process locale's codec is the same fact here.
    const QTextCodec *codec = QTextCodec::codecForLocale();
    return std::make_tuple(QString::fromLatin1(name.c_str()), codec ? QString::fromLatin1(codec->name()) : QString());
}

QZORBuildInfo *QZORBuildInfo::instance()
{
    // The application object deletes its child on destruction, which turns this pointer null and
    // lets the next call build a new object.
    static QPointer<QZORBuildInfo> live;
    if (!live)
        live = new QZORBuildInfo(QCoreApplication::instance());
    return live;
}

QZORBuildInfo::QZORBuildInfo(QObject *parent) : QObject(parent)
{
    // Without a BUILDSTRING entry the lookup gives an empty string, and the version is the product
    // text alone.
    facts_.insert(kVersion, QStringLiteral(QZOR_PRODUCT_VERSION_STRING)
                                + QZORBuildAndLicenseInfo().value(QStringLiteral("BUILDSTRING")));
    const auto locale = QZORGetLocaleInfo();
    facts_.insert(kLocale, std::get<0>(locale));
    if (!std::get<1>(locale).isEmpty())
        facts_.insert(kCodePage, std::get<1>(locale));
    facts_.insert(kHomeFolder, QZORZorHome());
    QString os;
    ZOR_getOperatingSystem(os);
    facts_.insert(kOperatingSystem, os);

    if (versionNames_.isEmpty()) {
        QFile file(QZORResourceManager::getResource(QStringLiteral(":/misc/version_build_ranges.csv")));
        // If the resource cannot be opened the map stays empty, and versionNameFromBuild then
        // returns an empty name for every build.
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            versionNames_ = parseVersionNames(QTextStream(&file).readAll());
    }
}

QMap<int, QString> QZORBuildInfo::parseVersionNames(const QString &csvText)
{
    QMap<int, QString> names;
    QStringList lines = csvText.split(QLatin1Char('\n'));
    if (!lines.isEmpty())
        lines.removeFirst();
    for (QString line : qAsConst(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = QZORSdfStringToList(line, QLatin1Char(','));
        // This also passes over the empty string that split leaves after a final newline.
        if (fields.size() < 7)
            continue;
        const int build = fields.at(6).trimmed().toInt();
        // QMap::insert would overwrite an earlier name, hence the test.
        if (!names.contains(build))
            names.insert(build, fields.at(2));
    }
    return names;
}

QString QZORBuildInfo::fact(const QString &name) const
{
    return facts_.value(name);
}

QString QZORBuildInfo::version() const
{
    return fact(kVersion);
}
QString QZORBuildInfo::locale() const
{
    return fact(kLocale);
}
QString QZORBuildInfo::codePage() const
{
    return fact(kCodePage);
}
QString QZORBuildInfo::homeFolder() const
{
    return fact(kHomeFolder);
}
QString QZORBuildInfo::operatingSystem() const
{
    return fact(kOperatingSystem);
}

// The labels are translated at each call, so they follow the translator installed at that time.
QString QZORBuildInfo::versionLabel()
{
    return tr("Version");
}
QString QZORBuildInfo::localeLabel()
{
    return tr("Locale");
}
QString QZORBuildInfo::codePageLabel()
{
    return tr("Codepage");
}
QString QZORBuildInfo::homeFolderLabel()
{
    return tr("Home Folder");
}
QString QZORBuildInfo::operatingSystemLabel()
{
    return tr("Operating System");
}

QString QZORBuildInfo::versionNameFromBuild(int build) const
{
    // Keys are the last builds of releases, so the first key not below the build is its release.
    // With keys 100 and 200, build 100 finds the first, 101 the second and 201 none.
    const auto it = versionNames_.lowerBound(build);
    return it == versionNames_.cend() ? QString() : it.value();
}
