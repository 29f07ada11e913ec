#include "featurebatchreadcommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/features/zorfeaturecodec.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/zorgeometryxml.h>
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
    inBatch_ = 0;
}

bool FeatureBatchReadCommand::processFeature(const IZORFeature &feature)
{
    const auto *engineFeature = dynamic_cast<const zor::FeatureImpl *>(&feature);
    if (!engineFeature)
        return false;
    QByteArray attributes;
    zor::encodeAttributes(*engineFeature, attributes);
    QByteArray geometry;
    if (const IZORGeometry *shape = feature.getGeometry())
        zor::geometryToBinary(*shape, geometry);
    QDataStream out(&batch_, QIODevice::WriteOnly | QIODevice::Append);
    out << QByteArray(feature.getFeatureType()) << QByteArray(feature.getCoordSys()) << attributes << geometry;
    if (++inBatch_ == kBatch) {
        emitStateChanged();
        batch_.clear();
        inBatch_ = 0;
    }
    return true;
}

void FeatureBatchReadCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << inBatch_ << batch_;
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
    QDataStream in(batch);
    zor::AttributeRecordCache records;
    for (qint32 i = 0; i < count && target && in.status() == QDataStream::Ok; ++i) {
        QByteArray type, coordSys, attributes, geometry;
        in >> type >> coordSys >> attributes >> geometry;
        target->setFeatureType(type.constData());
        target->setCoordSys(coordSys.constData());
        if (!zor::decodeAttributes(attributes.constData(), attributes.size(), *target, records))
            break;
        IZORGeometry *shape = target->takeGeometry();
        if (!shape || !zor::refillFromBinary(*shape, geometry.constData(), geometry.size())) {
            delete shape;
            shape = zor::geometryFromBinary(geometry.constData(), geometry.size());
        }
        target->setGeometry(shape);
        ++received_;
    }
}
