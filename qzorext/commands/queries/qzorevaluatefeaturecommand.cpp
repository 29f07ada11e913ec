/*
 * Tests features picked by index against a filter and sorts their indexes into passed and failed
 * sets per feature type. `read` prepares the evaluator, `beginRead` resets the results and the
 * position in the index list, and `processFeature` matches each arriving feature with the index at
 * that position. `endRead` announces both sets, and `notify` does so again from whatever the state
 * holds, including results loaded from a worker process.
 */
#include "commands/queries/qzorevaluatefeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>

QZOR_REGISTER_COMMAND(QZOREvaluateFeatureCommand);

QZOREvaluateFeatureCommand::QZOREvaluateFeatureCommand()
{
    qRegisterMetaType<QList<ZOR_UInt32>>("QList<ZOR_UInt32>");
    qRegisterMetaType<IndexesByType>("QHash<QString, QSet<ZOR_UInt32> >");
    setOpenDatasetEnabled(ZOR_FALSE);
    setKeepDatasetOpenEnabled(ZOR_TRUE);
    setKeepReaderAliveEnabled(ZOR_TRUE);
}

// Delegates first, so the reader and dataset settings are in place before the indexes are set.
QZOREvaluateFeatureCommand::QZOREvaluateFeatureCommand(const QList<ZOR_UInt32> &featureIndexes)
    : QZOREvaluateFeatureCommand()
{
    setFeatureIndexes(featureIndexes, QStringList());
}

QZOREvaluateFeatureCommand::~QZOREvaluateFeatureCommand()
{
    releaseTestEvaluator();
}

QString QZOREvaluateFeatureCommand::name() const
{
    return tr("Evaluate Feature Command");
}

// Takes effect at the next `read`, where the evaluator is built from both values.
void QZOREvaluateFeatureCommand::setFilter(const QHash<QString, QString> &filter, bool negate)
{
    filter_ = filter;
    negate_ = negate;
}

void QZOREvaluateFeatureCommand::getResult(IndexesByType &passed, IndexesByType &failed) const
{
    passed = passed_;
    failed = failed_;
}

void QZOREvaluateFeatureCommand::releaseTestEvaluator()
{
    testEvaluator_.reset();
}

// The negation is handed to the evaluator, so `processFeature` uses its answer as it comes and
// must not invert it again.
ZOR_Status QZOREvaluateFeatureCommand::read()
{
    // A filter that makes no test fails the read rather than passing every feature untested.
    if (QZORTestEvaluator::forRead(filter_, negate_, testEvaluator_) != ZOR_SUCCESS)
        return ZOR_FAILURE;
    return QZORReadFeatureCommand::read();
}

void QZOREvaluateFeatureCommand::beginRead()
{
    // This is the position in `featureIndexes()`; unless it restarts at zero, a second read would
    // pair features with the wrong indexes or run past the list.
    evaluatedCount_ = 0;
    failureReported_ = false;
    passed_.clear();
    failed_.clear();
}

// Relies on features arriving in the order of the index list, since a feature does not tell its
// own index here. With indexes 4, 9, 2, the second feature is filed under 9.
bool QZOREvaluateFeatureCommand::processFeature(const IZORFeature &feature)
{
    // Starts as true so that, with no evaluator, every feature counts as passed.
    bool pass = true;
    if (testEvaluator_) {
        // The test only reads the feature; the evaluator's interface is not const.
        if (testEvaluator_->evaluate(const_cast<IZORFeature &>(feature), pass) != ZOR_SUCCESS) {
            if (!failureReported_) {
                QZORLogManager::instance()->logWarning(tr("The test evaluator failed to process the feature. Please "
                                                          "make sure the test conditions are valid"),
                                                       QStringLiteral("zorobj"));
                failureReported_ = true;
            }
            // Untested is not passed: the feature is filed as failed and the test stays for the next.
            pass = false;
        }
    }
    const QList<ZOR_UInt32> &indexes = featureIndexes();
    // Checked before `at`, which requires a valid position. With three indexes, a fourth feature
    // finds the counter at 3, is logged and left out of both sets, and the read continues.
    if (evaluatedCount_ >= indexes.size()) {
        QZORLogManager::instance()->logWarning(QStringLiteral("Index (%1) out of range (%2) when evaluating features")
                                                   .arg(evaluatedCount_)
                                                   .arg(indexes.size()),
                                               QStringLiteral("zorobj"));
        return true;
    }
    const QString type = QString::fromUtf8(feature.getFeatureType());
    // The counter advances for failed and untestable features too, which keeps the pairing in
    // step. An index listed twice uses two positions but occupies one place in a set.
    const ZOR_UInt32 index = indexes.at(evaluatedCount_++);
    (pass ? passed_ : failed_)[type].insert(index);
    return true;
}

// The evaluator is needed only during the read and is built anew by the next one; the result sets
// stay available to `getResult`.
void QZOREvaluateFeatureCommand::endRead()
{
    releaseTestEvaluator();
    Q_EMIT resultReady(passed_, failed_);
}

void QZOREvaluateFeatureCommand::notify()
{
    Q_EMIT resultReady(passed_, failed_);
    QZORReadFeatureCommand::notify();
}

void QZOREvaluateFeatureCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    stream << filter_ << negate_;
}

void QZOREvaluateFeatureCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    // The same order as written: the filter, then the negation.
    qzorframe::read(stream, filter_, negate_);
}

void QZOREvaluateFeatureCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    // Both sets have the same type, so swapping them on one side only would still load without an
    // error but exchange passed and failed.
    stream << passed_ << failed_;
}

void QZOREvaluateFeatureCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, passed_, failed_);
}
