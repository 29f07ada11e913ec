// Without a usable interpreter (here: the environment asks for a Python version that is not
// the embedded one) the library carries on without Python, after trying once.
#include "pythontesthelpers.h"

#include "core/qzorpython.h"
#include "core/qzorpythonmodule.h"
#include "core/qzorpythontaskmanager.h"

#include <QtTest>

class TestQZORPythonUnavailable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("ZOR_PYTHON_VERSION", "2.7");
    }

    void creationIsTriedOnceAndLoggedOnce()
    {
        PythonLogCapture log;
        QVERIFY(!QZORPython::instance());
        QVERIFY(!QZORPython::instance());
        QVERIFY(!QZORPythonTaskManager::instance());
        QCOMPARE(log.count("2.7"), 1);
    }

    void modulesWorkWithoutPython()
    {
        const auto module = QZORPythonModule::createInstance("markdownparser", QVariant());
        QVERIFY(module);
        QCOMPARE(module->status(), QZORPythonModule::Ok);
        QVERIFY(module->lastError().isNull());
        QVERIFY(!module->pythonObject());
        QVERIFY(!module->execute("parseMarkdown", QVariantMap{{"MARKDOWN", "# x"}}).isValid());

        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        QCOMPARE(module->spawn("parseMarkdown", QVariant(), "tag"), QZORPythonModule::Error);
        QCOMPARE(module->status(), QZORPythonModule::Ok);
        QTest::qWait(250);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQZORPythonUnavailable)
#include "tst_qzorpythonunavailable.moc"
