#pragma once

#include <zor/readers/izorfactorypipeline.h>
#include <zor/readers/zorpipelinefactory.h>

#include <QString>

#include <deque>
#include <memory>
#include <vector>

class ZORSession;

// Features pass through the stages in the order they were added; what the last stage puts
// out waits for getOutputFeature.
class ZORFactoryPipelineImpl : public IZORFactoryPipeline
{
public:
    ZORFactoryPipelineImpl(ZORSession &session, const QString &name);
    ~ZORFactoryPipelineImpl() override;

    ZOR_Status addFactories(const char *definition, const char *separator) override;
    ZOR_Status processFeature(IZORFeature &feature) override;
    ZOR_Status allDone() override;
    ZOR_Status getOutputFeature(IZORFeature &feature) override;

private:
    ZOR_Status runFrom(size_t stage, std::vector<IZORFeature *> features);
    void destroy(std::vector<IZORFeature *> &features);

    ZORSession &session_;
    QString name_;
    std::vector<std::unique_ptr<ZORPipelineFactory>> stages_;
    std::deque<IZORFeature *> outputs_;
};
