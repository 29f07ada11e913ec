// The parameter file is read back with the engine's word rules (parameterfilewords.h), so the
// tests see what the engine would see.
#include "core/qzorparameterfile.h"

#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QtTest>

#include "parameterfilewords.h"

namespace {

// Keeps log messages in memory for later checks. The log manager is given a plain pointer to it,
// so it has to be unregistered before it goes out of scope.
class Capture : public QZORLogWidget
{
public:
    void log(const QString &message, const QZORLogLevel &) override { lines << message; }
    QStringList lines;

private:
    void displayMessage(const QString &, const QZORLogLevel &) override {}
};

// Holds one argument set for QZORGenerateControlFile, with defaults for a minimal run, so that a
// test sets only what it is about.
struct Run
{
    QString first = QStringLiteral("SHAPE");
    QString second = QStringLiteral("PVQ");
    QString source;
    QString fourth = QStringLiteral("/out/x.pvq");
    QStringList options;
    QStringList ids;
    QStringList datasets;
    bool merge = false;
    bool block = false;
    bool appendLine = false;
    bool dynamic = false;
    QString dest;
    QStringList moreOptions;
    QString sourceCs;
    QString destCs;
    QHash<QString, QStringList> datasetIds;

    QString file;
    // Starts with text that no run produces, so a call that fails to overwrite it is noticed.
    QString commandLine = QStringLiteral("stale");

    // Generates the file, reads it back as UTF-8, which its first line declares, and deletes it.
    // The call fills in file and commandLine, so both can be read afterwards. An empty result
    // means that the file could not be opened.
    QString write()
    {
        QZORGenerateControlFile(first, second, source, fourth, file, options, ids, datasets, merge, block, appendLine,
                                dynamic, commandLine, dest, moreOptions, sourceCs, destCs, datasetIds, {});
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(f.readAll());
        f.close();
        QFile::remove(file);
        return text;
    }
};

// The versions come from the engine itself, so the expected text fits whatever it prefers on this
// machine. The result is four words as long as neither value contains a blank.
QString pythonWords()
{
    const auto python = qzor::preferredPythonTarvexCompatibility();
    return QStringLiteral("ZOR_PYTHON_VERSION %1 TARVEX_COMPATIBILITY %2").arg(python.first, python.second);
}

void setDebugLogging(bool on)
{
    QZORSettingsMgr::instance()->setValue(2, QStringLiteral("Log Debug Information"), on);
}

} // namespace

class tst_ParameterFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The debug setting would add words to the end of the file and break the exact comparisons, so
    // it is switched off before every test.
    void init() { setDebugLogging(false); }

    void quotify_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // An empty value needs the quotes, since without them there would be no word at all.
        QTest::newRow("empty") << ""
                               << "\"\"";
        QTest::newRow("plain") << "abc"
                               << "abc";
        // Without whitespace no surrounding quotes are added; the inner quote just gets a
        // backslash.
        QTest::newRow("quote without blank") << "a\"b"
                                             << "a\\\"b";
        QTest::newRow("blank") << "a b"
                               << "\"a b\"";
        QTest::newRow("quote and blank") << "a \"b\""
                                         << "\"a \\\"b\\\"\"";
        // Backslashes stay single unless a quote follows them.
        QTest::newRow("backslash path kept") << "C:\\data\\x.shp"
                                             << "C:\\data\\x.shp";
        // The last backslash stands before the closing quote and would escape it if it were not
        // doubled. The one after "C:" stays single.
        QTest::newRow("trailing backslash in quotes doubled") << "C:\\my data\\"
                                                              << "\"C:\\my data\\\\\"";
        // The backslash is doubled because a quote follows, and the quote gets its own, which
        // makes three before the quote.
        QTest::newRow("backslash before quote") << "a\\\"b"
                                                << "a\\\\\\\"b";
        QTest::newRow("tab is whitespace") << "a\tb"
                                           << "\"a\tb\"";
        QTest::newRow("non-ASCII") << "Zürich"
                                   << "Zürich";
    }
    void quotify()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(QZORQuotifyForZorParameterFile(value), expected);
    }

    void quotifiedValueIsOneWord_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "a b";
        QTest::newRow("quotes") << "\" --Evil \"";
        QTest::newRow("trailing backslash") << "x y\\";
        // Three backslashes stand before the quote: they become six, and the one that escapes the
        // quote makes seven.
        QTest::newRow("many backslashes and quote") << "\\\\\\\" z";
        // The line break has to stay inside the word, or the rest would be read as an option of
        // its own.
        QTest::newRow("newline") << "a\n--Injected YES";
        QTest::newRow("lone quote") << "\"";
        QTest::newRow("long") << QString(10000, 'q') + " \"\\";
    }
    void quotifiedValueIsOneWord()
    {
        QFETCH(QString, value);
        // The words on both sides show whether the value ends too early or swallows what comes
        // after it.
        const QString line = QStringLiteral("--A ") + QZORQuotifyForZorParameterFile(value) + QStringLiteral(" --B 1");
        QCOMPARE(parameterFileWords(line), QStringList({"--A", value, "--B", "1"}));
    }

    void emptyRunHasTwoLines()
    {
        Run run;
        const QString text = run.write();
        // An empty source is still written as "" to hold its place. The two blanks after YES stand
        // on either side of the empty command line.
        QCOMPARE(text,
                 QStringLiteral("#! encoding=\"utf-8\"\nGenerate SHAPE PVQ \"\" \"/out/x.pvq\" LOG_STANDARDOUT YES  ")
                     + pythonWords());
        QVERIFY(run.commandLine.isEmpty());
    }

    void fileIsTemporaryAndPrivate()
    {
        Run run;
        // The generator is called directly because Run::write() deletes the file before its
        // permissions could be looked at.
        QZORGenerateControlFile(run.first, run.second, run.source, run.fourth, run.file, {}, {}, {}, false, false,
                                false, false, run.commandLine, {}, {}, {}, {}, {}, {});
        const QFileInfo info(run.file);
        QVERIFY2(info.exists(), qPrintable(run.file));
        QCOMPARE(info.absolutePath(), QDir(QDir::tempPath()).absolutePath());
        QVERIFY(info.fileName().startsWith(QStringLiteral("zor_parameterFile.")));
        // Masking leaves the read and write rights of group and others, and none of them may be
        // set.
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(info.permissions() & QFile::ReadOwner);
        QFile::remove(run.file);
    }

    void everyPartInItsPlace()
    {
        Run run;
        run.source = "/in/a.shp";
        run.dest = "/out/x.pvq";
        // Options come as name and value in turn. "Dangling" has no value and is left out of the
        // expected text.
        run.options = QStringList{"A", "1", "B", "two words", "Dangling"};
        run.moreOptions = QStringList{"C", ""};
        run.ids = QStringList{"roads", "rivers"};
        run.sourceCs = "LL84";
        run.destCs = "UTM84-32N";
        // The first data set gets no +DATASET, as it is already named as the source, but its ids
        // still carry index 0. The second gets +DATASET and index 1.
        run.datasets = QStringList{"/in/a.shp", "/in/b.shp"};
        run.datasetIds = {{"/in/a.shp", {"r1"}}, {"/in/b.shp", {"r2", "r3"}}};
        run.block = true;
        run.merge = true;
        run.appendLine = true;
        run.dynamic = true;
        const QStringList lines = run.write().split('\n');
        QCOMPARE(lines.size(), 2);
        // The command line handed back stops after the coordinate systems. The data sets, the
        // schema and workflow switches and the appended line are expected only in the file.
        QCOMPARE(run.commandLine, QStringLiteral("--A 1 --B \"two words\" --C \"\" --SourceSourceDataset \"/in/a.shp\" "
                                                 "--DestDestDataset \"/out/x.pvq\" +ID \"roads\" +ID \"rivers\" "
                                                 "--SourceCoordSys \"LL84\" --DestCoordSys \"UTM84-32N\""));
        QCOMPARE(lines.at(1),
                 "Generate SHAPE PVQ \"/in/a.shp\" \"/out/x.pvq\" LOG_STANDARDOUT YES " + run.commandLine
                     + " +ID{0} \"r1\" +DATASET \"/in/b.shp\" +ID{1} \"r2\" +ID{1} \"r3\" +MERGE_SCHEMAS YES"
                       " DYNAMIC_WORKFLOW YES --APPEND_LINE \"#! IMPORT_TARGET_DEFINITIONS\" "
                     + pythonWords());
    }

    void optionsOnlyStartWithABlank()
    {
        Run run;
        run.destCs = "LL84";
        run.write();
        // The coordinate system part brings its own leading blank, which stays even when nothing
        // comes before it.
        QCOMPARE(run.commandLine, QStringLiteral(" --DestCoordSys \"LL84\""));
    }

    void hostileValuesStayOneWordEach_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote and option") << "a\" --Evil \"1";
        QTest::newRow("trailing backslash") << "C:\\data\\";
        QTest::newRow("backslashes before quote") << "x\\\\\"y";
        QTest::newRow("line break") << "a\n#! encoding=\"latin1\"";
        QTest::newRow("lone quote") << "\"";
        QTest::newRow("non-ASCII") << "Zürich \"alt\"";
    }
    void hostileValuesStayOneWordEach()
    {
        QFETCH(QString, value);
        Run run;
        run.source = value;
        run.fourth = value;
        run.dest = value;
        run.ids = QStringList{value};
        run.options = QStringList{"V", value};
        // The first data set has no ids and leaves no trace in the expected words; the hostile
        // value is second and therefore gets index 1.
        run.datasets = QStringList{"/first", value};
        run.datasetIds = {{value, {value}}};
        run.block = true;
        const QString text = run.write();
        // Cuts off the encoding line. The first line break in the text ends that line, even in the
        // row whose value contains a break.
        const QString body = text.mid(text.indexOf('\n') + 1);
        QStringList expected{"Generate", "SHAPE", "PVQ", value, value, "LOG_STANDARDOUT", "YES"};
        // The command line is parsed here only to fill the middle of the file's words; its own
        // content is checked separately at the end.
        expected += parameterFileWords(run.commandLine);
        expected += QStringList{"+DATASET", value, "+ID{1}", value, "+MERGE_SCHEMAS", "NO"};
        expected += pythonWords().split(' ');
        QCOMPARE(parameterFileWords(body), expected);
        QCOMPARE(parameterFileWords(run.commandLine),
                 QStringList({"--V", value, "--SourceSourceDataset", value, "--DestDestDataset", value, "+ID", value}));
    }

    void debugLineMasksSecrets()
    {
        Capture capture;
        QZORLogManager::instance()->registerLogWidget(&capture, QString());
        setDebugLogging(true);
        Run run;
        // The two password names differ in case and in where the word stands, and both values have
        // to be masked. USER is the counterexample that has to stay readable.
        run.options = QStringList{"DB_PASSWORD", "s3cret", "Password_Proxy", "hunter2", "USER", "me"};
        run.moreOptions = QStringList{"TOKEN", "zor_decryptbase64(QUJD)", "KEY", "zor_decrypt(xyz)"};
        const QString text = run.write();
        // The setting and the registration are undone before the checks, since a failed check
        // returns at once and would leave the log manager with a pointer to a destroyed object.
        setDebugLogging(false);
        QZORLogManager::instance()->unregisterLogWidget(&capture);

        // The file keeps the real values and the debug words.
        QVERIFY(text.contains("--DB_PASSWORD s3cret"));
        QVERIFY(text.contains("zor_decrypt(xyz)"));
        // The debug words come last, after the Python words.
        QVERIFY(text.endsWith(
            pythonWords() + " +ZOR_DEBUG DUMP_SCHEMA +ZOR_DEBUG BADNEWS +ZOR_DEBUG HTTP_DEBUG +ZOR_DEBUG FTP_DEBUG"));
        // The log line does not.
        const QStringList generate = capture.lines.filter("Generate command line: ");
        QCOMPARE(generate.size(), 1);
        const QString line = generate.first();
        QVERIFY2(!line.contains("s3cret") && !line.contains("hunter2"), qPrintable(line));
        QVERIFY2(!line.contains("QUJD") && !line.contains("xyz"), qPrintable(line));
        QVERIFY2(line.contains("--DB_PASSWORD ********") && line.contains("--USER me"), qPrintable(line));
        QVERIFY(line.contains("+ZOR_DEBUG FTP_DEBUG"));
    }

    void nothingLoggedWithoutTheSetting()
    {
        Capture capture;
        QZORLogManager::instance()->registerLogWidget(&capture, QString());
        Run run;
        const QString text = run.write();
        QZORLogManager::instance()->unregisterLogWidget(&capture);
        // The setting is off here because init() has cleared it, so neither the log nor the file
        // may show debug output.
        QVERIFY(capture.lines.filter("Generate command line").isEmpty());
        QVERIFY(!text.contains("+ZOR_DEBUG"));
    }
};

QTEST_MAIN(tst_ParameterFile)
#include "tst_qzorparameterfile.moc"
