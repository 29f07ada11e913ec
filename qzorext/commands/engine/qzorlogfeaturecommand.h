#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

class IZORFeature;

// Writes one feature to the session log. Owns the feature: it is destroyed once the command
// has run, or with the command when it never ran.
class QZOREXT_EXPORT QZORLogFeatureCommand : public QZORCommand
{
    Q_OBJECT

public:
    QZORLogFeatureCommand();
    QZORLogFeatureCommand(IZORFeature *feature, ZOR_MsgLevel level, qint32 limit);
    ~QZORLogFeatureCommand() override;

    QString name() const override;

protected:
    ZOR_Status executeImp() override;

private:
    IZORFeature *feature_ = nullptr;
    ZOR_MsgLevel level_ = ZOR_INFORM;
    qint32 limit_ = 20;
};
