#include "featurebatchreadcommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/features/zorfeaturecodec.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/izorsession.h>

#include <QDataStream>

QZOR_REGISTER_COMMAND(FeatureBatchReadCommand);

namespace {

// Features per state frame: large enough that the frames' own cost is small, small enough that
// a batch never holds much memory.
constexpr qint32 kBatch = 1000;

} // namespace

FeatureBatchReadCommand::FeatureBatchReadCommand() = default;

FeatureBatchReadCommand::~FeatureBatchReadCommand()
{
    if (host_)
        QZORGetSession()->destroyFeature(host_);
}

void FeatureBatchReadCommand::beginRead()
{
    batch_.clear();
    checked_ = nullptr;
}

bool FeatureBatchReadCommand::processFeature(const IZORFeature &feature)
{
    // The read loop hands the same feature over each time: its kind is looked at once.
    if (&feature != checked_) {
        if (!dynamic_cast<const zor::FeatureImpl *>(&feature))
            return false;
        checked_ = &feature;
    }
    batch_.append(static_cast<const zor::FeatureImpl &>(feature));
    if (batch_.count() == kBatch) {
        emitStateChanged();
        batch_.clear();
    }
    return true;
}

void FeatureBatchReadCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << qint32(batch_.count()) << batch_.bytes();
}

void FeatureBatchReadCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qint32 count = 0;
    QByteArray batch;
    stream >> count >> batch;
    if (!host_)
        host_ = QZORGetSession()->createFeature();
    auto *target = dynamic_cast<zor::FeatureImpl *>(host_);
    if (!target)
        return;
    zor::FeatureBatchReader reader(batch.constData(), batch.size());
    for (qint32 i = 0; i < count && reader.next(*target); ++i)
        ++received_;
}
