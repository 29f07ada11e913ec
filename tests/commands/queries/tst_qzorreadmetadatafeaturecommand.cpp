// The metadata, cache file name and extents commands over a reader under test control, whose
// metadata answers the test writes out: defaults of missing attributes, coordinate-system
// definitions, repeated feature types, the overall extent and the caching progress callback.
#include "commands/queries/qzorreadcachefilenamemetadatacommand.h"
#include "commands/queries/qzorreadextentscommand.h"
#include "commands/queries/qzorreadmetadatafeaturecommand.h"
#include "logcollector.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstringcodecs.h>
#include <zor/features/izorfeature.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/zorstring.h>

namespace {

constexpr const char *kFormat = "METADATA_FIXTURE";

// What the fixture reader saw of the progress callback.
struct CallbackRecord
{
    // What the callback returned, in the order of the calls. The reader notes these values without
    // acting on them, so a stop has to be carried out by the command.
    QList<ZOR_Boolean> answers;
    bool registeredAtClose = false;
    // Runs in the reader just before a callback, with the number it passes.
    std::function<void(ZOR_UInt64)> beforeCallback;
};

// The reader is created through the format registry, so a test has no pointer to it. This
// process-wide record is where the two meet: the reader writes to it and a test resets it by
// assigning a fresh CallbackRecord.
CallbackRecord &callbacks()
{
    static CallbackRecord record;
    return record;
}

// The dataset name lists the metadata answers, one per ";": "type|display|minx,miny,minz,maxx,
// maxy,maxz|cs,cs|file". An empty field leaves the attribute out; "nan" leaves one extent value
// out. Every answer read calls the progress callback with ten times the answers given so far.
class MetadataReader : public IZORUniversalReader
{
public:
    const char *getFormatName() const override { return kFormat; }
    ZOR_Status open(const char *dataset, const IZORStringArray &) override
    {
        const QString text = QString::fromUtf8(dataset);
        // Splitting an empty text would give one empty item and so one answer without a type. The
        // explicit empty list makes the dataset "" end at the first read.
        items_ = text.isEmpty() ? QStringList() : text.split(';');
        return ZOR_SUCCESS;
    }
    ZOR_Status close() override
    {
        callbacks().registeredAtClose = callback_ != nullptr;
        return ZOR_SUCCESS;
    }
    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) override
    {
        // After the last item next_ equals the size, so further reads keep reporting the end and
        // leave the feature alone.
        endOfData = next_ >= items_.size() ? ZOR_TRUE : ZOR_FALSE;
        if (endOfData)
            return ZOR_SUCCESS;
        // The value() calls below return an empty string for an index past the end, so a short
        // item such as "b||" needs no padding.
        const QStringList fields = items_.at(next_++).split('|');
        feature.reset();
        feature.setFeatureType(fields.value(0).toUtf8().constData());
        if (!fields.value(1).isEmpty())
            feature.setAttribute("zor_feature_type_displayname", QZORWwjdEncode(fields.value(1)).toUtf8().constData());
        const char *names[] = {"zor_min_x", "zor_min_y", "zor_min_z", "zor_max_x", "zor_max_y", "zor_max_z"};
        // An empty field gives an empty list and so no extent attributes at all. A value that is
        // left out must be written as "nan" and not as nothing, because skipped empty parts would
        // shift the later values onto the wrong names.
        const QStringList extent = fields.value(2).split(',', Qt::SkipEmptyParts);
        for (int i = 0; i < extent.size() && i < 6; ++i) {
            if (extent.at(i) != QLatin1String("nan"))
                feature.setAttribute(names[i], ZOR_Real64(extent.at(i).toDouble()));
        }
        // The number of fields decides here, not their content. "plain||" has three fields and
        // gets no list, while "a||0,0,0,1,1,1||first.pvq" has an empty fourth field and gets a
        // list holding one empty name.
        if (fields.size() > 3) {
            ZORStringArray systems = ZORStringArray::fromUtf8List(fields.at(3).split(','));
            feature.setListAttribute("zor_coordinate_system", systems);
        }
        if (!fields.value(4).isEmpty())
            feature.setAttribute("zor_cache_file_name", fields.value(4).toUtf8().constData());
        if (callback_) {
            // next_ has already moved past this item, so the first answer passes 10, the second 20
            // and the third 30.
            const ZOR_UInt64 count = ZOR_UInt64(next_) * 10;
            if (callbacks().beforeCallback)
                callbacks().beforeCallback(count);
            // The answer is filled in before the callback runs, and the read succeeds whatever the
            // callback returns.
            callbacks().answers << callback_(count);
        }
        return ZOR_SUCCESS;
    }
    ZOR_Status readSchema(IZORFeature &, ZOR_Boolean &endOfData) override
    {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    ZOR_Status setConstraints(const IZORFeature &constraints) override
    {
        ZORString type;
        constraints.getAttribute("zor_search_type", type);
        // Any search type other than the metadata one puts next_ at the end, so a command that
        // sets the wrong constraints gets no answers and its test fails on the missing records.
        // Setting the metadata search again starts over at the first item.
        next_ = type.bytes() == "zor_metadata" ? 0 : int(items_.size());
        return ZOR_SUCCESS;
    }
    ZOR_Status flushCachedGeometries() override { return ZOR_SUCCESS; }
    // The requested interval is ignored, since this reader calls back on every answer. A null
    // callback clears the earlier one, which is what close() checks for.
    void setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64) override { callback_ = callback; }

private:
    QStringList items_;
    int next_ = 0;
    ZOR_ProgressCallback callback_ = nullptr;
};

// Shared by the three command types, which take the same settings. The answers travel as the
// dataset name and reach MetadataReader::open() unchanged in meaning.
template <typename Command>
void configure(Command &command, const QString &answers)
{
    command.setFormatName(kFormat);
    command.setDatasetName(answers);
    command.setOneTimeUse();
}

// Compares extents as text because NaN is unequal to itself, so a missing value could not be
// matched number by number. The order is that of the answers: the three minima, then the three
// maxima.
QString extentText(const QZORExtent &e)
{
    QStringList parts;
    for (double v : {e.first.x, e.first.y, e.first.z, e.second.x, e.second.y, e.second.z})
        parts << (std::isnan(v) ? QStringLiteral("nan") : QString::number(v));
    return parts.join(',');
}

} // namespace

class TestReadMetadataFeatureCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordsOfTheAnswers();
    void repeatedTypesKeepTheLaterValue();
    void overallExtents_data();
    void overallExtents();
    void cachingCallback();
};

void TestReadMetadataFeatureCommand::initTestCase()
{
    QVERIFY(QZORGetSession());
    ZORFormatDescription format;
    format.shortName = QString::fromLatin1(kFormat);
    format.properties.insert(QStringLiteral("FORMAT_NAME"), format.shortName);
    format.searches << QStringLiteral("zor_all_features") << QStringLiteral("zor_metadata");
    // Each call makes a new reader, so position and callback start afresh for every command, while
    // the record from callbacks() carries over.
    format.makeReader = [](ZORSession &, bool, const QStringList &) -> IZORUniversalReader * {
        return new MetadataReader;
    };
    zor::registerFormat(format);
}

void TestReadMetadataFeatureCommand::recordsOfTheAnswers()
{
    QZORReadMetadataFeatureCommand command;
    // The first answer's extent sets min x 0, min y 1, max x 9 and max y 4.5 and leaves out both z
    // values. Its system list starts with a comma, which gives an empty first name, and it holds a
    // duplicate and an unknown name.
    configure(command, "wells|Wells <&> more|0,1,nan,9,4.5,nan|,LL-WGS84,LL-WGS84,NO-SUCH-SYSTEM|wells.pvq;"
                       "plain||");
    QSignalSpy spy(&command, &QZORReadMetadataFeatureCommand::resultReady);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    QCOMPARE(spy.count(), 1);
    const auto records = spy.first().at(0).value<QList<qzorobjects::QZORMetadata>>();
    QCOMPARE(records.size(), 2);
    const qzorobjects::QZORMetadata &wells = records.at(0);
    QCOMPARE(wells.featureType, QStringLiteral("wells"));
    QCOMPARE(wells.displayName, QStringLiteral("Wells <&> more"));
    QCOMPARE(wells.cacheFileName, QStringLiteral("wells.pvq"));
    QCOMPARE(wells.bounds.maxY, 4.5);
    QVERIFY(std::isnan(wells.bounds.minZ));
    // Every listed name stays; only a name the manager knows gets a definition.
    QCOMPARE(wells.coordinateSystems, (QStringList{"", "LL-WGS84", "LL-WGS84", "NO-SUCH-SYSTEM"}));
    // Four listed names leave one key: the duplicates share it, and neither the empty nor the
    // unknown name adds another.
    QCOMPARE(wells.coordinateSystemDefinitions.keys(), QStringList{"LL-WGS84"});
    QVERIFY(wells.coordinateSystemDefinitions.value("LL-WGS84").contains("DT_NAME"));
    const qzorobjects::QZORMetadata &plain = records.at(1);
    // A record with a feature type and nothing else is still valid. Missing texts stay null,
    // missing extents are NaN and the counters are zero.
    QVERIFY(plain.isValid());
    QVERIFY(plain.displayName.isNull());
    QVERIFY(plain.cacheFileName.isNull());
    QVERIFY(std::isnan(plain.bounds.minX));
    QCOMPARE(plain.numEntries, 0u);
    QCOMPARE(plain.geometryClasses, 0ull);
}

void TestReadMetadataFeatureCommand::repeatedTypesKeepTheLaterValue()
{
    // Type "a" comes first and third with different extents and files, and "b" in between, so
    // keeping the first value and keeping the last give different results.
    const QString answers = "a||0,0,0,1,1,1||first.pvq;b||2,2,2,3,3,3||b.pvq;a||5,5,5,6,6,6||second.pvq";
    QZORReadMetadataFeatureCommand metadata;
    configure(metadata, answers);
    QSignalSpy records(&metadata, &QZORReadMetadataFeatureCommand::resultReady);
    QCOMPARE(metadata.execute(), ZOR_SUCCESS);
    // The metadata command returns a list and keeps both records of "a". The two commands below
    // return tables keyed by type, where the later record replaces the earlier one.
    QCOMPARE(records.first().at(0).value<QList<qzorobjects::QZORMetadata>>().size(), 3);

    QZORReadCacheFilenameMetadataCommand files;
    configure(files, answers);
    QSignalSpy names(&files, &QZORReadCacheFilenameMetadataCommand::cacheFilenamesRead);
    QCOMPARE(files.execute(), ZOR_SUCCESS);
    const auto byType = names.first().at(0).value<QHash<QString, QString>>();
    QCOMPARE(byType, (QHash<QString, QString>{{"a", "second.pvq"}, {"b", "b.pvq"}}));

    QZORReadExtentsCommand extents;
    configure(extents, answers);
    QSignalSpy table(&extents, &QZORReadExtentsCommand::extentsRead);
    QCOMPARE(extents.execute(), ZOR_SUCCESS);
    const auto extentByType = table.first().at(0).value<QHash<QString, QZORExtent>>();
    QCOMPARE(extentByType.size(), 2);
    // The second box replaces the first and is not united with it, which would have given
    // "0,0,0,6,6,6".
    QCOMPARE(extentText(extentByType.value("a")), QStringLiteral("5,5,5,6,6,6"));
}

void TestReadMetadataFeatureCommand::overallExtents_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<QString>("expected");
    // Min x is the smaller of 0 and -5, min y of 0 and 2, max x the larger of 10 and 3, max y of
    // 10 and 20. Only "b" has z values, so 1 and 4 are taken as they are; letting NaN into the
    // comparison could lose them.
    QTest::newRow("union, missing z ignored") << "a||0,0,nan,10,10,nan;b||-5,2,1,3,20,4" << true << "-5,0,1,10,20,4";
    QTest::newRow("nothing to unite") << "" << true << "nan,nan,nan,nan,nan,nan";
    // The "-" is a filler that is not compared, because the overall signal is not expected in this
    // row.
    QTest::newRow("not asked for") << "a||0,0,0,1,1,1" << false << "-";
}

void TestReadMetadataFeatureCommand::overallExtents()
{
    QFETCH(QString, answers);
    QFETCH(bool, calculate);
    QFETCH(QString, expected);
    QZORReadExtentsCommand command;
    configure(command, answers);
    command.setOverallExtentsCalculationEnabled(calculate);
    QSignalSpy table(&command, &QZORReadExtentsCommand::extentsRead);
    QSignalSpy overall(&command, &QZORReadExtentsCommand::overallExtentsCalculated);
    QCOMPARE(command.execute(), ZOR_SUCCESS);
    // The table by type is announced once in every row, even when there are no answers or no
    // overall extent was asked for.
    QCOMPARE(table.count(), 1);
    QCOMPARE(overall.count(), calculate ? 1 : 0);
    if (calculate)
        QCOMPARE(extentText(overall.first().at(0).value<QZORExtent>()), expected);
}

void TestReadMetadataFeatureCommand::cachingCallback()
{
    LogCollector status(QStringLiteral("status"));
    // The record is static and may hold answers from an earlier command, so it is cleared before
    // the counts are checked.
    callbacks() = CallbackRecord();
    QZORReadMetadataFeatureCommand command;
    configure(command, "a||;b||;c||;d||");
    command.setCachingCallbackFrequency(1);
    // An abort that arrives while the reader reads the third answer: that callback says stop.
    callbacks().beforeCallback = [&command](ZOR_UInt64 count) {
        if (count == 30)
            command.abort();
    };
    command.execute();
    // The counts passed were 10, 20 and 30. The abort comes just before the third call, which
    // therefore returns false, and the fourth item is not read although the dataset holds it.
    QCOMPARE(callbacks().answers, (QList<ZOR_Boolean>{ZOR_TRUE, ZOR_TRUE, ZOR_FALSE}));
    // The stopping callback still writes its progress line, so there are three lines for three
    // calls.
    QCOMPARE(status.linesContaining("Features read: ").size(), 3);
    QCOMPARE(status.linesContaining("Features read: 30").size(), 1);
    // The read ended without a callback left on the reader.
    QVERIFY(!callbacks().registeredAtClose);

    // Without a frequency no callback is set at all.
    callbacks() = CallbackRecord();
    // The reset just before also dropped the lambda that refers to the first command, so nothing
    // can abort this run.
    QZORReadMetadataFeatureCommand plain;
    configure(plain, "a||;b||");
    QCOMPARE(plain.execute(), ZOR_SUCCESS);
    QVERIFY(callbacks().answers.isEmpty());
}

// The class is declared in this source file, so the generated meta-object code has to be included
// after it for the slots to be found.
QTEST_MAIN(TestReadMetadataFeatureCommand)
#include "tst_qzorreadmetadatafeaturecommand.moc"
