/*
 * Writes one fixed dataset and runs a command over it on one of three routes, so that a test can
 * compare the answers. run() makes the command, opens a kept reader first when asked, applies the
 * caller's configuration, then executes and collects the emissions of one signal. Two routes post
 * to the dispatcher and wait in postAndWait(); the replayed one stays in the calling thread, in
 * replay(). With a kept reader, three commands run in turn on one reader id: the opener, the
 * command under test and the destroyer.
 */
#include "querytestsupport.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzordestroyreadercommand.h"
#include "commands/readers/qzorreadercommand.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

namespace querytest {

const QList<Route> &allRoutes()
{
    static const QList<Route> routes{Route::Replayed, Route::EngineThread, Route::WorkerProcess};
    return routes;
}

const char *routeName(Route route)
{
    switch (route) {
    case Route::Replayed:
        return "state replayed";
    case Route::EngineThread:
        return "engine thread";
    case Route::WorkerProcess:
        return "worker process";
    }
    return "";
}

void writeFixture(const char *format, const QString &path)
{
    IZORSession *session = QZORGetSession();
    IZORUniversalWriter *w = session->createWriter(format, nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    // The order of the writes fixes the feature indexes that the tests expect: wells 0 to 9, roads
    // 10 and 11, notes 12 to 14, the last point 15.
    IZORFeature *f = session->createFeature();
    const char *kinds[] = {"north", "south", "east"};
    for (int i = 0; i < 10; ++i) {
        f->reset();
        f->setFeatureType("wells");
        f->setCoordSys("LL-WGS84");
        f->setAttribute("depth", ZOR_Real64(i * 10.5));
        f->setAttribute("name", QByteArray("well ").append(QByteArray::number(i)).constData());
        // By 7 % 3 = 1 well 7 would be "south"; the explicit null is what the attribute rows show
        // as an empty kind.
        if (i == 7)
            f->setAttributeNull("kind");
        else
            f->setAttribute("kind", kinds[i % 3]);
        // With NaN as third coordinate the points stay two-dimensional, which the statistics case
        // expects as dimension=2.
        f->addCoordinate(i, i / 2.0, std::nan(""));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    // The vertex count 3 - i gives the first road all three points and the second one the first
    // two, so the first alone sets the extent (-3 -2)-(12 3).
    const double x[] = {-3, 2, 12}, y[] = {1, -2, 3};
    for (int i = 0; i < 2; ++i) {
        f->reset();
        f->setFeatureType("roads");
        f->setCoordSys("LL-WGS84");
        f->setAttribute("lanes", ZOR_Int32(2 + i));
        f->setGeometry(session->getGeometryTools()->createLine(3 - i, x, y));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    for (int i = 0; i < 3; ++i) {
        f->reset();
        f->setFeatureType("notes");
        f->setAttribute("text", QByteArray("note ").append(QByteArray::number(i)).constData());
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    f->reset();
    // The literal is split because e is a hexadecimal digit: in one piece the escape \x9f would
    // run on into it.
    f->setFeatureType("Stra\xc3\x9f"
                      "en");
    f->setCoordSys("LL-WGS84");
    f->addCoordinate(20, 10, std::nan(""));
    QCOMPARE(w->write(*f), ZOR_SUCCESS);
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);
}

bool postAndWait(const QSharedPointer<QZORCommand> &command, const QUuid &target)
{
    // Set as the command finishes, after it sent everything else; polled from this thread.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Connected before posting, so that a quick command cannot finish unseen. The direct
    // connection sets the flag in the emitting thread, and the lambda holds a share of it, so a
    // command finishing after the 30 second timeout still writes to a living flag.
    QObject::connect(
        command.data(), &QZORCommand::finished, command.data(), [done] { *done = true; }, Qt::DirectConnection);
    QZORCommandDispatcher::instance()->postCommand(command, target);
    if (!QTest::qWaitFor([done] { return done->load(); }, 30000))
        return false;
    // Signals of the engine thread arrive queued; let them in.
    QCoreApplication::processEvents();
    return true;
}

namespace {

QSharedPointer<QZORReaderCommand> keptReaderOpener(const QString &format, const QString &dataset)
{
    QSharedPointer<QZORReaderCommand> opener(new QZORReaderCommand);
    opener->setFormatName(format);
    opener->setDatasetName(dataset);
    opener->setOpenDatasetEnabled(ZOR_TRUE);
    opener->setKeepDatasetOpenEnabled(ZOR_TRUE);
    opener->setKeepReaderAliveEnabled(ZOR_TRUE);
    return opener;
}

// The command runs here from its configuration alone, and every state it sends (the batches on
// the way and the last one) is loaded into the poster's copy, whose notify re-emits it: what the
// pool does with a worker process's frames.
Run replay(QZORCommand &poster, const char *signal, const QString &className,
           const std::function<QZORCommand *()> &make)
{
    Run result;
    QByteArray configuration;
    {
        QDataStream out(&configuration, QIODevice::WriteOnly);
        poster.saveConfiguration(out);
    }
    // make is called a second time here: run() used it for the poster, and this copy must be a
    // separate object of the same class.
    QScopedPointer<QZORCommand> rebuilt(make ? make() : QZORCommandFactory::instance()->create(className));
    if (!rebuilt)
        return result;
    {
        QDataStream in(configuration);
        rebuilt->loadConfiguration(in);
    }
    QList<QByteArray> frames;
    QObject::connect(
        rebuilt.data(), &QZORCommand::stateChanged, rebuilt.data(),
        [&frames](const QByteArray &state) { frames << state; }, Qt::DirectConnection);
    rebuilt->execute();
    // The state after execute() is added as the final frame, so there is at least one: a command
    // that emitted stateChanged twice gives three frames, one that emitted nothing gives one.
    QByteArray last;
    {
        QDataStream out(&last, QIODevice::WriteOnly);
        rebuilt->saveState(out);
    }
    frames << last;
    QSignalSpy spy(&poster, signal);
    for (const QByteArray &frame : qAsConst(frames)) {
        // Each frame is loaded and notified before the next, so the emissions keep the order of
        // the frames. A frame that does not load leaves finished false.
        QDataStream in(frame);
        if (!poster.loadState(in))
            return result;
        poster.notify();
    }
    result.finished = true;
    result.status = poster.status();
    result.emissions = spy;
    return result;
}

} // namespace

Run run(Route route, const QString &className, const QString &format, const QString &dataset, bool keptReader,
        const Configure &configure, const char *signal, const std::function<QZORCommand *()> &make)
{
    Run result;
    QSharedPointer<QZORCommand> command(make ? make() : QZORCommandFactory::instance()->create(className));
    if (!command)
        return result;
    auto *reader = qobject_cast<QZORReaderCommand *>(command.data());
    if (reader && !keptReader) {
        reader->setFormatName(format);
        reader->setDatasetName(dataset);
        reader->setOneTimeUse();
    }
    QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
    // Opener, command and destroyer all go to this one target, because the reader id has to be
    // used where the reader was opened.
    const QUuid target = route == Route::WorkerProcess ? dispatcher->reserveProcess() : QUuid();
    QSharedPointer<QZORReaderCommand> opener;
    if (keptReader) {
        opener = keptReaderOpener(format, dataset);
        if (route == Route::Replayed)
            opener->execute();
        else if (!postAndWait(opener, target))
            return result;
        if (opener->status() != ZOR_SUCCESS || !reader)
            return result;
        reader->setReaderId(opener->getReaderId());
    }
    // Called after the kept reader is open and before the command runs; a test that changes the
    // dataset under an open reader depends on this order.
    if (configure)
        configure(*command);
    if (route == Route::Replayed) {
        result = replay(*command, signal, className, make);
    } else {
        QSignalSpy spy(command.data(), signal);
        result.finished = postAndWait(command, target);
        result.status = command->status();
        result.emissions = spy;
    }
    if (opener) {
        QSharedPointer<QZORDestroyReaderCommand> destroy(new QZORDestroyReaderCommand);
        destroy->setReaderId(opener->getReaderId());
        if (route == Route::Replayed)
            destroy->execute();
        else
            postAndWait(destroy, target);
    }
    if (route == Route::WorkerProcess)
        dispatcher->releaseProcess(target);
    return result;
}

} // namespace querytest
