// Package files are downloaded from package hubs, and a hub may be hostile. Any bytes as a
// package file, read, checked and installed by the package manager into a folder of its own:
// whatever the archive holds (absolute, climbing, link or backslash names, false sizes, a
// damaged central directory, any manifest), nothing may be written outside the package folder,
// a refused package leaves no file behind, and an installed one is recorded under a name made
// of a valid publisher and identifier. The first seeds are signed with the key trusted below;
// half of the mutations are signed again with the harness's own key (the seeds named resigned-*
// were found so), so that mutated manifests, names and files reach the staging and installing
// steps past the signature check.
#include <zorpackages/packageinfo.h>
#include <zorpackages/qzorpackagemanager.h>

#include <qzorcore/qzorsettingsmgr.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

// libFuzzer's own mutation. The plain replay driver has none, and never mutates.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize) __attribute__((weak));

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

// The harness's signing key. It is the same in every run, so that a kept input replays as it
// ran; only the harness's own settings trust it.
EVP_PKEY *harnessKey()
{
    static EVP_PKEY *key = [] {
        static const char kPrivate[] = "qzorext package archive fuzz key";
        static_assert(sizeof(kPrivate) == 33, "an Ed25519 private key is 32 bytes");
        EVP_PKEY *made = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                      reinterpret_cast<const unsigned char *>(kPrivate), 32);
        require(made != nullptr);
        return made;
    }();
    return key;
}

QString harnessPublicKey()
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    require(bio && PEM_write_bio_PUBKEY(bio.get(), harnessKey()) == 1);
    char *pem = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &pem);
    return QString::fromLatin1(pem, int(size));
}

QByteArray sign(const QByteArray &data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t size = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    require(ctx && EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, harnessKey()) == 1
            && EVP_DigestSign(ctx.get(), nullptr, &size, bytes, std::size_t(data.size())) == 1);
    QByteArray signature(int(size), Qt::Uninitialized);
    require(EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytes,
                           std::size_t(data.size()))
            == 1);
    signature.resize(int(size));
    return signature;
}

bool readEntry(zip_t *archive, zip_uint64_t index, zip_uint64_t size, QByteArray &content)
{
    constexpr zip_uint64_t kMaxEntry = 1 << 20;
    if (size > kMaxEntry)
        return false;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), &zip_fclose);
    content.resize(int(size));
    return file && zip_fread(file.get(), content.data(), size) == zip_int64_t(size);
}

// The signature the package manager checks: the sorted file entries other than the signature,
// each with the SHA-256 of its bytes. Empty when an entry cannot be read.
QByteArray digestList(zip_t *archive, const char *signatureName)
{
    QStringList names;
    QHash<QString, QByteArray> digests;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            return QByteArray();
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/')) || name == QLatin1String(signatureName))
            continue;
        QByteArray content;
        if (!readEntry(archive, zip_uint64_t(i), st.size, content))
            return QByteArray();
        names << name;
        digests.insert(name, QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    }
    names.sort();
    QByteArray list;
    for (const QString &name : qAsConst(names))
        list += name.toUtf8() + ' ' + digests.value(name) + '\n';
    return list;
}

// Adds (or replaces) the signature entry, made with the harness's key.
bool addSignature(zip_t *archive, const char *signatureName)
{
    const QByteArray list = digestList(archive, signatureName);
    if (list.isEmpty())
        return false;
    const QByteArray signature = sign(list).toBase64();
    void *copy = std::malloc(std::size_t(signature.size()));
    if (!copy)
        return false;
    std::memcpy(copy, signature.constData(), std::size_t(signature.size()));
    zip_source_t *entry = zip_source_buffer(archive, copy, zip_uint64_t(signature.size()), 1);
    if (!entry) {
        std::free(copy);
        return false;
    }
    if (zip_file_add(archive, signatureName, entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(entry);
        return false;
    }
    return true;
}

QByteArray sourceBytes(zip_source_t *source)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(source) != 0)
        return QByteArray();
    QByteArray bytes(int(st.size), Qt::Uninitialized);
    if (zip_source_read(source, bytes.data(), st.size) != zip_int64_t(st.size))
        bytes.clear();
    zip_source_close(source);
    return bytes;
}

// The bytes as a zip archive signed with the harness's key in place of any signature they hold;
// empty when they do not open as an archive.
QByteArray resigned(const uint8_t *data, size_t size)
{
    constexpr char kSignatureName[] = "package.sig";
    // A copy the source owns: libzip may free the buffer it was given once the archive is written.
    void *copy = std::malloc(std::max<size_t>(size, 1));
    if (!copy)
        return QByteArray();
    std::memcpy(copy, data, size);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(copy, size, 1, &error);
    if (!source)
        std::free(copy);
    zip_t *archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return QByteArray();
    }
    // Kept past the archive's closing, which writes the signed archive into it.
    zip_source_keep(source);
    QByteArray bytes;
    if (addSignature(archive, kSignatureName) && zip_close(archive) == 0)
        bytes = sourceBytes(source);
    else
        zip_discard(archive);
    zip_source_free(source);
    return bytes;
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
        settings->setValue(QStringLiteral("Packages/TrustedKeys"),
                           QStringList{QString::fromLatin1(kTrustedKey), harnessPublicKey()});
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

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 2 == 0)
        return size;
    const QByteArray bytes = resigned(data, size);
    if (bytes.isEmpty() || size_t(bytes.size()) > maxSize)
        return size;
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    return size_t(bytes.size());
}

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
    static const QRegularExpression resource(
        QStringLiteral("^(transformers|formats|python|webservices|webfilesystems)/"));
    for (const QString &file : inside)
        require(file == QStringLiteral("installed/") + name + QStringLiteral(".json")
                || (resource.match(file).hasMatch() && file.section(QLatin1Char('/'), 1, 1) == name
                    && file.count(QLatin1Char('/')) >= 2));
    require(manager->installedPackages().contains(name));
    require(manager->uninstall(name).isEmpty());
    require(filesBelow(root).isEmpty());
    return 0;
}
