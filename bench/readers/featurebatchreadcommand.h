#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"

#include <zor/features/zorfeaturecodec.h>

class IZORFeature;

// Reads like any read feature command and brings every feature back: in a worker process each
// batch of features leaves in a state of its own (the engine's feature batch: every attribute
// and the geometry of each), and the host rebuilds every feature from it. Registered by name, so that the benchmark's
// worker program can build it.
class FeatureBatchReadCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    FeatureBatchReadCommand();
    ~FeatureBatchReadCommand() override;

    // On the host: the features rebuilt so far, and the last of them.
    int received() const { return received_; }
    const IZORFeature *lastReceived() const { return host_; }

protected:
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

private:
    zor::FeatureBatchWriter batch_;
    // In the worker: the last feature found to be the engine's own.
    const IZORFeature *checked_ = nullptr;
    int received_ = 0;
    IZORFeature *host_ = nullptr;
};
