// The bridge, modules and tasks over the real embedded interpreter, with a test package of
// our own on a temporary path beside the installation's packages.
#include "pythontesthelpers.h"

#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"
#include "core/python/qzorpythontaskmanager.h"

#include <QtConcurrent>
#include <QtTest>

#include <cstdlib>
#include <type_traits>

namespace {

// Importing this module wraps three methods of zormodules.TaskManager on the class itself, so the
// counters cover the tasks of all tests, not of one Echo. completedResults counts the poll before
// it fetches the entries, and replaces an entry whose tag is in _shapes once, as pop() removes the
// shape. _run adds to the finished count after the original returns and wakes waitForFinished().
// The gate starts open, and gated tasks give up waiting after 10 seconds.
const QByteArray kTestModule = R"(
import threading, time
import zormodules

_gate = threading.Event()
_gate.set()
_polls = {"n": 0}

def _countingPolls(original):
    def completedResults(self, first=None, second=None):
        _polls["n"] += 1
        return original(self, first, second)
    return completedResults

# Entries whose tag is a key here are handed back reshaped: the task id, then these fields.
_shapes = {}

def _reshaping(original):
    def completedResults(self, first=None, second=None):
        return [[entry[0]] + _shapes.pop(entry[2]) if entry[2] in _shapes else entry
                for entry in original(self, first, second)]
    return completedResults

# Methods whose enqueue reply is replaced, and so never run.
_replies = {"replyEmpty": [], "replyTwo": ["a", "b"]}

def _replying(original):
    def enqueue(self, instance, call, unused=None):
        return _replies[call[0]] if call[0] in _replies else original(self, instance, call, unused)
    return enqueue

zormodules.TaskManager.completedResults = _countingPolls(_reshaping(zormodules.TaskManager.completedResults))
zormodules.TaskManager.enqueue = _replying(zormodules.TaskManager.enqueue)

_finished = threading.Condition()
_finishedCount = {"n": 0}

def _countingRuns(original):
    def run(self, *arguments):
        original(self, *arguments)
        with _finished:
            _finishedCount["n"] += 1
            _finished.notify_all()
    return run

zormodules.TaskManager._run = _countingRuns(zormodules.TaskManager._run)

def typeName(value):
    return type(value).__name__

class Echo:
    def __init__(self, arguments=None):
        self.arguments = arguments

    def creation(self, first, second):
        return self.arguments

    def echo(self, first, second):
        return first

    def describe(self, first, second):
        return {"first": typeName(first), "second": typeName(second)}

    def fail(self, first, second):
        raise ValueError("bad value %s" % first)

    def slow(self, arguments, unused):
        time.sleep(arguments["delay"])
        return {"value": arguments["value"], "thread": threading.current_thread().name}

    def gated(self, arguments, unused):
        _gate.wait(10)
        return {"value": arguments}

    def closeGate(self, first, second):
        _gate.clear()

    def openGate(self, first, second):
        _gate.set()

    def reshape(self, arguments, unused):
        _shapes[arguments["tag"]] = arguments["fields"]

    def pollCount(self, first, second):
        return _polls["n"]

    def finishedCount(self, first, second):
        return _finishedCount["n"]

    def waitForFinished(self, count, second):
        with _finished:
            _finished.wait_for(lambda: _finishedCount["n"] >= count, 10)

    def failingTask(self, arguments, unused):
        error = RuntimeError("task went wrong")
        error.messageNumber = 42
        error.messageParameters = ["x", arguments]
        raise error

class Broken:
    def __init__(self, arguments=None):
        raise KeyError("no such setting")

def makeInstance(arguments=None):
    return Echo(arguments)
)";

// Released by an exit handler registered before the interpreter exists, so after it is gone.
QZORPython::Handle *g_leftover = nullptr;

// Deleting null is harmless, so the handler also works in a run where
// handleMayOutliveTheInterpreter() was not selected.
void releaseLeftover()
{
    delete g_leftover;
    g_leftover = nullptr;
}

} // namespace

// Runs on one thread with an event loop, and task results arrive through that loop. Tests use
// this: waiting with qWait() or QTRY lets polls happen, while a blocking execute() holds them off.
// Poll and finished counters run on from test to test, so tests compare differences, never
// absolute values.
class tst_QZORPython : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Kept for the whole run, so the tests share one interpreter. It is released with the test
    // object, when main returns and before the exit handlers run.
    std::shared_ptr<QZORPython> python_;

    // Makes a new Python object on each call. Without arguments its constructor receives None.
    static std::shared_ptr<QZORPythonModule> echo(const QVariant &arguments = QVariant())
    {
        return QZORPythonModule::createInstance("zortestmodule.Echo", arguments);
    }

    // Whether the manager stops polling: some 250 ms pass without a poll within five seconds.
    static bool pollingStops(const std::shared_ptr<QZORPythonModule> &module)
    {
        // Twenty attempts of 250 ms make the five seconds. qWait() keeps the event loop turning,
        // as a plain sleep would hold off the polls and look like success. The counter is read
        // with execute(), which queues no task and so does not itself keep the polling going.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int polls = module->execute("pollCount", QVariant()).toInt();
            QTest::qWait(250);
            if (module->execute("pollCount", QVariant()).toInt() == polls)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must stay before the first instance() call: exit handlers run in reverse order of
        // registration, so this one then runs after those registered later.
        std::atexit(&releaseLeftover);
        QVERIFY(dir_.isValid());
        QVERIFY(writePythonPackage(dir_, "zortestmodule", kTestModule));
        python_ = QZORPython::instance();
        QVERIFY(python_);
        // A second call must give the same interpreter, not another one.
        QCOMPARE(QZORPython::instance(), python_);
        // Needed before the first echo(), which looks for zortestmodule in this directory.
        python_->addPath(dir_.path(), true);
    }

    // "echoed" differs from "argument" where JSON or the bridge loses the type. Scalars return as
    // text, so 42 arrives as an int and comes back as "42"; maps and lists come back as such.
    void argumentsCrossAsJson_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("pythonType");
        QTest::addColumn<QVariant>("echoed");
        const QVariantMap markdown{{"MARKDOWN", "# Title"}};
        const QVariantList mixed{1, "two", QVariantMap{{"three", 3.5}}, true};
        QTest::newRow("invalid") << QVariant() << "NoneType" << QVariant(QString());
        // A null string counts as no value and arrives as None, unlike the empty string below,
        // which arrives as a str.
        QTest::newRow("null string") << QVariant(QString()) << "NoneType" << QVariant(QString());
        QTest::newRow("integer") << QVariant(42) << "int" << QVariant(QString("42"));
        QTest::newRow("real") << QVariant(2.5) << "float" << QVariant(QString("2.5"));
        QTest::newRow("boolean") << QVariant(true) << "bool" << QVariant(QString("true"));
        QTest::newRow("string unquoted") << QVariant(QString("abc")) << "str" << QVariant(QString("abc"));
        QTest::newRow("empty string") << QVariant(QString("")) << "str" << QVariant(QString(""));
        QTest::newRow("unicode") << QVariant(QString::fromUtf8("Genève ✓")) << "str"
                                 << QVariant(QString::fromUtf8("Genève ✓"));
        QTest::newRow("map") << QVariant(markdown) << "dict" << QVariant(markdown);
        QTest::newRow("nested list") << QVariant(mixed) << "list" << QVariant(mixed);
        // A JSON array does not tell what kind of list it came from, so a QStringList returns as a
        // QVariantList.
        QTest::newRow("string list") << QVariant(QStringList{"a", "b"}) << "list" << QVariant(QVariantList{"a", "b"});
        QTest::newRow("empty map") << QVariant(QVariantMap()) << "dict" << QVariant(QVariantMap());
    }

    // Two calls per row: describe() tells which type Python saw, echo() what comes back.
    void argumentsCrossAsJson()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, pythonType);
        QFETCH(QVariant, echoed);
        const auto module = echo();
        QCOMPARE(module->status(), QZORPythonModule::Ok);

        const QVariantMap seen = module->execute("describe", argument).toMap();
        QCOMPARE(seen.value("first").toString(), pythonType);
        // The second argument was left out, and Python must still receive it, as None.
        QCOMPARE(seen.value("second").toString(), QString("NoneType"));

        const QVariant back = module->execute("echo", argument);
        // A valid variant means the call succeeded, even when Python returned None. A method that
        // raises gives an invalid one.
        QVERIFY(back.isValid());
        QCOMPARE(back, echoed);
        // A result that is no object or array is text; without a result, a null text.
        if (back.type() == QVariant::String)
            QCOMPARE(back.toString().isNull(), pythonType == "NoneType");
    }

    // Compact means no space after the separators: the list gives [1,"x"], where Python's own
    // default would write [1, "x"]. A plain string comes out without quotes.
    void argumentTextIsCompactJson_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("markdown map") << QVariant(QVariantMap{{"MARKDOWN", "a *b*"}}) << "{\"MARKDOWN\":\"a *b*\"}";
        QTest::newRow("integer") << QVariant(42) << "42";
        QTest::newRow("string") << QVariant(QString("abc")) << "abc";
        QTest::newRow("list") << QVariant(QVariantList{1, "x"}) << "[1,\"x\"]";
    }

    void argumentTextIsCompactJson()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(python_->pythonObjectToString(python_->variantToJson(value)), text);
    }

    // "No value" passes through each step as null: no object from the variant, a null text from no
    // object, and an invalid result from a call on no object.
    void nullVariantsGiveNoObject()
    {
        QVERIFY(!python_->variantToJson(QVariant()));
        // These two variants are valid but hold a null value, and must be treated like the invalid
        // one above.
        QVERIFY(!python_->variantToJson(QVariant(QString())));
        QVERIFY(!python_->variantToJson(QVariant(QByteArray())));
        QVERIFY(python_->pythonObjectToString(nullptr).isNull());
        QVERIFY(!python_->callPythonMethod(nullptr, "echo", QVariant(1), QVariant()).isValid());
    }

    // callModuleFunction() accepts variants, which it converts, or handles to objects already in
    // Python. Both ways must give the function the same type.
    void moduleFunctionsTakeVariantsOrHandles()
    {
        const auto typeOf = [this](const QVariant &value) {
            return python_->pythonObjectToString(
                python_->callModuleFunction("zortestmodule", "typeName", value, QVariant()));
        };
        QCOMPARE(typeOf(QVariantMap{{"k", 1}}), QString("dict"));
        QCOMPARE(typeOf(7), QString("int"));
        const QZORPython::Handle list = python_->variantToJson(QVariantList{1, 2});
        // Null stands for the absent second argument here, as an invalid QVariant does in the
        // other form.
        QCOMPARE(python_->pythonObjectToString(python_->callModuleFunction("zortestmodule", "typeName", list, nullptr)),
                 QString("list"));
        // A failed import gives a null handle.
        QVERIFY(!python_->callModuleFunction("no_such_module_x", "f", QVariant(1), QVariant()));
    }

    void creationArgumentsReachTheInstance()
    {
        const QVariantMap arguments{{"name", "chart"}, {"size", 3}};
        // The map crosses twice, into the constructor and back out through creation(), so equality
        // covers both directions.
        QCOMPARE(echo(arguments)->execute("creation", QVariant()).toMap(), arguments);
        // A module name without a class: the module's own makeInstance.
        const auto plain = QZORPythonModule::createInstance("zortestmodule", QVariant(5));
        QCOMPARE(plain->status(), QZORPythonModule::Ok);
        QVERIFY(plain->lastError().isNull());
        // makeInstance() received the number 5, and the scalar result comes back as text.
        QCOMPARE(plain->execute("creation", QVariant()), QVariant(QString("5")));
    }

    // The first argument is another module's live object. The type name "Echo" shows that it
    // arrives as itself and was not turned into JSON; only the second argument is converted.
    void executeWithAnObjectPassesItFirst()
    {
        const auto module = echo();
        const auto other = echo();
        const QVariantMap seen = module->execute("describe", other->pythonObject(), QVariantList{1}).toMap();
        QCOMPARE(seen.value("first").toString(), QString("Echo"));
        QCOMPARE(seen.value("second").toString(), QString("list"));
    }

    // One row for each stage of opening: no name, no such module, no such class in it, and a class
    // whose constructor raises.
    void modulesThatCannotOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown module") << "no_such_module_y"
                                        << "ModuleNotFoundError: No module named 'no_such_module_y'";
        QTest::newRow("unknown class") << "zortestmodule.Missing"
                                       << "AttributeError";
        QTest::newRow("constructor raises") << "zortestmodule.Broken"
                                            << "KeyError: 'no such setting'";
        QTest::newRow("empty name") << ""
                                    << "ValueError: no module name given";
    }

    // createInstance() returns an object even on failure, so callers must look at status() and not
    // at the pointer.
    void modulesThatCannotOpen()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        // Has to exist before the module is created, as the error is logged during creation.
        PythonLogCapture log;
        const auto module = QZORPythonModule::createInstance(name, QVariant());
        QVERIFY(module);
        QCOMPARE(module->status(), QZORPythonModule::Error);
        // Compares the beginning alone, because the rows give as much of Python's wording as
        // matters; "AttributeError" is just the type.
        QVERIFY2(module->lastError().startsWith(error), qPrintable(module->lastError()));
        QVERIFY(!module->pythonObject());
        // Calling a module that never opened gives an invalid result. The count below comes after
        // this call, so it also shows that the opening error is not logged again.
        QVERIFY(!module->execute("echo", QVariant(1)).isValid());
        QCOMPARE(log.count(error), 1);
    }

    void raisingMethodGivesLastErrorLoggedOnce()
    {
        const auto module = echo();
        PythonLogCapture log;
        const QVariant result = module->execute("fail", QVariant(7));
        QVERIFY(!result.isValid());
        QCOMPARE(module->lastError(), QString("ValueError: bad value 7"));
        QCOMPARE(log.count("ValueError: bad value 7"), 1);
        QVERIFY2(log.lines().join('\n').contains("in fail"), "the log line carries the traceback");
        // status() tells whether the module opened, lastError() how a call went. A raising method
        // changes the second and not the first.
        QCOMPARE(module->status(), QZORPythonModule::Ok);

        // A missing method is handled like one that raises, and its error replaces the previous
        // one.
        QVERIFY(!module->execute("noSuchMethod", QVariant()).isValid());
        QVERIFY2(module->lastError().startsWith("AttributeError"), qPrintable(module->lastError()));
        // The module stays usable.
        QCOMPARE(module->execute("echo", QVariant(QString("ok"))), QVariant(QString("ok")));
    }

    // Six threads make 40 calls each, one module per thread, so a result handed to the wrong
    // caller would show as a mismatch in its "caller" or "n".
    void callsFromSeveralThreads()
    {
        QVector<std::shared_ptr<QZORPythonModule>> modules;
        for (int i = 0; i < 6; ++i)
            modules << echo(QVariant(i));
        // Returns the number of good calls and leaves the comparison to the main thread, since
        // QtTest's macros return from their function without a value and so do not fit here.
        // modules.at() reads without detaching the shared vector.
        const auto callMany = [&](int i) {
            int good = 0;
            for (int n = 0; n < 40; ++n) {
                const QVariantMap value{{"caller", i}, {"n", n}};
                good += modules.at(i)->execute("echo", value).toMap() == value ? 1 : 0;
                // A handle may be dropped on any thread.
                python_->variantToJson(QVariant(n)).reset();
            }
            return good;
        };
        QList<QFuture<int>> futures;
        for (int i = 0; i < modules.size(); ++i)
            futures << QtConcurrent::run(callMany, i);
        QList<int> outcomes;
        // result() blocks until that worker is done, so none still uses the captured locals when
        // the test returns.
        for (QFuture<int> &future : futures)
            outcomes << future.result();
        QCOMPARE(outcomes, (QList<int>{40, 40, 40, 40, 40, 40}));
    }

    // Delays of 0.5, 0.25 and 0 seconds make the tasks finish in the reverse of the order they
    // were queued. Each result must still reach the module that spawned it, with its own tag.
    void tasksFromSeveralCallersCompleteInAnyOrder()
    {
        const auto first = echo();
        const auto second = echo();
        const auto third = echo();
        QSignalSpy firstSpy(first.get(), &QZORPythonModule::taskComplete);
        QSignalSpy secondSpy(second.get(), &QZORPythonModule::taskComplete);
        QSignalSpy thirdSpy(third.get(), &QZORPythonModule::taskComplete);

        // Queued first, finishing last.
        QCOMPARE(first->spawn("slow", QVariantMap{{"delay", 0.5}, {"value", "a"}}, "tag-a"), QZORPythonModule::Queued);
        QCOMPARE(second->spawn("slow", QVariantMap{{"delay", 0.25}, {"value", "b"}}, "tag-b"),
                 QZORPythonModule::Queued);
        QCOMPARE(third->spawn("slow", QVariantMap{{"delay", 0.0}, {"value", "c"}}, "tag-c"), QZORPythonModule::Queued);
        QCOMPARE(third->spawn("slow", QVariantMap{{"delay", 0.0}, {"value", "d"}}, "tag-d"), QZORPythonModule::Queued);
        // Even tasks without delay deliver nothing before the event loop runs, so a caller has
        // time to finish its own work after spawn().
        QCOMPARE(firstSpy.count() + secondSpy.count() + thirdSpy.count(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(firstSpy.count(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(secondSpy.count(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(thirdSpy.count(), 2, 5000);
        // Argument 0 of taskComplete is the result, argument 1 the tag given to spawn().
        QCOMPARE(firstSpy.at(0).at(1).toString(), QString("tag-a"));
        QCOMPARE(firstSpy.at(0).at(0).toMap().value("value").toString(), QString("a"));
        QCOMPARE(secondSpy.at(0).at(1).toString(), QString("tag-b"));
        QCOMPARE(secondSpy.at(0).at(0).toMap().value("value").toString(), QString("b"));
        // The two tasks of the third module may finish in either order, so their tags are
        // collected in a set.
        QSet<QString> thirdTags;
        for (const QList<QVariant> &call : thirdSpy) {
            thirdTags << call.at(1).toString();
            // mid(4) cuts off "tag-", so "tag-c" must come with the value "c".
            QCOMPARE(call.at(0).toMap().value("value").toString(), call.at(1).toString().mid(4));
        }
        QCOMPARE(thirdTags, (QSet<QString>{"tag-c", "tag-d"}));
        // Python ran them on its own threads, not on ours.
        QVERIFY(firstSpy.at(0).at(0).toMap().value("thread").toString().startsWith("zortask-"));
        // The second task starts while the first still sleeps, so they cannot share a thread.
        QVERIFY(secondSpy.at(0).at(0).toMap().value("thread").toString()
                != firstSpy.at(0).at(0).toMap().value("thread").toString());
    }

    // Nine tasks wait at a closed gate until all can finish between two polls. The poll that
    // follows finds nine entries and must deliver them all, not just the first.
    void allResultsOfOnePollAreDelivered()
    {
        const auto module = echo();
        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        // Which poll delivered each result: the poll counter as the result arrives.
        QSet<int> deliveringPolls;
        // The slot calls back into Python while results are being handed out. The counter stands
        // still during one poll's deliveries, so nine signals from one poll leave a single number
        // in the set.
        connect(module.get(), &QZORPythonModule::taskComplete, this,
                [&] { deliveringPolls << module->execute("pollCount", QVariant()).toInt(); });
        // execute() returns after the method has run, so the gate is closed before the first task
        // is queued.
        module->execute("closeGate", QVariant());
        const int tasks = 9;
        for (int i = 0; i < tasks; ++i)
            QCOMPARE(module->spawn("gated", QVariant(i), QString("t%1").arg(i)), QZORPythonModule::Queued);
        // Polls meanwhile find nothing; once the gate opens, every task finishes before the
        // next poll, which then returns all of them at once.
        QTest::qWait(250);
        QCOMPARE(spy.count(), 0);
        // Read while the gate is still closed, so none of the nine is counted yet. With 4 tasks
        // finished in earlier tests, the wait below is for 13.
        const int finished = module->execute("finishedCount", QVariant()).toInt();
        module->execute("openGate", QVariant());
        // Blocks this thread without turning its event loop, so no poll can slip in while some
        // tasks are done and others are not.
        module->execute("waitForFinished", finished + tasks);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), tasks, 5000);
        QCOMPARE(deliveringPolls.size(), 1);
        QSet<QString> tags;
        for (const QList<QVariant> &call : spy) {
            tags << call.at(1).toString();
            // Pairs each result with its tag: the value 3 must come with "t3".
            QCOMPARE(QString("t%1").arg(call.at(0).toMap().value("value").toInt()), call.at(1).toString());
        }
        QCOMPARE(tags.size(), tasks);
    }

    // A failed task uses the same signal as a successful one. The receiver tells them apart by the
    // error keys in the result map.
    void failingTaskCarriesTheErrorKeys()
    {
        const auto module = echo();
        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        PythonLogCapture log;
        // failingTask() puts its argument into messageParameters, which is why "p" follows "x" in
        // the list checked below.
        QCOMPARE(module->spawn("failingTask", QVariant(QString("p")), "failing"), QZORPythonModule::Queued);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("failing"));
        const QVariantMap result = spy.at(0).at(0).toMap();
        QCOMPARE(result.value(QZORPythonModule::kTaskErrorMessage).toString(),
                 QString("RuntimeError: task went wrong"));
        // The details carry the traceback, recognised by the name of the failing method.
        QVERIFY(result.value(QZORPythonModule::kTaskErrorDetails).toString().contains("in failingTask"));
        QCOMPARE(result.value(QZORPythonModule::kTaskErrorMessageNumber).toInt(), 42);
        QCOMPARE(result.value(QZORPythonModule::kTaskErrorMessageParameters).toList(), (QVariantList{"x", "p"}));
        // The error is also kept on the module, as after a failing execute().
        QCOMPARE(module->lastError(), QString("RuntimeError: task went wrong"));
        QCOMPARE(log.count("task went wrong"), 1);
    }

    // The fields are result, tag and status, then optionally message, details, number and
    // parameters. In these rows status 2 is a finished task and 3 a failed one; 1 and 4 are
    // dropped.
    void completedEntriesByShape_data()
    {
        QTest::addColumn<QVariantList>("fields"); // after the task id
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QVariantMap>("result");
        const QVariantMap own{{"own", 1}};
        QTest::newRow("finished") << QVariantList{own, "s", 2} << true << own;
        QTest::newRow("failed, message only")
            << QVariantList{own, "s", 3, "went wrong"} << true
            << QVariantMap{{"own", 1}, {QZORPythonModule::kTaskErrorMessage, "went wrong"}};
        QTest::newRow("failed, all error fields")
            << QVariantList{own, "s", 3, "went wrong", "details", 12, QVariantList{"a", 2}} << true
            << QVariantMap{{"own", 1},
                           {QZORPythonModule::kTaskErrorMessage, "went wrong"},
                           {QZORPythonModule::kTaskErrorDetails, "details"},
                           {QZORPythonModule::kTaskErrorMessageNumber, 12},
                           {QZORPythonModule::kTaskErrorMessageParameters, QVariantList{"a", 2}}};
        // The row names count the task id as well: five fields here and the id make 6. Error keys
        // are added for 5 fields (message only) and for 8 (all of them), while a half-filled entry
        // of 6 or 7 still delivers its result, without error keys.
        QTest::newRow("failed, 6 fields add nothing") << QVariantList{own, "s", 3, "m", "d"} << true << own;
        QTest::newRow("failed, 7 fields add nothing") << QVariantList{own, "s", 3, "m", "d", 1} << true << own;
        QTest::newRow("status 1 is dropped") << QVariantList{own, "s", 1} << false << QVariantMap();
        QTest::newRow("status 4 is dropped") << QVariantList{own, "s", 4} << false << QVariantMap();
        // With the id this is an entry of three, which has no status to judge by.
        QTest::newRow("too few fields") << QVariantList{own, "s"} << false << QVariantMap();
    }

    // Runs a real echo task and swaps its completed entry for the row's fields, so the C++ side
    // sees shapes the Python side would not normally send.
    void completedEntriesByShape()
    {
        QFETCH(QVariantList, fields);
        QFETCH(bool, delivered);
        QFETCH(QVariantMap, result);
        const auto module = echo();
        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        // The row's name serves as tag. It is different for each row, so a shape left behind by
        // one could not touch the task of another.
        const QString tag = QTest::currentDataTag();
        // Puts the real tag in place of "s", because the signal is expected to carry it.
        if (fields.size() > 1)
            fields[1] = tag;
        // Must come before spawn(): the shape has to be in place when the entry is fetched.
        module->execute("reshape", QVariantMap{{"tag", tag}, {"fields", fields}});
        PythonLogCapture log;
        QCOMPARE(module->spawn("echo", QVariant(1), tag), QZORPythonModule::Queued);
        if (delivered) {
            QVERIFY(spy.wait(5000));
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toMap(), result);
            QCOMPARE(spy.at(0).at(1).toString(), tag);
            // The error is logged where its message was taken over, and just once. Rows with 6 or
            // 7 fields have no message key and skip this.
            if (result.contains(QZORPythonModule::kTaskErrorMessage))
                QCOMPARE(log.count("went wrong"), 1);
        }
        // Delivered or dropped, the task is forgotten: polling stops.
        QVERIFY(pollingStops(module));
        // Compared after polling has stopped, when a late or second delivery can no longer come.
        QCOMPARE(spy.count(), delivered ? 1 : 0);
    }

    // Both names are keys of _replies in the test module, so enqueue answers with no id or with
    // two, and no Python task starts.
    void unexpectedEnqueueRepliesQueueNothing_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("no id") << "replyEmpty";
        QTest::newRow("two ids") << "replyTwo";
    }

    void unexpectedEnqueueRepliesQueueNothing()
    {
        QFETCH(QString, method);
        const auto module = echo();
        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        QVERIFY(pollingStops(module)); // earlier poll chains run out
        const int polls = module->execute("pollCount", QVariant()).toInt();
        // spawn() reports Queued even so. What shows that no task was registered is the poll
        // counter, which must not move.
        QCOMPARE(module->spawn(method, QVariant(), "t"), QZORPythonModule::Queued);
        // Longer than the 250 ms that pollingStops() takes as proof of silence, so a poll chain
        // started by spawn() would show.
        QTest::qWait(350);
        QCOMPARE(module->execute("pollCount", QVariant()).toInt(), polls);
        QCOMPARE(spy.count(), 0);
    }

    // The second module is there to watch: it can still read the counters when the first is gone.
    void deletedModuleDropsItsResultAndPollingStops()
    {
        auto module = echo();
        const auto watcher = echo();
        QCOMPARE(module->spawn("slow", QVariantMap{{"delay", 0.2}, {"value", "x"}}, "gone"), QZORPythonModule::Queued);
        // Read while the task sleeps its 0.2 seconds, so the task itself is not in the number yet
        // and one more means it has ended.
        const int finished = watcher->execute("finishedCount", QVariant()).toInt();
        module.reset();
        // Blocks the event loop until the task is done, so its result is waiting when
        // pollingStops() lets the next poll run. With no module left to receive it, the entry must
        // still be cleared away, or polling would go on.
        watcher->execute("waitForFinished", finished + 1);
        QVERIFY(pollingStops(watcher));
    }

    // Each row lists fragments the HTML must contain, which leaves the parser free in its line
    // breaks and the markup around them.
    void markdownBecomesHtml_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("html");
        QTest::newRow("heading and emphasis")
            << "# Title\n\nSome *em* and **strong** text."
            << QStringList{"<h1>Title</h1>", "<em>em</em>", "<strong>strong</strong>"};
        QTest::newRow("list") << "- one\n- two\n" << QStringList{"<ul>", "<li>one</li>", "<li>two</li>"};
        QTest::newRow("link and code") << "See [docs](https://example.org) and `x = 1`."
                                       << QStringList{"<a href=\"https://example.org\">docs</a>", "<code>x = 1</code>"};
        QTest::newRow("table") << "| a | b |\n|---|---|\n| 1 | 2 |" << QStringList{"<table>", "<td>1</td>"};
        // Guards against the text being read as the number 42 on its way to the parser.
        QTest::newRow("text that reads as JSON") << "42" << QStringList{"<p>42</p>"};
        QTest::newRow("empty") << "" << QStringList();
    }

    void markdownBecomesHtml()
    {
        QFETCH(QString, markdown);
        QFETCH(QStringList, html);
        // The name has no class part, so the module's makeInstance() creates the parser.
        const auto parser = QZORPythonModule::createInstance("markdownparser", QVariant());
        QCOMPARE(parser->status(), QZORPythonModule::Ok);
        const QString out = parser->execute("parseMarkdown", QVariantMap{{"MARKDOWN", markdown}}).toString();
        for (const QString &part : html)
            QVERIFY2(out.contains(part), qPrintable(out));
        // The loop above checks nothing for an empty list, so the empty input needs this check of
        // its own.
        if (html.isEmpty())
            QVERIFY(out.isEmpty());
    }

    // Checks the type itself and calls no Python. The parentheses around the first trait keep the
    // macro from splitting it at the template's commas.
    void handlesComeOnlyFromWrapping()
    {
        // A handle made or freed outside the shared pointer's deleter never gives its
        // reference back.
        QVERIFY(!(std::is_constructible<QZORPython::PyObject, std::weak_ptr<QZORPython>, PythonObject *>::value));
        QVERIFY(!std::is_destructible<QZORPython::PyObject>::value);
    }

    void handleMayOutliveTheInterpreter()
    {
        // Released at exit after the interpreter has gone: it must free only itself.
        g_leftover = new QZORPython::Handle(python_->variantToJson(QVariantMap{{"left", "over"}}));
        // Tests the handle inside, not the pointer to it. The test leaves it allocated on purpose,
        // for releaseLeftover() to delete at exit.
        QVERIFY(*g_leftover);
    }

    // QtTest runs the slots in the order they are declared, so as the last one this leaves its
    // task asleep when the process ends. The real check comes after the function returns: a hang
    // or crash at exit shows in the test process itself.
    void exitWhileATaskStillRuns()
    {
        // The interpreter ends at exit with this task asleep on its Python thread; ending must
        // neither wait for it nor crash.
        const auto module = echo();
        // Thirty seconds is far longer than the rest of the run, so the task cannot end by itself
        // first.
        QCOMPARE(module->spawn("slow", QVariantMap{{"delay", 30}, {"value", "late"}}, "late"),
                 QZORPythonModule::Queued);
    }
};

// The event loop that delivers task results needs an application object, and a QCoreApplication
// will do. The test object is a local of this main, so python_ is released before the exit
// handlers run.
QTEST_GUILESS_MAIN(tst_QZORPython)
#include "tst_qzorpython.moc"
