// Session, feature and reader lifecycle commands, and the two summarising read commands,
// against the engine's real session.
#include "commands/engine/qzorcreatefeaturecommand.h"
#include "commands/engine/qzorcreatesessioncommand.h"
#include "commands/engine/qzordestroyfeaturecommand.h"
#include "commands/engine/qzordestroysessioncommand.h"
#include "commands/engine/qzorlogfeaturecommand.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzorreadfeatureboundcommand.h"
#include "commands/readers/qzorreadfeaturecoordsyscommand.h"
#include "fixtureformat.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>
#include <zor/features/izorfeature.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

namespace {

// Keeps the log lines of the "zorobj" log in memory, so a test can look for exact texts. It
// collects from its construction on, so a test creates it before the command it watches.
class LineCollector : public QZORLogWidget
{
public:
    LineCollector() { QZORLogManager::instance()->registerLogWidget(this, QStringLiteral("zorobj")); }
    void log(const QString &text, const QZORLogLevel &) override { lines << text; }
    QStringList lines;

private:
    void displayMessage(const QString &, const QZORLogLevel &) override {}
};

// Makes a command by class name, as the registry does for a name it is given. The result is null
// when the object is of another type, and the tests hold it in a scoped pointer because it is
// theirs to delete.
template <typename T>
T *rebuilt(const char *className)
{
    return dynamic_cast<T *>(QZORCommandFactory::instance()->create(QString::fromLatin1(className)));
}

} // namespace

class tst_LifecycleCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The commands below work on this shared session, so the run stops here if it cannot be
        // had.
        QVERIFY(QZORGetSession());
        fixture::registerFormat();
    }

    void createAndDestroyASession()
    {
        QZORCreateSessionCommand create;
        LineCollector log;
        QZORLogManager::instance()->setDetailedDiagnostics(true);
        // An odd number of strings: the last name has no value. The command fills it up with an
        // empty one, so four strings make the two directives counted in the log.
        create.setDirectives(QZORStringArray({"DB_PASSWORD", "secret", "MODE"}));
        QCOMPARE(create.getDirectives().toStringList(), QStringList({"DB_PASSWORD", "secret", "MODE", ""}));
        QSignalSpy created(&create, &QZORCreateSessionCommand::sessionCreated);
        QCOMPARE(create.execute(), ZOR_SUCCESS);
        // Switched back at once, because the setting belongs to the process-wide log manager and
        // would otherwise carry over to later tests.
        QZORLogManager::instance()->setDetailedDiagnostics(false);

        QCOMPARE(created.count(), 1);
        IZORSession *session = created.at(0).at(0).value<IZORSession *>();
        QVERIFY(session);
        // The command makes a session of its own. Were it the shared one, the destroy command
        // below would take it from the other tests.
        QVERIFY(session != QZORGetSession());
        const QString all = log.lines.join('\n');
        QVERIFY2(all.contains("ZOR session was created successfully"), qPrintable(all));
        QVERIFY2(all.contains("NUMBER OF DIRECTIVES: 2"), qPrintable(all));
        // The name of the password directive may be logged, but its value must be masked, and the
        // plain text must not turn up in any other line either.
        QVERIFY2(all.contains("DB_PASSWORD = ********") && !all.contains("secret"), qPrintable(all));

        QZORDestroySessionCommand destroy(session);
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        QVERIFY(log.lines.contains("ZOR session was destroyed successfully"));

        // Cleared so that the empty check below sees just what the next command writes.
        log.lines.clear();
        QScopedPointer<QZORDestroySessionCommand> none(rebuilt<QZORDestroySessionCommand>("QZORDestroySessionCommand"));
        QVERIFY(none);
        // A command made by the registry has no session to destroy. It reports success and stays
        // silent.
        QCOMPARE(none->execute(), ZOR_SUCCESS);
        QVERIFY(log.lines.isEmpty());
    }

    void sessionWithoutInitLogsNoDirectives()
    {
        QZORCreateSessionCommand create;
        // With initialisation off the session is still created, but no directive count is logged
        // even though detailed diagnostics are on.
        create.setInitEnabled(false);
        create.setDirectives(QZORStringArray({"A", "1"}));
        LineCollector log;
        QZORLogManager::instance()->setDetailedDiagnostics(true);
        QCOMPARE(create.execute(), ZOR_SUCCESS);
        QZORLogManager::instance()->setDetailedDiagnostics(false);
        QVERIFY(create.getSession());
        QVERIFY(log.lines.filter("NUMBER OF DIRECTIVES").isEmpty());
        // The session belongs to the test and is released through a temporary command.
        QZORDestroySessionCommand(create.getSession()).execute();
    }

    void createAndDestroyFeatures_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QString>("line");
        // Asking for no features is a success too: the signal still comes, with an empty list, and
        // the line counts 0 of 0.
        QTest::newRow("none")
            << 0u << "QZORCreateFeatureCommand: 0 feature(s) were created successfully for 0 feature requests";
        QTest::newRow("three")
            << 3u << "QZORCreateFeatureCommand: 3 feature(s) were created successfully for 3 feature requests";
    }

    void createAndDestroyFeatures()
    {
        QFETCH(quint32, count);
        QFETCH(QString, line);
        QZORLogManager::instance()->setDetailedDiagnostics(true);
        LineCollector log;
        QZORCreateFeatureCommand create(count);
        // The signal is sent during execute(), so the spy has to be in place before it.
        QSignalSpy created(&create, &QZORCreateFeatureCommand::featuresCreated);
        QCOMPARE(create.execute(), ZOR_SUCCESS);
        const QList<IZORFeature *> features = created.at(0).at(0).value<QList<IZORFeature *>>();
        QCOMPARE(quint32(features.size()), count);
        QVERIFY(log.lines.contains(line));

        // The features from the signal go straight into the destroy command, which releases them.
        // For a count of zero it still sends its signal and logs a zero.
        QZORDestroyFeatureCommand destroy(features);
        QSignalSpy destroyed(&destroy, &QZORDestroyFeatureCommand::featuresDestroyed);
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(log.lines.contains(QStringLiteral("QZORDestroyFeatureCommand: %1 feature were destroyed").arg(count)));
        QZORLogManager::instance()->setDetailedDiagnostics(false);
    }

    // A destroy command made without a list holds a single null entry. It counts as one feature,
    // so the line says 1 where an empty list gives 0, and executing it must cope with the null.
    void registryMadeDestroyFeatureCountsItsNullEntry()
    {
        QZORLogManager::instance()->setDetailedDiagnostics(true);
        LineCollector log;
        QScopedPointer<QZORDestroyFeatureCommand> destroy(
            rebuilt<QZORDestroyFeatureCommand>("QZORDestroyFeatureCommand"));
        QSignalSpy destroyed(destroy.data(), &QZORDestroyFeatureCommand::featuresDestroyed);
        QCOMPARE(destroy->execute(), ZOR_SUCCESS);
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(log.lines.contains("QZORDestroyFeatureCommand: 1 feature were destroyed"));
        QZORLogManager::instance()->setDetailedDiagnostics(false);
    }

    void logFeatureWritesToTheSessionLog()
    {
        QTemporaryDir dir;
        IZORLogFile *logFile = QZORGetSession()->logFile();
        QVERIFY(logFile);
        // The session log is shared by all tests, so its present name is kept for restoring after
        // the command has run.
        const QByteArray previous = logFile->getFileName();
        const QString path = dir.filePath("features.log");
        QCOMPARE(logFile->setFileName(path.toLocal8Bit().constData(), ZOR_FALSE), ZOR_SUCCESS);

        IZORFeature *feature = QZORGetSession()->createFeature();
        feature->setFeatureType("Parcels");
        feature->setAttribute("owner", "Ada");
        LineCollector log;
        QZORLogFeatureCommand command(feature, ZOR_INFORM, -1);
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        // Put back before the remaining checks, because a failing check leaves the function at
        // once and the session would go on logging into a directory that is about to be removed.
        logFile->setFileName(previous.constData(), ZOR_TRUE);

        QVERIFY(log.lines.contains("=========================== FEATURE INFORMATION ==========================="));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The log widget shows that the heading was written, while the file shows that the type
        // and the attribute value reached the session's own log.
        QVERIFY2(text.contains("Parcels") && text.contains("Ada"), text.constData());
    }

    void boundOfWhatWasRead_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("expected");
        // A spans 0 to 1 on each axis and B runs from 2, -1, 0 to 3, 0, 5. The lower corner is
        // therefore 0, -1, 0 and the upper one 3, 1, 5.
        QTest::newRow("two boxes") << "A:0:0:0:1:1:1,B:2:-1:0:3:0:5"
                                   << "0 -1 0 3 1 5";
        QTest::newRow("no features") << ""
                                     << "nan nan nan nan nan nan";
        // Features that have no coordinates leave the bound as it is without any features: NaN on
        // all axes, not a box at the origin.
        QTest::newRow("no geometry") << "A,B"
                                     << "nan nan nan nan nan nan";
    }

    void boundOfWhatWasRead()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, expected);
        QZORReadFeatureBoundCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName(dataset);
        command.setOneTimeUse();
        QSignalSpy result(&command, &QZORReadFeatureBoundCommand::resultReady);
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(result.count(), 1);
        const ZORCoord3D lo = result.at(0).at(0).value<ZORCoord3D>();
        const ZORCoord3D hi = result.at(0).at(1).value<ZORCoord3D>();
        QStringList values;
        // Written as text so that missing values can be compared, since NaN is unequal to itself.
        for (double v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
            values << (std::isnan(v) ? QStringLiteral("nan") : QString::number(v));
        QCOMPARE(values.join(' '), expected);

        // The poster's copy gets the same answer from the state alone.
        QByteArray config, state;
        {
            // The streams live in a block of their own, so writing has finished before the byte
            // arrays are read below.
            QDataStream c(&config, QIODevice::WriteOnly);
            command.saveConfiguration(c);
            QDataStream s(&state, QIODevice::WriteOnly);
            command.saveState(s);
        }
        // This copy is not executed. It loads the configuration and then the state, and notify()
        // alone has to send the result again.
        QZORReadFeatureBoundCommand poster;
        QDataStream c(config);
        poster.loadConfiguration(c);
        QDataStream s(state);
        QVERIFY(poster.loadState(s));
        QSignalSpy replayed(&poster, &QZORReadFeatureBoundCommand::resultReady);
        poster.notify();
        QCOMPARE(replayed.count(), 1);
        // Text once more, so the rows whose bound is NaN pass as well.
        QCOMPARE(QString::number(replayed.at(0).at(1).value<ZORCoord3D>().x), QString::number(hi.x));
    }

    void coordinateSystemOfTheFirstFeature()
    {
        QZORReadFeatureCoordSysCommand command;
        command.setFormatName(fixture::kFormat);
        // Three different systems, so a command that went on reading and reported a later one
        // would be noticed.
        command.setDatasetName("A@LL-WGS84,B@LL-NAD83,C@LL-NAD27");
        command.setOneTimeUse();
        QSignalSpy read(&command, &QZORReadFeatureCoordSysCommand::coordSysRead);
        // The read counter is shared with the tests that ran before, so it is cleared right before
        // the command whose reads are counted.
        fixture::reset();
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(0).toString(), QStringLiteral("LL-WGS84"));
        // One read only: the command stops after the first feature.
        QCOMPARE(fixture::record().readsMade, 1);
        const QStringList definition = read.at(0).at(1).toStringList();
        // The definition is a flat list of names and values, so its length must be even and at
        // least one pair long.
        QVERIFY2(definition.size() >= 2 && definition.size() % 2 == 0, qPrintable(definition.join(',')));

        QZORReadFeatureCoordSysCommand none;
        none.setFormatName(fixture::kFormat);
        // The first feature has no coordinate system and the second has one. The command does not
        // look further for it: the name comes back empty, and so does the definition.
        none.setDatasetName("A,B@LL-WGS84");
        none.setOneTimeUse();
        QSignalSpy noneRead(&none, &QZORReadFeatureCoordSysCommand::coordSysRead);
        QCOMPARE(none.execute(), ZOR_SUCCESS);
        QCOMPARE(noneRead.at(0).at(0).toString(), QString());
        QVERIFY(noneRead.at(0).at(1).toStringList().isEmpty());
    }
};

// Supplies main() and runs the slots in the order of their declaration, with initTestCase() first,
// so the format is registered before any command asks for it.
QTEST_MAIN(tst_LifecycleCommands)
#include "tst_qzorlifecyclecommands.moc"
