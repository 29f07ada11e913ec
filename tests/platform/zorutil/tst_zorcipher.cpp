/*
 * Enciphers and deciphers texts with a key of the caller's or, if that is empty, with the library
 * key kept in the ZOR.ini settings file. Round trips, altered cipher texts and wrong keys are
 * tried first, then how the library key is created, stored, reused and replaced. The helpers at
 * the top change that key directly in the file, so tests that touch it share state and put a known
 * value back or remove the file when they end. A separate table checks which setting names count
 * as secret.
 */
#include <zor/zorstring.h>
#include <zorutil/zorcipher.h>
#include <zorutil/zorutilstrings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

class tst_ZorCipher : public QObject
{
    Q_OBJECT

    static void setLibraryKey(const QString &key)
    {
        QSettings store(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/ZOR/ZOR.ini",
                        QSettings::IniFormat);
        store.setValue(ZORCipherKeySetting(), key);
        // Writes the file at once, so that the cipher functions find the new key on their next
        // call.
        store.sync();
    }

    static QString storePath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/ZOR/ZOR.ini";
    }
    // Opens the store anew, so that a key written by the library in the meantime is seen.
    static QString libraryKey()
    {
        QSettings store(storePath(), QSettings::IniFormat);
        return store.value(ZORCipherKeySetting()).toString();
    }
    static void removeLibraryKey()
    {
        QSettings store(storePath(), QSettings::IniFormat);
        store.remove(ZORCipherKeySetting());
        store.sync();
    }

private Q_SLOTS:
    // An empty key in the second column selects the library key.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty text, library key") << QByteArray() << QByteArray();
        QTest::newRow("password, library key") << QByteArray("s3cret!") << QByteArray();
        QTest::newRow("utf-8, own key") << QString::fromUtf8("pässwörd ✓").toUtf8() << QByteArray("k");
        // The length is given because the bytes start with a NUL, which would otherwise end the
        // text at once.
        QTest::newRow("binary, long key") << QByteArray("\0\1\2\xff", 4) << QByteArray(300, 'x');
        QTest::newRow("long text") << QByteArray(100000, 'a') << QByteArray("key");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, key);
        QByteArray cipher, back;
        QCOMPARE(ZOREncryptString(plain, key, cipher), ZOR_SUCCESS);
        // The plain text must not be readable in the result. Empty text is left out because every
        // byte array contains it.
        QVERIFY(!cipher.contains(plain) || plain.isEmpty());
        QCOMPARE(ZORDecryptString(cipher, key, back), ZOR_SUCCESS);
        QCOMPARE(back, plain);
    }

    // Equal results for equal texts would show which stored secrets are the same, so two calls
    // must differ even with the same text and key.
    void sameTextTwiceGivesDifferentCipherText()
    {
        QByteArray a, b;
        QCOMPARE(ZOREncryptString("same", "", a), ZOR_SUCCESS);
        QCOMPARE(ZOREncryptString("same", "", b), ZOR_SUCCESS);
        QVERIFY(a != b);
    }

    // The offsets follow the layout of the cipher text: a header of 32 bytes with magic, salt and
    // nonce, then the enciphered text and a tag at the end. A change to one of these parts has to
    // be noticed.
    void tamperedOrForeignFails_data()
    {
        QTest::addColumn<int>("flipAt"); // byte to change, -1: none
        QTest::addColumn<int>("cutTo"); // size to cut to, -1: none
        QTest::addColumn<QByteArray>("decryptKey");
        QTest::newRow("magic changed") << 0 << -1 << QByteArray("k");
        QTest::newRow("salt changed") << 5 << -1 << QByteArray("k");
        QTest::newRow("nonce changed") << 25 << -1 << QByteArray("k");
        QTest::newRow("body changed") << 33 << -1 << QByteArray("k");
        // -2 stands for the last byte, whose position is known only after enciphering.
        QTest::newRow("tag changed") << -2 << -1 << QByteArray("k");
        // A cut to 40 leaves 8 bytes after the header of 32, fewer than the 10 characters of the
        // text.
        QTest::newRow("tag cut") << -1 << 40 << QByteArray("k");
        QTest::newRow("header only") << -1 << 32 << QByteArray("k");
        QTest::newRow("empty") << -1 << 0 << QByteArray("k");
        // Differs from the right key in case only, so keys must be compared as they stand.
        QTest::newRow("wrong key") << -1 << -1 << QByteArray("K");
        QTest::newRow("library key instead of own") << -1 << -1 << QByteArray();
    }
    void tamperedOrForeignFails()
    {
        QFETCH(int, flipAt);
        QFETCH(int, cutTo);
        QFETCH(QByteArray, decryptKey);
        QByteArray cipher;
        QCOMPARE(ZOREncryptString("a password", "k", cipher), ZOR_SUCCESS);
        if (flipAt == -2)
            flipAt = cipher.size() - 1;
        // Flipping a single bit makes sure the byte really differs from what it was, whatever its
        // value.
        if (flipAt >= 0)
            cipher[flipAt] = char(cipher.at(flipAt) ^ 0x01);
        if (cutTo >= 0)
            cipher.truncate(cutTo);
        // Starts out filled, so that the check for emptiness proves that a failure clears the
        // output.
        QByteArray plain("left over");
        QCOMPARE(ZORDecryptString(cipher, decryptKey, plain), ZOR_FAILURE);
        QVERIFY(plain.isEmpty());
    }

    void plainTextIsNotCipherText()
    {
        QByteArray plain("x");
        // Longer than the header, so the text cannot be turned down for its length alone.
        QCOMPARE(ZORDecryptString("not enciphered at all, but long enough to look like it", "", plain), ZOR_FAILURE);
        QVERIFY(plain.isEmpty());
    }

    void engineStringFormKeepsBinaryBytes()
    {
        // Cipher text holds NUL bytes; the engine strings carry their length.
        const ZORString plain(QByteArray("a\0b", 3)), key("k");
        ZORString cipher, back;
        QCOMPARE(ZOREncryptString(plain, key, cipher), ZOR_SUCCESS);
        QCOMPARE(ZORDecryptString(cipher, key, back), ZOR_SUCCESS);
        QCOMPARE(back.bytes(), plain.bytes());
        QCOMPARE(ZORDecryptString(cipher, ZORString("x"), back), ZOR_FAILURE);
        // The successful call above had filled back, so this shows that the failed one emptied it.
        QVERIFY(back.bytes().isEmpty());
    }

    // Three ways to be without a usable library key: no file, a file without the entry, and an
    // entry that is empty.
    void neverSealedUnderAnEmptyPassPhrase_data()
    {
        QTest::addColumn<bool>("storeExists");
        QTest::addColumn<bool>("emptyValue");
        QTest::newRow("no store") << false << false;
        QTest::newRow("store without the key") << true << false;
        QTest::newRow("empty key") << true << true;
    }
    void neverSealedUnderAnEmptyPassPhrase()
    {
        QFETCH(bool, storeExists);
        QFETCH(bool, emptyValue);
        QFile::remove(storePath());
        // Storing a key creates the file. The steps below then empty the entry or remove it, which
        // leaves the file in the state the row asks for.
        if (storeExists)
            setLibraryKey("unused");
        if (emptyValue)
            setLibraryKey(QString());
        else if (storeExists)
            removeLibraryKey();
        QByteArray cipher, plain;
        // With no key to use, the library has to make one and store it before it seals anything.
        QCOMPARE(ZOREncryptString("pw", QByteArray(), cipher), ZOR_SUCCESS);
        const QString made = libraryKey();
        QVERIFY(made.size() >= 32);
        const QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // The mask leaves the rights of the group and of others; the result must be empty, since
        // the file now holds the key.
        QCOMPARE(QFile::permissions(storePath()) & others, QFileDevice::Permissions());
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_SUCCESS);
        QCOMPARE(plain, QByteArray("pw"));
        // The next text is sealed under the same key.
        QCOMPARE(ZOREncryptString("pw2", QByteArray(), cipher), ZOR_SUCCESS);
        // A new key for the second text would replace the stored one and make the first text
        // unreadable.
        QCOMPARE(libraryKey(), made);
        // Passing the stored key as the caller's own opens the text too, so both ways of giving a
        // key lead to the same result.
        QCOMPARE(ZORDecryptString(cipher, made.toUtf8(), plain), ZOR_SUCCESS);
        // Without the key, the empty pass phrase does not open it.
        removeLibraryKey();
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_FAILURE);
        setLibraryKey(QString());
    }

    void textSealedUnderTheEmptyPassPhraseStillOpens()
    {
        // Sealed by an earlier version while "Cipher/Key" was empty.
        const QByteArray old =
            QByteArray::fromBase64("WkVDMQABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhtetzK/r72mPtm+JEuefJtij1l4sCwNoqBgQQ==");
        QByteArray plain;
        // The library key is now a different one, so opening the old text has to fall back to the
        // empty pass phrase.
        setLibraryKey("a key made since");
        QCOMPARE(ZORDecryptString(old, QByteArray(), plain), ZOR_SUCCESS);
        QCOMPARE(plain, QByteArray("old secret"));
        // Only the library's key falls back to it: an own key is an own key.
        QCOMPARE(ZORDecryptString(old, "k", plain), ZOR_FAILURE);
        setLibraryKey(QString());
    }

    void damagedStoreIsNotRewrittenForAKey()
    {
        // The unclosed group makes the file malformed. The valid entry before it is what a rewrite
        // could put at risk.
        const QByteArray damaged("[General]\nKept=5\n[Unterminated\nLost=1\n");
        QDir().mkpath(QFileInfo(storePath()).absolutePath());
        {
            // The inner block closes the file, so that its bytes are on disk before the library
            // looks at it.
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        QByteArray cipher("left over");
        // A new key could not be stored here, and text sealed under an unsaved key could not be
        // opened later, so enciphering must fail and clear its output.
        QCOMPARE(ZOREncryptString("pw", QByteArray(), cipher), ZOR_FAILURE);
        QVERIFY(cipher.isEmpty());
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
        file.close();
        // Removes the malformed store, so that later tests can save a key again.
        QFile::remove(storePath());
    }

    void secretNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        // Case and hyphens make no difference: API_KEY, apiKey and Api-Key are all secret.
        for (const char *name :
             {"PASSWORD", "DB_PASSWORD", "pwd", "PASSPHRASE", "API_SECRET", "OAUTH_CLIENT_SECRET", "AUTH_TOKEN",
              "ACCESS_TOKEN", "REFRESH_TOKEN", "API_KEY", "apiKey", "Api-Key", "AUTH_USERNAME"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Near misses that must stay readable: KEY alone is not enough, AUTH needs more beside it,
        // and CAPITAL merely has the letters "API" inside.
        for (const char *name : {"HOST", "USER_NAME", "KEY", "DATASET", "AUTH", "CAPITAL"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void secretNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QCOMPARE(ZORIsSecretName(name), secret);
    }

    void libraryKeyComesFromTheSetting()
    {
        // Given text enciphered with the library key while the setting holds "first"
        setLibraryKey("first");
        QByteArray cipher, plain;
        QCOMPARE(ZOREncryptString("pw", QByteArray(), cipher), ZOR_SUCCESS);
        QCOMPARE(ZORDecryptString(cipher, "first", plain), ZOR_SUCCESS);
        // When the setting changes, the old text no longer opens with the library key
        setLibraryKey("second");
        // The library key is read again at this call; a value remembered from before the change
        // would still open the text.
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_FAILURE);
        // And it opens again once the setting is back
        setLibraryKey("first");
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_SUCCESS);
        QCOMPARE(plain, QByteArray("pw"));
        // Leaves an empty key behind, so that no later use depends on "first".
        setLibraryKey(QString());
    }
};

QTEST_GUILESS_MAIN(tst_ZorCipher)
#include "tst_zorcipher.moc"
