/*
 * Drives a ZOR session through its interfaces and checks the log file, reader and writer creation,
 * factory pipelines, two entry points of the shared library and the session's properties. Two
 * small classes, a factory that doubles a number and a reader that throws, are registered by name
 * and then reached through the session, so the registries and the session's handling of failures
 * are tested together. Log text comes back through a plain callback into a list shared by the
 * file, which a mutex guards. init() makes a new session and empties that list before a test, and
 * cleanup() destroys the session afterwards.
 */
#include <zor/features/izorfeature.h>
#include <zor/izorlogfile.h>
#include <zor/izorsessionservice.h>
#include <zor/readers/izorfactorypipeline.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/readers/zorpipelinefactory.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QLibrary>
#include <QMutex>
#include <QtConcurrent>
#include <QtTest>

namespace {

// The log callback has no context argument, so the lines it receives live outside the test object.
// The mutex guards gLines because messages can arrive from several threads at once.
QMutex gMutex;
QStringList gLines;

// Stores a message as its level number, a space and its text, so "hello" at ZOR_WARN becomes "1
// hello" and one comparison covers both.
void collect(ZOR_MsgLevel level, const char *text)
{
    // Appending to a QStringList is not thread-safe; without the lock, parallel calls could lose
    // lines or corrupt the list.
    QMutexLocker lock(&gMutex);
    gLines << QString::number(int(level)) + QLatin1Char(' ') + QString::fromUtf8(text);
}

// Doubles the attribute "n" and passes the feature on.
class Doubler : public ZORPipelineFactory
{
public:
    ZOR_Status configure(const QStringList &, QString &) override { return ZOR_SUCCESS; }
    ZOR_Status process(IZORSession &s, IZORFeature &f, std::vector<IZORFeature *> &out, QString &) override
    {
        ZOR_Int32 n = 0;
        f.getAttribute("n", n);
        IZORFeature *o = s.createFeature();
        // The copy comes before the new value is set, so that the doubled number is the one that
        // stays and the input feature keeps its own.
        f.copyInto(*o);
        o->setAttribute("n", ZOR_Int32(n * 2));
        // The new feature passes to the caller through the list; nothing here destroys it.
        out.push_back(o);
        return ZOR_SUCCESS;
    }
    // No feature is held back between calls, so there is nothing left to emit at the end.
    ZOR_Status finish(IZORSession &, std::vector<IZORFeature *> &, QString &) override { return ZOR_SUCCESS; }
};

// A reader that runs out of memory in every call, as one meeting a forged count would.
class ExhaustedReader : public IZORUniversalReader
{
public:
    const char *getFormatName() const override { return "EXHAUSTED"; }
    // The exception is thrown straight through the reader interface; the test expects the reader
    // obtained from the session to answer it with ZOR_FAILURE and a message.
    ZOR_Status open(const char *, const IZORStringArray &) override { throw std::bad_alloc(); }
    ZOR_Status close() override { throw std::bad_alloc(); }
    ZOR_Status read(IZORFeature &, ZOR_Boolean &) override { throw std::bad_alloc(); }
    ZOR_Status readSchema(IZORFeature &, ZOR_Boolean &) override { throw std::bad_alloc(); }
    ZOR_Status setConstraints(const IZORFeature &) override { throw std::bad_alloc(); }
    ZOR_Status flushCachedGeometries() override { throw std::bad_alloc(); }
    void setProgressCallback(ZOR_ProgressCallback, ZOR_UInt64) override {}
};

} // namespace

class tst_ZorSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function, and cleanup() after it even when a check has
    // failed.
    void init()
    {
        ZOR_createSession(session_);
        QMutexLocker lock(&gMutex);
        // The list outlives a single test; lines left from an earlier one would break exact
        // comparisons such as the one with {"1 hello"}.
        gLines.clear();
    }
    void cleanup() { ZOR_destroySession(session_); }

    void logWritesFileAndCallback();
    void logAppendKeepsEarlierLines();
    void logCallbackFromManyThreads();
    void logFeatureLimitsCoordinates();
    void unknownFormatFailsWithReason();
    void readerOutOfMemoryFailsWithReason();
    void pipelineNeedsRegisteredFactory();
    void pipelineRunsRegisteredFactory();
    void configurationEntryPointsFoundAtRunTime();
    void buildInfoComesInPairs();

private:
    IZORSession *session_ = nullptr;
};

void tst_ZorSession::logWritesFileAndCallback()
{
    QTemporaryDir dir;
    // The log takes a char path, so the name is encoded in the local 8-bit encoding here and
    // decoded the same way when QFile opens it below.
    const QByteArray path = dir.filePath("a.log").toLocal8Bit();
    IZORLogFile *log = session_->logFile();
    QVERIFY(log);
    QCOMPARE(log->setFileName(path.constData(), ZOR_FALSE), ZOR_SUCCESS);
    QCOMPARE(QByteArray(log->getFileName()), path);
    log->setCallback(collect);
    log->logMessageString("hello", ZOR_WARN);
    QCOMPARE(gLines, QStringList({"1 hello"}));
    // The log is not closed first, so the message has to be in the file by the time
    // logMessageString() returns.
    QFile f(QString::fromLocal8Bit(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A line is made of five fields parted by '|': date and time, a number, one field that is not
    // checked, the level and the text. The level may be padded, hence trimmed(), and the line
    // break stays with the last field.
    const QList<QByteArray> fields = f.readAll().split('|');
    QCOMPARE(fields.size(), 5);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(fields[0]), "yyyy-MM-dd hh:mm:ss").isValid());
    bool ok = false;
    fields[1].trimmed().toDouble(&ok);
    QVERIFY(ok);
    QCOMPARE(fields[3].trimmed(), QByteArray("WARN"));
    QCOMPARE(fields[4], QByteArray("hello\n"));
}

void tst_ZorSession::logAppendKeepsEarlierLines()
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("b.log").toLocal8Bit();
    IZORLogFile *log = session_->logFile();
    log->setFileName(path.constData(), ZOR_FALSE);
    log->logMessageString("one", ZOR_INFORM);
    // Naming the same file again with ZOR_TRUE must append; if it started the file anew, "one"
    // would be gone and the line count below would be wrong.
    log->setFileName(path.constData(), ZOR_TRUE);
    log->logMessageString("two", ZOR_ERROR);
    // An empty name ends output to the file. The message "nowhere" then must not turn up in b.log,
    // which the count of three parts confirms.
    log->setFileName("", ZOR_FALSE);
    QCOMPARE(QByteArray(log->getFileName()), QByteArray());
    log->logMessageString("nowhere", ZOR_ERROR);
    QFile f(QString::fromLocal8Bit(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the end
    QVERIFY(lines[0].endsWith("|INFORM|one"));
    // The level is padded to six characters, the length of INFORM, so ERROR is followed by one
    // space.
    QVERIFY(lines[1].endsWith("|ERROR |two"));
    // A file that cannot be created because its folder is missing must be reported by the status.
    QVERIFY(log->setFileName("/no/such/folder/x.log", ZOR_FALSE) != ZOR_SUCCESS);
}

void tst_ZorSession::logCallbackFromManyThreads()
{
    IZORLogFile *log = session_->logFile();
    log->setCallback(collect);
    // The values of the 400 items are not used; their number sets how many messages are logged.
    QVector<int> items(400);
    // blockingMap() returns after all calls have finished, so gLines can be read below without the
    // lock.
    QtConcurrent::blockingMap(items, [log](int &) { log->logMessageString("x", ZOR_INFORM); });
    QCOMPARE(gLines.size(), 400);
}

void tst_ZorSession::logFeatureLimitsCoordinates()
{
    IZORFeature *f = session_->createFeature();
    f->setFeatureType("roads");
    f->setAttribute("lanes", ZOR_Int32(2));
    // Adds the points (0,0) to (4,4). Their third value is not a number, and the log is expected
    // to print such points with two values.
    for (int i = 0; i < 5; ++i)
        f->addCoordinate(i, i, std::nan(""));
    session_->logFile()->setCallback(collect);
    // With a limit of 2 the log shows (0,0) and (1,1), leaves out (2,2) and reports the remaining
    // 5 - 2 = 3 as a count.
    session_->logFile()->logFeature(*f, ZOR_INFORM, 2);
    const QString all = gLines.join('\n');
    QVERIFY(all.contains("Feature Type: `roads'"));
    QVERIFY(all.contains("`lanes' has value `2'"));
    QVERIFY(all.contains("(1,1)"));
    QVERIFY(!all.contains("(2,2)"));
    QVERIFY(all.contains("3 more coordinates"));
    session_->destroyFeature(f);
}

void tst_ZorSession::unknownFormatFailsWithReason()
{
    // Failure shows as a null pointer, and the reason is left in the session's last error message,
    // which has to name the format asked for.
    QVERIFY(!session_->createReader("NO_SUCH_FORMAT", ZOR_FALSE, nullptr));
    QVERIFY(QByteArray(session_->getLastErrorMsg()).contains("NO_SUCH_FORMAT"));
    QVERIFY(!session_->createWriter("NO_SUCH_FORMAT", nullptr));
}

void tst_ZorSession::readerOutOfMemoryFailsWithReason()
{
    ZORFormatDescription format;
    format.shortName = QStringLiteral("EXHAUSTED");
    // The lambda makes a new reader for the session; that reader is given back through
    // destroyReader() at the end of the test.
    format.makeReader = [](ZORSession &, bool, const QStringList &) { return new ExhaustedReader; };
    zor::registerFormat(format);
    IZORUniversalReader *r = session_->createReader("EXHAUSTED", ZOR_FALSE, nullptr);
    QVERIFY(r);
    QCOMPARE(QByteArray(r->getFormatName()), QByteArray("EXHAUSTED"));
    IZORFeature *f = session_->createFeature();
    ZOR_Boolean end = ZOR_FALSE;
    // Wrapping the calls in lambdas lets one loop put the same demand on all six: the status is
    // ZOR_FAILURE and no exception escapes to the caller.
    const QList<std::function<ZOR_Status()>> calls = {[&] { return r->open("anything", ZORStringArray()); },
                                                      [&] { return r->setConstraints(*f); },
                                                      [&] { return r->read(*f, end); },
                                                      [&] { return r->readSchema(*f, end); },
                                                      [&] { return r->flushCachedGeometries(); },
                                                      [&] { return r->close(); }};
    for (const auto &call : calls)
        QCOMPARE(call(), ZOR_FAILURE);
    // Read after the loop, so this is the message left by the last call, close(). It begins with
    // the name of the format.
    QCOMPARE(QByteArray(session_->getLastErrorMsg()),
             QByteArray("EXHAUSTED reader: there is not enough memory for the request"));
    session_->destroyFeature(f);
    session_->destroyReader(r);
}

void tst_ZorSession::pipelineNeedsRegisteredFactory()
{
    IZORFactoryPipeline *p = session_->createFactoryPipeline("brevinPipeline", nullptr);
    QVERIFY(p);
    // The third word names the kind of factory and the second argument is the separator. No
    // factory called PythonFactory is registered here, so the definition is refused and the
    // message names it.
    QVERIFY(p->addFactories("FACTORY_DEF * PythonFactory FACTORY_NAME ChartGenerator", " ") != ZOR_SUCCESS);
    QVERIFY(QByteArray(session_->getLastErrorMsg()).contains("PythonFactory"));
    IZORFeature *f = session_->createFeature();
    // No feature has gone through the pipeline, so asking for a result must not succeed.
    QVERIFY(p->getOutputFeature(*f) != ZOR_SUCCESS);
    session_->destroyFeature(f);
    QCOMPARE(session_->destroyFactoryPipeline(p), ZOR_SUCCESS);
    // destroyFactoryPipeline() also sets the caller's pointer to null, so it cannot be used again
    // by mistake.
    QVERIFY(!p);
}

void tst_ZorSession::pipelineRunsRegisteredFactory()
{
    // The registry is looked up by name and outlives the session, so the entry is taken out again
    // at the end of the test.
    zor::registerPipelineFactory("Doubler", [] { return new Doubler; });
    IZORFactoryPipeline *p = session_->createFactoryPipeline("twice", nullptr);
    // The same definition is added twice with different separators. This tests the splitting and
    // also chains two factories, so n goes from 3 to 6 to 12.
    QCOMPARE(p->addFactories("FACTORY_DEF|*|Doubler", "|"), ZOR_SUCCESS);
    QCOMPARE(p->addFactories("FACTORY_DEF * Doubler", " "), ZOR_SUCCESS);
    IZORFeature *f = session_->createFeature();
    f->setAttribute("n", ZOR_Int32(3));
    QCOMPARE(p->processFeature(*f), ZOR_SUCCESS);
    // Tells the pipeline that no more input follows before the result is fetched.
    QCOMPARE(p->allDone(), ZOR_SUCCESS);
    // The result is written into f, which was also the input, so the value read from f below is
    // the pipeline's.
    QCOMPARE(p->getOutputFeature(*f), ZOR_SUCCESS);
    ZOR_Int32 n = 0;
    QVERIFY(f->getAttribute("n", n));
    QCOMPARE(n, 12);
    session_->destroyFeature(f);
    session_->destroyFactoryPipeline(p);
    zor::unregisterPipelineFactory("Doubler");
}

void tst_ZorSession::configurationEntryPointsFoundAtRunTime()
{
    QLibrary lib(QStringLiteral(QZOR_BINARY_DIR "/lib/libzor.so"));
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    // resolve() gives an untyped function pointer, or null if the name is not exported. The
    // signature in the cast must match the library's function exactly, since neither compiler nor
    // linker checks it.
    auto convert = reinterpret_cast<ZOR_Int32 (*)(const char *)>(lib.resolve("ZOR_convertCode"));
    auto configure = reinterpret_cast<ZOR_Status (*)(ZOR_Int32, IZORStringArray &)>(lib.resolve("ZOR_configure"));
    QVERIFY(convert && configure);
    ZORStringArray out;
    // convertCode turns the request's name into a number, and configure answers that number with 1
    // and the product name in out. An unknown name must lead to something other than 1.
    QCOMPARE(configure(convert("ZOR_productName"), out), ZOR_Status(1));
    QCOMPARE(out.toUtf8List(), QStringList({"ZOR"}));
    QVERIFY(configure(convert("no such request"), out) != 1);
}

void tst_ZorSession::buildInfoComesInPairs()
{
    ZORStringArray info;
    QCOMPARE(session_->getProperties(ZOR_SESSION_PROP_BUILD_INFO, info), ZOR_SUCCESS);
    const QStringList l = info.toUtf8List();
    // Names and values take turns in the list, so its length must be even.
    QCOMPARE(l.size() % 2, 0);
    // The value stands right after its name. If the name were missing, indexOf() would give -1 and
    // the first entry of the list would be compared instead.
    QCOMPARE(l.at(l.indexOf("PRODUCTNAME") + 1), QStringLiteral("ZOR"));
    QCOMPARE(QByteArray(session_->getSessionName()), QByteArray("ZOR"));
    session_->getSessionService()->prepareForProgramStart();
    QVERIFY(session_->getProperties("no_such_property", info) != ZOR_SUCCESS);
}

QTEST_GUILESS_MAIN(tst_ZorSession)
#include "tst_zorsession.moc"
