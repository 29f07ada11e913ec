// The check that keeps a settings file's streamed values away from Qt's stream reader: what
// Qt's writer produces for the values our files hold passes unchanged, every forged count or
// unusual spelling is refused, and only the lines that hold one are left out of the copy.
#include <zorutil/zorsettingsfile.h>
#include <zorutil/zorsettingsstore.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// How Qt's INI writer spells a streamed value: "@Variant(" then the stream bytes, escaped.
QByteArray iniVariant(const QByteArray &stream, const QByteArray &marker = "@Variant(")
{
    QByteArray out(marker);
    // True after \0 or \x, since those escapes read on over digits that follow. A hex digit right
    // after one is therefore escaped as well: the bytes 0 and 'a' become \0\x61, where \0a could
    // be misread.
    bool escapeDigit = false;
    for (const char c : stream) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (c == 0) {
            out += "\\0";
            escapeDigit = true;
        } else if (quint8(c) < 0x20 || quint8(c) >= 0x7f || (escapeDigit && hex)) {
            out += "\\x" + QByteArray::number(quint8(c), 16);
            escapeDigit = true;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
            escapeDigit = false;
        } else {
            out += c;
            escapeDigit = false;
        }
    }
    return out + ')';
}

// A streamed container whose count claims far more than the bytes that follow.
// The date form streams a later version, with a null flag after the type.
QByteArray forgedContainer(quint32 type, quint32 count, bool dateForm = false)
{
    // Whatever the count says, two doubles follow it, 16 bytes in all. With a count of 0x7fffffff
    // the stream thus claims over two billion entries and holds next to nothing.
    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    out << type;
    if (dateForm)
        out << qint8(0);
    out << count << 0.0 << 0.0;
    return iniVariant(stream, dateForm ? "@DateTime(" : "@Variant(");
}

// Has Qt write the value and returns the text after "Value=". It is the one key in the file, so
// everything up to the end belongs to it, less the line end that trimmed removes.
QByteArray iniValueOf(const QVariant &value)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    {
        // The block matters: QSettings writes its pending changes when it is destroyed, and before
        // that the file read below wouldn't hold the value.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Value"), value);
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray contents = f.readAll();
    const int at = contents.indexOf("Value=");
    return contents.mid(at + 6).trimmed();
}

// Replaces the file and creates missing folders first. A short write counts as a failure too, and
// qFatal ends the whole run, because tests on a half-written file would mean nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedValuesStaySound_data()
    {
        QTest::addColumn<QVariant>("value");
        // The marker stands in the middle of ordinary text here, where it must not be taken for
        // the start of a streamed value.
        QTest::newRow("text") << QVariant(QStringLiteral("a, b; \"c\" = \\d, see the note on @Variant( values"));
        // Seven bytes are spelled out and the eighth is the literal's closing NUL. The literal is
        // in two parts because 0a would otherwise be read as more digits of \xff.
        QTest::newRow("bytes") << QVariant(QByteArray("\0\x01\xff"
                                                      "0a,\"",
                                                      8));
        QTest::newRow("strings") << QVariant(QStringList{"x", "", "0,1", "\u00e9"});
        QTest::newRow("numbers") << QVariant(QVariantList{1, 2.5, qint64(1) << 40, true, 1.5f, QChar('@')});
        QTest::newRow("nested") << QVariant(QVariantList{QVariantList{QByteArray("\0a")}, QStringList{"q"}});
        QTest::newRow("map") << QVariant(QVariantMap{{"k", QVariantList{3, "t"}}, {"e", QByteArray()}});
        // 34 is 0x22, the code of the quotation mark, so the length in front of the data contains
        // a quotation mark as well.
        QTest::newRow("quote in stream") << QVariant(QVariantList{QByteArray(34, '"')});
    }

    void storedValuesStaySound()
    {
        QFETCH(QVariant, value);
        const QByteArray contents = "[General]\nValue=" + iniValueOf(value) + "\n";
        QVERIFY2(zorutil::iniContentsSound(contents), contents.constData());
        QCOMPARE(zorutil::iniSoundContents(contents), contents);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        writeFile(path, contents);
        // Starts as true so that the check below proves the call sets it. For a sound file the
        // path returned is the original one, not that of a copy.
        bool damaged = true;
        QCOMPARE(zorutil::soundIniPath(path, &damaged), path);
        QVERIFY(!damaged);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("Value"), value);
    }

    void forgedValuesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("polygon") << forgedContainer(71, 0x7fffffff);
        QTest::newRow("float polygon") << forgedContainer(87, 0x7fffffff);
        QTest::newRow("string list") << forgedContainer(QMetaType::QStringList, 0x7fffffff);
        QTest::newRow("variant list") << forgedContainer(QMetaType::QVariantList, 0x10000000);
        QTest::newRow("map") << forgedContainer(QMetaType::QVariantMap, 0x01000000);
        QTest::newRow("byte array") << forgedContainer(QMetaType::QByteArray, 0x7ffffff0);
        // Just over what fits: each string needs at least four bytes for its length, so five need
        // 20, but 16 follow. Four empty ones would fit.
        QTest::newRow("one too many") << forgedContainer(QMetaType::QStringList, 5);
        // This row and the next claim a count of 0, so the refusal has to come from the type and
        // not from the size.
        QTest::newRow("other type") << forgedContainer(QMetaType::QRect, 0);
        QTest::newRow("user type") << forgedContainer(127, 0);
        QTest::newRow("quoted") << QByteArray("\"" + forgedContainer(71, 0x7fffffff) + "\"");
        QTest::newRow("in a list") << QByteArray("a, " + forgedContainer(71, 0x7fffffff));
        // Qt undoes escapes before it looks for the marker, and \x40 is the @. The rows from here
        // to the split marker spell the same marker in other ways.
        QTest::newRow("escaped marker") << forgedContainer(71, 0x7fffffff).replace(0, 1, "\\x40");
        QTest::newRow("octal marker") << forgedContainer(71, 0x7fffffff).replace(0, 1, "\\100");
        // Cut to the 16 bits of a QChar, 0x10040 becomes 0x40, again the @.
        QTest::newRow("wide escape") << forgedContainer(71, 0x7fffffff).replace(0, 1, "\\x10040");
        // Puts an empty pair of quotes after @Var; quotes vanish when the value is read, which
        // joins the marker again.
        QTest::newRow("split marker") << forgedContainer(71, 0x7fffffff).replace(4, 0, "\"\"");
        // A backslash at the end of a line continues the value on the next one. The test still
        // expects the [Other] line after it to be kept.
        QTest::newRow("marker cut by line end") << QByteArray("x, @Vari\\");
        QTest::newRow("date form") << forgedContainer(QMetaType::QPolygon, 0x7fffffff, true);
        // Each eight bytes are a type of 9 and a count of 1, one list within another, forty levels
        // deep. No count is large, so size alone wouldn't make this stand out.
        QTest::newRow("deep nesting") << iniVariant(QByteArray::fromHex(QByteArray("0000000900000001").repeated(40)));
    }

    void forgedValuesAreRefused()
    {
        QFETCH(QByteArray, value);
        const QByteArray head = "[General]\nKept=5\n";
        const QByteArray tail = "[Other]\nAlso=1\n";
        const QByteArray contents = head + "Forged=" + value + "\n" + tail;
        QVERIFY(!zorutil::iniContentsSound(contents));
        // The forged line lies between a key of its own section and a section after it; the copy
        // must equal both byte for byte, with just that line gone.
        QCOMPARE(zorutil::iniSoundContents(contents), head + tail);

        QTemporaryDir dir;
        const QString path = dir.filePath("f.ini");
        writeFile(path, contents);
        bool damaged = false;
        const QScopedPointer<QSettings> store(zorutil::openIniFile(path, nullptr, &damaged));
        QVERIFY(damaged);
        QCOMPARE(store->value("Kept").toInt(), 5);
        QVERIFY(!store->contains("Forged"));
        // The store accepts the change and gives it back after sync, but the file on disk must
        // keep its old bytes, with Kept=5 and the forged line.
        store->setValue("Kept", 6);
        store->sync();
        QCOMPARE(store->value("Kept").toInt(), 6);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contents); // never rewritten
    }

    // The utility library's own reader of the product file (user over machine scope).
    void storeValueSkipsForgedValues()
    {
        // XDG_CONFIG_HOME must be set for the run; without it this path would start at the root
        // folder.
        const QString user = qEnvironmentVariable("XDG_CONFIG_HOME") + "/ZOR/ZOR.ini";
        writeFile(user, "[General]\nKey=1\nForged=" + forgedContainer(71, 0x7fffffff) + "\n");
        QCOMPARE(zorutil::settingsStoreValue("Key", "0"), QStringLiteral("1"));
        // The second argument is the value for a missing key, so a forged value reads as though
        // the key weren't there.
        QCOMPARE(zorutil::settingsStoreValue("Forged", "none"), QStringLiteral("none"));
        // The file lies outside a temporary folder, so it is removed by hand.
        QFile::remove(user);
    }

    // A file far larger than any settings file is judged line by line.
    void largeFilesAreJudgedLineByLine()
    {
        const QByteArray forged = "K=" + forgedContainer(QMetaType::QStringList, 1000) + "\n";
        const QByteArray sound = "L=" + iniValueOf(QVariantList{QByteArray(1000, 'x')}) + "\n";
        // Makes 10000 lines, forged and sound in turn, and over 5 MB, since each sound line holds
        // 1000 letters. The copy must keep exactly the 5000 sound ones.
        const QByteArray contents = "[General]\n" + (forged + sound).repeated(5000);
        QVERIFY(!zorutil::iniContentsSound(contents));
        QCOMPARE(zorutil::iniSoundContents(contents), "[General]\n" + sound.repeated(5000));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_zorsettingsfile.moc"
