// The interpreter itself: Debian's CPython with the installation's packages, values through
// text, the lock usable from any thread, Python errors reported once and kept for lastError.
#include "pythontesthelpers.h"

#include <pkv/throwable.h>
#include <zor/zorstring.h>
#include <zorutil/zorpython.h>

#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Python source for the package the tests call into. The counter sleeps a millisecond between
// steps, so its million steps outlast the test run; as a daemon thread it doesn't keep Python from
// shutting down.
const QByteArray kPackage = R"(
import sys, threading, time

def twice(value):
    return value * 2

def typeName(value=None):
    return type(value).__name__

def version():
    return "%d.%d" % sys.version_info[:2]

def searchPath():
    return sys.path

def boom():
    return 1 / 0

_counter = {"n": 0}

def _count():
    while _counter["n"] < 1000000:
        _counter["n"] += 1
        time.sleep(0.001)

def startCounter():
    threading.Thread(target=_count, daemon=True).start()

def counter():
    return _counter["n"]

class Box:
    def pair(self, first, second):
        return [first, second]

def makeBox():
    return Box()
)";

// Becomes inner.py inside the same package, so that the dotted-path test has a submodule to reach.
const QByteArray kInner = R"(
def thrice(value):
    return value * 3
)";

} // namespace

// The tests share one interpreter, created in initTestCase and destroyed in cleanupTestCase.
// Values go in and come out as text through the three helpers below, and each object obtained is
// handed back with releaseObject.
class tst_ZorPython : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    IPythonInterpreter *python_ = nullptr;

    // The caller must release the object returned. If the text is refused, the new object is
    // released here; releaseObject also sets the pointer to null, so the caller then gets null.
    PythonObject *fromText(const QString &text)
    {
        PythonObject *object = python_->newObject();
        if (object && !object->setFromText(ZORString(text.toUtf8()), 0))
            python_->releaseObject(&object);
        return object;
    }

    // Gives the same marker for a null object and for one without a text form, so that a
    // comparison fails with a readable value instead of crashing. The object stays the caller's.
    QString textOf(PythonObject *object)
    {
        ZORString text;
        return object && object->getText(text, 0) ? text.toUtf8String() : QStringLiteral("<no text>");
    }

    // Calls a function with up to one argument given as text; the result's text, or
    // "<failed>" after reporting the error.
    QString call(const QString &path, const QString &argument = QString())
    {
        // A null string means no argument, while an empty one is passed on as empty text. The
        // "empty text" row depends on this: without an argument typeName would see its default
        // None and not a str.
        PythonObject *arg = argument.isNull() ? nullptr : fromText(argument);
        PythonObject *result = nullptr;
        QString text = QStringLiteral("<failed>");
        if (python_->callFunction(ZORString(path.toUtf8()), &result, arg, nullptr) == 0)
            text = textOf(result);
        else
            python_->reportError(true, true);
        // Reached after success and failure alike. arg is still null here when the call had no
        // argument.
        python_->releaseObject(&result);
        python_->releaseObject(&arg);
        return text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(writePythonPackage(dir_, "zortpkg", kPackage));
        QVERIFY(writePythonPackage(dir_, "zortpkg", kInner, "inner.py"));
        // The test folder comes in through a mapping file, one folder per line.
        QTemporaryFile mapping;
        QVERIFY(mapping.open());
        // The file starts with an empty line, which the reader has to pass over to get to the
        // folder.
        mapping.write("\n" + dir_.path().toUtf8() + "\n");
        // Closing writes the buffered text to disk before the interpreter reads the file. The file
        // itself is deleted when mapping goes out of scope, so the interpreter has to be created
        // inside this function.
        mapping.close();
        QCOMPARE(ZOR_createPythonInterpreter(mapping.fileName().toLocal8Bit().constData(), python_), ZOR_Status(0));
        QVERIFY(python_);
        QCOMPARE(python_->startupCheck(), ZOR_Status(0));
    }

    void cleanupTestCase()
    {
        QCOMPARE(ZOR_destroyPythonInterpreter(python_), ZOR_Status(0));
        QVERIFY(!python_);
    }

    void embedsDebiansPythonWithTheInstallationPackages()
    {
        // Debian's packages import only in Debian's interpreter; the installation's package
        // comes from the folder beside the library.
        QCOMPARE(python_->importModule(ZORString("markdown")), ZOR_Status(0));
        QCOMPARE(python_->importModule(ZORString("matplotlib")), ZOR_Status(0));
        QCOMPARE(python_->importModule(ZORString("zormodules")), ZOR_Status(0));
        // The list comes back as one JSON text, so the folders are looked for as parts of that
        // text.
        const QString path = call("zortpkg.searchPath");
        QVERIFY2(path.contains(ZOR_pythonPackagesFolder()), qPrintable(path));
        QVERIFY2(path.contains(dir_.path()), qPrintable(path));
        QVERIFY2(!path.contains(".pyenv"), qPrintable(path));
    }

    void secondInterpreterIsRefused()
    {
        // The shared interpreter is already running at this point, so another creation has to
        // return an error and leave the pointer null.
        IPythonInterpreter *second = nullptr;
        QVERIFY(ZOR_createPythonInterpreter(nullptr, second) != 0);
        QVERIFY(!second);
    }

    void askingForAnotherVersionThrows()
    {
        qputenv("ZOR_PYTHON_VERSION", "2.7");
        IPythonInterpreter *other = nullptr;
        QString what;
        // If nothing is thrown, what stays empty and the check on its text fails below, so no
        // separate check for the exception is needed.
        try {
            ZOR_createPythonInterpreter(nullptr, other);
        } catch (const pkv::ex::PythonVersionError &error) {
            what = QString::fromUtf8(error.what());
        }
        // Cleared before the checks, because a failed check returns at once and would leave the
        // setting in place for the tests that follow.
        qunsetenv("ZOR_PYTHON_VERSION");
        QVERIFY2(what.contains("2.7") && what.contains("embedded Python is " + call("zortpkg.version")),
                 qPrintable(what));
        QVERIFY(!other);
    }

    void valuesCrossAsText_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("pythonType");
        QTest::addColumn<QString>("out");
        QTest::newRow("integer") << "42"
                                 << "int"
                                 << "42";
        QTest::newRow("real") << "2.5"
                              << "float"
                              << "2.5";
        QTest::newRow("boolean") << "true"
                                 << "bool"
                                 << "true";
        // Text is read as JSON first; abc isn't valid JSON, so it arrives as a plain str. The same
        // goes for the empty text in the next row.
        QTest::newRow("no JSON stays text") << "abc"
                                            << "str"
                                            << "abc";
        QTest::newRow("empty text") << ""
                                    << "str"
                                    << "";
        QTest::newRow("unicode text") << QString::fromUtf8("Zürich ✓") << "str" << QString::fromUtf8("Zürich ✓");
        // The blanks of the input are gone in the output: the text is made anew from the Python
        // dict, not kept from the input.
        QTest::newRow("object, compact") << "{ \"a\" : 1, \"b\" : [true, null] }"
                                         << "dict"
                                         << "{\"a\":1,\"b\":[true,null]}";
        QTest::newRow("array") << "[1, \"two\"]"
                               << "list"
                               << "[1,\"two\"]";
        QTest::newRow("unicode in an object")
            << QString::fromUtf8("{\"k\":\"é\"}") << "dict" << QString::fromUtf8("{\"k\":\"é\"}");
    }

    void valuesCrossAsText()
    {
        QFETCH(QString, in);
        QFETCH(QString, pythonType);
        QFETCH(QString, out);
        QCOMPARE(call("zortpkg.typeName", in), pythonType);
        // The first check saw the value from inside a Python function. This one makes the round
        // trip without a call: text to object and back to text.
        PythonObject *object = fromText(in);
        QCOMPARE(textOf(object), out);
        python_->releaseObject(&object);
        QVERIFY(!object);
    }

    void jsonNullIsNone()
    {
        PythonObject *object = fromText("null");
        // An object holding None must be distinguishable from a null one, so both questions are
        // asked.
        QVERIFY(object->isNone());
        QVERIFY(!object->isNull());
        python_->releaseObject(&object);
    }

    void dottedPathsReachSubmodulesAndMethods()
    {
        QCOMPARE(call("zortpkg.twice", "21"), QString("42"));
        // The argument is a JSON string with its quotes, so Python gets ab, and three times that
        // is ababab. A string that is the whole result comes back without quotes, while one inside
        // a list keeps them.
        QCOMPARE(call("zortpkg.inner.thrice", "\"ab\""), QString("ababab"));

        PythonObject *box = nullptr;
        QCOMPARE(python_->callFunction(ZORString("zortpkg.makeBox"), &box, nullptr), ZOR_Status(0));
        // A Box has no JSON form, so its text is Python's own description. That ends in an address
        // that changes from run to run, hence the comparison of just the start.
        QVERIFY(textOf(box).startsWith("<zortpkg.Box object"));
        PythonObject *one = fromText("1");
        PythonObject *result = nullptr;
        // A null argument arrives as None and keeps its place: one then null gives [1,null], null
        // then one gives [null,1]. pair requires both arguments, so dropping the null would make
        // the call fail.
        QCOMPARE(box->callMethod("pair", &result, one, nullptr), ZOR_Status(0));
        QCOMPARE(textOf(result), QString("[1,null]"));
        python_->releaseObject(&result);
        QCOMPARE(box->callMethod("pair", &result, nullptr, one), ZOR_Status(0));
        QCOMPARE(textOf(result), QString("[null,1]"));
        python_->releaseObject(&result);
        QCOMPARE(box->callMethod("missing", &result, nullptr, nullptr), ZOR_Status(1));
        QVERIFY(!result);
        python_->reportError(false, false);
        python_->releaseObject(&one);
        python_->releaseObject(&box);
    }

    void failureIsReportedOnceAndKeptForLastError()
    {
        PythonLogCapture log;
        QCOMPARE(call("zortpkg.boom"), QString("<failed>"));
        QCOMPARE(log.count("ZeroDivisionError"), 1);
        QVERIFY2(log.lines().join('\n').contains("boom"), "the traceback names the failing function");
        // Asking for the last error is itself a call through the interpreter. It must return the
        // stored error and must not log it again, so the count below is still 1.
        QCOMPARE(call("zormodules.lastError"), QString("ZeroDivisionError: division by zero"));
        QCOMPARE(log.count("ZeroDivisionError"), 1);

        QCOMPARE(call("zortpkg.noSuchFunction"), QString("<failed>"));
        // A later failure replaces the stored one, so lastError must now name the missing module
        // instead of the division. The import is made directly, so the test itself does the
        // reporting that the call helper otherwise does.
        QCOMPARE(python_->importModule(ZORString("no_such_module_here")), ZOR_Status(1));
        python_->reportError(true, true);
        QCOMPARE(call("zormodules.lastError"), QString("ModuleNotFoundError: No module named 'no_such_module_here'"));
    }

    void pythonThreadsRunWhileNoCallIsActive()
    {
        // Without the lock given back after start-up, a Python thread would never run.
        QCOMPARE(call("zortpkg.startCounter"), QString("null"));
        // The lock is free between two polls, and that is when the Python thread counts. A failed
        // call gives "<failed>", which toInt turns into 0, so the polling simply goes on until the
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(call("zortpkg.counter").toInt() > 5, 5000);
    }

    void lockIsReentrantAndSharedByThreads()
    {
        // The threads count their successes here, and the comparison is made on the main thread
        // once they have ended.
        std::atomic<int> good{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([this, t, &good] {
                for (int i = 0; i < 50; ++i) {
                    // The same thread takes the lock twice, which would hang if it weren't
                    // reentrant. Each call returns a value that belongs to its own release, and
                    // the releases run in reverse order, inner before outer.
                    const int outer = python_->acquireLock();
                    const int inner = python_->acquireLock();
                    // Each thread and round sends its own number, so a result handed to the wrong
                    // thread would show: thread 2 in round 7 sends 2007 and expects 4014.
                    PythonObject *arg = fromText(QString::number(t * 1000 + i));
                    PythonObject *result = nullptr;
                    if (python_->callFunction(ZORString("zortpkg.twice"), &result, arg, nullptr) == 0
                        && textOf(result) == QString::number(2 * (t * 1000 + i)))
                        ++good;
                    python_->releaseLock(inner);
                    // Objects may be released on any thread, with or without the lock.
                    python_->releaseObject(&result);
                    // result was released while the outer lock was held; arg follows after this
                    // line, when the thread has given back both of its locks. That covers the two
                    // cases.
                    python_->releaseLock(outer);
                    python_->releaseObject(&arg);
                }
            });
        }
        // The threads hold a reference to good, so they must end before it is read and before this
        // function returns.
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(good.load(), 6 * 50);
    }
};

QTEST_GUILESS_MAIN(tst_ZorPython)
#include "tst_zorpython.moc"
