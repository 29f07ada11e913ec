// The chart pipeline command against the engine's factory pipeline. The chart factory itself
// is registered by the Python support; here a stand-in factory under the same name plays it,
// and without any the command must fail with the engine's reason.
#include "commands/engine/qzorrunbrevinpipelinecommand.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QtTest>
#include <memory>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/zorpipelinefactory.h>
#include <zor/zorstring.h>

namespace {

// Each test registers its factory under this key or leaves it unregistered, and the
// missing-factory test looks for the same text in the error.
const char kFactoryName[] = "PythonFactory";

// What a test knows of the pipeline. The factory lambda hands out a new ChartStub with no pointer
// kept by the test, so the findings live here, outside the object.
struct StubRecord
{
    // Raised by the constructor and lowered by the destructor, so 0 means that as many stubs were
    // destroyed as were made.
    int alive = 0;
    int processed = 0;
    QStringList words;
    // When false, process() still returns an output feature, only without the picture attribute.
    bool writeLocation = true;
};
StubRecord stub;

// Answers each feature with a copy that says where "its picture" went.
class ChartStub : public ZORPipelineFactory
{
public:
    ChartStub() { ++stub.alive; }
    ~ChartStub() override { --stub.alive; }

    // Keeps the definition's words so that a test can compare them after execute() has returned,
    // whether or not the stub still exists.
    ZOR_Status configure(const QStringList &words, QString &) override
    {
        stub.words = words;
        return ZOR_SUCCESS;
    }

    // Gives one output per input. The copy keeps the input's attributes, and its type becomes
    // "Output", the one the expected definition ends with.
    ZOR_Status process(IZORSession &session, IZORFeature &feature, std::vector<IZORFeature *> &out, QString &) override
    {
        ++stub.processed;
        IZORFeature *output = session.createFeature();
        feature.copyInto(*output);
        output->setFeatureType("Output");
        // The blank in "chart 1.png" matters: a location cut at the space would fail the
        // comparison in the success test.
        if (stub.writeLocation)
            output->setAttribute("zor_cg_png_location", "/tmp/charts/chart 1.png");
        out.push_back(output);
        return ZOR_SUCCESS;
    }

    ZOR_Status finish(IZORSession &, std::vector<IZORFeature *> &, QString &) override { return ZOR_SUCCESS; }
};

// The feature type is the one the expected definition names after INPUT FEATURE_TYPE. The tests
// pass the result straight to setFeature() and keep no pointer of their own.
IZORFeature *inputFeature()
{
    IZORFeature *feature = QZORGetSession()->createFeature();
    feature->setFeatureType("ChartGenerator_FROMGUI_PROCESSED");
    feature->setAttribute("chart_title", "Rainfall");
    return feature;
}

} // namespace

class tst_QZORRunBrevinPipelineCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QZORGetSession()); }

    // Runs before each test function and data row. The fresh record also turns writeLocation back
    // on after the test that clears it.
    void init()
    {
        zor::unregisterPipelineFactory(kFactoryName);
        stub = StubRecord();
    }

    void cleanup()
    {
        zor::unregisterPipelineFactory(kFactoryName);
        QCOMPARE(stub.alive, 0); // every pipeline made was released
    }

    void missingChartFactoryFailsWithTheEnginesReason()
    {
        QZORRunBrevinPipelineCommand command;
        command.setFeature(inputFeature());
        QCOMPARE(command.execute(), ZOR_Status(1));
        const QString error = command.getLastErrorMessage();
        QVERIFY2(error.contains(QLatin1String(kFactoryName)), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("brevinPipeline")), qPrintable(error));
        QCOMPARE(QString::fromUtf8(command.pngLoc().data()), QString());
    }

    // The success path: one feature in, one call of process(), and the attribute set by the stub
    // comes back through pngLoc().
    void runsTheFeatureThroughTheChartFactory()
    {
        zor::registerPipelineFactory(kFactoryName, [] { return new ChartStub; });
        QZORRunBrevinPipelineCommand command;
        command.setFeature(inputFeature());

        QCOMPARE(command.execute(), ZOR_Status(0));

        QCOMPARE(stub.processed, 1);
        QCOMPARE(QString::fromUtf8(command.pngLoc().data()), QStringLiteral("/tmp/charts/chart 1.png"));
        // The definition after its factory's name, as the factory sees it.
        QCOMPARE(stub.words.join(' '),
                 QStringLiteral("FACTORY_NAME ChartGenerator INPUT FEATURE_TYPE ChartGenerator_FROMGUI_PROCESSED "
                                "PYTHON_NAMESPACE ZOROBJECTS SYMBOL_NAME chartgenerator.ChartGenerator OUTPUT "
                                "PYOUTPUT FEATURE_TYPE Output"));
    }

    void outputWithoutPictureFailsAndKeepsTheOldLocation()
    {
        zor::registerPipelineFactory(kFactoryName, [] { return new ChartStub; });
        // The stub reads this flag inside process(), so setting it after the registration is early
        // enough, as long as it comes before execute().
        stub.writeLocation = false;
        QZORRunBrevinPipelineCommand command;
        // A known earlier value shows that a failed run leaves the location alone; starting from
        // an empty one, a run that cleared it would go unnoticed.
        command.pngLoc().set("earlier.png");
        command.setFeature(inputFeature());

        QCOMPARE(command.execute(), ZOR_Status(1));
        QCOMPARE(stub.processed, 1);
        QCOMPARE(QString::fromUtf8(command.pngLoc().data()), QStringLiteral("earlier.png"));
    }

    // The aborted row does have a feature, so its failure cannot be put down to a missing one.
    void failsWithoutAFeatureOrWhenAborted_data()
    {
        QTest::addColumn<bool>("withFeature");
        QTest::addColumn<bool>("abortFirst");
        QTest::newRow("no feature") << false << false;
        QTest::newRow("aborted") << true << true;
    }

    void failsWithoutAFeatureOrWhenAborted()
    {
        QFETCH(bool, withFeature);
        QFETCH(bool, abortFirst);
        // With the factory registered, a missing factory cannot be the cause of the failure, and
        // processed == 0 shows that no feature reached the stub.
        zor::registerPipelineFactory(kFactoryName, [] { return new ChartStub; });
        QZORRunBrevinPipelineCommand command;
        if (withFeature)
            command.setFeature(inputFeature());
        if (abortFirst)
            command.abort();
        QCOMPARE(command.execute(), ZOR_Status(1));
        QCOMPARE(stub.processed, 0);
    }

    void rebuiltByNameItFailsForWantOfAFeature()
    {
        zor::registerPipelineFactory(kFactoryName, [] { return new ChartStub; });
        std::unique_ptr<QZORCommand> command(QZORCommandFactory::instance()->create("QZORRunBrevinPipelineCommand"));
        // The cast yields null both for a null result and for a command of another class, so this
        // one check covers both before the pointer is used.
        QVERIFY(qobject_cast<QZORRunBrevinPipelineCommand *>(command.get()));
        QCOMPARE(command->name(), QStringLiteral("Run Brevin Pipeline Command"));
        QCOMPARE(command->execute(), ZOR_Status(1));
    }
};

QTEST_MAIN(tst_QZORRunBrevinPipelineCommand)
#include "tst_qzorrunbrevinpipelinecommand.moc"
