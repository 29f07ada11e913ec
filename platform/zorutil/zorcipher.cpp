#include "zorcipher.h"

#include "zorsettingsstore.h"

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

QByteArray effectiveKey(const QByteArray &key)
{
    if (!key.isEmpty())
        return key;
    return zorutil::settingsStoreValue(ZORCipherKeySetting(), QString()).toUtf8();
}

bool deriveKey(const QByteArray &pass, const unsigned char *salt, unsigned char *out)
{
    return PKCS5_PBKDF2_HMAC(pass.constData(), pass.size(), salt, kSaltSize, kKdfIterations, EVP_sha256(),
                             kKeySize, out)
        == 1;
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
    unsigned char derived[kKeySize];
    if (!deriveKey(effectiveKey(key), salt, derived))
        return ZOR_FAILURE;

    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    int total = 0;
    unsigned char *body = p + kHeaderSize;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, derived, nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &len, p, sizeof(kMagic)) == 1
        && EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char *>(plain.constData()),
                             plain.size())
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
    if (cipher.size() < kHeaderSize + kTagSize || memcmp(cipher.constData(), kMagic, sizeof(kMagic)) != 0)
        return ZOR_FAILURE;
    const auto *p = reinterpret_cast<const unsigned char *>(cipher.constData());
    const unsigned char *salt = p + sizeof(kMagic);
    const unsigned char *nonce = salt + kSaltSize;
    const unsigned char *body = p + kHeaderSize;
    const int bodySize = cipher.size() - kHeaderSize - kTagSize;
    unsigned char derived[kKeySize];
    if (!deriveKey(effectiveKey(key), salt, derived))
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
