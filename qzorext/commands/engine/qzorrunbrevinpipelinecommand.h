#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <qzorcore/qzorstring.h>

class IZORFeature;

// Pushes one feature through the chart pipeline and keeps where the pipeline wrote the
// picture. Neither the feature nor the result is streamed, so the result is only seen on
// the engine thread.
class QZOREXT_EXPORT QZORRunBrevinPipelineCommand : public QZORCommand
{
    Q_OBJECT

public:
    // The parent is not used: a command never has one.
    explicit QZORRunBrevinPipelineCommand(QObject *parent = nullptr);
    ~QZORRunBrevinPipelineCommand() override;

    QString name() const override;

    // Takes the feature over; an earlier one is not destroyed.
    void setFeature(IZORFeature *feature);
    QZORString &pngLoc();

protected:
    ZOR_Status executeImp() override;

private:
    IZORFeature *feature_ = nullptr;
    QZORString pngLoc_;
};
