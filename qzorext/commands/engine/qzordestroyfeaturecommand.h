#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QList>

class IZORFeature;

// Releases features made by the create-feature command through the process session.
class QZOREXT_EXPORT QZORDestroyFeatureCommand : public QZORCommand
{
    Q_OBJECT

public:
    explicit QZORDestroyFeatureCommand(const QList<IZORFeature *> &features);
    explicit QZORDestroyFeatureCommand(IZORFeature *feature = nullptr);

    QString name() const override;

Q_SIGNALS:
    void featuresDestroyed();

protected:
    ZOR_Status executeImp() override;

private:
    QList<IZORFeature *> features_;
};
