#include "zorcipher.h"

#include "zorsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// Layout: magic(4) | salt(16) | nonce(12) | cipher text | tag(16). The magic doubles as
// associated data, so a blob of another version never decrypts by accident.
constexpr char kMagic[4] = {'Z', 'E', 'C', '1'};
constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;
constexpr int kHeaderSize = int(sizeof(kMagic)) + kSaltSize + kNonceSize;
// The key is a pass phrase, possibly short or empty: stretch it.
constexpr int kKdfIterations = 20000;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray storedLibraryKey()
{
    return zorutil::settingsStoreValue(ZORCipherKeySetting(), QString()).toUtf8();
}

// Whether the settings file at `path` (if any) reads without error. Qt reports a parse error
// only to the first settings object that reads a changed file; a copy under a name of its own
// is read afresh.
bool parsesCleanly(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTemporaryDir dir;
    const QString copyPath = dir.filePath(QStringLiteral("check.ini"));
    QFile copy(copyPath);
    if (!dir.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(file.readAll()) < 0)
        return false;
    copy.close();
    QSettings check(copyPath, QSettings::IniFormat);
    return check.status() == QSettings::NoError;
}

// The library's key for sealing. Nothing is ever sealed under an empty pass phrase: without a
// key one is made at random and kept in the user's own settings store, which is then made
// readable by the user alone. A store that cannot be read cleanly is not rewritten; the key is
// then empty and sealing fails.
QByteArray sealingLibraryKey()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QByteArray key = storedLibraryKey();
    if (!key.isEmpty())
        return key;
    QByteArray random(32, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(random.data()), random.size()) != 1)
        return QByteArray();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString folder =
        (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg) + QStringLiteral("/ZOR");
    if (!QDir().mkpath(folder))
        return QByteArray();
    const QString path = folder + QStringLiteral("/ZOR.ini");
    if (!parsesCleanly(path))
        return QByteArray();
    QSettings store(path, QSettings::IniFormat);
    if (!QFile::exists(path)) {
        // Made empty and private first, so that the key is never in a file others can read.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QByteArray();
    store.setValue(ZORCipherKeySetting(), QString::fromLatin1(random.toBase64()));
    store.sync();
    if (store.status() != QSettings::NoError)
        return QByteArray();
    // Another process may have been first: what the store holds now is the key.
    return storedLibraryKey();
}

bool deriveKey(const QByteArray &pass, const unsigned char *salt, unsigned char *out)
{
    return PKCS5_PBKDF2_HMAC(pass.constData(), pass.size(), salt, kSaltSize, kKdfIterations, EVP_sha256(), kKeySize,
                             out)
           == 1;
}

ZOR_Status decryptWith(const QByteArray &cipher, const QByteArray &pass, QByteArray &plain)
{
    if (cipher.size() < kHeaderSize + kTagSize || memcmp(cipher.constData(), kMagic, sizeof(kMagic)) != 0)
        return ZOR_FAILURE;
    const auto *p = reinterpret_cast<const unsigned char *>(cipher.constData());
    const unsigned char *salt = p + sizeof(kMagic);
    const unsigned char *nonce = salt + kSaltSize;
    const unsigned char *body = p + kHeaderSize;
    const int bodySize = cipher.size() - kHeaderSize - kTagSize;
    unsigned char derived[kKeySize];
    if (!deriveKey(pass, salt, derived))
        return ZOR_FAILURE;

    QByteArray out(bodySize, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    QByteArray tag = cipher.right(kTagSize);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    int total = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
                    && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, derived, nonce) == 1
                    && EVP_DecryptUpdate(ctx.get(), nullptr, &len, p, sizeof(kMagic)) == 1
                    && EVP_DecryptUpdate(ctx.get(), o, &len, body, bodySize) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
                    && ((total = len), EVP_DecryptFinal_ex(ctx.get(), o + total, &len) == 1);
    OPENSSL_cleanse(derived, sizeof(derived));
    if (!ok)
        return ZOR_FAILURE;
    out.resize(total + len);
    plain = out;
    return ZOR_SUCCESS;
}

} // namespace

QString ZORCipherKeySetting()
{
    return QStringLiteral("Cipher/Key");
}

ZOR_Status ZOREncryptString(const QByteArray &plain, const QByteArray &key, QByteArray &cipher)
{
    cipher.clear();
    QByteArray out(kHeaderSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(out.data());
    memcpy(p, kMagic, sizeof(kMagic));
    unsigned char *salt = p + sizeof(kMagic);
    unsigned char *nonce = salt + kSaltSize;
    if (RAND_bytes(salt, kSaltSize + kNonceSize) != 1)
        return ZOR_FAILURE;
    const QByteArray pass = key.isEmpty() ? sealingLibraryKey() : key;
    unsigned char derived[kKeySize];
    if (pass.isEmpty() || !deriveKey(pass, salt, derived))
        return ZOR_FAILURE;

    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    int total = 0;
    unsigned char *body = p + kHeaderSize;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
                    && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, derived, nonce) == 1
                    && EVP_EncryptUpdate(ctx.get(), nullptr, &len, p, sizeof(kMagic)) == 1
                    && EVP_EncryptUpdate(ctx.get(), body, &len,
                                         reinterpret_cast<const unsigned char *>(plain.constData()), plain.size())
                           == 1
                    && ((total = len), EVP_EncryptFinal_ex(ctx.get(), body + total, &len) == 1)
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + total + len) == 1;
    OPENSSL_cleanse(derived, sizeof(derived));
    if (!ok)
        return ZOR_FAILURE;
    cipher = out;
    return ZOR_SUCCESS;
}

ZOR_Status ZORDecryptString(const QByteArray &cipher, const QByteArray &key, QByteArray &plain)
{
    plain.clear();
    if (!key.isEmpty())
        return decryptWith(cipher, key, plain);
    const QByteArray library = storedLibraryKey();
    if (!library.isEmpty() && decryptWith(cipher, library, plain) == ZOR_SUCCESS)
        return ZOR_SUCCESS;
    // Text sealed before the library made a key of its own used the empty pass phrase; it
    // still opens, and is sealed under the key when it is next written.
    return decryptWith(cipher, QByteArray(), plain);
}

bool ZORIsSecretName(const QString &name)
{
    const QString upper = name.toUpper();
    QString squeezed = upper;
    squeezed.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    for (const char *word : {"PASSWORD", "PWD", "PASSPHRASE", "SECRET", "TOKEN", "APIKEY"})
        if (squeezed.contains(QLatin1String(word)))
            return true;
    return upper.startsWith(QLatin1String("AUTH_"));
}
