/*
 * Gathers the entries of a package in memory and writes them as a zip archive. TestPackage
 * describes the content; its write() puts the manifest first, then files and links, signs a list
 * of their hashes when a TestPackageKey is given, and only then applies the tampering. The
 * signature is verified with publicPem() of that same key object, as every object makes a new
 * pair.
 */
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <sys/stat.h>

// Writes package archives for tests: a manifest, files, and a signature made with a key of the
// test's own (an Ed25519 key pair made per object), or none. Needs libzip and OpenSSL.
class TestPackageKey
{
public:
    TestPackageKey()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key_);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestPackageKey() { EVP_PKEY_free(key_); }
    // Each object owns its key and frees it, so a copy would free it twice.
    TestPackageKey(const TestPackageKey &) = delete;
    TestPackageKey &operator=(const TestPackageKey &) = delete;

    QString publicPem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key_);
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The text belongs to the BIO, so it is copied out before the BIO is freed.
        const QString pem = QString::fromLatin1(data, int(size));
        BIO_free(bio);
        return pem;
    }
    QByteArray sign(const QByteArray &data) const
    {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        std::size_t size = 0;
        // Ed25519 takes no separate digest, hence the null one. The first EVP_DigestSign call,
        // without a buffer, only reports the size (64 bytes); the second writes the signature.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char *>(data.constData()),
                       std::size_t(data.size()));
        QByteArray signature(int(size), Qt::Uninitialized);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY *key_ = nullptr;
};

struct TestPackage
{
    QString publisher = QStringLiteral("acme");
    QString id = QStringLiteral("tools");
    QString version = QStringLiteral("1.0.0");
    QStringList transformers{QStringLiteral("AcmeClipper")};
    QStringList formats;
    QStringList pythonPackages;
    QList<QPair<QString, QByteArray>> files{{QStringLiteral("transformers/AcmeClipper.zmx"), "clipper"}};
    QStringList links; // entries written as symbolic links

    QByteArray manifest() const
    {
        const auto list = [](const QStringList &l) {
            QStringList quoted;
            for (const QString &s : l)
                quoted << '"' + s + '"';
            return '[' + quoted.join(',') + ']';
        };
        return QStringLiteral("{\"publisher\": \"%1\", \"id\": \"%2\", \"version\": \"%3\", \"author\": \"Acme Ltd\", "
                              "\"transformers\": %4, \"formats\": %5, \"pythonPackages\": %6}")
            .arg(publisher, id, version, list(transformers), list(formats), list(pythonPackages))
            .toUtf8();
    }

    // Signed with key when given; tamper changes the first file after signing.
    bool write(const QString &path, const TestPackageKey *key, bool tamper = false) const
    {
        QList<QPair<QString, QByteArray>> entries = files;
        entries.prepend(qMakePair(QStringLiteral("package.json"), manifest()));
        // The content of a link entry is its target, here a path outside the package.
        for (const QString &link : links)
            entries.append(qMakePair(link, QByteArray("/etc/passwd")));
        if (key) {
            QStringList names;
            for (const auto &e : entries)
                names << e.first;
            // With distinct names the signed text has one line per entry: name, space, hex
            // SHA-256. Sorting makes it independent of the order in the archive. package.sig is
            // added afterwards, so it is not in its own list.
            names.sort();
            QByteArray list;
            for (const QString &name : names)
                for (const auto &e : entries)
                    if (e.first == name)
                        list += name.toUtf8() + ' '
                                + QCryptographicHash::hash(e.second, QCryptographicHash::Sha256).toHex() + '\n';
            entries.append(qMakePair(QStringLiteral("package.sig"), key->sign(list).toBase64()));
        }
        // Entry 0 is the manifest, so this is the first file; without files it is the first link,
        // or else package.sig.
        if (tamper && entries.size() > 1)
            entries[1].second += "!";
        QFile::remove(path);
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            return false;
        for (const auto &e : entries) {
            // libzip reads the buffer when the archive is closed and, given the final 1, frees it
            // itself, so each entry gets its own malloc'd copy. At least 1 byte is asked for
            // because malloc(0) may return null.
            auto *copy = static_cast<char *>(malloc(std::size_t(qMax(1, e.second.size()))));
            memcpy(copy, e.second.constData(), std::size_t(e.second.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(e.second.size()), 1);
            const zip_int64_t index = zip_file_add(archive, e.first.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                return false;
            // The upper 16 bits hold the Unix mode: 0120777 shifted gives 0xA1FF0000, which marks
            // the entry as a symbolic link.
            if (links.contains(e.first))
                zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                 zip_uint32_t(S_IFLNK | 0777) << 16);
        }
        // The archive is written to disk here, so a write error shows up only now.
        return zip_close(archive) == 0;
    }
};
