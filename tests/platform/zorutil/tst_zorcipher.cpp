#include <zor/zorstring.h>
#include <zorutil/zorcipher.h>
#include <zorutil/zorutilstrings.h>

#include <QDir>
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
        store.sync();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty text, library key") << QByteArray() << QByteArray();
        QTest::newRow("password, library key") << QByteArray("s3cret!") << QByteArray();
        QTest::newRow("utf-8, own key") << QString::fromUtf8("pässwörd ✓").toUtf8() << QByteArray("k");
        QTest::newRow("binary, long key") << QByteArray("\0\1\2\xff", 4) << QByteArray(300, 'x');
        QTest::newRow("long text") << QByteArray(100000, 'a') << QByteArray("key");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, key);
        QByteArray cipher, back;
        QCOMPARE(ZOREncryptString(plain, key, cipher), ZOR_SUCCESS);
        QVERIFY(!cipher.contains(plain) || plain.isEmpty());
        QCOMPARE(ZORDecryptString(cipher, key, back), ZOR_SUCCESS);
        QCOMPARE(back, plain);
    }

    void sameTextTwiceGivesDifferentCipherText()
    {
        QByteArray a, b;
        QCOMPARE(ZOREncryptString("same", "", a), ZOR_SUCCESS);
        QCOMPARE(ZOREncryptString("same", "", b), ZOR_SUCCESS);
        QVERIFY(a != b);
    }

    void tamperedOrForeignFails_data()
    {
        QTest::addColumn<int>("flipAt");   // byte to change, -1: none
        QTest::addColumn<int>("cutTo");    // size to cut to, -1: none
        QTest::addColumn<QByteArray>("decryptKey");
        QTest::newRow("magic changed") << 0 << -1 << QByteArray("k");
        QTest::newRow("salt changed") << 5 << -1 << QByteArray("k");
        QTest::newRow("nonce changed") << 25 << -1 << QByteArray("k");
        QTest::newRow("body changed") << 33 << -1 << QByteArray("k");
        QTest::newRow("tag changed") << -2 << -1 << QByteArray("k");
        QTest::newRow("tag cut") << -1 << 40 << QByteArray("k");
        QTest::newRow("header only") << -1 << 32 << QByteArray("k");
        QTest::newRow("empty") << -1 << 0 << QByteArray("k");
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
        if (flipAt >= 0)
            cipher[flipAt] = char(cipher.at(flipAt) ^ 0x01);
        if (cutTo >= 0)
            cipher.truncate(cutTo);
        QByteArray plain("left over");
        QCOMPARE(ZORDecryptString(cipher, decryptKey, plain), ZOR_FAILURE);
        QVERIFY(plain.isEmpty());
    }

    void plainTextIsNotCipherText()
    {
        QByteArray plain("x");
        QCOMPARE(ZORDecryptString("not enciphered at all, but long enough to look like it", "", plain),
                 ZOR_FAILURE);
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
        QVERIFY(back.bytes().isEmpty());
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
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_FAILURE);
        // And it opens again once the setting is back
        setLibraryKey("first");
        QCOMPARE(ZORDecryptString(cipher, QByteArray(), plain), ZOR_SUCCESS);
        QCOMPARE(plain, QByteArray("pw"));
        setLibraryKey(QString());
    }
};

QTEST_GUILESS_MAIN(tst_ZorCipher)
#include "tst_zorcipher.moc"
