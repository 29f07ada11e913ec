// The engine's factory pipeline running the Python chart factory: a feature describing a
// chart goes in, the output feature names a PNG that loads as an image.
#include "commands/engine/qzorrunbrevinpipelinecommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "core/python/qzorpython.h"

#include <qzorcore/qzorsession.h>

#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izorfactorypipeline.h>
#include <zor/zorstring.h>

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Adjacent literals join into one string that addFactories() splits at spaces, so the space ending
// the first literal keeps the type name and PYTHON_NAMESPACE apart. INPUT FEATURE_TYPE has to
// match the type set in chartFeature(), or the feature passes by the factory undrawn.
const char kChartFactory[] =
    "FACTORY_DEF * PythonFactory FACTORY_NAME ChartGenerator INPUT FEATURE_TYPE ChartGenerator_FROMGUI_PROCESSED "
    "PYTHON_NAMESPACE ZOROBJECTS SYMBOL_NAME chartgenerator.ChartGenerator OUTPUT PYOUTPUT FEATURE_TYPE Output";

// Numbers come back as text too: region_id, set as 17, reads "17". An absent attribute gives a
// null string, which fails a comparison with the non-empty texts expected below.
QString textAttribute(const IZORFeature &feature, const char *name)
{
    ZORString value;
    return feature.getAttribute(name, value) ? value.toUtf8String() : QString();
}

} // namespace

// Features and pipelines are made through session_, and the tests that finish with one hand it
// back to the session rather than deleting it.
class tst_PythonPipeline : public QObject
{
    Q_OBJECT

    IZORSession *session_ = nullptr;
    // Takes the PNGs, and is removed with its contents when the test object goes.
    QTemporaryDir dir_;

    // Describes a complete bar chart. An empty location leaves zor_cg_png_location unset instead
    // of setting it to an empty text.
    IZORFeature *chartFeature(const QString &location)
    {
        IZORFeature *feature = session_->createFeature();
        feature->setFeatureType("ChartGenerator_FROMGUI_PROCESSED");
        feature->setAttribute("zor_cg_chart_type", "bar");
        feature->setListAttribute("zor_cg_values", ZORStringArray::fromUtf8List({"3", "1.5", "2"}));
        // The non-ASCII label shows whether text survives the way into Python and back as UTF-8.
        feature->setListAttribute("zor_cg_labels",
                                  ZORStringArray::fromUtf8List({"north", "south", QString::fromUtf8("€ast")}));
        feature->setAttribute("zor_cg_title", "Sales");
        // The tests compare the size of the loaded image with these numbers, so a change here
        // needs one there.
        feature->setAttribute("zor_cg_width", ZOR_Int32(480));
        feature->setAttribute("zor_cg_height", ZOR_Int32(320));
        // No part of the chart: it is there to be found again on the output feature, as is the
        // single coordinate below.
        feature->setAttribute("region_id", ZOR_Int32(17));
        feature->addCoordinate(7.5, 46.9, std::numeric_limits<double>::quiet_NaN());
        if (!location.isEmpty())
            feature->setAttribute("zor_cg_png_location", location.toUtf8().constData());
        return feature;
    }

    // Each caller gets a pipeline of its own, so no features are left over from another test.
    // Callers check the result before using it.
    IZORFactoryPipeline *chartPipeline()
    {
        IZORFactoryPipeline *pipeline = session_->createFactoryPipeline("brevinPipeline", nullptr);
        if (pipeline && pipeline->addFactories(kChartFactory, " ") != 0)
            session_->destroyFactoryPipeline(pipeline);
        return pipeline;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // If the interpreter cannot start, the run stops here, since QtTest skips the tests after
        // a failed initTestCase().
        QVERIFY(QZORPython::instance());
        session_ = QZORGetSession();
        QVERIFY(session_);
    }

    // Takes the path the application uses: the dispatcher runs the command while this thread waits
    // up to 30 seconds. Status and PNG path are read after the wait, when the command is done with
    // them.
    void chartCommandOnTheEngineThreadWritesThePng()
    {
        const QString location = dir_.filePath("command.png");
        QSharedPointer<QZORRunBrevinPipelineCommand> command(new QZORRunBrevinPipelineCommand);
        command->setFeature(chartFeature(location));
        QZORCommandDispatcher::instance()->postCommand(command);
        QVERIFY(command->waitForFinished(30000));
        QVERIFY2(command->status() == 0, qPrintable(command->getLastErrorMessage()));
        QCOMPARE(command->pngLoc().toQString(), location);
        QImage image;
        // Naming the format makes QImage read the file as PNG, whatever its suffix.
        QVERIFY(image.load(command->pngLoc().toQString(), "PNG"));
        QCOMPARE(image.size(), QSize(480, 320));
    }

    // Follows one feature through the pipeline: process it, tell the pipeline that no more come,
    // then fetch the output.
    void pipelineWritesTheChart()
    {
        const QString location = dir_.filePath("sales.png");
        IZORFactoryPipeline *pipeline = chartPipeline();
        QVERIFY2(pipeline, session_->getLastErrorMsg());
        IZORFeature *feature = chartFeature(location);
        QCOMPARE(pipeline->processFeature(*feature), ZOR_Status(0));
        QCOMPARE(pipeline->allDone(), ZOR_Status(0));
        // The output is fetched into the object that went in, so the checks below read the output
        // feature.
        QCOMPARE(pipeline->getOutputFeature(*feature), ZOR_Status(0));
        // Non-zero means nothing is left: one feature in gives one out. The failed fetch must also
        // leave the object as it was, because its attributes are compared next.
        QVERIFY(pipeline->getOutputFeature(*feature) != 0);

        QCOMPARE(QString(feature->getFeatureType()), QString("Output"));
        QCOMPARE(textAttribute(*feature, "zor_cg_png_location"), location);
        // The input's attributes and geometry travel on.
        QCOMPARE(textAttribute(*feature, "region_id"), QString("17"));
        QCOMPARE(textAttribute(*feature, "zor_cg_title"), QString("Sales"));
        ZORStringArray labels;
        QVERIFY(feature->getListAttribute("zor_cg_labels", labels));
        QCOMPARE(labels.toUtf8List(), (QStringList{"north", "south", QString::fromUtf8("€ast")}));
        QCOMPARE(feature->numCoords(), ZOR_UInt32(1));

        QImage image;
        QVERIFY(image.load(location, "PNG"));
        QCOMPARE(image.size(), QSize(480, 320));
        session_->destroyFeature(feature);
        QCOMPARE(session_->destroyFactoryPipeline(pipeline), ZOR_Status(0));
    }

    // The type "roads" does not match the factory's INPUT FEATURE_TYPE, so the feature must come
    // out with its type and attributes unchanged and no chart.
    void featuresOfOtherTypesPassThrough()
    {
        IZORFactoryPipeline *pipeline = chartPipeline();
        QVERIFY(pipeline);
        IZORFeature *feature = session_->createFeature();
        feature->setFeatureType("roads");
        feature->setAttribute("name", "A1");
        QCOMPARE(pipeline->processFeature(*feature), ZOR_Status(0));
        // Clears the object first, so that the type and name checked below can come from the
        // pipeline alone. The output is already there without allDone().
        feature->reset();
        QCOMPARE(pipeline->getOutputFeature(*feature), ZOR_Status(0));
        QCOMPARE(QString(feature->getFeatureType()), QString("roads"));
        QCOMPARE(textAttribute(*feature, "name"), QString("A1"));
        QVERIFY(!feature->attributeExists("zor_cg_png_location"));
        session_->destroyFeature(feature);
        session_->destroyFactoryPipeline(pipeline);
    }

    // An error raised in Python must reach the caller three ways: a non-zero status, the session's
    // last error with the factory name in front, and no output feature.
    void aChartThatCannotBeDrawnFailsTheFeature()
    {
        IZORFactoryPipeline *pipeline = chartPipeline();
        QVERIFY(pipeline);
        IZORFeature *feature = chartFeature(QString());
        // Replaces the "bar" set by chartFeature().
        feature->setAttribute("zor_cg_chart_type", "radar");
        // Has to be set up before the call that logs. QtTest also fails the test if the warning
        // never comes, so this checks the logging too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ChartError"));
        QVERIFY(pipeline->processFeature(*feature) != 0);
        const QString error = QString::fromUtf8(session_->getLastErrorMsg());
        QVERIFY2(error.contains("ChartGenerator: ChartError: unknown chart type 'radar'"), qPrintable(error));
        QVERIFY(pipeline->getOutputFeature(*feature) != 0);
        session_->destroyFeature(feature);
        session_->destroyFactoryPipeline(pipeline);
    }

    // "logged" marks the row whose definition parses and fails later, on the Python import, which
    // also writes a warning. The other rows fail on the definition's own words and log nothing.
    void badDefinitionsAreRefused_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no symbol")
            << "FACTORY_DEF * PythonFactory FACTORY_NAME C INPUT FEATURE_TYPE In OUTPUT O FEATURE_TYPE Out"
            << "SYMBOL_NAME, INPUT FEATURE_TYPE and OUTPUT FEATURE_TYPE are required" << false;
        QTest::newRow("unknown symbol") << "FACTORY_DEF * PythonFactory FACTORY_NAME C INPUT FEATURE_TYPE In "
                                           "SYMBOL_NAME nosuchpkg.Maker OUTPUT O FEATURE_TYPE Out"
                                        << "C: ModuleNotFoundError: No module named 'nosuchpkg'" << true;
        QTest::newRow("stray word") << "FACTORY_DEF * PythonFactory FACTORY_NAME C COLOUR red"
                                    << "unexpected word 'COLOUR'" << false;
        QTest::newRow("value missing") << "FACTORY_DEF * PythonFactory FACTORY_NAME C SYMBOL_NAME"
                                       << "'SYMBOL_NAME' needs a value" << false;
        // "In" stands where the keyword should be, so the message names both the missing word and
        // the one before it.
        QTest::newRow("type keyword missing") << "FACTORY_DEF * PythonFactory INPUT In"
                                              << "'FEATURE_TYPE' expected after 'INPUT'" << false;
    }

    void badDefinitionsAreRefused()
    {
        QFETCH(QString, definition);
        QFETCH(QString, error);
        QFETCH(bool, logged);
        IZORFactoryPipeline *pipeline = session_->createFactoryPipeline("brevinPipeline", nullptr);
        QVERIFY(pipeline);
        // Expected for the import failure alone, as an expected message that never arrives fails
        // the test.
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nosuchpkg"));
        QVERIFY(pipeline->addFactories(definition.toUtf8().constData(), " ") != 0);
        const QString message = QString::fromUtf8(session_->getLastErrorMsg());
        QVERIFY2(message.contains(error), qPrintable(message));
        session_->destroyFactoryPipeline(pipeline);
    }
};

// A QCoreApplication is enough, since QImage loads files without a GUI. The moc include below is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_PythonPipeline)
#include "tst_pythonpipeline.moc"
