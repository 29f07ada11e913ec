/*
 * Installs, removes and looks up packages in a folder tree, and finds the help pages of their
 * transformers. An install first checks the manifest, the signature and the entry folders, then
 * stages the files, swaps the folders kind by kind and writes the record in "installed" last. That
 * record is what makes a package count as installed: the listing, the help search and uninstall
 * start from it. mutex_ guards root_ and keeps installs and uninstalls apart, while the lookups
 * hold it just long enough to take the root.
 */
#include "qzorpackagemanager.h"

#include "packagearchive_p.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

using zorutil::ex::PackageDirectory;
using zorutil::ex::PackageInfo;

namespace {

const QString kSignature = QStringLiteral("package.sig");
const QString kManifest = QStringLiteral("package.json");
// Indexed by PackageDirectory::Resource. The closing slash belongs to the test: without it
// "pythonx/a" would count as a file of "python".
const char *const kFolders[] = {"transformers/", "formats/", "python/", "webservices/", "webfilesystems/"};

// Builds the bytes the signature covers: for each file a line with its name, a space and its
// SHA-256 in hex. Sorting makes the result independent of the order in the zip, and the signature
// file is left out because it cannot cover itself. Whoever signs a package must produce the same
// bytes, the last line break included. One unreadable entry fails the whole list.
QByteArray signedDigestList(const PackageArchive &archive, bool &ok)
{
    QStringList names = archive.entries();
    names.removeAll(kSignature);
    names.sort();
    QByteArray list;
    ok = true;
    for (const QString &name : names) {
        QByteArray content;
        if (!archive.read(name, content)) {
            ok = false;
            return QByteArray();
        }
        list += name.toUtf8() + ' ' + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n';
    }
    return list;
}

bool verifies(const QByteArray &pem, const QByteArray &data, const QByteArray &signature)
{
    // The BIO reads the key text in place, so pem must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !ctx)
        return false;
    const int type = EVP_PKEY_base_id(key.get());
    // Ed25519 and Ed448 do their own hashing and OpenSSL takes no digest for them; other key types
    // are verified with SHA-256.
    const EVP_MD *md = (type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    // OpenSSL reports a mismatch as 0 but may report other errors as negative numbers, so both
    // results are compared with 1 and not used as truth values.
    return EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key.get()) == 1
           && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                               std::size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                               std::size_t(data.size()))
                  == 1;
}

// Empty when the archive's signature verifies against a trusted key, else why not.
QString checkSignature(const PackageArchive &archive)
{
    QByteArray signature;
    // A signature entry that is there but cannot be read is reported the same way as a missing
    // one.
    if (!archive.contains(kSignature) || !archive.read(kSignature, signature))
        return QStringLiteral("The package is not signed.");
    bool ok = false;
    const QByteArray data = signedDigestList(archive, ok);
    if (!ok)
        return QStringLiteral("The package archive cannot be read.");
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    const QStringList keys = settings->value(QStringLiteral("Packages/TrustedKeys")).toStringList();
    const QByteArray raw = QByteArray::fromBase64(signature.trimmed());
    // One key that verifies is enough. With no keys in the settings the loop does not run and the
    // package is refused.
    for (const QString &key : keys)
        if (verifies(key.toLatin1(), data, raw))
            return QString();
    return QStringLiteral("The package signature does not verify against a trusted key.");
}

// Gives -1 for the manifest, the signature and whatever lies outside the resource folders;
// install() uses that both to refuse stray files and to skip its own two.
int resourceOf(const QString &entry)
{
    for (int kind = 0; kind <= PackageDirectory::WebFileSystems; ++kind)
        if (entry.startsWith(QLatin1String(kFolders[kind])))
            return kind;
    return -1;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier file at this path as it was.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

} // namespace

QZORPackageManager *QZORPackageManager::instance()
{
    static QZORPackageManager manager;
    return &manager;
}

PackageDirectory QZORPackageManager::packageBaseDir() const
{
    QMutexLocker lock(&mutex_);
    return directoryLocked();
}

PackageDirectory QZORPackageManager::directoryLocked() const
{
    // The caller must hold mutex_. While root_ is empty the user's folder is asked for on each
    // call, so setting an empty root goes back to it.
    return PackageDirectory(root_.isEmpty() ? QZORUserResourceDirectory(QStringLiteral("Packages")) : root_);
}

void QZORPackageManager::setPackageBaseDir(const QString &root)
{
    QMutexLocker lock(&mutex_);
    root_ = root;
}

QHash<QString, PackageInfo> QZORPackageManager::installedPackages() const
{
    const PackageDirectory dir = packageBaseDir();
    QHash<QString, PackageInfo> result;
    for (const QString &name : dir.installedNames()) {
        // The key is the name inside the record, not the file name, and a record that cannot be
        // read or is malformed is left out.
        const PackageInfo info = dir.installedPackage(name);
        if (!info.packageName().isEmpty())
            result.insert(info.packageName(), info);
    }
    return result;
}

bool QZORPackageManager::trustedSource(const PackageInfo &info) const
{
    // The answer comes from the package file as it is now, opened again here, and not from the
    // other fields of info.
    const PackageArchive archive(info.packageFile());
    return archive.isValid() && checkSignature(archive).isEmpty();
}

// Returns an empty text on success and the reason otherwise; name is written on success alone.
QString QZORPackageManager::install(const QString &packageFile, QString &name, bool replace)
{
    const PackageArchive archive(packageFile);
    if (!archive.isValid())
        return archive.error();
    QByteArray manifest;
    // These bytes are used twice: parsed here for the package's name and stored unchanged as the
    // installed record at the end.
    if (!archive.read(kManifest, manifest))
        return QStringLiteral("The package has no manifest.");
    QString error;
    const PackageInfo info = PackageInfo::fromManifest(manifest, &error);
    if (info.packageName().isEmpty())
        return error;
    error = checkSignature(archive);
    if (!error.isEmpty())
        return error;
    // The whole list is checked before anything is written, so a single stray file such as
    // "readme.txt" at the top refuses the package without touching the disk.
    for (const QString &entry : archive.entries())
        if (entry != kManifest && entry != kSignature && resourceOf(entry) < 0)
            return QStringLiteral("The package holds a file outside its resource folders: %1").arg(entry);

    // The checks above share no state and run without the lock. From here it is held to the end,
    // so that two installs cannot mix their folder swaps.
    QMutexLocker lock(&mutex_);
    const PackageDirectory dir = directoryLocked();
    const QString packageName = info.packageName();
    if (!replace && !dir.installedPackage(packageName).packageName().isEmpty())
        return QStringLiteral("The package %1 is installed already.").arg(packageName);
    // Everything is written to a staging folder first, so that a failure leaves the installed
    // version as it was.
    if (!QDir().mkpath(dir.root()))
        return QStringLiteral("The package folder %1 cannot be made.").arg(dir.root());
    // Staging lies under the same root as the targets, so that whole folders can be renamed into
    // place. QTemporaryDir deletes what is left of it on every return.
    QTemporaryDir staging(dir.root() + QStringLiteral("/.staging-XXXXXX"));
    if (!staging.isValid())
        return QStringLiteral("The package folder %1 cannot be written.").arg(dir.root());
    for (const QString &entry : archive.entries()) {
        const int kind = resourceOf(entry);
        // Just the manifest and the signature get here, since the earlier loop refused other
        // entries without a kind.
        if (kind < 0)
            continue;
        QByteArray content;
        // For package "pub.tools" the entry "formats/a/b.txt" has kind 1 and relative path
        // "a/b.txt". It is staged as "1/a/b.txt" and ends up as "formats/pub.tools/a/b.txt" below
        // the root.
        const QString relative = entry.mid(int(qstrlen(kFolders[kind])));
        if (!archive.read(entry, content)
            || !writeFile(staging.filePath(QString::number(kind) + QLatin1Char('/') + relative), content))
            return QStringLiteral("The package file %1 cannot be installed.").arg(entry);
    }
    for (int kind = 0; kind <= PackageDirectory::WebFileSystems; ++kind) {
        const QString target = dir.resourceDir(kind) + QLatin1Char('/') + packageName;
        // Done for each kind, even one the new version has no files for, so that nothing of the
        // old version stays behind. It must precede the rename, which fails when the target
        // exists.
        QDir(target).removeRecursively();
        const QString staged = staging.filePath(QString::number(kind));
        if (QDir(staged).exists() && (!QDir().mkpath(dir.resourceDir(kind)) || !QDir().rename(staged, target)))
            return QStringLiteral("The package folder %1 cannot be written.").arg(target);
    }
    // Written last, so a first install that fails earlier does not count as installed.
    if (!writeFile(dir.root() + QStringLiteral("/installed/") + packageName + QStringLiteral(".json"), manifest))
        return QStringLiteral("The package record of %1 cannot be written.").arg(packageName);
    name = packageName;
    return QString();
}

QString QZORPackageManager::uninstall(const QString &name)
{
    QMutexLocker lock(&mutex_);
    const PackageDirectory dir = directoryLocked();
    // This lookup also vets name: it must be two identifiers joined by a dot. The removals below
    // build their paths from it, so they must not run before this test.
    if (dir.installedPackage(name).packageName().isEmpty())
        return QStringLiteral("The package %1 is not installed.").arg(name);
    for (int kind = 0; kind <= PackageDirectory::WebFileSystems; ++kind)
        QDir(dir.resourceDir(kind) + QLatin1Char('/') + name).removeRecursively();
    // The record goes last; if it cannot be removed, the package still counts as installed and
    // uninstall can be called again.
    if (!QFile::remove(dir.root() + QStringLiteral("/installed/") + name + QStringLiteral(".json")))
        return QStringLiteral("The package record of %1 cannot be removed.").arg(name);
    return QString();
}

QString QZORPackageManager::resourceDirPath(const QString &name, PackageResource kind, int) const
{
    // The path is put together without looking whether the folder exists, and the last argument
    // plays no part.
    return packageBaseDir().resourceDir(kind) + QLatin1Char('/') + name;
}

// The transformer "Clip.Fast" of "pub.tools" has the keyword "yrx_pub_tools_Clip_Fast". Dots
// turned into underscores cannot be turned back, so the keyword is not taken apart; the keyword of
// each installed transformer is built and compared instead.
QString QZORPackageManager::helpPage(const QString &keyword) const
{
    static const QString prefix = QStringLiteral("yrx_");
    if (!keyword.startsWith(prefix))
        return QString();
    const PackageDirectory dir = packageBaseDir();
    for (const QString &name : dir.installedNames()) {
        const PackageInfo info = dir.installedPackage(name);
        if (info.packageName().isEmpty())
            continue;
        const QString packagePrefix =
            prefix + info.publisher() + QLatin1Char('_') + info.identifier() + QLatin1Char('_');
        // A match here does not settle the package, as identifiers may hold "_": "yrx_a_b_c_D"
        // fits the prefixes of both "a.b" and "a.b_c". The full comparison below decides, and a
        // miss moves on to the next package.
        if (!keyword.startsWith(packagePrefix))
            continue;
        for (const QString &transformer : info.transformers()) {
            QString topic = transformer;
            topic.replace(QLatin1Char('.'), QLatin1Char('_'));
            // The manifest's names are text of the package: one that would leave its folder has no page.
            if (keyword != packagePrefix + topic || transformer.contains(QLatin1Char('/'))
                || transformer.contains(QLatin1Char('\\')) || transformer.startsWith(QLatin1Char('.')))
                continue;
            // The file name keeps the transformer's own dots, as in "Clip.Fast.htm"; just the
            // keyword has underscores.
            const QFileInfo page(dir.resourceDir(PackageDirectory::Transformers) + QLatin1Char('/') + info.packageName()
                                 + QLatin1Char('/') + transformer + QStringLiteral(".htm"));
            // A link is not accepted even if it leads to a file, and a page that is missing lets
            // the search go on.
            if (page.isFile() && !page.isSymLink())
                return page.absoluteFilePath();
        }
    }
    return QString();
}

bool QZORPackageManager::helpKeywordExists(const QString &keyword) const
{
    // Runs the full search, so a keyword exists only while its page file does.
    return !helpPage(keyword).isEmpty();
}

QString QZORPackageManager::helpKeywordData(const QString &keyword) const
{
    const QString page = helpPage(keyword);
    return page.isEmpty() ? QString() : QUrl::fromLocalFile(page).toString();
}
