/*
 * Finds which features pass a test by giving each one its position within its type and joining
 * neighbouring positions into ranges. read() prepares the test evaluator before the inherited
 * read, beginRead() empties the tallies, processFeature() extends or closes a range, and endRead()
 * adds the ranges still open. The finished result_ is also the command's saved state, so notify()
 * can emit it after a load as well.
 */
#include "commands/queries/qzorreadfeatureidscommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <zor/features/izorfeature.h>

QZOR_REGISTER_COMMAND(QZORReadFeatureIdsCommand);

QZORReadFeatureIdsCommand::QZORReadFeatureIdsCommand()
{
    // Qt needs the type registered under this name to carry it through queued signal connections.
    qRegisterMetaType<FeatureTypeNameFeatureIndexHash>("FeatureTypeNameFeatureIndexHash");
    setOpenDatasetEnabled(ZOR_FALSE);
    setKeepDatasetOpenEnabled(ZOR_TRUE);
    setKeepReaderAliveEnabled(ZOR_TRUE);
    setReadAll();
}

QZORReadFeatureIdsCommand::~QZORReadFeatureIdsCommand() = default;

QString QZORReadFeatureIdsCommand::name() const
{
    return tr("Read Feature Ids Command");
}

void QZORReadFeatureIdsCommand::setFeatureTypes(const QStringList &featureTypes)
{
    QHash<QString, QStringList> lists;
    if (!featureTypes.isEmpty())
        lists.insert(QStringLiteral("zor_feature_type"), featureTypes);
    setConstraints({}, lists, {});
}

void QZORReadFeatureIdsCommand::setFilter(const QHash<QString, QString> &filter, bool negate)
{
    filter_ = filter;
    negate_ = negate;
}

void QZORReadFeatureIdsCommand::getFilter(QHash<QString, QString> &filter) const
{
    filter = filter_;
}

FeatureTypeNameFeatureIndexHash QZORReadFeatureIdsCommand::result() const
{
    return result_;
}

void QZORReadFeatureIdsCommand::releaseTestEvaluator()
{
    testEvaluator_.reset();
}

ZOR_Status QZORReadFeatureIdsCommand::read()
{
    // A filter that makes no test fails the read rather than answering that nothing passes.
    if (QZORTestEvaluator::forRead(filter_, negate_, testEvaluator_) != ZOR_SUCCESS)
        return ZOR_FAILURE;
    // The evaluator must be in place before this call, because processFeature() and endRead() take
    // a null one to mean that there is no filter.
    return QZORReadFeatureCommand::read();
}

void QZORReadFeatureIdsCommand::beginRead()
{
    result_.clear();
    counters_.clear();
    openRanges_.clear();
}

bool QZORReadFeatureIdsCommand::processFeature(const IZORFeature &feature)
{
    const QString type = QString::fromUtf8(feature.getFeatureType());
    const ZOR_UInt32 p = counters_.value(type, 0);
    bool pass = true;
    if (testEvaluator_) {
        bool result = true;
        // The test only reads the feature; the evaluator's interface is not const.
        pass = testEvaluator_->evaluate(const_cast<IZORFeature &>(feature), result) == ZOR_SUCCESS && result;
    }
    // With positions 0, 1, 2 and 4 passing, the open range grows to (0, 2); at 4, 2 + 1 does not
    // match, so (0, 2) moves to result_ and (4, 4) opens.
    if (testEvaluator_ && pass) {
        auto open = openRanges_.find(type);
        if (open == openRanges_.end()) {
            openRanges_.insert(type, {p, p});
        } else if (open->second + 1 == p) {
            open->second = p;
        } else {
            result_[type].append(*open);
            *open = {p, p};
        }
    }
    // Features that fail the test are counted too, so a position refers to all features of the
    // type that were read.
    counters_.insert(type, p + 1);
    return true;
}

void QZORReadFeatureIdsCommand::endRead()
{
    // The second number is a count here: five features give (0, 5), whereas a filter that passes
    // all five gives (0, 4).
    if (!testEvaluator_) {
        for (auto it = counters_.cbegin(); it != counters_.cend(); ++it)
            result_[it.key()].append({0, it.value()});
    } else {
        for (auto it = openRanges_.cbegin(); it != openRanges_.cend(); ++it)
            result_[it.key()].append(it.value());
        releaseTestEvaluator();
    }
    Q_EMIT resultReady(result_);
}

void QZORReadFeatureIdsCommand::notify()
{
    Q_EMIT resultReady(result_);
    QZORReadFeatureCommand::notify();
}

void QZORReadFeatureIdsCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    // Beyond the read feature command's fields, so that a worker process tests what was asked.
    stream << filter_ << negate_;
}

void QZORReadFeatureIdsCommand::loadConfiguration(QDataStream &stream)
{
    // Fields must be read in the order saveConfiguration() writes them: the base class's first,
    // then the filter and its negation.
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    qzorframe::read(stream, filter_, negate_);
}

void QZORReadFeatureIdsCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << result_;
}

void QZORReadFeatureIdsCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, result_);
}
