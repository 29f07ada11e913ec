// The reader command base and the feature loop, against a scripted reader so that every
// open, close, read and constraints feature the commands hand the engine can be seen.
#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzordestroyreadercommand.h"
#include "commands/readers/qzorreadfeaturecommand.h"
#include "fixtureformat.h"

#include <QSignalSpy>
#include <QtTest>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

namespace {

// Collects the lines of one log context.
class LineCollector : public QZORLogWidget
{
public:
    // Registers with the log manager for the time the object lives, so a test creates it before
    // the run it wants to watch, and lines logged earlier are absent.
    explicit LineCollector(const QString &context) : context_(context)
    {
        QZORLogManager::instance()->registerLogWidget(this, context_);
    }
    ~LineCollector() override { QZORLogManager::instance()->unregisterLogWidget(this); }
    // Text and level are appended together, so lines and levels at the same position belong to the
    // same log line.
    void log(const QString &text, const QZORLogLevel &level) override
    {
        lines << text;
        levels << level.level();
    }
    QStringList lines;
    QList<int> levels;

private:
    void displayMessage(const QString &, const QZORLogLevel &) override {}
    QString context_;
};

// Records the feature type of every processed feature, and the index the loop reported.
class RecordingReadCommand : public QZORReadFeatureCommand
{
public:
    // Not cleared between runs: a command executed twice holds the features of both runs one after
    // the other, which the test that runs a command again relies on.
    QStringList seen;
    QList<ZOR_UInt32> indexes;
    // Both limits are compared with the number of features seen so far; -1 equals no size, so by
    // default neither takes effect.
    int endAfter = -1;
    int failAfter = -1;
    int begins = 0;
    int ends = 0;

protected:
    void beginRead() override { ++begins; }
    void endRead() override { ++ends; }
    // The feature is recorded before the limits are looked at, so the one that ends or fails the
    // read is in seen too. endNow() together with true ends the loop as a success; false makes the
    // command fail.
    bool processFeature(const IZORFeature &feature) override
    {
        seen << QString::fromUtf8(feature.getFeatureType());
        indexes << getCurrentFeatureIndex();
        if (seen.size() == endAfter)
            endNow();
        return seen.size() != failAfter;
    }
};

// Hands the reset constraints out to the test.
class ResettingCommand : public QZORReadFeatureCommand
{
public:
    using QZORReadFeatureCommand::createResetConstraints;
};

// The process's session in all but one respect: it makes no feature.
class NoFeatureSession : public IZORSession
{
public:
    // Holds the real session by reference without owning it, so that session must outlive this
    // object. The other calls are passed on, so only the making of features fails while it is
    // installed.
    explicit NoFeatureSession(IZORSession &real) : real_(real) {}
    ZOR_Status init(const IZORStringArray *directives) override { return real_.init(directives); }
    const char *getSessionName() const override { return real_.getSessionName(); }
    const char *getLastErrorMsg() const override { return real_.getLastErrorMsg(); }
    IZORUniversalReader *createReader(const char *formatName, ZOR_Boolean cacheFeatures,
                                      const IZORStringArray *directives) override
    {
        return real_.createReader(formatName, cacheFeatures, directives);
    }
    ZOR_Status destroyReader(IZORUniversalReader *&reader) override { return real_.destroyReader(reader); }
    IZORUniversalWriter *createWriter(const char *formatName, const IZORStringArray *directives) override
    {
        return real_.createWriter(formatName, directives);
    }
    ZOR_Status destroyWriter(IZORUniversalWriter *&writer) override { return real_.destroyWriter(writer); }
    IZORFeature *createFeature() override { return nullptr; }
    ZOR_Status destroyFeature(IZORFeature *&feature) override { return real_.destroyFeature(feature); }
    IZORLogFile *logFile() override { return real_.logFile(); }
    IZORCoordSysManager *coordSysManager() override { return real_.coordSysManager(); }
    IZORGeometryTools *getGeometryTools() override { return real_.getGeometryTools(); }
    IZORLibrary *getLibrary() override { return real_.getLibrary(); }
    IZORSessionService *getSessionService() override { return real_.getSessionService(); }
    ZOR_Status getProperties(const char *name, IZORStringArray &values) override
    {
        return real_.getProperties(name, values);
    }
    IZORFactoryPipeline *createFactoryPipeline(const char *name, const IZORStringArray *directives) override
    {
        return real_.createFactoryPipeline(name, directives);
    }
    ZOR_Status destroyFactoryPipeline(IZORFactoryPipeline *&pipeline) override
    {
        return real_.destroyFactoryPipeline(pipeline);
    }

private:
    IZORSession &real_;
};

// Builds a dataset name for the fixture format, which takes the name as a comma-separated list
// with one feature type per item: numbered(3) is "F1,F2,F3", so a feature's type tells its
// position in the dataset.
QString numbered(int count, int from = 1)
{
    QStringList items;
    for (int i = from; i < from + count; ++i)
        items << QStringLiteral("F%1").arg(i);
    return items.join(',');
}

QByteArray configurationOf(const QZORCommand &command)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    command.saveConfiguration(out);
    return bytes;
}

} // namespace

class tst_QZORReaderCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QZORGetSession());
        fixture::registerFormat();
    }
    // QtTest calls this before each test function and each data row, so counts such as opens and
    // closes begin anew. A test that runs two cases in one body has to reset between them itself.
    void init() { fixture::reset(); }

    void keepFlags_data()
    {
        QTest::addColumn<ZOR_Boolean>("keepOpen");
        QTest::addColumn<ZOR_Boolean>("keepAlive");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("keep both") << ZOR_TRUE << ZOR_TRUE << false << false;
        QTest::newRow("keep reader only") << ZOR_FALSE << ZOR_TRUE << true << false;
        // A reader that is destroyed cannot leave its dataset open, so the dataset flag has an
        // effect only together with the reader flag.
        QTest::newRow("keep dataset only") << ZOR_TRUE << ZOR_FALSE << true << true;
        QTest::newRow("keep neither") << ZOR_FALSE << ZOR_FALSE << true << true;
        // ZOR_Boolean can hold more than two values, and a keep flag counts only when it equals
        // ZOR_TRUE; 2 behaves like a flag that is not set.
        QTest::newRow("flags other than 1 do not keep") << ZOR_Boolean(2) << ZOR_Boolean(2) << true << true;
    }

    // Runs the plain base command and checks the steps from two sides: by the signals the command
    // emits and by what the fixture reader has recorded.
    void keepFlags()
    {
        QFETCH(ZOR_Boolean, keepOpen);
        QFETCH(ZOR_Boolean, keepAlive);
        QFETCH(bool, closed);
        QFETCH(bool, destroyed);

        QZORReaderCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName("A,B");
        command.setOpenDatasetEnabled(ZOR_TRUE);
        command.setKeepDatasetOpenEnabled(keepOpen);
        command.setKeepReaderAliveEnabled(keepAlive);
        QSignalSpy created(&command, &QZORReaderCommand::readerCreated);
        QSignalSpy opened(&command, &QZORReaderCommand::readerOpened);
        QSignalSpy closedSpy(&command, &QZORReaderCommand::readerClosed);
        QSignalSpy destroyedSpy(&command, &QZORReaderCommand::readerDestroyed);
        QSignalSpy readFinished(&command, &QZORReaderCommand::readFinished);
        const int aliveBefore = fixture::record().readersAlive;

        QCOMPARE(command.execute(), ZOR_SUCCESS);

        // The reader id was made up by the run and announced.
        QVERIFY(!command.getReaderId().isNull());
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.at(0).at(0).toUuid(), command.getReaderId());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(readFinished.count(), 1);
        QCOMPARE(closedSpy.count(), closed ? 1 : 0);
        QCOMPARE(destroyedSpy.count(), destroyed ? 1 : 0);
        QCOMPARE(fixture::record().closes, closed ? 1 : 0);
        QCOMPARE(fixture::record().readersAlive, aliveBefore + (destroyed ? 0 : 1));

        // Whatever was kept is released by the destroy-reader command under the same id.
        QZORDestroyReaderCommand destroy;
        // In the rows where the run has already destroyed its reader nothing is left under this
        // id, and the command must succeed all the same.
        destroy.setReaderId(command.getReaderId());
        QSignalSpy destroyCreated(&destroy, &QZORReaderCommand::readerCreated);
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        QCOMPARE(destroyCreated.count(), 0);
        QCOMPARE(fixture::record().readersAlive, aliveBefore);
        // Still one open after the destroy command: it looks the reader up by its id and must not
        // open anything itself.
        QCOMPARE(fixture::record().opens, 1);
    }

    // A limit of two stops the first command after F2; the second has no limit and goes on at F3
    // to the end. Had the dataset been reopened, F1 would come first and opens would be 2.
    void keptReaderServesALaterCommandWithoutReopening()
    {
        RecordingReadCommand first;
        first.setFormatName(fixture::kFormat);
        first.setDatasetName(numbered(4));
        first.setOpenDatasetEnabled(ZOR_TRUE);
        first.setKeepDatasetOpenEnabled(ZOR_TRUE);
        first.setKeepReaderAliveEnabled(ZOR_TRUE);
        first.setMaxNumFeatures(2, false);
        QCOMPARE(first.execute(), ZOR_SUCCESS);
        QCOMPARE(first.seen, QStringList({"F1", "F2"}));

        // Open 0 and both keep flags: the query commands' way of working on a kept reader.
        RecordingReadCommand second;
        // Format and dataset names are left unset, since the reader is found by its id alone.
        second.setReaderId(first.getReaderId());
        second.setKeepDatasetOpenEnabled(ZOR_TRUE);
        second.setKeepReaderAliveEnabled(ZOR_TRUE);
        QSignalSpy created(&second, &QZORReaderCommand::readerCreated);
        QCOMPARE(second.execute(), ZOR_SUCCESS);
        QCOMPARE(created.count(), 0);
        QCOMPARE(second.seen, QStringList({"F3", "F4"}));
        QCOMPARE(fixture::record().opens, 1);

        QZORDestroyReaderCommand destroy;
        destroy.setReaderId(first.getReaderId());
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
    }

    void failuresReleaseTheReader_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("reject");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown format") << "NO_SUCH_FORMAT"
                                        << "A" << false << "Failed to create 'NO_SUCH_FORMAT' reader";
        QTest::newRow("missing dataset") << fixture::kFormat << "missing" << false
                                         << "Failed to open the dataset 'missing'";
        // Here the reader has been created and its dataset opened before the failure, so the row
        // also covers releasing a reader that is already in use.
        QTest::newRow("constraints rejected")
            << fixture::kFormat << "A" << true << "Failed to apply the constraints feature to the reader";
    }

    void failuresReleaseTheReader()
    {
        QFETCH(QString, format);
        QFETCH(QString, dataset);
        QFETCH(bool, reject);
        QFETCH(QString, error);
        LineCollector log("zorobj");
        fixture::record().rejectConstraints = reject;
        const int aliveBefore = fixture::record().readersAlive;

        QZORReadFeatureCommand command;
        command.setFormatName(format);
        command.setDatasetName(dataset);
        command.setOneTimeUse();
        // Gives the command a constraint to hand over; without one there would be nothing for the
        // fixture to reject.
        command.setReadAll();
        QSignalSpy finished(&command, &QZORCommand::finished);

        QCOMPARE(command.execute(), ZOR_FAILURE);
        QCOMPARE(command.readStatus(), ZOR_FAILURE);
        // finished is emitted once on failure as well, which whoever waits for a command depends
        // on.
        QCOMPARE(finished.count(), 1);
        QVERIFY2(log.lines.contains(error), qPrintable(log.lines.join('\n')));
        QCOMPARE(fixture::record().readersAlive, aliveBefore);
    }

    // The counterpart of the one-time failures: the keep flags are honoured even when the read
    // fails, so the reader stays alive and open under its id, and the caller has to destroy it.
    void rejectedConstraintsWithBothKeepFlagsLeaveTheReaderOpen()
    {
        fixture::record().rejectConstraints = true;
        QZORReaderCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName("A");
        command.setOpenDatasetEnabled(ZOR_TRUE);
        command.setKeepDatasetOpenEnabled(ZOR_TRUE);
        command.setKeepReaderAliveEnabled(ZOR_TRUE);
        command.setConstraints({{"zor_search_type", QStringLiteral("zor_all_features")}}, {}, {});
        LineCollector log("zorobj");
        const int aliveBefore = fixture::record().readersAlive;

        QCOMPARE(command.execute(), ZOR_FAILURE);
        QCOMPARE(fixture::record().closes, 0);
        QCOMPARE(fixture::record().readersAlive, aliveBefore + 1);
        // Once by the collections step, once by the step that chose it.
        QCOMPARE(log.lines.count("Failed to apply the constraints feature to the reader"), 2);

        fixture::record().rejectConstraints = false;
        QZORDestroyReaderCommand destroy;
        destroy.setReaderId(command.getReaderId());
        destroy.execute();
        QCOMPARE(fixture::record().readersAlive, aliveBefore);
    }

    // The id was made just now and belongs to no reader. The command reports success and emits
    // readerDestroyed all the same, without opening or closing anything.
    void destroyingAnUnknownReaderStillReportsIt()
    {
        QZORDestroyReaderCommand destroy;
        destroy.setReaderId(QUuid::createUuid());
        LineCollector log("zorobj");
        QSignalSpy destroyed(&destroy, &QZORReaderCommand::readerDestroyed);
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(log.lines.contains("The reader was destroyed successfully"));
        QCOMPARE(fixture::record().opens, 0);
        QCOMPARE(fixture::record().closes, 0);
    }

    void constraintsReachTheReaderTyped()
    {
        QZORReadFeatureCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName("A");
        command.setOneTimeUse();
        // The three arguments are single attributes, list attributes and coordinates. They arrive
        // at the reader as one constraints feature, which the fixture writes down as lines such as
        // "count=", a number, a colon and 42.
        command.setConstraints(
            {{"text", QStringLiteral("héllo")}, {"nothing", QVariant()}, {"flag", true}, {"count", 42}, {"real", 2.5}},
            {{"zor_feature_type", {"A", "B"}}}, {ZORCoord3D{1, 2, 3}, ZORCoord3D{4, 5, 6}});
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(fixture::record().constraints.size(), 1);
        const QStringList lines = fixture::record().constraints.first();
        QVERIFY2(lines.contains(QStringLiteral("text=utf-8:héllo")), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("nothing=null"), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("zor_feature_type=list:A|B"), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("coords=2"), qPrintable(lines.join('\n')));
        // Digits stand before the value where the text attribute has its encoding. The pattern
        // accepts any number there and checks only the value behind the colon.
        QVERIFY2(lines.filter(QRegularExpression("^count=\\d+:42$")).size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter(QRegularExpression("^flag=\\d+:true$")).size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter(QRegularExpression("^real=\\d+:2.5$")).size() == 1, qPrintable(lines.join('\n')));
    }

    // Each search setter replaces what the one before has left, so the same command is set three
    // ways and checked after each.
    void searchSetters()
    {
        QZORReadFeatureCommand command;
        command.setFeatureIndexes({3, 7}, {});
        // Each index is followed by a space, the last one too: {3, 7} becomes "3 7 ".
        QCOMPARE(command.attributeConstraints().value("zor_index_list").toString(), QStringLiteral("3 7 "));
        QCOMPARE(command.attributeConstraints().value("zor_search_type").toString(),
                 QStringLiteral("zor_specified_feature_list"));
        QVERIFY(command.listAttributeConstraints().isEmpty());

        command.setEnvelopeIntersects({ZORCoord3D{0, 0, 0}}, {"A"}, {}, QString());
        // One attribute is left: the index list of the previous search is gone, and the empty last
        // argument adds none.
        QCOMPARE(command.attributeConstraints().size(), 1);
        QCOMPARE(command.listAttributeConstraints().keys(), QStringList({"zor_feature_type"}));
        QCOMPARE(command.coordinateConstraints().size(), 1);

        command.setReadAll();
        QCOMPARE(command.attributeConstraints().value("zor_search_type").toString(),
                 QStringLiteral("zor_all_features"));
        QVERIFY(command.coordinateConstraints().isEmpty());
    }

    void booleanPropertiesThroughTheMetaObject_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::newRow("cache features") << QByteArray("cacheFeaturesEnabled");
        QTest::newRow("open dataset") << QByteArray("openDatasetEnabled");
        QTest::newRow("keep dataset open") << QByteArray("keepDatasetOpenEnabled");
        QTest::newRow("keep reader alive") << QByteArray("keepReaderAliveEnabled");
    }

    // Writes each flag by its property name and compares it with the matching getter, so a
    // property bound to the wrong member is noticed.
    void booleanPropertiesThroughTheMetaObject()
    {
        QFETCH(QByteArray, property);
        QZORReaderCommand command;
        const auto field = [&command, &property] {
            if (property == "cacheFeaturesEnabled")
                return command.isCacheFeaturesEnabled();
            if (property == "openDatasetEnabled")
                return command.getOpenDatasetEnabled();
            if (property == "keepDatasetOpenEnabled")
                return command.getKeepDatasetOpenEnabled();
            return command.getKeepReaderAliveEnabled();
        };
        const QVariant initial = command.property(property.constData());
        QVERIFY(initial.isValid());
        QCOMPARE(initial.value<ZOR_Boolean>(), ZOR_FALSE);
        // setProperty returns true only for a declared property; for an unknown name it would add
        // a dynamic property and return false.
        QVERIFY(command.setProperty(property.constData(), QVariant::fromValue<ZOR_Boolean>(ZOR_TRUE)));
        QCOMPARE(field(), ZOR_TRUE);
        QCOMPARE(command.property(property.constData()).value<ZOR_Boolean>(), ZOR_TRUE);
    }

    void directivesArePaired()
    {
        LineCollector log("zorobj");
        QZORReaderCommand command;
        // Three strings make one pair and a name without a value. An empty value is added and one
        // line is logged, so the list can be stepped through by twos.
        command.setDirectives({"A", "1", "B"});
        QCOMPARE(command.getDirectives(), QStringList({"A", "1", "B", ""}));
        QCOMPARE(log.lines.count(), 1);

        command.setDirectives({"X", "1", "Y", "X", "X", "2", "Z"});
        command.removeDirective("X");
        // The pair at 0 and the pair at 4 go; "X" as the value at 3 stays; the trailing
        // unpaired name is never examined.
        QCOMPARE(command.getDirectives(), QStringList({"Y", "X", "Z", ""}));

        // An existing pair of that name is replaced, not kept next to the new one. The new pair
        // goes to the end, so "Z" moves to the front.
        command.addDirective("Y", "new");
        QCOMPARE(command.getDirectives(), QStringList({"Z", "", "Y", "new"}));
    }

    void readerInfoHidesPasswords()
    {
        QZORLogManager::instance()->setDetailedDiagnostics(true);
        LineCollector log("zorobj");
        QZORReaderCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName("A");
        command.setOpenDatasetEnabled(ZOR_TRUE);
        // Three cases: a name containing "password" in mixed case, a zor_decrypt(...) inside an
        // otherwise plain value, and an ordinary pair that must stay readable in the log.
        command.setDirectives({"DB_PassWord", "secret", "KEY", "x zor_decrypt(abc) y", "USER", "me"});
        command.setParameters({"password", "p4ss"});
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        // Switched off before the checks on the log, because the first one that fails returns from
        // the test and would leave this shared setting on for the tests after it.
        QZORLogManager::instance()->setDetailedDiagnostics(false);

        const QString all = log.lines.join('\n');
        QVERIFY2(!all.contains("secret") && !all.contains("p4ss") && !all.contains("abc"), qPrintable(all));
        QVERIFY2(all.contains("DB_PassWord = ********"), qPrintable(all));
        QVERIFY2(all.contains("USER = me"), qPrintable(all));
        QVERIFY2(all.contains("NUMBER OF DIRECTIVES: 3"), qPrintable(all));
        QVERIFY2(all.contains("NUMBER OF PARAMETERS: 1"), qPrintable(all));
        // Only the log is masked; the reader itself receives the directives with their real
        // values.
        QCOMPARE(fixture::record().directives, command.getDirectives());
    }

    // The reads column counts the read calls the fixture gets, including the one that finds the
    // end of the dataset and those for features that are skipped.
    void loop_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("perType");
        QTest::addColumn<QString>("featureTypes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("reads");

        QStringList sixToFifteen;
        for (int i = 6; i <= 15; ++i)
            sixToFifteen << QStringLiteral("F%1").arg(i);
        // The five features before the start index are read and passed over, then ten are
        // processed: 5 + 10 = 15 reads. No sixteenth read is made once the limit is reached.
        QTest::newRow("start 5 max 10") << numbered(20) << 5u << 10 << false << QString() << sixToFifteen << 15;
        QTest::newRow("no limit") << numbered(3) << 0u << -1 << false << QString() << QStringList({"F1", "F2", "F3"})
                                  << 4;
        // int(0xFFFFFFFF) carries the largest 32-bit count. Start 1 plus 4294967295 is 4294967296,
        // which is 0 in 32 bits; a loop that ended at that sum would process nothing instead of F2
        // and F3.
        QTest::newRow("start plus max past 32 bits")
            << numbered(3) << 1u << int(0xFFFFFFFF) << false << QString() << QStringList({"F2", "F3"}) << 4;
        // After A, A, B, B both listed types are full. The fifth read returns an A that is not
        // handed on, and the loop ends there, so the sixth feature is not read.
        QTest::newRow("per type, both types listed")
            << "A,A,B,B,A,B" << 0u << 2 << true << "A,B" << QStringList({"A", "A", "B", "B"}) << 5;
        // Without a list the loop cannot know which types are still to come, so it reads on to the
        // end: seven features and the final read make 8. The third and fourth A and the third B
        // are dropped.
        QTest::newRow("per type, no list reads to the end")
            << "A,A,A,B,A,B,B" << 0u << 2 << true << QString() << QStringList({"A", "A", "B", "B"}) << 8;
    }

    void loop()
    {
        QFETCH(QString, dataset);
        QFETCH(quint32, start);
        QFETCH(int, max);
        QFETCH(bool, perType);
        QFETCH(QString, featureTypes);
        QFETCH(QStringList, expected);
        QFETCH(int, reads);

        RecordingReadCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName(dataset);
        command.setOneTimeUse();
        command.setStartFeatureIndex(start);
        command.setMaxNumFeatures(max, perType);
        // An empty string means no type list; splitting it would instead give a list with one
        // empty name.
        if (!featureTypes.isEmpty())
            command.setConstraints({}, {{"zor_feature_type", featureTypes.split(',')}}, {});
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(command.seen, expected);
        QCOMPARE(fixture::record().readsMade, reads);
        // Once per run, however many features are processed or skipped.
        QCOMPARE(command.begins, 1);
        QCOMPARE(command.ends, 1);
    }

    void featureIndexesMapReadOrder()
    {
        RecordingReadCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName(numbered(3));
        command.setOneTimeUse();
        // The list names the indexes for the reads in order: the first feature read is reported as
        // 10, the second as 20. The fixture hands out a third, which has no entry, so its own read
        // position, 2, is reported.
        command.setFeatureIndexes({10, 20}, {});
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(command.indexes, QList<ZOR_UInt32>({10, 20, 2}));
    }

    // A command keeps the reader it found for its id only while no reader of the process was
    // made or destroyed: run again after its reader was replaced, it reads from the new one.
    void commandRunAgainReadsFromTheReaderThatReplacedItsOwn()
    {
        // Three reading commands and two ids take part: first and replacing share one id but not
        // the same reader, while other has an id of its own.
        RecordingReadCommand first;
        first.setFormatName(fixture::kFormat);
        first.setDatasetName(numbered(4));
        first.setOpenDatasetEnabled(ZOR_TRUE);
        first.setKeepDatasetOpenEnabled(ZOR_TRUE);
        first.setKeepReaderAliveEnabled(ZOR_TRUE);
        first.setMaxNumFeatures(2, false);
        QCOMPARE(first.execute(), ZOR_SUCCESS);
        QZORDestroyReaderCommand destroy;
        destroy.setReaderId(first.getReaderId());
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        // Another reader in between, so that the replacing one is not made where the first was.
        RecordingReadCommand other;
        other.setFormatName(fixture::kFormat);
        other.setDatasetName(numbered(4));
        // This reader only has to exist: no open is asked for and a limit of 0 processes nothing,
        // so the count of opens at the end stays at 2.
        other.setKeepReaderAliveEnabled(ZOR_TRUE);
        other.setMaxNumFeatures(0, false);
        QCOMPARE(other.execute(), ZOR_SUCCESS);

        RecordingReadCommand replacing;
        replacing.setReaderId(first.getReaderId());
        replacing.setFormatName(fixture::kFormat);
        replacing.setDatasetName(numbered(4));
        replacing.setOpenDatasetEnabled(ZOR_TRUE);
        replacing.setKeepDatasetOpenEnabled(ZOR_TRUE);
        replacing.setKeepReaderAliveEnabled(ZOR_TRUE);
        // Leaves the new reader just after F1, so the position shows which reader the next run
        // uses.
        replacing.setMaxNumFeatures(1, false);
        QCOMPARE(replacing.execute(), ZOR_SUCCESS);
        QCOMPARE(replacing.seen, QStringList({"F1"}));

        // Opening is switched off so that the run goes on with the dataset as replacing left it,
        // rather than opening it again.
        first.setOpenDatasetEnabled(ZOR_FALSE);
        QCOMPARE(first.execute(), ZOR_SUCCESS);
        // F1 and F2 come from the first run, F2 and F3 from the second, which continues behind the
        // F1 that replacing has read; the limit of two still holds.
        QCOMPARE(first.seen, QStringList({"F1", "F2", "F2", "F3"}));
        QCOMPARE(fixture::record().opens, 2);
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
        destroy.setReaderId(other.getReaderId());
        QCOMPARE(destroy.execute(), ZOR_SUCCESS);
    }

    void endNowAndFalseProcessing()
    {
        RecordingReadCommand stops;
        stops.setFormatName(fixture::kFormat);
        stops.setDatasetName(numbered(5));
        stops.setOneTimeUse();
        stops.endAfter = 2;
        QCOMPARE(stops.execute(), ZOR_SUCCESS);
        QCOMPARE(stops.seen.size(), 2);

        // The record is cleared by hand because init() runs only once for the two cases in this
        // function; otherwise the close of the first run would be counted in closes below.
        fixture::reset();
        RecordingReadCommand fails;
        fails.setFormatName(fixture::kFormat);
        fails.setDatasetName(numbered(5));
        fails.setOneTimeUse();
        fails.failAfter = 3;
        const int aliveBefore = fixture::record().readersAlive;
        QCOMPARE(fails.execute(), ZOR_FAILURE);
        QCOMPARE(fails.seen.size(), 3);
        // A failing read still closes and destroys as the flags say.
        QCOMPARE(fixture::record().closes, 1);
        QCOMPARE(fixture::record().readersAlive, aliveBefore);
    }

    void abortedBeforeTheRunReadsNothing()
    {
        RecordingReadCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName(numbered(3));
        command.setOneTimeUse();
        // abort() comes before execute(), and the run does not clear it: the command fails without
        // beginRead or an open, yet still emits finished.
        command.abort();
        QSignalSpy finished(&command, &QZORCommand::finished);
        QCOMPARE(command.execute(), ZOR_FAILURE);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(command.begins, 0);
        QCOMPARE(fixture::record().opens, 0);
    }

    void featureCountLines()
    {
        LineCollector log("progress");
        QZORReadFeatureCommand command;
        command.setFormatName(fixture::kFormat);
        command.setDatasetName(numbered(5));
        command.setOneTimeUse();
        command.setFeatureCountLog(QZORLogLevel::WARN, 2, "progress");
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        // Indexes 0..5 are read (the sixth read finds the end): 0, 2 and 4 are logged.
        QCOMPARE(log.lines, QStringList({"Features read: 0", "Features read: 2", "Features read: 4"}));
        QCOMPARE(log.levels, QList<int>({QZORLogLevel::WARN, QZORLogLevel::WARN, QZORLogLevel::WARN}));
    }

    void configurationRoundTripsThroughTheRegistry()
    {
        QZORReadFeatureCommand command;
        command.setFormatName("PVQ");
        command.setDatasetName("/data/a b.pvq");
        command.setDirectives({"D", "1"});
        command.setParameters({"P", "2"});
        command.setCacheFeaturesEnabled(ZOR_TRUE);
        command.setOpenDatasetEnabled(ZOR_TRUE);
        command.setKeepReaderAliveEnabled(ZOR_TRUE);
        command.setEnvelopeIntersects({ZORCoord3D{1, 2, 3}}, {"A"}, {"zor_point"}, "@Value(x) > 1");
        command.setStartFeatureIndex(4);
        command.setMaxNumFeatures(9, true);
        command.setReaderId(QUuid::createUuid());

        const QByteArray bytes = configurationOf(command);
        QScopedPointer<QZORCommand> rebuilt(QZORCommandFactory::instance()->create("QZORReadFeatureCommand"));
        QVERIFY(rebuilt);
        QDataStream in(bytes);
        rebuilt->loadConfiguration(in);
        QCOMPARE(in.status(), QDataStream::Ok);
        // The bytes must be used up exactly: a field that is written but not read back would leave
        // some over, and one read too many would spoil the stream status.
        QVERIFY(in.atEnd());
        // Hashes stream in their own iteration order, which a rebuilt hash need not share:
        // compare what was carried, not the bytes.
        QCOMPARE(configurationOf(*rebuilt).size(), bytes.size());
        QCOMPARE(rebuilt->id(), command.id());
        auto *reader = qobject_cast<QZORReadFeatureCommand *>(rebuilt.data());
        QCOMPARE(reader->attributeConstraints(), command.attributeConstraints());
        QCOMPARE(reader->listAttributeConstraints(), command.listAttributeConstraints());
        QCOMPARE(reader->getDatasetName(), command.getDatasetName());
        QCOMPARE(reader->getDirectives(), command.getDirectives());
        QCOMPARE(reader->getParameters(), command.getParameters());
        QCOMPARE(reader->isCacheFeaturesEnabled(), ZOR_TRUE);
        QCOMPARE(reader->getReaderId(), command.getReaderId());
        QCOMPARE(reader->getKeepReaderAliveEnabled(), ZOR_TRUE);
        // Not set above, so it must come back false next to neighbours that are true; this catches
        // flags read back in the wrong order.
        QCOMPARE(reader->getKeepDatasetOpenEnabled(), ZOR_FALSE);
        QCOMPARE(reader->coordinateConstraints().first().z, 3.0);
    }

    // Spells out the stream layout byte for byte, so a field added, dropped or moved in
    // saveConfiguration shows here. A process that loads these bytes must read them in the same
    // order.
    void readerFieldsFollowTheBaseInTheConfiguration()
    {
        QZORReaderCommand command;
        command.setFormatName("F");
        command.setOpenDatasetEnabled(ZOR_TRUE);
        QByteArray base;
        {
            QDataStream out(&base, QIODevice::WriteOnly);
            command.QZORCommand::saveConfiguration(out);
        }
        QByteArray expected = base;
        {
            // Append keeps the base bytes and goes on behind them, where WriteOnly would start at
            // the beginning.
            QDataStream out(&expected, QIODevice::Append);
            out << QString("F") << QString() << QStringList() << QStringList();
            // The single true is the open flag set above, so this line also fixes its place as the
            // second of the four.
            out << false << true << false << false;
            // An empty hash streams the same way each time; filled ones could come in a differing
            // order and break the byte comparison.
            out << QHash<QString, QVariant>() << QHash<QString, QStringList>() << quint32(0) << QUuid();
            // What the fields before leave out: create reader, flush, a constraints feature
            // that could not travel.
            out << true << false << false;
        }
        QCOMPARE(configurationOf(command), expected);
    }

    void inputsBeyondTheFrameReachARebuiltCommand()
    {
        // Reader creation off: the rebuilt copy must not make a reader of its own.
        QZORReadFeatureCommand noCreate;
        noCreate.setFormatName(fixture::kFormat);
        noCreate.setDatasetName("A");
        noCreate.setCreateReaderEnabled(ZOR_FALSE);
        noCreate.setOpenDatasetEnabled(ZOR_TRUE);
        // No reader is registered under this id. With creation off the rebuilt copy has nothing to
        // read from and must fail; if the flag were lost on the way, it would make a reader and
        // opens would be 1.
        noCreate.setReaderId(QUuid::createUuid());
        QScopedPointer<QZORCommand> rebuilt(QZORCommandFactory::instance()->create("QZORReadFeatureCommand"));
        {
            const QByteArray bytes = configurationOf(noCreate);
            QDataStream in(bytes);
            rebuilt->loadConfiguration(in);
            QVERIFY(in.atEnd());
        }
        QCOMPARE(rebuilt->execute(), ZOR_FAILURE);
        QCOMPARE(fixture::record().opens, 0);

        // A constraints feature cannot travel: the rebuilt copy refuses to read unconstrained.
        IZORSession *session = QZORGetSession();
        IZORFeature *constraints = session->createFeature();
        constraints->setAttribute("zor_search_type", "zor_all_features");
        QZORReadFeatureCommand withFeature;
        withFeature.setFormatName(fixture::kFormat);
        withFeature.setDatasetName("A,B");
        withFeature.setOneTimeUse();
        QCOMPARE(withFeature.setConstraintsFeature(constraints), ZOR_SUCCESS);
        session->destroyFeature(constraints);
        QScopedPointer<QZORCommand> copy(QZORCommandFactory::instance()->create("QZORReadFeatureCommand"));
        {
            const QByteArray bytes = configurationOf(withFeature);
            QDataStream in(bytes);
            copy->loadConfiguration(in);
        }
        LineCollector log("zorobj");
        const int aliveBefore = fixture::record().readersAlive;
        // The frame says that there was a constraints feature but not what it held. Reading
        // without it could return features the poster had excluded, so the copy fails, logs why
        // and leaves no reader behind.
        QCOMPARE(copy->execute(), ZOR_FAILURE);
        QVERIFY(log.lines.contains("The constraints feature was not carried to this process"));
        QCOMPARE(fixture::record().readersAlive, aliveBefore);
        // The poster's own copy reads with it.
        QCOMPARE(withFeature.execute(), ZOR_SUCCESS);
    }

    void everyReaderClassCarriesItsInputsToARebuiltCopy_data()
    {
        // Inputs that the frame before the trailer leaves out.
        QTest::addColumn<bool>("createReader");
        QTest::addColumn<bool>("flush");
        QTest::newRow("reader creation off") << false << false;
        QTest::newRow("cached geometries flushed") << true << true;
    }

    void everyReaderClassCarriesItsInputsToARebuiltCopy()
    {
        // Over the registry, so that a reader-family class added later is held to it too.
        QFETCH(bool, createReader);
        QFETCH(bool, flush);
        // Three bools in stream order: create reader, flush, and the mark for a constraints
        // feature, which is false because none is set.
        QByteArray trailer;
        {
            QDataStream out(&trailer, QIODevice::WriteOnly);
            out << createReader << flush << false;
        }
        // Filled as reader classes turn up, so the check at the end can prove that the loop has
        // tested something: with an empty registry the checks inside would be passed over.
        QStringList checked;
        for (const QString &name : QZORCommandTypeRegistry::instance()->registeredCommands()) {
            QScopedPointer<QZORCommand> made(QZORCommandFactory::instance()->create(name));
            auto *original = qobject_cast<QZORReaderCommand *>(made.data());
            if (!original)
                continue;
            checked << name;
            original->setFormatName(fixture::kFormat);
            original->setDatasetName("A,B");
            original->setOpenDatasetEnabled(ZOR_TRUE);
            original->setKeepDatasetOpenEnabled(ZOR_FALSE);
            original->setKeepReaderAliveEnabled(ZOR_FALSE);
            original->setCreateReaderEnabled(createReader ? ZOR_TRUE : ZOR_FALSE);
            original->flushCachedGeometries(flush);
            // A fresh id for each class, so that no reader made for an earlier one is found under
            // it.
            original->setReaderId(QUuid::createUuid());
            const QByteArray bytes = configurationOf(*original);

            // The trailer closes the frame, so a frame from a peer that writes none loads whole.
            QVERIFY2(bytes.endsWith(trailer), qPrintable(name));
            {
                QScopedPointer<QZORCommand> plain(QZORCommandFactory::instance()->create(name));
                // Cuts the three bools off the end. Loading must then stop at the end of the bytes
                // instead of reading past it, which would set the stream status.
                const QByteArray withoutTrailer = bytes.chopped(trailer.size());
                QDataStream in(withoutTrailer);
                plain->loadConfiguration(in);
                QVERIFY2(in.status() == QDataStream::Ok && in.atEnd(), qPrintable(name));
            }

            QScopedPointer<QZORCommand> rebuilt(QZORCommandFactory::instance()->create(name));
            {
                QDataStream in(bytes);
                rebuilt->loadConfiguration(in);
                QVERIFY2(in.status() == QDataStream::Ok && in.atEnd(), qPrintable(name));
            }
            QCOMPARE(configurationOf(*rebuilt).size(), bytes.size());

            // The rebuilt copy reads as the original does.
            fixture::reset();
            const ZOR_Status originalStatus = original->execute();
            // A copy, because the reset that follows clears the shared record before the rebuilt
            // command runs.
            const fixture::Record originalRead = fixture::record();
            fixture::reset();
            const ZOR_Status rebuiltStatus = rebuilt->execute();
            const fixture::Record rebuiltRead = fixture::record();
            QVERIFY2(rebuiltStatus == originalStatus, qPrintable(name));
            QVERIFY2(rebuiltRead.opens == originalRead.opens, qPrintable(name));
            QVERIFY2(rebuiltRead.readsMade == originalRead.readsMade, qPrintable(name));
            QVERIFY2(rebuiltRead.flushes == originalRead.flushes, qPrintable(name));
            QVERIFY2(rebuiltRead.readersAlive == originalRead.readersAlive, qPrintable(name));
            // Fixes the absolute number too; comparing the two runs alone would also pass if both
            // did the same wrong thing. With creation off nothing is opened, with it on exactly
            // one dataset.
            QVERIFY2(originalRead.opens == (createReader ? 1 : 0), qPrintable(name));
        }
        QVERIFY2(checked.contains("QZORReaderCommand") && checked.contains("QZORReadFeatureCommand")
                     && checked.contains("QZORReadSchemaCommand"),
                 qPrintable(checked.join(' ')));
    }

    void notifyReplaysOnlyASuccessfulRun_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<ZOR_Status>("status");
        QTest::addColumn<int>("replayed");
        QTest::newRow("success replays created, destroyed, finished") << "A" << ZOR_SUCCESS << 1;
        QTest::newRow("failure replays nothing") << "missing" << ZOR_FAILURE << 0;
    }

    // The worker executes and gives its state; the poster's copy gets configuration and state as
    // bytes and only notifies. Signals seen on it therefore come from the replay.
    void notifyReplaysOnlyASuccessfulRun()
    {
        QFETCH(QString, dataset);
        QFETCH(ZOR_Status, status);
        QFETCH(int, replayed);

        QZORReaderCommand worker;
        worker.setFormatName(fixture::kFormat);
        worker.setDatasetName(dataset);
        worker.setOneTimeUse();
        QCOMPARE(worker.execute(), status);
        QByteArray state;
        {
            QDataStream out(&state, QIODevice::WriteOnly);
            worker.saveState(out);
        }

        // The poster's copy, as a worker process's answer reaches it.
        QZORReaderCommand poster;
        {
            const QByteArray config = configurationOf(worker);
            QDataStream in(config);
            poster.loadConfiguration(in);
        }
        QSignalSpy created(&poster, &QZORReaderCommand::readerCreated);
        QSignalSpy destroyed(&poster, &QZORReaderCommand::readerDestroyed);
        QSignalSpy done(&poster, &QZORReaderCommand::readFinished);
        QDataStream in(state);
        // The state of a failed run loads as well; it is notify that then holds back the signals.
        QVERIFY(poster.loadState(in));
        poster.notify();
        QCOMPARE(created.count(), replayed);
        QCOMPARE(destroyed.count(), replayed);
        QCOMPARE(done.count(), replayed);
        QCOMPARE(poster.getReaderId(), worker.getReaderId());
    }

    void resetConstraintsReadEverything()
    {
        ResettingCommand command;
        IZORSession *session = QZORGetSession();
        IZORFeature *constraints = command.createResetConstraints();
        QVERIFY(constraints);
        ZORString value;
        QCOMPARE(constraints->getAttribute("zor_search_type", value), ZOR_TRUE);
        QCOMPARE(value.toUtf8String(), QStringLiteral("zor_all_features"));
        session->destroyFeature(constraints);

        NoFeatureSession noFeatures(*session);
        LineCollector log("zorobj");
        // gSession is a global through which the command reaches the engine. It is replaced for
        // this one call and put back before the next check, since a failing check would return and
        // leave it pointing at a dead local.
        QZORCore::gSession = &noFeatures;
        IZORFeature *none = command.createResetConstraints();
        QZORCore::gSession = session;
        QVERIFY(!none);
        QCOMPARE(log.lines, QStringList{"Failed to create a constraint feature to read all features."});
        QCOMPARE(log.levels, QList<int>{QZORLogLevel::ERROR});
    }

    void constraintsFeatureIsCopied()
    {
        IZORSession *session = QZORGetSession();
        IZORFeature *mine = session->createFeature();
        mine->setAttribute("zor_search_type", "zor_all_features");

        QZORReadFeatureCommand command;
        QCOMPARE(command.setConstraintsFeature(mine), ZOR_SUCCESS);
        // The caller's feature is gone before the command runs, so the constraint the fixture
        // records later can only come from a copy.
        session->destroyFeature(mine);
        QVERIFY(command.hasConstraintsFeature());
        // A constraints feature and the constraint collections are kept apart; setting the one
        // does not count as having the other.
        QVERIFY(!command.hasConstraints());
        command.setFormatName(fixture::kFormat);
        command.setDatasetName("A");
        command.setOneTimeUse();
        QCOMPARE(command.execute(), ZOR_SUCCESS);
        QCOMPARE(fixture::record().constraints.size(), 1);
        QVERIFY(fixture::record().constraints.first().first().endsWith(":zor_all_features"));

        // Null clears the feature kept by the command and counts as success.
        QCOMPARE(command.setConstraintsFeature(nullptr), ZOR_SUCCESS);
        QVERIFY(!command.hasConstraintsFeature());
    }
};

QTEST_MAIN(tst_QZORReaderCommand)
#include "tst_qzorreadercommand.moc"
