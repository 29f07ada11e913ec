#pragma once

#include "commands/queries/qzorreadmetadatafeaturecommand.h"
#include "qzorext_export.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QPair>

typedef QPair<ZORCoord3D, ZORCoord3D> QZORExtent;

// Reads only the extent of each feature type from the metadata features and, when asked, the
// union of them all.
class QZOREXT_EXPORT QZORReadExtentsCommand : public QZORReadMetadataFeatureCommand
{
    Q_OBJECT

public:
    QZORReadExtentsCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    void setOverallExtentsCalculationEnabled(bool enabled);

Q_SIGNALS:
    // Feature type name to (minimum x, y, z; maximum x, y, z).
    void extentsRead(QHash<QString, QPair<ZORCoord3D, ZORCoord3D>> extents);
    void overallExtentsCalculated(const QPair<ZORCoord3D, ZORCoord3D> &overallExtents);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    void clearExtents();
    void calculateOverallExtents();
    void emitExtents();

    QHash<QString, QZORExtent> extents_;
    QZORExtent overallExtents_;
    bool overallExtentsCalculationEnabled_ = false;
    QElapsedTimer timer_;
};

Q_DECLARE_METATYPE(QZORExtent)
