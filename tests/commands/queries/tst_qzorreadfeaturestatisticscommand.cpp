// Feature statistics over a store holding one feature of every geometry kind (type "g <kind>"),
// on every route: the geometry kind codes of each type and its parts, extents, coordinate
// systems, attribute types and the position maps.
#include "commands/queries/qzorreadfeaturestatisticscommand.h"
#include "logcollector.h"
#include "querytestsupport.h"
#include "samplegeometries.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

using namespace querytest;
// Two stores are written once at the start, and the tests run the command on them and check the
// last answer it emitted. Most runs pass through runOn, which gives the harness a setter for the
// attribute maximum and a factory for the command; statisticsOf then unpacks the recorded signal.
// Hash-based sets and maps have no fixed order, so codes and summary sort them into text before
// answers are compared. The last test writes a store of its own and drives the command by hand,
// execute before notify, because it also checks the log.
typedef QZORReadFeatureStatisticsCommand::Statistics Statistics;

namespace {

// Sorted as numbers, not as text, so {10, 7, 9} becomes "7,9,10". An empty set gives an empty
// string, which the expected texts in options_data show as "codes= ".
QString codes(const QSet<int> &set)
{
    QList<int> list = set.values();
    std::sort(list.begin(), list.end());
    QStringList parts;
    for (int c : list)
        parts << QString::number(c);
    return parts.join(',');
}

// A run without any emission yields a default Statistics, so the caller's comparisons fail
// normally instead of reading past the end of an empty list.
Statistics statisticsOf(const Run &run)
{
    return run.emissions.isEmpty() ? Statistics() : run.emissions.last().at(0).value<Statistics>();
}

// Everything of the answer in one line, so that routes compare whole.
QString summary(const Statistics &s)
{
    // As text, a NaN bound equals another NaN bound, which would not hold for the numbers
    // themselves. The bounds are printed with Qt's default of six significant digits, so smaller
    // differences between routes do not show.
    QStringList parts{QStringLiteral("types=%1 dimension=%2").arg(s.featureTypeNames.join(',')).arg(s.dimension),
                      QStringLiteral("bounds=%1,%2,%3,%4")
                          .arg(s.bounds.minX)
                          .arg(s.bounds.minY)
                          .arg(s.bounds.maxX)
                          .arg(s.bounds.maxY)};
    // Types are listed in the order of the answer, unsorted, so two routes that name the same
    // types in a different order compare as different.
    for (const QString &type : s.featureTypeNames) {
        const auto &r = s.featureTypeStatistics.value(type);
        QStringList attributes;
        // Each attribute maps to a set of pairs, a type number and a string, written without a
        // gap; with an empty string only the number appears. Both the pairs and the attributes are
        // sorted, since neither container promises an order.
        for (auto it = r.attributeTypes.cbegin(); it != r.attributeTypes.cend(); ++it) {
            QStringList pairs;
            for (const auto &p : it.value())
                pairs << QStringLiteral("%1%2").arg(p.first).arg(p.second);
            pairs.sort();
            attributes << it.key() + QLatin1Char(':') + pairs.join('/');
        }
        attributes.sort();
        QStringList systems = r.coordinateSystems.values();
        systems.sort();
        QList<int> invalid = r.invalidExtentFeatures.values();
        std::sort(invalid.begin(), invalid.end());
        QStringList invalidText;
        for (int i : invalid)
            invalidText << QString::number(i);
        // The last four strings go into one arg call, which fills them in a single pass, so a
        // percent sign inside an attribute or coordinate system name is not taken for a
        // placeholder.
        parts << QStringLiteral("%1 n=%2 codes=%3 cs=%4 attrs=%5 invalid=%6")
                     .arg(type)
                     .arg(r.featureCount)
                     .arg(codes(r.geometryClasses), systems.join(','), attributes.join(' '), invalidText.join(','));
    }
    QStringList positions;
    // An entry reads overall position, type name, position within that type: the first feature of
    // the store gives "0>g null.0".
    for (auto it = s.featureIndexToTypeIndex.cbegin(); it != s.featureIndexToTypeIndex.cend(); ++it) {
        positions << QStringLiteral("%1>%2.%3").arg(it.key()).arg(it->first).arg(it->second);
        // The reverse map must lead back to the same overall position. A missing reverse entry
        // yields -1, which matches no position and is marked too.
        if (s.typeIndexToFeatureIndex.value(it.value(), -1) != it.key())
            positions << QStringLiteral("unmatched");
    }
    positions.sort();
    // Only the names of the coordinate system definitions enter the text, not the definitions
    // themselves.
    parts << positions.join(' ') << QStringList(s.coordinateSystemDefinitions.keys()).join(',');
    return parts.join('\n');
}

} // namespace

class TestReadFeatureStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the tests, so the stores exist by then. options_data is not a
    // test either: it supplies the rows with which options is called.
    void initTestCase();
    void everyGeometryKind();
    void solidsOnlyStayThreeDimensional();
    void options_data();
    void options();
    void extremeExtentsAreCountedNotDrawn();

private:
    // Every geometry of kinds (all of them when empty) as one feature of its own type.
    void writeStore(const QString &path, const QStringList &kinds, int extremeFeatures = 0);
    // The default maximum of 0 means that no attribute types are collected, even when the options
    // ask for them.
    Run runOn(Route route, const QString &dataset, QZORReadFeatureStatisticsCommand::Options options,
              ZOR_UInt32 maxForAttributes = 0);

    // Owns the directory of all stores and removes it on destruction, so the paths stay valid as
    // long as the test object lives.
    QTemporaryDir dir_;
    QString everything_;
    QString solids_;
};

void TestReadFeatureStatistics::writeStore(const QString &path, const QStringList &kinds, int extremeFeatures)
{
    IZORSession *session = QZORGetSession();
    IZORGeometryTools &tools = *session->getGeometryTools();
    // The order of this list becomes the order of the features in the store; everyGeometryKind
    // relies on the null geometry coming first.
    QList<QPair<QString, IZORGeometry *>> geometries = zorsample::vectorGeometries(tools);
    geometries += zorsample::otherGeometries(tools);
    IZORUniversalWriter *w = session->createWriter("PVQ", nullptr);
    QVERIFY(w);
    QCOMPARE(w->open(path.toUtf8().constData(), ZORStringArray()), ZOR_SUCCESS);
    IZORFeature *f = session->createFeature();
    for (const auto &g : geometries) {
        // A geometry that is filtered out never reaches a feature, so it has to be destroyed here.
        // The ones that are kept are handed over with setGeometry and not destroyed in this
        // function.
        if (!kinds.isEmpty() && !kinds.contains(g.first)) {
            IZORGeometry *unused = g.second;
            tools.destroyGeometry(unused);
            continue;
        }
        // One feature object serves all writes, so it is reset before each to keep values of the
        // previous kind out of the next.
        f->reset();
        f->setFeatureType(("g " + g.first).toUtf8().constData());
        // Kinds such as "point 2d" get a named coordinate system and the rest an empty one, so
        // that the tests can check both cases.
        f->setCoordSys(g.first.startsWith("point") ? "LL-WGS84" : "");
        f->setAttribute("label", g.first.toUtf8().constData());
        // The cast picks the 32-bit integer type that everyGeometryKind expects for this
        // attribute; the value is just the length of the name, 3 for "box".
        f->setAttribute("size", ZOR_Int32(g.first.size()));
        f->setGeometry(g.second);
        QVERIFY2(w->write(*f) == ZOR_SUCCESS, qPrintable(g.first));
    }
    // These features share the type "far" and the same huge negative x, while y runs from 0
    // upwards. Their "size" alternates between "7" and "text", starting with "7", which gives the
    // attribute check two kinds of value to meet.
    for (int i = 0; i < extremeFeatures; ++i) {
        f->reset();
        f->setFeatureType("far");
        f->setAttribute("size", i % 2 ? "text" : "7");
        f->addCoordinate(-2e16, i, std::nan(""));
        QCOMPARE(w->write(*f), ZOR_SUCCESS);
    }
    QCOMPARE(w->close(), ZOR_SUCCESS);
    session->destroyFeature(f);
    session->destroyWriter(w);
}

void TestReadFeatureStatistics::initTestCase()
{
    QVERIFY(QZORGetSession());
    everything_ = dir_.filePath("every-kind.pvq");
    solids_ = dir_.filePath("solids.pvq");
    writeStore(everything_, {});
    // Leaves out all flat kinds, because the dimension of the answer depends on whether any are
    // present.
    writeStore(solids_, {"box", "extrusion", "mesh", "csg solid"});
}

Run TestReadFeatureStatistics::runOn(Route route, const QString &dataset,
                                     QZORReadFeatureStatisticsCommand::Options options, ZOR_UInt32 maxForAttributes)
{
    return run(
        route, "QZORReadFeatureStatisticsCommand", "PVQ", dataset, false,
        [maxForAttributes](QZORCommand &c) {
            // The cast is unchecked: it relies on the harness passing a command of the class named
            // above, which the factory below also creates.
            static_cast<QZORReadFeatureStatisticsCommand &>(c).setMaxNumFeaturesReadForAttributes(maxForAttributes);
        },
        SIGNAL(statisticsRead(QZORReadFeatureStatisticsCommand::Statistics)),
        [options] { return new QZORReadFeatureStatisticsCommand(options); });
}

void TestReadFeatureStatistics::everyGeometryKind()
{
    // Holds the summary of the first route, against which the later routes are compared; the first
    // one is compared with itself.
    QString first;
    for (Route route : allRoutes()) {
        // -1 sets every option bit, so the whole answer is requested. A maximum of 1 is enough for
        // the attributes, as each type has a single feature.
        const Run result = runOn(route, everything_, QZORReadFeatureStatisticsCommand::Options(-1), 1);
        QVERIFY2(result.finished && result.status == ZOR_SUCCESS, routeName(route));
        const Statistics s = statisticsOf(result);
        const QString text = summary(s);
        if (first.isEmpty())
            first = text;
        QVERIFY2(text == first, qPrintable(QStringLiteral("%1:\n%2\nvs\n%3").arg(routeName(route), text, first)));
    }
    // The routes are known to agree by now, so one more run on a single route is enough for
    // checking against fixed values.
    const Run result = runOn(Route::EngineThread, everything_, QZORReadFeatureStatisticsCommand::Options(-1), 1);
    const Statistics s = statisticsOf(result);
    auto kindCodes = [&](const QString &kind) {
        return codes(s.featureTypeStatistics.value("g " + kind).geometryClasses);
    };
    // The visitor's codes: the kind's own, and those of the parts it holds.
    const QList<QPair<QString, QString>> expected{{"null", "0"},
                                                  {"point 2d", "11"},
                                                  {"line 3d", "10"},
                                                  {"arc by bulge", "9"},
                                                  {"oriented arc", "38"},
                                                  {"clothoid", "39"},
                                                  {"path", "7,9,10"},
                                                  {"polygon", "5"},
                                                  {"donut", "3"},
                                                  {"ellipse", "4"},
                                                  {"text", "13"},
                                                  {"multi-point", "11,17"},
                                                  {"multi-text", "13,18"},
                                                  {"aggregate", "5,10,14"},
                                                  {"face", "19"},
                                                  {"rectangle face", "29"},
                                                  {"triangle strip", "21"},
                                                  {"triangle fan", "22"},
                                                  {"box", "25"},
                                                  {"extrusion", "26"},
                                                  {"brep solid", "27"},
                                                  {"mesh", "35"},
                                                  {"point cloud", "36"},
                                                  {"raster", "12"},
                                                  {"geometry reference", "37"},
                                                  {"voxel grid", "40"},
                                                  {"pipe", "41"}};
    // The match is exact, so an additional code fails as well. For "path", 9 and 10 are the codes
    // of the arc and the line in this table, which leaves 7 as its own.
    for (const auto &e : expected)
        QVERIFY2(kindCodes(e.first) == e.second, qPrintable(e.first + ": " + kindCodes(e.first)));
    // Collections hold their own code beside their parts'.
    for (const auto &c : QList<QPair<QString, int>>{{"multi-curve", 16},
                                                    {"multi-area", 15},
                                                    {"composite surface", 23},
                                                    {"multi-surface", 30},
                                                    {"multi-solid", 31},
                                                    {"composite solid", 33},
                                                    {"csg solid", 34}}) {
        // A size above 1 proves that at least one part was visited, without fixing which codes the
        // parts have.
        const QSet<int> set = s.featureTypeStatistics.value("g " + c.first).geometryClasses;
        QVERIFY2(set.contains(c.second) && set.size() > 1, qPrintable(c.first + ": " + codes(set)));
    }
    // The store holds solids too, but the flat kinds decide; solidsOnlyStayThreeDimensional shows
    // the opposite case.
    QCOMPARE(s.dimension, 2);
    QCOMPARE(s.featureTypeNames.size(), s.featureTypeStatistics.size());
    QCOMPARE(s.featureTypeNames.first(), QStringLiteral("g null"));
    const auto point = s.featureTypeStatistics.value("g point 2d");
    QCOMPARE(point.featureCount, 1);
    QCOMPARE(point.coordinateSystems, QSet<QString>{"LL-WGS84"});
    // A feature without a coordinate system still counts: the set holds one empty string and is
    // not itself empty.
    QCOMPARE(s.featureTypeStatistics.value("g box").coordinateSystems, QSet<QString>{QString()});
    QVERIFY(s.coordinateSystemDefinitions.value("LL-WGS84").contains("DT_NAME"));
    // The extra parentheses keep the commas of the template and the braces from splitting the
    // macro's arguments.
    QCOMPARE(point.attributeTypes.value("label"), (QSet<QPair<int, QString>>{{ZOR_ATTR_STRING, QString()}}));
    QCOMPARE(point.attributeTypes.value("size"), (QSet<QPair<int, QString>>{{ZOR_ATTR_INT32, QString()}}));
    // Overall position and position within the type map onto each other.
    QCOMPARE(s.featureIndexToTypeIndex.size(), s.featureTypeNames.size());
    QCOMPARE(s.typeIndexToFeatureIndex.value({"g null", 0}), 0);
}

void TestReadFeatureStatistics::solidsOnlyStayThreeDimensional()
{
    const Statistics s =
        statisticsOf(runOn(Route::EngineThread, solids_, QZORReadFeatureStatisticsCommand::Options(-1)));
    QCOMPARE(s.featureTypeNames.size(), 4);
    QCOMPARE(s.dimension, 3);
}

void TestReadFeatureStatistics::options_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<ZOR_UInt32>("maxForAttributes");
    QTest::addColumn<QString>("expected");
    // Type names and feature counts come back whatever the options are. The maximum of 5 has no
    // effect here because the attribute option is off.
    QTest::newRow("nothing but counts") << 0 << ZOR_UInt32(5) << "n=1 codes= cs= attrs=0 positions=0 dimension=2 nan";
    QTest::newRow("geometry classes only") << int(QZORReadFeatureStatisticsCommand::GeometryClasses) << ZOR_UInt32(0)
                                           << "n=1 codes=11 cs= attrs=0 positions=0 dimension=2 nan";
    QTest::newRow("attribute types need a maximum")
        << int(QZORReadFeatureStatisticsCommand::AttributeTypes) << ZOR_UInt32(0)
        << "n=1 codes= cs= attrs=0 positions=0 dimension=2 nan";
    // The two attributes are "label" and "size", which writeStore sets on every kind.
    QTest::newRow("attribute types") << int(QZORReadFeatureStatisticsCommand::AttributeTypes) << ZOR_UInt32(1)
                                     << "n=1 codes= cs= attrs=2 positions=0 dimension=2 nan";
    // Without the geometry visit only a missing overall extent makes the answer two-dimensional.
    QTest::newRow("extents and positions")
        << int(QZORReadFeatureStatisticsCommand::Extents | QZORReadFeatureStatisticsCommand::FeatureIndexes)
        << ZOR_UInt32(0) << "n=1 codes= cs= attrs=0 positions=41 dimension=3 finite";
}

void TestReadFeatureStatistics::options()
{
    QFETCH(int, options);
    QFETCH(ZOR_UInt32, maxForAttributes);
    QFETCH(QString, expected);
    const Statistics s = statisticsOf(
        runOn(Route::WorkerProcess, everything_, QZORReadFeatureStatisticsCommand::Options(options), maxForAttributes));
    // The row's text describes this one type, apart from positions, dimension and bounds, which
    // cover the whole store. That is why positions can be 41 while n is 1.
    const auto point = s.featureTypeStatistics.value("g point 2d");
    const QString text = QStringLiteral("n=%1 codes=%2 cs=%3 attrs=%4 positions=%5 dimension=%6 %7")
                             .arg(point.featureCount)
                             .arg(codes(point.geometryClasses))
                             .arg(QStringList(point.coordinateSystems.values()).join(','))
                             .arg(point.attributeTypes.size())
                             .arg(s.featureIndexToTypeIndex.size())
                             .arg(s.dimension)
                             .arg(std::isnan(s.bounds.minX) ? "nan" : "finite");
    QCOMPARE(text, expected);
    QCOMPARE(s.featureTypeNames.size(), 41);
}

void TestReadFeatureStatistics::extremeExtentsAreCountedNotDrawn()
{
    const QString path = dir_.filePath("far.pvq");
    writeStore(path, {"point 2d"}, 12);
    // Has to exist before execute so that messages logged while reading are collected.
    LogCollector log(QStringLiteral("zorobj"));
    QZORReadFeatureStatisticsCommand command;
    command.setFormatName("PVQ");
    command.setDatasetName(path);
    command.setOneTimeUse();
    // Well above the 12 "far" features, so the maximum is not what limits "size" to one type
    // below.
    command.setMaxNumFeaturesReadForAttributes(100);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    // Connected after execute and before notify: the answer is expected from notify, and a signal
    // sent during execute would be missed.
    QSignalSpy spy(&command, &QZORReadFeatureStatisticsCommand::statisticsRead);
    command.notify();
    const Statistics s = spy.first().at(0).value<Statistics>();
    const auto far = s.featureTypeStatistics.value("far");
    QCOMPARE(far.featureCount, 12);
    QCOMPARE(far.invalidExtentFeatures.size(), 12);
    // All features of this type have invalid extents, so nothing contributes to its bounds and
    // they stay NaN.
    QVERIFY(std::isnan(far.bounds.minX));
    // Only the first type met counts: the text in every second feature does not show.
    QCOMPARE(far.attributeTypes.value("size").size(), 1);
    // Single reports stop at 10 although 12 features are affected; the summary line carries the
    // full count and appears once.
    QCOMPARE(log.linesContaining("is too extreme").size(), 10);
    const QStringList total = log.linesContaining("12 feature(s) in total will not be drawn");
    QCOMPARE(total.size(), 1);
    QVERIFY(log.linesContaining("minx='-2e+16'").size() >= 1);
}

QTEST_MAIN(TestReadFeatureStatistics)
#include "tst_qzorreadfeaturestatisticscommand.moc"
