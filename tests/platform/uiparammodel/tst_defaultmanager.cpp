// The preset store: sets survive in real files and are seen by a new store, names and contexts
// never reach outside the folder, damaged or foreign files are kept, secrets never land in clear.
#include <uiparammodel/defaultmanager.h>
#include <zorutil/zorcipher.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using ui::param::model::DefaultManager;

using Values = QHash<QString, QString>;

// Each test has a temporary folder of its own for presets, but the cipher key lives in one
// settings file shared by them. A test that empties the key or damages that file has to remove it
// again before it ends.
class tst_DefaultManager : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // needs a second check that the file was read.
    QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Makes the parent folder first, because the store may not have created it yet. The bytes are
    // on disk once the file closes at the return.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QString settingsStore()
    {
        return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/ZOR/ZOR.ini";
    }
    // Two states must be kept apart: an empty QString is a valid QVariant and stores an empty key,
    // while QVariant() removes the setting altogether. The sync puts the change on disk before the
    // code under test reads it.
    static void setCipherKey(const QVariant &key)
    {
        QSettings store(settingsStore(), QSettings::IniFormat);
        if (key.isValid())
            store.setValue(ZORCipherKeySetting(), key);
        else
            store.remove(ZORCipherKeySetting());
        store.sync();
    }
    // The enciphered form of a value of the first set, as the file holds it.
    QByteArray storedCipher(const QString &file, const QString &key)
    {
        // The stored text is the marker "{enc}" followed by base64, so mid(5) drops the five
        // characters of the marker before decoding. A missing set or key ends as an empty array.
        const QJsonObject set =
            QJsonDocument::fromJson(readFile(file).toUtf8()).object().value("sets").toArray().first().toObject();
        return QByteArray::fromBase64(set.value("values").toObject().value(key).toString().mid(5).toLatin1());
    }

private Q_SLOTS:
    void setsRoundTripThroughANewStore()
    {
        QTemporaryDir dir;
        QString roadsId;
        {
            // This store is destroyed at the end of the block, so the second one can know only
            // what reached the file.
            DefaultManager store(dir.path());
            store.setContext(QStringLiteral("WorkspaceProperties"));
            QVERIFY(store.getDefaultSets().isEmpty());
            QVERIFY(!store.hasZORDefaultValues());
            // The factory defaults can be updated without being created first. They count for
            // hasZORDefaultValues() but are not listed among the sets, which is why two sets are
            // expected below and not three.
            QVERIFY(store.updateDefaultSetValues(DefaultManager::kZorDefaultSetId, {{"NAME", ""}}));
            roadsId =
                store.createDefaultSet(QStringLiteral("Roads"), {{"NAME", "roads"}, {"CATEGORY", "Transport"}}, true);
            QVERIFY(!roadsId.isEmpty());
            QVERIFY(!store.createDefaultSet(QStringLiteral("Rivers"), {{"NAME", "rivers"}}, false).isEmpty());
        }
        DefaultManager again(dir.path());
        again.setContext(QStringLiteral("WorkspaceProperties"));
        const Values sets = again.getDefaultSets();
        QCOMPARE(sets.size(), 2);
        // The hash runs from name to id; the other calls take the id.
        QCOMPARE(sets.value(QStringLiteral("Roads")), roadsId);
        QCOMPARE(again.getValuesForDefaultSet(roadsId), (Values{{"NAME", "roads"}, {"CATEGORY", "Transport"}}));
        QCOMPARE(again.getPrimaryDefaultSetName(), (Values{{"Roads", roadsId}}));
        QCOMPARE(again.getValuesForPrimaryDefaultSet().value(QStringLiteral("NAME")), QStringLiteral("roads"));
        QVERIFY(again.hasZORDefaultValues());

        // Giving up the preference hands it back to the factory defaults.
        QVERIFY(again.updatePrimaryDefaultSet(roadsId, false));
        QVERIFY(again.getPrimaryDefaultSetName().isEmpty());
        // With no preferred set, the values come from the factory defaults saved at the start,
        // where NAME is empty, while the preferred name stays empty.
        QCOMPARE(again.getValuesForPrimaryDefaultSet(), (Values{{"NAME", ""}}));

        again.removeDefaultSet(roadsId);
        QCOMPARE(again.getDefaultSets().keys(), QStringList{QStringLiteral("Rivers")});
        // Updating a removed id fails with an error and does not bring the set back.
        QVERIFY(!again.updateDefaultSetValues(roadsId, {}));
        QVERIFY(!again.lastError().isEmpty());

        // Another context of the same folder sees none of it.
        again.setContext(QStringLiteral("CustomTransformerProperties"));
        QVERIFY(again.getDefaultSets().isEmpty());
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        // Names are compared without regard to case, so ROADS clashes with the Roads that the test
        // creates first.
        QTest::newRow("taken, other case") << "ROADS";
        QTest::newRow("line break") << "two\nlines";
        QTest::newRow("tab") << "a\tb";
    }

    void refusedNames()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        QVERIFY(!store.createDefaultSet(QStringLiteral("Roads"), {{"A", "1"}}, false).isEmpty());
        // A refusal shows in three ways: an empty id, a text in lastError() and an unchanged
        // number of sets.
        QVERIFY(store.createDefaultSet(name, {{"A", "2"}}, false).isEmpty());
        QVERIFY(!store.lastError().isEmpty());
        QCOMPARE(store.getDefaultSets().size(), 1);
    }

    // Each row gives a context, which decides the file, and a set name, which is only data inside
    // it. Names that look like paths are therefore accepted and must come back unchanged.
    void contextsAndNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../../escape"
                                       << "../x";
        QTest::newRow("dots only") << ".."
                                   << "..";
        QTest::newRow("absolute") << "/tmp/escape"
                                  << "/etc/passwd";
        QTest::newRow("empty context") << ""
                                       << "a/b";
    }

    void contextsAndNamesStayInTheFolder()
    {
        QFETCH(QString, context);
        QFETCH(QString, name);
        QTemporaryDir parent;
        // The store sits two levels below the temporary folder, so an escape is caught by the
        // search: "../../escape" from store/presets would land directly in the parent. The folder
        // does not exist yet, and the store has to create it.
        const QString folder = parent.path() + QStringLiteral("/store/presets");
        DefaultManager store(folder);
        store.setContext(context);
        const QString id = store.createDefaultSet(name, {{"A", "1"}}, false);
        QVERIFY(!id.isEmpty());
        QCOMPARE(QFileInfo(store.contextFile()).absolutePath(), QFileInfo(folder).absoluteFilePath());
        // Nothing but the one context file, in the store's own folder.
        QDirIterator it(parent.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        QCOMPARE(files, QStringList{QFileInfo(store.contextFile()).absoluteFilePath()});
        QCOMPARE(store.getDefaultSets().value(name), id);
    }

    void secretsAreNeverWrittenInClear()
    {
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        // Here the password is one item in a comma-separated list, under a key that names no
        // password itself, so the value has to be examined as well as its key.
        const QString group =
            QStringLiteral("AUTH_INFO_GROUP,YES,AUTH_METHOD,BASIC,AUTH_USERNAME,bob,AUTH_PASSWORD,s3cr3t-group");
        // Every secret contains "s3cr3t", so one search of the file covers them together, whatever
        // key they are under.
        const Values values{{"DB_PASSWORD", "s3cr3t-field"},
                            {"AUTH", group},
                            {"HOST", "db.local"},
                            {"AUTH_TOKEN", "s3cr3t-1"},
                            {"API_KEY", "s3cr3t-2"},
                            {"API_SECRET", "s3cr3t-3"},
                            {"ACCESS_TOKEN", "s3cr3t-4"},
                            {"OAUTH_CLIENT_SECRET", "s3cr3t-5"},
                            {"PASSPHRASE", "s3cr3t-6"},
                            {"PWD", "s3cr3t-7"}};
        const QString id = store.createDefaultSet(QStringLiteral("db"), values, false);
        QVERIFY(!id.isEmpty());
        const QString text = readFile(store.contextFile());
        // The host must stay readable. This also proves that the file was read, without which the
        // next check would pass on an empty string.
        QVERIFY(text.contains(QStringLiteral("db.local")));
        QVERIFY(!text.contains(QStringLiteral("s3cr3t")));
        DefaultManager again(dir.path());
        again.setContext(QStringLiteral("ctx"));
        // A new store must decipher the values from the file alone, including the list with the
        // password inside it.
        QCOMPARE(again.getValuesForDefaultSet(id), values);
        // Masks the permissions down to the read bits of group and others, which must both be
        // clear.
        QCOMPARE(QFile::permissions(store.contextFile()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // Files of earlier versions hold passwords sealed under the empty pass phrase.
    void secretsAreNeverSealedUnderAnEmptyKey()
    {
        setCipherKey(QString());
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        const QString id = store.createDefaultSet(QStringLiteral("db"), {{"DB_PASSWORD", "new secret"}}, false);
        QVERIFY(!id.isEmpty());
        QByteArray plain;
        // With the setting gone, the call below has only the empty pass phrase to work with. It
        // would open a value sealed under that phrase, so failure is the wanted result.
        setCipherKey(QVariant());
        QCOMPARE(ZORDecryptString(storedCipher(store.contextFile(), "DB_PASSWORD"), QByteArray(), plain), ZOR_FAILURE);
    }

    void oldEmptyKeyPresetsOpenAndAreSealedAgain()
    {
        setCipherKey(QString());
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        // An ordinary save supplies a valid file and id; only the sealed password in it is then
        // exchanged for the old one.
        const QString id = store.createDefaultSet(QStringLiteral("db"), {{"DB_PASSWORD", "x"}, {"HOST", "h"}}, false);
        QVERIFY(!id.isEmpty());
        // Sealed by an earlier version under the empty pass phrase.
        const QString old =
            QStringLiteral("{enc}WkVDMQABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhtetzK/r72mPtm+JEuefJtij1l4sCwNoqBgQQ==");
        QString text = readFile(store.contextFile());
        const QString sealed = QJsonDocument::fromJson(text.toUtf8())
                                   .object()
                                   .value("sets")
                                   .toArray()
                                   .first()
                                   .toObject()
                                   .value("values")
                                   .toObject()
                                   .value("DB_PASSWORD")
                                   .toString();
        // The replacement works on the raw text, so it relies on the sealed value standing in the
        // file exactly as the JSON parser returns it.
        writeFile(store.contextFile(), text.replace(sealed, old).toUtf8());
        // A new store has to read the exchanged value from the file, with nothing remembered from
        // the save above.
        DefaultManager again(dir.path());
        again.setContext(QStringLiteral("ctx"));
        QCOMPARE(again.getValuesForDefaultSet(id).value("DB_PASSWORD"), QStringLiteral("old secret"));
        // The password is the same as before and only HOST changes, yet saving must seal the
        // password again under a proper key.
        QVERIFY(again.updateDefaultSetValues(id, {{"DB_PASSWORD", "old secret"}, {"HOST", "h2"}}));
        const QByteArray resealed = storedCipher(again.contextFile(), "DB_PASSWORD");
        QByteArray plain;
        // The empty pass phrase makes the call use the key in the settings. It succeeds while that
        // key is there and fails once it is removed, which shows that the new seal no longer
        // depends on the empty phrase.
        QCOMPARE(ZORDecryptString(resealed, QByteArray(), plain), ZOR_SUCCESS);
        QCOMPARE(plain, QByteArray("old secret"));
        setCipherKey(QVariant());
        QCOMPARE(ZORDecryptString(resealed, QByteArray(), plain), ZOR_FAILURE);
    }

    // If no key can be had, the whole set is refused. Saving it without its password, or with the
    // password readable, would both be wrong, so no preset file may appear.
    void noKeyNoSecretWritten()
    {
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        const QByteArray damaged("[General]\nKept=5\n[Unterminated\nLost=1\n");
        QFile::remove(settingsStore());
        writeFile(settingsStore(), damaged);
        QVERIFY(store.createDefaultSet(QStringLiteral("db"), {{"DB_PASSWORD", "secret"}}, false).isEmpty());
        QVERIFY(store.lastError().contains(QStringLiteral("enciphered")));
        QVERIFY(!QFile::exists(store.contextFile()));
        // The damaged settings must stay byte for byte as they were, because writing a new key
        // into them could lose the user's other entries.
        QCOMPARE(readFile(settingsStore()).toUtf8(), damaged);
        // Removes the damaged settings, which would otherwise make later tests that save a
        // password fail.
        QFile::remove(settingsStore());
    }

    void damagedFilesAreKept_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << QByteArray("{\"version\":1,\"sets\":[{\"id\":\"a\",\"na");
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        QTest::newRow("no version") << QByteArray("{\"sets\":[]}");
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end. The 12 bytes are the three leading ones, a blank, the seven letters and the
        // closing zero.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    // Reading a damaged file gives no sets and an error, but the context stays usable: a new set
    // can be saved, and by then the old bytes are under the same name with ".damaged" added.
    void damagedFilesAreKept()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        writeFile(store.contextFile(), contents);
        QVERIFY(store.getDefaultSets().isEmpty());
        QVERIFY(!store.lastError().isEmpty());
        QVERIFY(!store.createDefaultSet(QStringLiteral("fresh"), {{"A", "1"}}, false).isEmpty());
        QCOMPARE(store.getDefaultSets().keys(), QStringList{QStringLiteral("fresh")});
        QFile kept(store.contextFile() + QStringLiteral(".damaged"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
    }

    void handEditedFiles()
    {
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        // Of two sets with the same id the first wins, so "a" is listed as A and not as "twice".
        // Set "b" drops out because its name is blank.
        writeFile(store.contextFile(), R"({"version": 1, "comment": "kept", "primary": "gone",
            "sets": [{"id": "a", "name": "A", "values": {"X": "1", "N": 5}, "colour": "red"},
                     {"id": "a", "name": "twice", "values": {}},
                     {"id": "", "name": "no id"},
                     {"id": "b", "name": "  "}]})");
        // Unusable sets are skipped, a preference for a missing set is dropped, non-text values ignored.
        QCOMPARE(store.getDefaultSets(), (Values{{"A", "a"}}));
        QCOMPARE(store.getValuesForDefaultSet(QStringLiteral("a")), (Values{{"X", "1"}}));
        QVERIFY(store.getPrimaryDefaultSetName().isEmpty());
        // Keys this version does not know survive a rewrite.
        QVERIFY(store.updateDefaultSetValues(QStringLiteral("a"), {{"X", "2"}}));
        const QJsonObject object = QJsonDocument::fromJson(readFile(store.contextFile()).toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("comment")).toString(), QStringLiteral("kept"));
    }

    // A file with a higher version can still be read, but any change is refused, since rewriting
    // it could lose what this version does not understand.
    void newerFilesAreReadOnly()
    {
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("ctx"));
        const QByteArray newer = R"({"version": 99, "sets": [{"id": "a", "name": "A", "values": {"X": "1"}}]})";
        writeFile(store.contextFile(), newer);
        QCOMPARE(store.getDefaultSets(), (Values{{"A", "a"}}));
        QVERIFY(store.createDefaultSet(QStringLiteral("B"), {}, false).isEmpty());
        QVERIFY(store.lastError().contains(QStringLiteral("newer")));
        QCOMPARE(readFile(store.contextFile()).toUtf8(), newer);
    }

    void copyContextFillsAnEmptyContextOnce()
    {
        QTemporaryDir dir;
        DefaultManager store(dir.path());
        store.setContext(QStringLiteral("old"));
        const QString id = store.createDefaultSet(QStringLiteral("A"), {{"X", "1"}}, true);
        store.setContext(QStringLiteral("new"));
        // The contexts are tried in order: "missing" has nothing to give, so the sets come from
        // "old". They keep their ids, and the preferred set is carried over too.
        QVERIFY(store.copyContext({QStringLiteral("missing"), QStringLiteral("old")}));
        QCOMPARE(store.getDefaultSets(), (Values{{"A", id}}));
        QCOMPARE(store.getPrimaryDefaultSetName(), (Values{{"A", id}}));
        // A context with presets of its own is left alone.
        QVERIFY(!store.copyContext({QStringLiteral("old")}));
    }
};

QTEST_GUILESS_MAIN(tst_DefaultManager)
#include "tst_defaultmanager.moc"
