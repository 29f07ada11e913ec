// The query commands over datasets written by the engine's own writers (the feature store and
// GeoJSON): each case runs with its state replayed into a poster's copy, on the engine worker
// thread and in a worker process, and every route must give the same answer.
#include "commands/queries/qzorcountfilteredfeaturescommand.h"
#include "commands/queries/qzorevaluateexpressioncommand.h"
#include "commands/queries/qzorevaluatefeaturecommand.h"
#include "commands/queries/qzoridsearch_p.h"
#include "commands/queries/qzorreadattributescommand.h"
#include "commands/queries/qzorreadcachefilenamemetadatacommand.h"
#include "commands/queries/qzorreadenvelopeidscommand.h"
#include "commands/queries/qzorreadextentscommand.h"
#include "commands/queries/qzorreadfeatureidscommand.h"
#include "commands/queries/qzorreadfeaturestatisticscommand.h"
#include "commands/queries/qzorreadmetadatafeaturecommand.h"
#include "commands/queries/qzorreadnonspatialidscommand.h"
#include "querytestsupport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <qzorcore/qzorsession.h>

using namespace querytest;

namespace {

// Turns what the poster's copy emitted into one comparable line.
using Summarize = std::function<QString(const QList<QVariantList> &)>;

// QString::number writes six significant digits by default, so the summaries compare coordinates
// to that precision. NaN stands for the missing extent of a type without geometry, such as the
// notes.
QString number(double v)
{
    return std::isnan(v) ? QStringLiteral("nan") : QString::number(v);
}

// The third coordinate is left out and so is not compared by any summary that uses this text. The
// wells, for example, give (0 0)-(9 4.5).
QString coordinates(const ZORCoord3D &lo, const ZORCoord3D &hi)
{
    return QStringLiteral("(%1 %2)-(%3 %4)").arg(number(lo.x), number(lo.y), number(hi.x), number(hi.y));
}

// A QSet has no fixed order, so the ids are sorted before they are joined. The sort is on numbers,
// not on text, which puts 2 before 10.
QString sortedIds(const QSet<ZOR_UInt32> &ids)
{
    QList<ZOR_UInt32> list = ids.values();
    std::sort(list.begin(), list.end());
    QStringList parts;
    for (ZOR_UInt32 id : list)
        parts << QString::number(id);
    return parts.join(',');
}

// The order of a QHash can change from run to run, so the finished parts are sorted. The sort
// compares character codes and puts capitals first, which is why the expected texts have the type
// with the capital S before notes, roads and wells.
QString idsByType(const QHash<QString, QSet<ZOR_UInt32>> &ids)
{
    QStringList parts;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        parts << it.key() + QLatin1Char(':') + sortedIds(it.value());
    parts.sort();
    return parts.join(' ');
}

// The last emission: where several arrive (a worker's frames), the answer is the final one.
QVariantList last(const QList<QVariantList> &emissions)
{
    return emissions.isEmpty() ? QVariantList() : emissions.last();
}

// Every non-empty batch in order, one "|" between batches.
QString batches(const QList<QVariantList> &emissions)
{
    // Dropping empty batches makes the text independent of an empty last batch: north, south and
    // east sent at once give "north,south,east" whether or not one follows. A "|" in the result
    // would show that the values were split.
    QStringList parts;
    for (const QVariantList &e : emissions) {
        const QStringList values = e.at(0).toStringList();
        if (!values.isEmpty())
            parts << values.join(',');
    }
    return parts.join('|');
}

QString evaluated(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    // "none" marks a signal that was not emitted. An emitted answer with two empty sets reads
    // "pass  fail " instead, so the two cases stay apart.
    if (e.isEmpty())
        return QStringLiteral("none");
    using Table = QHash<QString, QSet<ZOR_UInt32>>;
    return QStringLiteral("pass %1 fail %2").arg(idsByType(e.at(0).value<Table>()), idsByType(e.at(1).value<Table>()));
}

QString ranges(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    const FeatureTypeNameFeatureIndexHash result = e.at(0).value<FeatureTypeNameFeatureIndexHash>();
    QStringList parts;
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        QStringList pairs;
        // The pairs count positions within the type, not feature indexes: the roads, features 10
        // and 11, give 0-2. Without a filter the second number is the count of the type, as in
        // wells:0-10; with one it is the last passing position, as in wells:0-1,6-9 for the wells
        // 0, 1 and 6 to 9.
        for (const auto &pair : it.value())
            pairs << QStringLiteral("%1-%2").arg(pair.first).arg(pair.second);
        parts << it.key() + QLatin1Char(':') + pairs.join(',');
    }
    parts.sort();
    return parts.join(' ');
}

QString counted(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    const auto counts = e.at(0).value<QHash<QString, FilterCounts>>();
    QStringList parts;
    // The three numbers are passed, failed and errors. "wells 7/3/0" means that seven of the ten
    // wells passed, three failed and none was untestable.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2/%3/%4").arg(it.key()).arg(it->passed).arg(it->failed).arg(it->errors);
    parts.sort();
    return parts.join(' ');
}

QString rows(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    // The signal carries two parallel lists: row i of the table belongs to the type name at i.
    const QList<QStringDict> table = e.at(0).value<QList<QStringDict>>();
    const QStringList types = e.at(1).toStringList();
    QStringList parts;
    // The rows keep the order of the emission, so a wrong feature order fails the comparison; only
    // the cells inside a row are sorted. types.value(i) gives an empty name where the second list
    // is shorter, instead of an assertion.
    for (int i = 0; i < table.size(); ++i) {
        QStringList cells;
        for (auto it = table.at(i).cbegin(); it != table.at(i).cend(); ++it)
            cells << it.key() + QLatin1Char('=') + it.value();
        cells.sort();
        parts << types.value(i) + QLatin1Char('{') + cells.join(';') + QLatin1Char('}');
    }
    return parts.join(' ');
}

QString envelopeIds(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    // An emitted but empty table gives an empty text, not "none". The cases that fail for want of
    // feature types rely on this difference.
    return e.isEmpty() ? QStringLiteral("none") : idsByType(e.at(0).value<QHash<QString, QSet<ZOR_UInt32>>>());
}

QString idTexts(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    // Each value is the finished id list of a type, such as "12 13 14". It is taken as it stands,
    // so the order and the separator that the command wrote are compared too.
    const auto texts = e.at(0).value<QHash<QString, QString>>();
    QStringList parts;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        parts << it.key() + QLatin1Char(':') + it.value();
    parts.sort();
    return parts.join(' ');
}

QString metadata(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    // The geometry classes are printed in base 16, 0x800 for the wells and 0x400 for the notes. A
    // type of the fixture has at most one coordinate system, so the joined names need no sorting.
    for (const qzorobjects::QZORMetadata &m : e.at(0).value<QList<qzorobjects::QZORMetadata>>())
        parts << QStringLiteral("%1 n=%2 cs=%3 classes=0x%4 %5 defined=%6")
                     .arg(m.featureType)
                     .arg(m.numEntries)
                     .arg(m.coordinateSystems.join(','))
                     .arg(m.geometryClasses, 0, 16)
                     .arg(coordinates(m.bounds.minExtents(), m.bounds.maxExtents()))
                     .arg(QStringList(m.coordinateSystemDefinitions.keys()).join(','));
    parts.sort();
    return parts.join(' ');
}

QString cacheFiles(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    // Only the file name is compared, since the directory is a temporary one with a new path in
    // each run.
    const auto files = e.at(0).value<QHash<QString, QString>>();
    QStringList parts;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        parts << it.key() + QLatin1Char('>') + QFileInfo(it.value()).fileName();
    parts.sort();
    return parts.join(' ');
}

QString extents(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    const auto table = e.at(0).value<QHash<QString, QZORExtent>>();
    QStringList parts;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        parts << it.key() + QLatin1Char(' ') + coordinates(it->first, it->second);
    parts.sort();
    return parts.join(' ');
}

QString overall(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    // One extent over all types. For the fixture the low corner (-3 -2) comes from the roads and
    // the high corner (20 10) from the single last point.
    const QZORExtent extent = e.at(0).value<QZORExtent>();
    return coordinates(extent.first, extent.second);
}

QString statistics(const QList<QVariantList> &emissions)
{
    const QVariantList e = last(emissions);
    if (e.isEmpty())
        return QStringLiteral("none");
    const auto s = e.at(0).value<QZORReadFeatureStatisticsCommand::Statistics>();
    QStringList parts{QStringLiteral("dimension=%1 %2")
                          .arg(s.dimension)
                          .arg(coordinates(s.bounds.minExtents(), s.bounds.maxExtents()))};
    // The loop follows the list of names and not the hash of statistics, so the order in which the
    // types were met is part of the comparison. For the same reason these parts are not sorted at
    // the end.
    for (const QString &type : s.featureTypeNames) {
        const auto r = s.featureTypeStatistics.value(type);
        // Codes and coordinate systems are sorted before joining so that the text does not depend
        // on their stored order. The notes have no geometry and leave "codes=" empty.
        QList<int> codes = r.geometryClasses.values();
        std::sort(codes.begin(), codes.end());
        QStringList codeText;
        for (int c : codes)
            codeText << QString::number(c);
        QStringList systems = r.coordinateSystems.values();
        systems.sort();
        parts << QStringLiteral("%1 n=%2 codes=%3 cs=%4")
                     .arg(type)
                     .arg(r.featureCount)
                     .arg(codeText.join(','), systems.join(','));
    }
    return parts.join(' ');
}

// Builds the parameters of a test: op says how the clauses combine, and clauses holds one test per
// line, separated by a newline. A composite expression refers to the clauses by number from 1, so
// "1 AND NOT 2" needs the first to hold and the second not to.
QHash<QString, QString> filter(const QString &op, const QString &clauses, const QString &composite = QString())
{
    QHash<QString, QString> f{{QZORTestEvaluator::kParamTestModeClause, op},
                              {QZORTestEvaluator::kParamTestClause, clauses}};
    // The key is left out altogether when there is no composite expression, rather than inserted
    // with an empty value.
    if (!composite.isEmpty())
        f.insert(QZORTestEvaluator::kParamCompositeTestClause, composite);
    return f;
}

// Wraps a setter for one command class as a Configure, which takes the base class. The cast is not
// checked at run time, so T has to match the class name given in the same row; a mismatch is
// undefined behaviour.
template <typename T>
Configure with(std::function<void(T &)> set)
{
    return [set](QZORCommand &c) { set(static_cast<T &>(c)); };
}

} // namespace

// Lets a std::function travel as a QTest column. The macro specializes a Qt template and therefore
// has to stand outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Summarize)

class TestQueryCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commands_data();
    void commands();
    void datasetVanishingUnderAKeptReader_data();
    void datasetVanishingUnderAKeptReader();
    void idSearchWithoutASession();

private:
    QTemporaryDir dir_;
    // Written once before the first test and shared by the tests after it, so no test may change
    // it; the test that empties a dataset works on a copy.
    QString pvq_;
    QString geojson_;
};

void TestQueryCommands::initTestCase()
{
    QVERIFY(QZORGetSession());
    pvq_ = dir_.filePath("fixture.pvq");
    geojson_ = dir_.filePath("fixture.geojson");
    // Both formats get the same features in the same order, so one expected text serves both,
    // apart from the coordinate system of the notes, which GeoJSON reports and PVQ does not.
    writeFixture("PVQ", pvq_);
    writeFixture("GEOJSON", geojson_);
}

void TestQueryCommands::commands_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("keptReader");
    QTest::addColumn<Configure>("configure");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<Summarize>("summarize");
    QTest::addColumn<int>("status");
    // The summary of the answer; "-" when only the status counts.
    QTest::addColumn<QString>("expected");

    // SIGNAL only makes text, so a misspelt signature still compiles and shows up at run time as a
    // signal that the spy cannot find. Text is needed because the rows name classes whose signals
    // have different arguments.
    const QByteArray values = SIGNAL(resultsReady(QStringList));
    const QByteArray tested = SIGNAL(resultReady(QHash<QString, QSet<ZOR_UInt32>>, QHash<QString, QSet<ZOR_UInt32>>));
    const QByteArray idRanges = SIGNAL(resultReady(FeatureTypeNameFeatureIndexHash));
    const QByteArray counts = SIGNAL(resultReady(QHash<QString, FilterCounts>));
    const QByteArray attributes = SIGNAL(attributesOfFeatureTypesRead(QList<QStringDict>, QStringList));
    const QByteArray ids = SIGNAL(resultReady(QHash<QString, QSet<ZOR_UInt32>>));
    const QByteArray texts = SIGNAL(stringResultReady(QHash<QString, QString>));
    const QByteArray records = SIGNAL(resultReady(QList<qzorobjects::QZORMetadata>));
    const QByteArray files = SIGNAL(cacheFilenamesRead(QHash<QString, QString>));
    // The lookup compares names, so the argument types are spelled out as in the signal's
    // declaration; an alias for the same type would not match.
    const QByteArray extentTable = SIGNAL(extentsRead(QHash<QString, QPair<ZORCoord3D, ZORCoord3D>>));
    const QByteArray overallExtent = SIGNAL(overallExtentsCalculated(QPair<ZORCoord3D, ZORCoord3D>));
    const QByteArray statisticsRead = SIGNAL(statisticsRead(QZORReadFeatureStatisticsCommand::Statistics));

    // The limits default to 0, which sets none. The inner lambda captures by value because it runs
    // later, in commands(), when the arguments given here are gone.
    auto expression = [](const QString &text, int maxUnique = 0, int maxLength = 0) {
        return with<QZOREvaluateExpressionCommand>([=](QZOREvaluateExpressionCommand &c) {
            c.setExpression(text);
            c.setMaxUniqueValues(maxUnique);
            c.setMaxValueLength(maxLength);
        });
    };
    // Features 0 to 5 are the first six wells, depths 0, 10.5, 21, 31.5, 42 and 52.5.
    auto evaluation = [](const QHash<QString, QString> &f, bool negate = false) {
        return with<QZOREvaluateFeatureCommand>([=](QZOREvaluateFeatureCommand &c) {
            c.setFeatureIndexes({0, 1, 2, 3, 4, 5}, {});
            c.setFilter(f, negate);
        });
    };
    auto featureIds = [](const QHash<QString, QString> &f, bool negate = false) {
        return with<QZORReadFeatureIdsCommand>([=](QZORReadFeatureIdsCommand &c) { c.setFilter(f, negate); });
    };
    auto counting = [](const QHash<QString, QString> &f) {
        return with<QZORCountFilteredFeaturesCommand>([=](QZORCountFilteredFeaturesCommand &c) { c.setFilter(f); });
    };
    // Depth is i * 10.5, so the test first holds for well 3 with 31.5. Of the six wells given to
    // the evaluation, 3, 4 and 5 pass; of all ten, seven do.
    const QString deeper = QStringLiteral("TEST @Value(depth) > 30");
    // A name such as "well 4" is no number, so the numeric test gives no verdict. The evaluation
    // files such a feature under failed, even when negated, and the count puts it under errors.
    const QString numericName = QStringLiteral("NUM_TEST @Value(name) > 3");

    for (const QString format : {"PVQ", "GEOJSON"}) {
        const QString dataset = format == "PVQ" ? pvq_ : geojson_;
        // With a struct the compiler converts each braced row to the column types. Streaming the
        // literals straight into the row would not, since QTest wants the exact type of each
        // column.
        struct Case
        {
            const char *name;
            QString className;
            bool kept;
            Configure configure;
            QByteArray signal;
            Summarize summarize;
            int status;
            QString expected;
        };
        // Some answers, worked out from the fixture: a length limit of 4 drops "north" and
        // "south", with five letters each, and leaves "east". North wells are those with i % 3 =
        // 0, so among the first six the AND of depth and north leaves well 3, while "1 AND NOT 2"
        // leaves 4 and 5. Depths below 15 are those of wells 0 and 1, and depths above 60 start at
        // well 6 with 63. Types without a depth fail the depth test and are still counted, as in
        // "notes 0/3/0".
        const QList<Case> cases{
            // Expressions: distinct non-empty values in the order first met, within the limits.
            {"attribute values", "QZOREvaluateExpressionCommand", false, expression("@Value(kind)"), values, batches, 0,
             "north,south,east"},
            {"function values", "QZOREvaluateExpressionCommand", false, expression("@UpperCase(@Value(kind))"), values,
             batches, 0, "NORTH,SOUTH,EAST"},
            {"unknown attribute gives nothing", "QZOREvaluateExpressionCommand", false, expression("@Value(nothing)"),
             values, batches, 0, ""},
            {"unknown function gives nothing", "QZOREvaluateExpressionCommand", false, expression("@NoSuch(1)"), values,
             batches, 0, ""},
            {"value length limit", "QZOREvaluateExpressionCommand", false, expression("@Value(kind)", 0, 4), values,
             batches, 0, "east"},
            {"unique values limit stops after one more", "QZOREvaluateExpressionCommand", false,
             expression("@Value(name)", 2), values, batches, 1, "well 0,well 1,well 2"},
            // Feature tests on a kept reader.
            {"test clause", "QZOREvaluateFeatureCommand", true, evaluation(filter("OR", deeper)), tested, evaluated, 0,
             "pass wells:3,4,5 fail wells:0,1,2"},
            {"negated", "QZOREvaluateFeatureCommand", true, evaluation(filter("OR", deeper), true), tested, evaluated,
             0, "pass wells:0,1,2 fail wells:3,4,5"},
            {"and of two clauses", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("AND", deeper + "\nSTRING_TEST @Value(kind) = north")), tested, evaluated, 0,
             "pass wells:3 fail wells:0,1,2,4,5"},
            {"composite test", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("COMPOSITE", deeper + "\nSTRING_TEST @Value(kind) = north", "\"1 AND NOT 2\"")), tested,
             evaluated, 0, "pass wells:4,5 fail wells:0,1,2,3"},
            {"empty filter passes all", "QZOREvaluateFeatureCommand", true, evaluation({}), tested, evaluated, 0,
             "pass wells:0,1,2,3,4,5 fail "},
            {"untestable is failed, negated too", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("OR", numericName), true), tested, evaluated, 0, "pass  fail wells:0,1,2,3,4,5"},
            {"without indexes nothing is filed", "QZOREvaluateFeatureCommand", true,
             with<QZOREvaluateFeatureCommand>(
                 [deeper](QZOREvaluateFeatureCommand &c) { c.setFilter(filter("OR", deeper), false); }),
             tested, evaluated, 0, "pass  fail "},
            {"lower-case operator fails", "QZOREvaluateFeatureCommand", true, evaluation(filter("or", deeper)), tested,
             evaluated, 1, "-"},
            {"clause of three fields fails", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("OR", "TEST @Value(depth) >")), tested, evaluated, 1, "-"},
            {"unknown clause operator fails", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("OR", "TEST @Value(depth) ABOUT 3")), tested, evaluated, 1, "-"},
            {"malformed composite fails", "QZOREvaluateFeatureCommand", true,
             evaluation(filter("COMPOSITE", deeper, "1 AND")), tested, evaluated, 1, "-"},
            // Positions of passing features, per type.
            {"ids of every feature", "QZORReadFeatureIdsCommand", true, featureIds({}), idRanges, ranges, 0,
             "Stra\u00dfen:0-1 notes:0-3 roads:0-2 wells:0-10"},
            {"ids of the shallow and the deep", "QZORReadFeatureIdsCommand", true,
             featureIds(filter("OR", "NUM_TEST @Value(depth) < 15\nNUM_TEST @Value(depth) > 60")), idRanges, ranges, 0,
             "wells:0-1,6-9"},
            {"ids of one type only", "QZORReadFeatureIdsCommand", true,
             with<QZORReadFeatureIdsCommand>([](QZORReadFeatureIdsCommand &c) { c.setFeatureTypes({"roads"}); }),
             idRanges, ranges, 0, "roads:0-2"},
            {"ids with a malformed filter fail", "QZORReadFeatureIdsCommand", true, featureIds(filter("XOR", deeper)),
             idRanges, ranges, 1, "-"},
            // Counts per type.
            {"counts", "QZORCountFilteredFeaturesCommand", true, counting(filter("OR", deeper)), counts, counted, 0,
             "Stra\u00dfen 0/1/0 notes 0/3/0 roads 0/2/0 wells 7/3/0"},
            {"counts of untestable features", "QZORCountFilteredFeaturesCommand", true,
             counting(filter("OR", numericName)), counts, counted, 0,
             "Stra\u00dfen 0/0/1 notes 0/0/3 roads 0/0/2 wells 0/0/10"},
            {"counts with an empty filter", "QZORCountFilteredFeaturesCommand", true, counting({}), counts, counted, 0,
             ""},
            {"counts with a malformed filter fail", "QZORCountFilteredFeaturesCommand", true,
             counting(filter("OR", "TEST a b c d")), counts, counted, 1, "-"},
            // Attribute rows.
            {"attribute rows", "QZORReadAttributesCommand", false,
             with<QZORReadAttributesCommand>([](QZORReadAttributesCommand &c) {
                 // Five features from index 6 are the wells 6 to 9 and the first road. An
                 // attribute that a feature does not have gives no cell, so the road shows lanes
                 // alone; the null kind of well 7 does give one, with nothing after the equals
                 // sign.
                 c.setAttributeNames({"name", "kind", "lanes"});
                 c.setStartFeatureIndex(6);
                 c.setMaxNumFeatures(5, false);
             }),
             attributes, rows, 0,
             "wells{kind=north;name=well 6} wells{kind=;name=well 7} wells{kind=east;name=well 8} "
             "wells{kind=north;name=well 9} roads{lanes=2}"},
            {"every attribute of a row", "QZORReadAttributesCommand", false,
             with<QZORReadAttributesCommand>([](QZORReadAttributesCommand &c) {
                 // Feature 12 is the first note. No attribute names are set here, and the row then
                 // carries all that the feature has.
                 c.setStartFeatureIndex(12);
                 c.setMaxNumFeatures(1, false);
             }),
             attributes, rows, 0, "notes{text=note 0}"},
            // Envelope, closest and type id searches.
            {"ids in an envelope", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // Wells 0 to 3 lie inside, from (0, 0) to (3, 1.5), and well 4 at (4, 2) is
                 // outside. Both roads are found although none of their vertices is in the
                 // envelope. The ids are indexes in the whole dataset, so the roads are 10 and 11.
                 c.setFeatureTypes({"wells", "roads"});
                 c.setEnvelope(ZORCoord2D{-0.5, -0.5}, ZORCoord2D{3.2, 1.6});
             }),
             ids, envelopeIds, 0, "roads:10,11 wells:0,1,2,3"},
            {"closest id", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // Well 5 at (5, 2.5) is about 0.14 away. Well 6 at (6, 3) is within the distance
                 // of 1 as well, at about 0.98, but the search gives the nearest one alone.
                 c.setFeatureTypes({"wells"});
                 c.setMaxDistance(ZORCoord2D{5.1, 2.6}, 1, false);
             }),
             ids, envelopeIds, 0, "wells:5"},
            {"closest far away falls back to nothing", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // The square around (100, 200) reaches 5 to each side and holds no well. Finding
                 // nothing is an empty answer with status 0, not a failure.
                 c.setFeatureTypes({"wells"});
                 c.setMaxDistance(ZORCoord2D{100, 200}, 5, true);
             }),
             ids, envelopeIds, 0, ""},
            {"closest outside the distance falls back to the square", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // The square runs from 9 to 11.4 in x and from 4.2 to 6.6 in y. Well 8 at (8, 4)
                 // is outside it, which leaves well 9 as the one answer.
                 c.setFeatureTypes({"wells"});
                 // Well 9 at (9, 4.5) is 1.5 away, outside the radius, inside the square.
                 c.setMaxDistance(ZORCoord2D{10.2, 5.4}, 1.2, true);
             }),
             ids, envelopeIds, 0, "wells:9"},
            {"id lists per type", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // This search answers through the signal with texts instead of the one with id
                 // sets. It goes by type alone, so the notes are listed although they have no
                 // geometry.
                 c.setFeatureTypes({"roads", "notes"});
                 c.setConstraintsForFeatureTypeIds();
             }),
             texts, idTexts, 0, "notes:12 13 14 roads:10 11"},
            {"envelope without feature types fails", "QZORReadEnvelopeIdsCommand", false,
             with<QZORReadEnvelopeIdsCommand>([](QZORReadEnvelopeIdsCommand &c) {
                 // The expected text is empty and not "none": the signal is emitted with an empty
                 // table even though the command fails.
                 c.setEnvelope(ZORCoord2D{0, 0}, ZORCoord2D{1, 1});
             }),
             ids, envelopeIds, 1, ""},
            {"non-spatial ids", "QZORReadNonSpatialIdsCommand", false,
             with<QZORReadNonSpatialIdsCommand>([](QZORReadNonSpatialIdsCommand &c) {
                 // The wells are asked for too, but they have geometry and drop out of the answer.
                 c.setFeatureTypes({"notes", "wells"});
             }),
             ids, envelopeIds, 0, "notes:12,13,14"},
            {"non-spatial ids without feature types fail", "QZORReadNonSpatialIdsCommand", false, Configure(), ids,
             envelopeIds, 1, ""},
            // Statistics of the whole dataset, in the order the types are met.
            {"statistics", "QZORReadFeatureStatisticsCommand", false, Configure(), statisticsRead, statistics, 0,
             QStringLiteral(
                 "dimension=2 (-3 -2)-(20 10) wells n=10 codes=11 cs=LL-WGS84 "
                 "roads n=2 codes=10 cs=LL-WGS84 notes n=3 codes= cs=%1 Stra\u00dfen n=1 codes=11 cs=LL-WGS84")
                 .arg(format == "PVQ" ? "" : "LL-WGS84")},
            // Metadata of the feature types.
            {"metadata", "QZORReadMetadataFeatureCommand", false,
             with<QZORReadMetadataFeatureCommand>([](QZORReadMetadataFeatureCommand &c) {
                 // Two of the four types are asked for, and the other two must not appear in the
                 // answer.
                 c.setFeatureTypes({"wells", "notes"});
             }),
             records, metadata, 0,
             // GeoJSON has one coordinate system for every feature, tables too.
             QStringLiteral("notes n=3 cs=%1 classes=0x400 (nan nan)-(nan nan) defined=%1 "
                            "wells n=10 cs=LL-WGS84 classes=0x800 (0 0)-(9 4.5) defined=LL-WGS84")
                 .arg(format == "PVQ" ? "" : "LL-WGS84")},
            {"cache file names", "QZORReadCacheFilenameMetadataCommand", false, Configure(), files, cacheFiles, 0,
             QStringLiteral("Stra\u00dfen>%1 notes>%1 roads>%1 wells>%1").arg(QFileInfo(dataset).fileName())},
            {"extents", "QZORReadExtentsCommand", false, Configure(), extentTable, extents, 0,
             "Stra\u00dfen (20 10)-(20 10) notes (nan nan)-(nan nan) roads (-3 -2)-(12 3) wells (0 0)-(9 4.5)"},
            {"overall extent", "QZORReadExtentsCommand", false,
             with<QZORReadExtentsCommand>(
                 [](QZORReadExtentsCommand &c) { c.setOverallExtentsCalculationEnabled(true); }),
             overallExtent, overall, 0, "(-3 -2)-(20 10)"},
        };
        for (const Case &c : cases) {
            // The format is the first word of the row name, and commands() reads it back from
            // there, so a format name must not contain a space.
            QTest::newRow(qPrintable(format + QLatin1Char(' ') + QLatin1String(c.name)))
                << c.className << c.kept << c.configure << c.signal << c.summarize << c.status << c.expected;
        }
    }
}

void TestQueryCommands::commands()
{
    QFETCH(QString, className);
    QFETCH(bool, keptReader);
    QFETCH(Configure, configure);
    QFETCH(QByteArray, signal);
    QFETCH(Summarize, summarize);
    QFETCH(int, status);
    QFETCH(QString, expected);

    // Takes the first word of a name such as "PVQ test clause". There is no column for the format,
    // so the row name is the one place that tells which dataset to use.
    const QString format = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    const QString dataset = format == "PVQ" ? pvq_ : geojson_;
    // Each route gets a new command and calls configure again, so nothing carries over between
    // them. The first mismatch ends the test function, and the message names the route.
    for (Route route : allRoutes()) {
        const Run result = run(route, className, format, dataset, keptReader, configure, signal.constData());
        // Checked before the status, because a Run that never got going holds ZOR_FAILURE by
        // default and would otherwise pass for an expected failure.
        QVERIFY2(result.finished, routeName(route));
        QVERIFY2(result.status == ZOR_Status(status),
                 qPrintable(QStringLiteral("%1: status %2").arg(routeName(route)).arg(result.status)));
        // "-": a failed read whose answer is not looked at.
        if (expected == QLatin1String("-"))
            continue;
        const QString summary = summarize(result.emissions);
        QVERIFY2(summary == expected, qPrintable(QStringLiteral("%1: %2").arg(routeName(route), summary)));
    }
}

void TestQueryCommands::datasetVanishingUnderAKeptReader_data()
{
    // These three classes read their features through a reader opened earlier, so the dataset can
    // change between the opening and the reading.
    QTest::addColumn<QString>("className");
    QTest::newRow("feature test") << "QZOREvaluateFeatureCommand";
    QTest::newRow("feature ids") << "QZORReadFeatureIdsCommand";
    QTest::newRow("counts") << "QZORCountFilteredFeaturesCommand";
}

void TestQueryCommands::datasetVanishingUnderAKeptReader()
{
    QFETCH(QString, className);
    const QHash<QString, QString> deep = filter("OR", "TEST @Value(depth) > 30");
    // run() calls this between opening the reader and running the command, which is the moment
    // needed here. A QVERIFY inside it leaves the lambda alone: the failure is recorded, but run()
    // goes on.
    const Configure configure = [deep, this](QZORCommand &c) {
        // The store is emptied after the reader opened it and before the command reads.
        QFile store(dir_.filePath("vanishing.pvq"));
        // ReadWrite does not truncate the file on opening, so the resize below is the step that
        // empties it. The file itself stays in place under the same name.
        QVERIFY(store.open(QIODevice::ReadWrite));
        QVERIFY(store.resize(0));
        // The class decides which setters exist: the evaluation needs indexes besides the filter,
        // and the count takes a filter without a negate flag.
        if (auto *e = qobject_cast<QZOREvaluateFeatureCommand *>(&c)) {
            e->setFeatureIndexes({0, 1, 2}, {});
            e->setFilter(deep, false);
        } else if (auto *i = qobject_cast<QZORReadFeatureIdsCommand *>(&c)) {
            i->setFilter(deep, false);
        } else if (auto *n = qobject_cast<QZORCountFilteredFeaturesCommand *>(&c)) {
            n->setFilter(deep);
        }
    };
    for (Route route : allRoutes()) {
        const QString path = dir_.filePath("vanishing.pvq");
        // The route before has emptied this file, and QFile::copy does not overwrite an existing
        // one, so the old copy goes first. On the first route there is nothing to remove, and the
        // result is not looked at.
        QFile::remove(path);
        QVERIFY(QFile::copy(pvq_, path));
        // run() needs some signal to watch, and finished will do here, since the emissions are not
        // examined. The status has to be a failure: a success with an empty answer would hide that
        // the data was gone.
        const Run result = run(route, className, "PVQ", path, true, configure, SIGNAL(finished(ZOR_Status, QUuid)));
        QVERIFY2(result.finished, routeName(route));
        QVERIFY2(result.status == ZOR_FAILURE, routeName(route));
    }
}

// A worker process whose engine gave it no session: a failure, not a crash.
void TestQueryCommands::idSearchWithoutASession()
{
    // The callback would set this and report success, so a flag still false together with the
    // failure shows that the search gave up before calling it.
    bool searched = false;
    const ZOR_Status status =
        qzorcommand::IdSearch::run(nullptr, nullptr, true, [&searched](IZORFeature &, IZORFeature &) {
            searched = true;
            return ZOR_SUCCESS;
        });
    QCOMPARE(status, ZOR_FAILURE);
    QVERIFY(!searched);
}

QTEST_MAIN(TestQueryCommands)
#include "tst_qzorquerycommands.moc"
