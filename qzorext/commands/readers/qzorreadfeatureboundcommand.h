/*
 * The box lives in bounds_, which the read hooks fill and the state overrides carry through a
 * stream, so that notify can send resultReady for a command whose state was loaded without a read
 * of its own.
 */
#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"
#include "core/qzorbounds.h"
#include "qzorext_export.h"

// Reads the features the constraints select and answers the box enclosing their bounding
// boxes.
class QZOREXT_EXPORT QZORReadFeatureBoundCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZORReadFeatureBoundCommand();

    QString name() const override;
    void notify() override;

Q_SIGNALS:
    void resultReady(const ZORCoord3D &minimum, const ZORCoord3D &maximum);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    void emitResult();

    QZORBounds bounds_;
};
