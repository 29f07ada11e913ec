#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <QList>

#include <zor/features/izorfeature.h>

// Makes empty engine features in the process session; the receiver of featuresCreated owns
// them and releases them with the destroy-feature command.
class QZOREXT_EXPORT QZORCreateFeatureCommand : public QZORCommand
{
    Q_OBJECT

public:
    explicit QZORCreateFeatureCommand(quint32 count = 1);

    QString name() const override;

Q_SIGNALS:
    void featuresCreated(QList<IZORFeature *> features);

protected:
    ZOR_Status executeImp() override;

private:
    quint32 count_;
};

Q_DECLARE_METATYPE(IZORFeature *)
