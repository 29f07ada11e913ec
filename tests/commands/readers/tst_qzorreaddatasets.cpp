// The reading commands over real datasets made by the engine's own writers (the feature
// store and GeoJSON). Each command's answer is taken on the poster's side from the state it
// sends back, the way a worker process returns it, so one table serves every route.
#include "commands/engine/qzorgetformatinfocommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzordestroyreadercommand.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "commands/readers/qzorreadfeatureboundcommand.h"
#include "commands/readers/qzorreadfeaturecoordsyscommand.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

namespace {

using Configure = std::function<void(QZORCommand &)>;
// Turns the signals a poster's copy emitted in notify into one comparable line.
using Summarize = std::function<QString(const QList<QVariantList> &)>;

// The default format keeps six significant digits and drops trailing zeros, so 9.0 becomes "9" and
// 4.5 stays "4.5". The expected column of commands_data is written in that spelling.
QString number(double v)
{
    return std::isnan(v) ? QStringLiteral("nan") : QString::number(v);
}

QString boundSummary(const QList<QVariantList> &signal)
{
    // Zero or several emissions turn into text that equals no expected bound. The comparison in
    // commands() then fails and shows the count, and first() is not called on an empty list.
    if (signal.size() != 1)
        return QStringLiteral("signals: %1").arg(signal.size());
    const ZORCoord3D lo = signal.first().at(0).value<ZORCoord3D>();
    const ZORCoord3D hi = signal.first().at(1).value<ZORCoord3D>();
    return QStringList({number(lo.x), number(lo.y), number(hi.x), number(hi.y)}).join(' ');
}

// Treats the second signal argument as a flat list in which a name is followed by its value. For
// the name "LL-WGS84" and a list holding "DT_NAME" and "WGS84" next to each other, the line is
// "LL-WGS84 WGS84". A name that is absent, or last with no value behind it, gives "-".
QString coordSysSummary(const QList<QVariantList> &signal)
{
    if (signal.size() != 1)
        return QStringLiteral("signals: %1").arg(signal.size());
    const QStringList definition = signal.first().at(1).toStringList();
    const int dt = definition.indexOf("DT_NAME");
    return signal.first().at(0).toString() + QLatin1Char(' ')
           + (dt >= 0 && dt + 1 < definition.size() ? definition.at(dt + 1) : QStringLiteral("-"));
}

QString schemaSummary(const QList<QVariantList> &signal)
{
    if (signal.size() != 1)
        return QStringLiteral("signals: %1").arg(signal.size());
    QStringList parts;
    for (const QZORReadAllSchemaCommandSchema &s : signal.first().at(0).value<QList<QZORReadAllSchemaCommandSchema>>())
        parts << s.name + QLatin1Char('[') + s.attributeNames.join(',') + QLatin1Char(']')
                     + (s.geometry().isEmpty() ? QString() : QStringLiteral("+geometry"));
    // Sorted so that the order in which a reader reports feature types does not matter when routes
    // are compared. The order of attribute names inside the brackets is kept as it came.
    parts.sort();
    return parts.join(' ');
}

// Polled from this thread while another may run the command: a flag set as the command finishes,
// after it has sent everything else, so the spies hold all of it once the flag reads true. (A
// spy on finished would be written by that thread while this one reads it.)
std::function<bool()> finishedFlag(QZORCommand *command)
{
    // Shared by the connected lambda and the returned one, so the caller may go on polling after
    // the command is gone. Atomic because one thread may store while another loads.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Direct, so the store happens in the thread that emits finished. With the default connection
    // type an emission from another thread would be queued to the command's own thread and would
    // wait for its event loop.
    QObject::connect(
        command, &QZORCommand::finished, command, [done] { *done = true; }, Qt::DirectConnection);
    return [done] { return done->load(); };
}

} // namespace

Q_DECLARE_METATYPE(Configure)
Q_DECLARE_METATYPE(Summarize)

class tst_ReadDatasets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before commands_data asks for the paths. If it fails, QtTest runs none of the
    // test functions, so these can rely on both datasets being there.
    void initTestCase();
    void commands_data();
    void commands();
    void formatCatalogue();
    void keptReaderLivesInTheProcessThatMadeIt();
    void schemaWithValuesAndTypesStaysOnThePostersThread();

private:
    void writeDataset(const char *format, const QString &path);
    // Runs the command here, then hands its configuration and state to a fresh copy made by
    // the registry, whose notify re-emits what the answer carries.
    QList<QVariantList> runAndReplay(const QString &className, const Configure &configure, const char *signal,
                                     ZOR_Status &status);
    // Posts the command through the dispatcher (null target: the engine worker thread) and
    // collects what it announced by the time it finished.
    QList<QVariantList> runPosted(const QString &className, const Configure &configure, const char *signal,
                                  const QUuid &target, ZOR_Status &status);
    QSharedPointer<QZORCommand> make(const QString &className);

    QTemporaryDir dir_;
    QString pvq_;
    QString geojson_;
};

// Writes the same features in the given format. The wells come first, so the feature indexes 0 to
// 9 are wells and index i lies at (i, i/2); the rows that limit or shift the read depend on this
// order.
void tst_ReadDatasets::writeDataset(const char *format, const QString &path)
{
    IZORSession *session = QZORGetSession();
    IZORUniversalWriter *w = session->createWriter(format, nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    // One feature object serves all the writes, and reset() starts each of them afresh: depth or
    // name left over from a well would break the "roads[lanes]" that commands() looks for.
    IZORFeature *f = session->createFeature();
    // Ten wells on a line from (0,0) to (9,4.5), two roads, one table row without geometry.
    for (int i = 0; i < 10; ++i) {
        f->reset();
        f->setFeatureType("wells");
        f->setCoordSys("LL-WGS84");
        f->setAttribute("depth", ZOR_Real64(i * 10.5));
        f->setAttribute("name", QByteArray("well ").append(QByteArray::number(i)).constData());
        // Dividing by 2.0 keeps the halves: well 9 lies at y 4.5, while integer division would
        // give 4 and change the expected bounds.
        f->addCoordinate(i, i / 2.0, std::nan(""));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    // The line of three points spans x -3 to 12 and y -2 to 3. Together with the wells, which
    // reach up to y 4.5, this gives the overall bound "-3 -2 12 4.5". The second road uses only
    // the first two points and adds nothing to it.
    const double x[] = {-3, 2, 12}, y[] = {1, -2, 3};
    for (int i = 0; i < 2; ++i) {
        f->reset();
        f->setFeatureType("roads");
        f->setCoordSys("LL-WGS84");
        f->setAttribute("lanes", ZOR_Int32(2 + i));
        f->setGeometry(session->getGeometryTools()->createLine(3 - i, x, y));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);
}

void tst_ReadDatasets::initTestCase()
{
    // The session is checked first because writeDataset uses it without a check of its own. A
    // check that fails inside writeDataset leaves only that function, but still marks initTestCase
    // as failed.
    QVERIFY(QZORGetSession());
    pvq_ = dir_.filePath("sample.pvq");
    geojson_ = dir_.filePath("sample.geojson");
    writeDataset("PVQ", pvq_);
    writeDataset("GEOJSON", geojson_);
}

// The schema command takes its flags in the constructor, so it is built by hand with the attribute
// names switched on. The other classes come from the factory by name.
QSharedPointer<QZORCommand> tst_ReadDatasets::make(const QString &className)
{
    return QSharedPointer<QZORCommand>(className == QLatin1String("QZORReadAllSchemaCommand")
                                           ? new QZORReadAllSchemaCommand(QZORReadAllSchemaCommand::AttributeList)
                                           : QZORCommandFactory::instance()->create(className));
}

QList<QVariantList> tst_ReadDatasets::runPosted(const QString &className, const Configure &configure,
                                                const char *signal, const QUuid &target, ZOR_Status &status)
{
    QSharedPointer<QZORCommand> command = make(className);
    configure(*command);
    // Spy and flag are connected before the post: afterwards the command may already be running
    // elsewhere, and what it emitted until then would be lost.
    QSignalSpy spy(command.data(), signal);
    const std::function<bool()> finished = finishedFlag(command.data());
    QZORCommandDispatcher::instance()->postCommand(command, target);
    // The engine thread may finish it before a wait could start: poll instead.
    if (!QTest::qWaitFor(finished, 30000))
        return {};
    // Signals of the engine thread arrive queued; let them in.
    QCoreApplication::processEvents();
    status = command->status();
    return QList<QVariantList>(spy);
}

// Two objects play the two sides. One saves its configuration and later loads the state and
// notifies; the other is built from those bytes, executes and saves its state. Only bytes pass
// between them, so an input or result that is not streamed is absent on the other side.
QList<QVariantList> tst_ReadDatasets::runAndReplay(const QString &className, const Configure &configure,
                                                   const char *signal, ZOR_Status &status)
{
    // Despite its name this object never executes: it stands for the poster's copy.
    QSharedPointer<QZORCommand> worker = make(className);
    configure(*worker);
    QByteArray configuration;
    {
        QDataStream out(&configuration, QIODevice::WriteOnly);
        worker->saveConfiguration(out);
    }
    // The worker side runs a copy rebuilt from the configuration alone (the schema flags
    // travel in it: the registry makes that command without any).
    QScopedPointer<QZORCommand> rebuilt(QZORCommandFactory::instance()->create(className));
    {
        QDataStream in(configuration);
        rebuilt->loadConfiguration(in);
    }
    // The result is not looked at here, because the status reaches the poster's copy through the
    // state and is read from there.
    rebuilt->execute();
    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        rebuilt->saveState(out);
    }
    QSignalSpy spy(worker.data(), signal);
    QDataStream in(state);
    if (!worker->loadState(in))
        return {};
    worker->notify();
    status = worker->status();
    return QList<QVariantList>(spy);
}

// Each row names a command class, how to set it up, which signal carries its answer, how to turn
// that into text, and the expected text. The word "failed" in the last column asks for a failing
// status instead of an answer.
void tst_ReadDatasets::commands_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Configure>("configure");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<Summarize>("summarize");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // The returned function runs later, after this one has ended, so it captures format, dataset
    // and more by value. The row's own settings run last and may override the common ones.
    auto reader = [this](const QString &format, std::function<void(QZORReaderCommand &)> more = {}) -> Configure {
        const QString dataset = format == "PVQ" ? pvq_ : geojson_;
        return [format, dataset, more](QZORCommand &c) {
            // The cast is unchecked: only classes derived from QZORReaderCommand may be named in a
            // row that uses this.
            auto &r = static_cast<QZORReaderCommand &>(c);
            r.setFormatName(format);
            r.setDatasetName(dataset);
            r.setOneTimeUse();
            if (more)
                more(r);
        };
    };
    const QByteArray bound = SIGNAL(resultReady(ZORCoord3D, ZORCoord3D));
    const QByteArray coordSys = SIGNAL(coordSysRead(QString, QStringList));
    const QByteArray schema = SIGNAL(resultReady(QList<QZORReadAllSchemaCommandSchema>));

    for (const QString format : {"PVQ", "GEOJSON"}) {
        const QByteArray f = format.toLatin1();
        QTest::newRow(f + " bound of everything") << "QZORReadFeatureBoundCommand" << reader(format) << bound
                                                  << Summarize(boundSummary) << format << "-3 -2 12 4.5";
        // The envelope from -100 to 100 covers the whole data, so only the feature type narrows
        // the read. Without the roads the bound is that of the wells, (0,0) to (9,4.5).
        QTest::newRow(f + " bound of wells only")
            << "QZORReadFeatureBoundCommand"
            << reader(format,
                      [](QZORReaderCommand &r) {
                          static_cast<QZORReadFeatureCommand &>(r).setEnvelopeIntersects(
                              {ZORCoord3D{-100, -100, std::nan("")}, ZORCoord3D{100, 100, std::nan("")}}, {"wells"}, {},
                              {});
                      })
            << bound << Summarize(boundSummary) << format << "0 0 9 4.5";
        QTest::newRow(f + " bound of the first three")
            << "QZORReadFeatureBoundCommand"
            << reader(
                   format,
                   [](QZORReaderCommand &r) { static_cast<QZORReadFeatureCommand &>(r).setMaxNumFeatures(3, false); })
            << bound << Summarize(boundSummary) << format << "0 0 2 1";
        QTest::newRow(f + " bound from the sixth on") << "QZORReadFeatureBoundCommand"
                                                      << reader(format,
                                                                [](QZORReaderCommand &r) {
                                                                    auto &rf = static_cast<QZORReadFeatureCommand &>(r);
                                                                    // Zero-based: index 5 is the sixth feature. With a
                                                                    // limit of two, the wells at (5,2.5) and (6,3) are
                                                                    // read; the limit counts from the start index, not
                                                                    // from the beginning of the dataset.
                                                                    rf.setStartFeatureIndex(5);
                                                                    rf.setMaxNumFeatures(2, false);
                                                                })
                                                      << bound << Summarize(boundSummary) << format << "5 2.5 6 3";
        QTest::newRow(f + " coordinate system") << "QZORReadFeatureCoordSysCommand" << reader(format) << coordSys
                                                << Summarize(coordSysSummary) << format << "LL-WGS84 WGS84";
        // Expected stays empty because commands() checks a schema by its parts and then between
        // the routes.
        QTest::newRow(f + " schema") << "QZORReadAllSchemaCommand" << reader(format) << schema
                                     << Summarize(schemaSummary) << format << "";
    }
    for (const QString format : {"PVQ", "GEOJSON"}) {
        QTest::newRow(format.toLatin1() + " index past the end fails")
            << "QZORReadFeatureBoundCommand"
            << reader(format,
                      [](QZORReaderCommand &r) {
                          static_cast<QZORReadFeatureCommand &>(r).setFeatureIndexes({1, 999}, {});
                      })
            << bound << Summarize(boundSummary) << format << "failed";
    }
    QTest::newRow("missing dataset fails, no answer")
        << "QZORReadFeatureBoundCommand" << Configure([this](QZORCommand &c) {
               auto &r = static_cast<QZORReaderCommand &>(c);
               r.setFormatName("PVQ");
               r.setDatasetName(dir_.filePath("nothing-here.pvq"));
               r.setOneTimeUse();
           })
        << bound << Summarize(boundSummary) << "PVQ"
        << "failed";
}

void tst_ReadDatasets::commands()
{
    QFETCH(QString, className);
    QFETCH(Configure, configure);
    QFETCH(QByteArray, signal);
    QFETCH(Summarize, summarize);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    struct Route
    {
        const char *name;
        std::function<QList<QVariantList>(ZOR_Status &)> run;
    };
    const QList<Route> routes{
        {"state replayed", [&](ZOR_Status &st) { return runAndReplay(className, configure, signal.constData(), st); }},
        {"engine thread",
         [&](ZOR_Status &st) { return runPosted(className, configure, signal.constData(), QUuid(), st); }},
        {"worker process", [&](ZOR_Status &st) {
             return runPosted(className, configure, signal.constData(), QZORCommandDispatcher::processPoolId, st);
         }}};

    QString first;
    for (const Route &route : routes) {
        // Starts as a failure, so a route that returns early without writing it, after a timeout
        // or a state that does not load, cannot pass for a success.
        ZOR_Status status = ZOR_FAILURE;
        const QList<QVariantList> emitted = route.run(status);
        if (expected == QLatin1String("failed")) {
            QVERIFY2(status == ZOR_FAILURE, route.name);
            continue;
        }
        QVERIFY2(status == ZOR_SUCCESS, route.name);
        const QString summary = summarize(emitted);
        // "roads[lanes]" demands that lanes is the only attribute name of the roads, while
        // "wells[" leaves open the order and number of the attributes there, which may differ
        // between the formats.
        if (className == QLatin1String("QZORReadAllSchemaCommand")) {
            QVERIFY2(summary.contains("roads[lanes]+geometry") && summary.contains("wells["), qPrintable(summary));
            QVERIFY2(summary.contains("depth") && summary.contains("name"), qPrintable(summary));
        } else {
            QVERIFY2(summary == expected, qPrintable(QStringLiteral("%1: %2").arg(route.name, summary)));
        }
        // Every route gives the same answer.
        if (first.isEmpty())
            first = summary;
        QVERIFY2(summary == first, qPrintable(QStringLiteral("%1: %2 vs %3").arg(route.name, summary, first)));
    }
}

void tst_ReadDatasets::formatCatalogue()
{
    ZOR_Status status = ZOR_FAILURE;
    const QList<QVariantList> emitted = runAndReplay(
        "QZORGetFormatInfoCommand", [](QZORCommand &) {},
        SIGNAL(resultReady(QStringList, QStringList, QStringHashHashMap)), status);
    QCOMPARE(status, ZOR_SUCCESS);
    QCOMPARE(emitted.size(), 1);
    const QStringList readers = emitted.first().at(0).toStringList();
    const QStringList writers = emitted.first().at(1).toStringList();
    const QStringHashHashMap info = emitted.first().at(2).value<QStringHashHashMap>();
    QVERIFY2(readers.contains("PVQ") && readers.contains("GEOJSON"), qPrintable(readers.join(',')));
    QVERIFY2(writers.contains("PVQ"), qPrintable(writers.join(',')));
    QCOMPARE(info.value("PVQ").value("FORMAT_NAME"), QStringLiteral("PVQ"));
    QVERIFY(!info.value("GEOJSON").value("FILE_EXTENSIONS").isEmpty());

    // Aborted before it runs: nothing is read and the command fails.
    QZORGetFormatInfoCommand aborted;
    QSignalSpy result(&aborted, &QZORGetFormatInfoCommand::resultReady);
    aborted.abort();
    QCOMPARE(aborted.execute(), ZOR_FAILURE);
    QCOMPARE(result.count(), 0);
}

void tst_ReadDatasets::keptReaderLivesInTheProcessThatMadeIt()
{
    QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
    // Posts with this id go to one and the same process, which is what lets a later command find
    // the reader an earlier one left there.
    const QUuid process = dispatcher->reserveProcess();
    auto post = [&](const QSharedPointer<QZORCommand> &command, const QUuid &target) {
        const std::function<bool()> finished = finishedFlag(command.data());
        dispatcher->postCommand(command, target);
        QVERIFY(QTest::qWaitFor(finished, 30000));
        QCoreApplication::processEvents();
    };

    // First three wells, the reader kept open in the reserved process.
    QSharedPointer<QZORReadFeatureBoundCommand> first(new QZORReadFeatureBoundCommand);
    first->setFormatName("PVQ");
    first->setDatasetName(pvq_);
    first->setOpenDatasetEnabled(ZOR_TRUE);
    // Both flags are needed to go on reading: the reader must stay in the process and its dataset
    // must stay open, or the position after the third well would be gone.
    first->setKeepDatasetOpenEnabled(ZOR_TRUE);
    first->setKeepReaderAliveEnabled(ZOR_TRUE);
    first->setMaxNumFeatures(3, false);
    QSignalSpy created(first.data(), &QZORReaderCommand::readerCreated);
    post(first, process);
    QCOMPARE(first->status(), ZOR_SUCCESS);
    QCOMPARE(created.count(), 1);
    const QUuid readerId = first->getReaderId();
    QVERIFY(!readerId.isNull());

    // The same id in the same process: the open reader goes on where it stopped.
    auto next = [&] {
        QSharedPointer<QZORReadFeatureBoundCommand> c(new QZORReadFeatureBoundCommand);
        c->setReaderId(readerId);
        // With creation off, a reader id that is not found is an error. Otherwise the command
        // could make a reader of its own, and the two failure checks below would prove nothing.
        c->setCreateReaderEnabled(ZOR_FALSE);
        c->setKeepDatasetOpenEnabled(ZOR_TRUE);
        c->setKeepReaderAliveEnabled(ZOR_TRUE);
        // Wells 0 to 2 have been read, so the next two are 3 and 4 and the bound runs in x from 3
        // to 4. A reader that began anew would give 0 to 1.
        c->setMaxNumFeatures(2, false);
        return c;
    };
    auto again = next();
    QSignalSpy result(again.data(), &QZORReadFeatureBoundCommand::resultReady);
    post(again, process);
    QCOMPARE(again->status(), ZOR_SUCCESS);
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).value<ZORCoord3D>().x, 3.0);
    QCOMPARE(result.at(0).at(1).value<ZORCoord3D>().x, 4.0);

    // This process's own table has no such reader: without creation the command fails.
    auto elsewhere = next();
    post(elsewhere, QUuid());
    QCOMPARE(elsewhere->status(), ZOR_FAILURE);

    QSharedPointer<QZORDestroyReaderCommand> destroy(new QZORDestroyReaderCommand);
    destroy->setReaderId(readerId);
    // Sent to the reserved process because that is where the reader is; the same id posted there
    // afterwards must fail.
    post(destroy, process);
    QCOMPARE(destroy->status(), ZOR_SUCCESS);
    auto gone = next();
    post(gone, process);
    QCOMPARE(gone->status(), ZOR_FAILURE);
    dispatcher->releaseProcess(process);
}

void tst_ReadDatasets::schemaWithValuesAndTypesStaysOnThePostersThread()
{
    // Types, values and geometry pairs are not streamed: they reach only a poster whose
    // command ran in its own process.
    QZORReadAllSchemaCommand command(QZORReadAllSchemaCommand::AttributeList | QZORReadAllSchemaCommand::AttributeValues
                                     | QZORReadAllSchemaCommand::AttributeTypes);
    command.setFormatName("PVQ");
    command.setDatasetName(pvq_);
    command.setOneTimeUse();
    QSignalSpy result(&command, &QZORReadAllSchemaCommand::resultReady);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    QCOMPARE(result.count(), 1);
    // Stays invalid if no schema is named "wells", so isValid below tells an absent schema apart
    // from a wrong one.
    QZORReadAllSchemaCommandSchema wells;
    for (const QZORReadAllSchemaCommandSchema &s : command.schemas())
        if (s.name == "wells")
            wells = s;
    QVERIFY(wells.isValid());
    QCOMPARE(wells.coordinateSystem, QStringLiteral("LL-WGS84"));
    QVERIFY2(wells.attributes.value("depth").contains("real"), qPrintable(wells.attributes.value("depth")));
    QVERIFY(!wells.attributeTypes.value("depth").isEmpty());
    QVERIFY(!wells.geometry().isEmpty());
}

QTEST_MAIN(tst_ReadDatasets)
#include "tst_qzorreaddatasets.moc"
