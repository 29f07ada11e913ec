// Package files are downloaded from package hubs, and a hub may be hostile. Any bytes as a
// package file, read, checked and installed by the package manager into a folder of its own:
// whatever the archive holds (absolute, climbing, link or backslash names, false sizes, a
// damaged central directory, any manifest), nothing may be written outside the package folder,
// a refused package leaves no file behind, and an installed one is recorded under a name made
// of a valid publisher and identifier. The seeds are signed with the key trusted here, so that
// their mutations reach the staging and installing steps past the signature check.
#include <zorpackages/packageinfo.h>
#include <zorpackages/qzorpackagemanager.h>

#include <qzorcore/qzorsettingsmgr.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 256 * 1024;

const char kTrustedKey[] = "-----BEGIN PUBLIC KEY-----\n"
                           "MCowBQYDK2VwAyEACmsc+pwApVRkB488KfbZHN95yo6hte3KSdS35eGMhX4=\n"
                           "-----END PUBLIC KEY-----\n";

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// A private home, so that the trusted key goes into settings of the harness's own.
QTemporaryDir *home()
{
    static QTemporaryDir *dir = [] {
        auto *made = new QTemporaryDir;
        require(made->isValid());
        qputenv("HOME", QFile::encodeName(made->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(made->filePath(QStringLiteral(".config"))));
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(QStringLiteral("Packages/TrustedKeys"), QStringList{QString::fromLatin1(kTrustedKey)});
        settings->sync();
        return made;
    }();
    return dir;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        require(!QFileInfo(path).isSymLink());
        if (!QFileInfo(path).isDir())
            files << QDir(folder).relativeFilePath(path);
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    QTemporaryDir work(home()->filePath(QStringLiteral("run-XXXXXX")));
    require(work.isValid());
    const QString packageFile = work.filePath(QStringLiteral("download.zpkg"));
    {
        QFile file(packageFile);
        require(file.open(QIODevice::WriteOnly));
        require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    const QString root = work.filePath(QStringLiteral("packages"));
    QZORPackageManager *manager = QZORPackageManager::instance();
    manager->setPackageBaseDir(root);

    const zorutil::ex::PackageInfo info(packageFile);
    const bool trusted = manager->trustedSource(info);
    QString name;
    const QString error = manager->install(packageFile, name, false);

    const QStringList outside = filesBelow(work.path());
    for (const QString &file : outside)
        require(file == QLatin1String("download.zpkg") || file.startsWith(QLatin1String("packages/")));
    const QStringList inside = filesBelow(root);
    if (!error.isEmpty()) {
        require(name.isEmpty() && inside.isEmpty());
        return 0;
    }
    require(trusted && info.packageName() == name);
    static const QRegularExpression validName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}\\.[A-Za-z0-9_-]{1,64}")));
    require(validName.match(name).hasMatch());
    require(inside.contains(QStringLiteral("installed/") + name + QStringLiteral(".json")));
    static const QRegularExpression resource(QStringLiteral("^(transformers|formats|python|webservices|webfilesystems)/"));
    for (const QString &file : inside)
        require(file == QStringLiteral("installed/") + name + QStringLiteral(".json")
                || (resource.match(file).hasMatch() && file.section(QLatin1Char('/'), 1, 1) == name
                    && file.count(QLatin1Char('/')) >= 2));
    require(manager->installedPackages().contains(name));
    require(manager->uninstall(name).isEmpty());
    require(filesBelow(root).isEmpty());
    return 0;
}
