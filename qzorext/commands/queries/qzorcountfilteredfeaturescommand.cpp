/*
 * Counts, per feature type, how many features pass a filter, fail it or cannot be tested. `read`
 * builds the evaluator before handing over to the base read; `beginRead` empties the tallies,
 * `processFeature` adds to them and `endRead` announces them. When a worker process does the
 * counting, the filter travels in the configuration and the tallies come back in the state, so
 * `notify` can announce them on the posting side.
 */
#include "commands/queries/qzorcountfilteredfeaturescommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>

QZOR_REGISTER_COMMAND(QZORCountFilteredFeaturesCommand);

// Three `qint32` make the 12 bytes declared for this record in the header; a field added here must
// be read back in the same place and change that size.
QDataStream &operator<<(QDataStream &stream, const FilterCounts &counts)
{
    return stream << counts.passed << counts.failed << counts.errors;
}

QDataStream &operator>>(QDataStream &stream, FilterCounts &counts)
{
    return stream >> counts.passed >> counts.failed >> counts.errors;
}

// The metatypes are registered so that `resultReady` can carry its hash over a queued connection,
// which looks argument types up by name.
QZORCountFilteredFeaturesCommand::QZORCountFilteredFeaturesCommand()
{
    qRegisterMetaType<FilterCounts>("FilterCounts");
    qRegisterMetaType<QHash<QString, FilterCounts>>("QHash<QString, FilterCounts>");
    setOpenDatasetEnabled(ZOR_FALSE);
    setKeepDatasetOpenEnabled(ZOR_TRUE);
    setKeepReaderAliveEnabled(ZOR_TRUE);
    setReadAll();
}

QZORCountFilteredFeaturesCommand::~QZORCountFilteredFeaturesCommand() = default;

QString QZORCountFilteredFeaturesCommand::name() const
{
    return tr("Count Filtered Features Command");
}

void QZORCountFilteredFeaturesCommand::setFilter(const QHash<QString, QString> &filter)
{
    filter_ = filter;
}

void QZORCountFilteredFeaturesCommand::getFilter(QHash<QString, QString> &filter) const
{
    filter = filter_;
}

FilterCounts QZORCountFilteredFeaturesCommand::getCounts(const QString &featureType) const
{
    if (!featureType.isEmpty()) {
        FilterCounts never;
        never.errors = 1;
        return counts_.value(featureType, never);
    }
    // With one type at 3, 1, 0 and another at 2, 0, 1, the empty name answers 5, 1, 1.
    FilterCounts sum;
    for (const FilterCounts &counts : counts_) {
        sum.passed += counts.passed;
        sum.failed += counts.failed;
        sum.errors += counts.errors;
    }
    return sum;
}

ZOR_Status QZORCountFilteredFeaturesCommand::read()
{
    // A filter that makes no test fails the read rather than counting every feature an error.
    if (QZORTestEvaluator::forRead(filter_, false, testEvaluator_) != ZOR_SUCCESS)
        return ZOR_FAILURE;
    return QZORReadFeatureCommand::read();
}

void QZORCountFilteredFeaturesCommand::beginRead()
{
    failureReported_ = false;
    counts_.clear();
}

bool QZORCountFilteredFeaturesCommand::processFeature(const IZORFeature &feature)
{
    // Without an evaluator no entry is made, so the counts stay empty while the read goes on.
    if (!testEvaluator_)
        return true;
    // The first feature of a type creates its entry with zeros. Nothing is inserted before the
    // increment below, so the reference stays valid.
    FilterCounts &counts = counts_[QString::fromUtf8(feature.getFeatureType())];
    bool passed = false;
    // The test only reads the feature; the evaluator's interface is not const.
    if (testEvaluator_->evaluate(const_cast<IZORFeature &>(feature), passed) != ZOR_SUCCESS) {
        // Five untestable features in one read give one warning but five errors.
        if (!failureReported_) {
            QZORLogManager::instance()->logWarning(tr("The test evaluator failed to process the feature. Please make "
                                                      "sure the test conditions are valid"),
                                                   QStringLiteral("zorobj"));
            failureReported_ = true;
        }
        ++counts.errors;
    } else if (passed) {
        ++counts.passed;
    } else {
        ++counts.failed;
    }
    return true;
}

void QZORCountFilteredFeaturesCommand::endRead()
{
    Q_EMIT resultReady(counts_);
}

void QZORCountFilteredFeaturesCommand::notify()
{
    Q_EMIT resultReady(counts_);
    QZORReadFeatureCommand::notify();
}

void QZORCountFilteredFeaturesCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    // Beyond the read feature command's fields: a worker process counts with the same filter
    // and sends the counts back in the state.
    stream << filter_;
}

void QZORCountFilteredFeaturesCommand::loadConfiguration(QDataStream &stream)
{
    // Built before the first field is read and destroyed after the last, so it has to stay ahead
    // of the base call.
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    qzorframe::read(stream, filter_);
}

void QZORCountFilteredFeaturesCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << counts_;
}

void QZORCountFilteredFeaturesCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, counts_);
}
