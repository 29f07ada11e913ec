/*
 * Checks what a usage-statistics session start reports, and the helpers that read its command-line
 * switches and write its payload files. A recording options object is handed to the session start
 * and notes each setter call as text in a list that belongs to the test, which then searches that
 * list. The consent is global state and has to be set before each start. The helpers are called
 * directly with argument lists and a temporary folder, so they need no session.
 */
#include "services/usagestats/qzorusagestatssession.h"
#include "services/usagestats/qzorusagestatssession_p.h"

#include <zorusagestats/qzorusagestatsconsent.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records what the session start fills in.
class RecordingOptions : public IZORUsageStatsOptions
{
public:
    // The session start takes ownership of this object, so the notes go to a list outside it that
    // can still be read afterwards.
    explicit RecordingOptions(QStringList *calls) : calls_(calls) {}
    // A bool is formatted as a number, so the entry reads "highDpi=1" or "highDpi=0".
    void setHighDpiScalingDisabled(bool d) override { *calls_ << QStringLiteral("highDpi=%1").arg(d); }
    void setDarkMode(bool dark) override { *calls_ << QStringLiteral("dark=%1").arg(dark); }
    void setDevicePixelRatio(int r) override { *calls_ << QStringLiteral("dpr=%1").arg(r); }
    void setScreenCount(int n) override { *calls_ << QStringLiteral("screens=%1").arg(n); }
    void setScreenDetails(const QString &json) override { *calls_ << "details=" + json; }
    void setProductName(const QString &name) override { *calls_ << "product=" + name; }
    void setEndpoint(const QString &url) override { *calls_ << "endpoint=" + url; }
    void setForcePack(bool f) override { *calls_ << QStringLiteral("forcePack=%1").arg(f); }
    // Notes that a callback was set; it is never called.
    void setPayloadCallback(PayloadCallback) override { *calls_ << QStringLiteral("callback"); }
    void setSleepDuration(qint32 c, const QString &u) override
    {
        *calls_ << QStringLiteral("sleep=%1%2").arg(c).arg(u);
    }
    void setMachineId(const QString &id) override { *calls_ << "machine=" + id; }
    QByteArray payload() const override { return QByteArray(); }

private:
    // Not owned; the list must live longer than this object.
    QStringList *calls_;
};

} // namespace

// The session start: nothing without consent, the screen facts and a hashed machine id with
// it, and the parsing of its command-line switches and payload files.
class tst_QZORUsageStatsSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingWithoutConsent()
    {
        QZORSetTrackUsageStats(false);
        QStringList calls;
        QZORStartUsageStatsSession(std::make_unique<RecordingOptions>(&calls));
        // An empty list means that not one setter was reached, harmless facts included.
        QVERIFY(calls.isEmpty());
    }

    void factsWithConsent()
    {
        QZORSetTrackUsageStats(true);
        QStringList calls;
        QZORStartUsageStatsSession(std::make_unique<RecordingOptions>(&calls));
        QVERIFY(calls.contains(QStringLiteral("screens=%1").arg(QGuiApplication::screens().size())));
        // Both "details=" and "machine=" are 8 characters long, so mid(8) leaves the value.
        // value(0) gives an empty string if the entry is absent, and the later checks then fail or
        // are skipped instead of reading out of range.
        const QString details = calls.filter("details=").value(0).mid(8);
        const QJsonArray screens = QJsonDocument::fromJson(details.toUtf8()).array();
        QCOMPARE(screens.size(), QGuiApplication::screens().size());
        // keys() returns the names sorted, so the comparison is exact: an extra fact about a
        // screen fails it as well.
        QCOMPARE(screens.first().toObject().keys(),
                 QStringList({"availableHeight", "availableWidth", "devicePixelRatio", "dpi", "orientation"}));
        QVERIFY(details.contains("\n    ")); // indented
        // No switches on this command line: no endpoint, no callback, no sleep.
        QVERIFY(calls.filter(QRegularExpression("^(endpoint|callback|forcePack|sleep)")).isEmpty());
        const QString machine = calls.filter("machine=").value(0).mid(8);
        QFile id("/etc/machine-id");
        // The machine id is checked where the system has a readable id file and the session
        // reported one; elsewhere this part is passed over.
        if (id.open(QIODevice::ReadOnly) && !machine.isEmpty()) {
            QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                        .match(machine)
                        .hasMatch());
            // The system file holds its id without dashes, so they are removed before looking for
            // it. Finding it would mean that the raw id was sent instead of a hash.
            QVERIFY(!QString::fromLatin1(id.readAll()).contains(QString(machine).remove('-')));
            // Asking again gives the same value, so the id is stable within a run.
            QCOMPARE(ZOR_getMachineUUID(), machine);
        }
        QZORSetTrackUsageStats(false);
    }

    void sleepDuration_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("has");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("unit");
        QTest::newRow("15m") << "15m" << true << 15 << "m";
        // The last character is the unit and the number before it is read as far as its digits go:
        // "1.5" gives 1, and the fraction is dropped.
        QTest::newRow("1.5h") << "1.5h" << true << 1 << "h";
        // Blanks and a run of signs are skipped, and the minus still counts: the result is -7.
        QTest::newRow("leading blanks and signs") << "  +-7s" << true << -7 << "s";
        QTest::newRow("one character") << "m" << false << 0 << "";
        QTest::newRow("no digits") << "xm" << false << 0 << "";
        // 3000000000 is above 2147483647, the largest 32-bit value, and is refused rather than
        // wrapped. The next row does the same for a number that overflows 64 bits.
        QTest::newRow("beyond 32 bits") << "3000000000s" << false << 0 << "";
        QTest::newRow("beyond 64 bits") << "99999999999999999999s" << false << 0 << "";
    }
    void sleepDuration()
    {
        QFETCH(QString, value);
        QFETCH(bool, has);
        QFETCH(int, count);
        QFETCH(QString, unit);
        const auto result = usageStatsSleepDurationFlagValue({"app", "--usage-stats-sleep", value});
        QCOMPARE(bool(result), has);
        // Without a result there is nothing to dereference; the count and unit in those rows are
        // fillers.
        if (has) {
            QCOMPARE(result->first, count);
            QCOMPARE(result->second, unit);
        }
        // A switch at the end of the line has no value after it and counts as not given.
        QVERIFY(!usageStatsSleepDurationFlagValue({"app", "--usage-stats-sleep"}));
    }

    // The first occurrence wins, and a switch without a value gives the same empty string as no
    // switch.
    void endpointFlag()
    {
        QCOMPARE(
            usageStatsEndpointFlagValue({"app", "--usage-stats-endpoint", "/tmp/x", "--usage-stats-endpoint", "y"}),
            QStringLiteral("/tmp/x"));
        QCOMPARE(usageStatsEndpointFlagValue({"app", "--usage-stats-endpoint"}), QString());
        QCOMPARE(usageStatsEndpointFlagValue({"app"}), QString());
    }

    void payloadFiles()
    {
        QTemporaryDir dir;
        dumpUsageStatsPayload(dir.path(), false, R"({"b": 1, "a": [2]})");
        // The length is explicit because the data begins with a zero byte, at which a plain string
        // would end: 2 control bytes and 6 letters make 8.
        dumpUsageStatsPayload(dir.path(), true, QByteArray("\x00\x01packed", 8));
        dumpUsageStatsPayload(dir.path(), false, "not json");
        // An existing file is never overwritten: the first dump takes the plain name, the next
        // ones _1 and _2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({"usagestats_submit.data", "usagestats_submit_1.data", "usagestats_submit_2.data"}));
        QFile first(dir.filePath("usagestats_submit.data"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        // JSON text is parsed and written again indented, with its keys sorted, so "a" comes
        // before "b" although the input had them the other way round.
        QCOMPARE(first.readAll(), QJsonDocument::fromJson(R"({"a": [2], "b": 1})").toJson(QJsonDocument::Indented));
        QFile packed(dir.filePath("usagestats_submit_1.data"));
        QVERIFY(packed.open(QIODevice::ReadOnly));
        QCOMPARE(packed.readAll(), QByteArray("\x00\x01packed", 8));
        // Text that does not parse still takes up a file name, but the file is empty.
        QCOMPARE(QFileInfo(dir.filePath("usagestats_submit_2.data")).size(), 0);
        dumpUsageStatsPayload(dir.filePath("missing"), false, "{}"); // lost silently
    }
};

// With the GUI module linked in, this main creates the QGuiApplication that the screen checks
// need.
QTEST_MAIN(tst_QZORUsageStatsSession)
#include "tst_qzorusagestatssession.moc"
