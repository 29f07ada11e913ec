// The chart factory's Python side: a feature describing a chart becomes a PNG that loads as an
// image of the asked size, with the picture's location set on the output feature.
#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pixels that are not the white background.
int inkedPixels(const QImage &image)
{
    // Looks at every second pixel in both directions, which is a quarter of the image: 320 by 240,
    // or 76800 samples, for one of 640 by 480. The result is a number of samples, not of pixels.
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 200)
                ++inked;
    return inked;
}

} // namespace

// The Python object is created once and shared by all rows, so each call also shows that an
// earlier chart or error does not spoil the next one.
class tst_ChartGenerator : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Set in initTestCase(). If the checks there fail, QtTest skips the test functions, so they do
    // not run without a generator.
    std::shared_ptr<QZORPythonModule> generator_;

    // Passes one feature to the Python method and returns its output features. A failed call gives
    // an invalid QVariant, which becomes an empty list, so callers notice it by checking the size.
    QVariantList input(const QVariantMap &attributes)
    {
        return generator_
            ->execute("input",
                      QVariantMap{{"feature_type", "ChartGenerator_FROMGUI_PROCESSED"}, {"attributes", attributes}})
            .toList();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        generator_ = QZORPythonModule::createInstance("chartgenerator.ChartGenerator",
                                                      QVariantMap{{"OUTPUT_FEATURE_TYPE", "Output"}});
        // Checked here so that a module that cannot be loaded is reported once, not as a failure
        // of each row.
        QCOMPARE(generator_->status(), QZORPythonModule::Ok);
    }

    void drawsTheDescribedChart_data()
    {
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QSize>("size");
        const QVariantList values{3, 1, 2};
        // Names neither a chart type nor a size, so this row pins down the defaults. The labels
        // come as one comma-separated text, while the values are a list.
        QTest::newRow("bar, default size")
            << QVariantMap{{"zor_cg_values", values}, {"zor_cg_labels", "a,b,c"}} << QSize(640, 480);
        // The values may also be text with commas and spaces: "1, 4, 2, 8" stands for four
        // numbers.
        QTest::newRow("line") << QVariantMap{{"zor_cg_chart_type", "line"},
                                             {"zor_cg_values", "1, 4, 2, 8"},
                                             {"zor_cg_width", 320},
                                             {"zor_cg_height", 240}}
                              << QSize(320, 240);
        // The type is written with a capital here and must still be recognised. A list of lists
        // means several series, with one name for each.
        QTest::newRow("scatter, two series") << QVariantMap{{"zor_cg_chart_type", "Scatter"},
                                                            {"zor_cg_values", QVariantList{values, values}},
                                                            {"zor_cg_series_names", QVariantList{"x", "y"}},
                                                            {"zor_cg_width", 400},
                                                            {"zor_cg_height", 300}}
                                             << QSize(400, 300);
        QTest::newRow("pie with title") << QVariantMap{{"zor_cg_chart_type", "pie"},
                                                       {"zor_cg_values", values},
                                                       {"zor_cg_title", QString::fromUtf8("Zürich")},
                                                       {"zor_cg_width", 300},
                                                       {"zor_cg_height", 300}}
                                        << QSize(300, 300);
        // No values are given. They are taken from the attributes named in the list, here 5 and
        // 7.5.
        QTest::newRow("the feature's own attributes")
            << QVariantMap{{"pop2000", 5},
                           {"pop2010", 7.5},
                           {"zor_cg_attributes", QVariantList{"pop2000", "pop2010"}},
                           {"zor_cg_width", 200},
                           {"zor_cg_height", 160}}
            << QSize(200, 160);
    }

    void drawsTheDescribedChart()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(QSize, size);
        // The row's name becomes the file name, as in "line.png", so no row can pass by loading
        // the picture of another.
        const QString location = dir_.filePath(QString("%1.png").arg(QTest::currentDataTag()));
        attributes.insert("zor_cg_png_location", location);
        const QVariantList outputs = input(attributes);
        // One feature in, one out. This also catches a failed call, which would give no outputs.
        QCOMPARE(outputs.size(), 1);
        const QVariantMap output = outputs.first().toMap();
        QCOMPARE(output.value("feature_type").toString(), QString("Output"));
        const QVariantMap outAttributes = output.value("attributes").toMap();
        QCOMPARE(outAttributes.value("zor_cg_png_location").toString(), location);
        // The input's attributes travel on.
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            QVERIFY2(outAttributes.contains(it.key()), qPrintable(it.key()));

        QImage image;
        QVERIFY(image.load(location, "PNG"));
        QCOMPARE(image.size(), size);
        QVERIFY(inkedPixels(image) > 50);
        // For these even sizes the bound equals the number of samples, 22500 at 300 by 300, so an
        // image that is dark at every sampled point fails. The lower bound above catches a blank
        // one.
        QVERIFY(inkedPixels(image) < image.width() * image.height() / 4);
    }

    void withoutALocationWritesATemporaryFile()
    {
        const QVariantList outputs = input(QVariantMap{{"zor_cg_values", QVariantList{1, 2}}});
        QCOMPARE(outputs.size(), 1);
        // With no path asked for, the output feature is the only place where the caller learns
        // where the picture went.
        const QString location =
            outputs.first().toMap().value("attributes").toMap().value("zor_cg_png_location").toString();
        QVERIFY2(location.endsWith(".png"), qPrintable(location));
        QVERIFY(!QImage(location).isNull());
        // The test did not choose this path, so it deletes the file by the name it was given.
        QVERIFY(QFile::remove(location));
    }

    // Each row pairs a description with a fragment of the message it must produce, so a
    // description rejected for some other reason does not pass.
    void badDescriptionsFailWithAClearError_data()
    {
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QString>("error");
        QTest::newRow("no values") << QVariantMap{{"zor_cg_title", "t"}} << "gives no values";
        QTest::newRow("text among numbers")
            << QVariantMap{{"zor_cg_values", QVariantList{1, "x"}}} << "'x', which is no number";
        QTest::newRow("labels do not match")
            << QVariantMap{{"zor_cg_values", QVariantList{1, 2}}, {"zor_cg_labels", "a"}}
            << "zor_cg_labels has 1 entries but there are 2 values";
        QTest::newRow("unknown type") << QVariantMap{{"zor_cg_values", QVariantList{1}}, {"zor_cg_chart_type", "radar"}}
                                      << "unknown chart type 'radar'";
        QTest::newRow("missing attribute") << QVariantMap{{"zor_cg_attributes", "pop"}} << "no attribute pop";
        QTest::newRow("negative pie") << QVariantMap{{"zor_cg_values", QVariantList{1, -1}},
                                                     {"zor_cg_chart_type", "pie"}}
                                      << "not negative";
        QTest::newRow("absurd size") << QVariantMap{{"zor_cg_values", QVariantList{1}}, {"zor_cg_width", 100000}}
                                     << "zor_cg_width must lie between";
        QTest::newRow("folder missing") << QVariantMap{{"zor_cg_values", QVariantList{1}},
                                                       {"zor_cg_png_location", "/nonexistent/folder/c.png"}}
                                        << "does not exist";
    }

    void badDescriptionsFailWithAClearError()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(QString, error);
        // Has to come before the call. It tells QtTest to expect this warning, and the test fails
        // if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ChartError"));
        // Calls execute() directly because input() would turn the invalid result into an empty
        // list and hide the difference between failure and no output.
        QVERIFY(!generator_->execute("input", QVariantMap{{"attributes", attributes}}).isValid());
        QVERIFY2(generator_->lastError().startsWith("ChartError: "), qPrintable(generator_->lastError()));
        QVERIFY2(generator_->lastError().contains(error), qPrintable(generator_->lastError()));
    }
};

// Runs with a QCoreApplication and so needs no display; QImage works without a GUI application.
QTEST_GUILESS_MAIN(tst_ChartGenerator)
#include "tst_chartgenerator.moc"
