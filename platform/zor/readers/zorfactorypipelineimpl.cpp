/*
 * Sends features through a chain of stages and queues what the last one puts out. addFactories
 * builds the chain; processFeature sends a copy of its input through runFrom, and allDone then
 * flushes the stages, so it belongs after the last processFeature. The pipeline owns the features
 * in flight and in the queue and returns them to the session with destroyFeature.
 */
#include <zor/readers/zorfactorypipelineimpl.h>

#include <zor/features/izorfeature.h>
#include <zor/zorsession.h>

ZORFactoryPipelineImpl::ZORFactoryPipelineImpl(ZORSession &session, const QString &name)
    : session_(session)
    , name_(name)
{}

ZORFactoryPipelineImpl::~ZORFactoryPipelineImpl()
{
    for (IZORFeature *f : outputs_)
        session_.destroyFeature(f);
}

// With the default separator, "FACTORY_DEF * Name a b" configures the factory "Name" with the
// words a and b; the second word is not looked at. A stage joins the chain only once it is
// configured, so a failed call leaves the chain as it was.
ZOR_Status ZORFactoryPipelineImpl::addFactories(const char *definition, const char *separator)
{
    const QString sep = QString::fromUtf8(separator && *separator ? separator : " ");
    const QStringList words = QString::fromUtf8(definition ? definition : "").split(sep, Qt::SkipEmptyParts);
    if (words.size() < 3 || words.at(0) != QLatin1String("FACTORY_DEF")) {
        session_.setLastError(QStringLiteral("Pipeline '%1': a factory definition starts with "
                                             "'FACTORY_DEF * <factory name>'")
                                  .arg(name_));
        return ZOR_FAILURE;
    }
    const QString factoryName = words.at(2);
    const zor::PipelineFactoryMaker maker = zor::pipelineFactory(factoryName);
    if (!maker) {
        session_.setLastError(
            QStringLiteral("Pipeline '%1': the factory '%2' is not available").arg(name_, factoryName));
        return ZOR_FAILURE;
    }
    std::unique_ptr<ZORPipelineFactory> stage(maker());
    QString error;
    if (!stage || stage->configure(words.mid(3), error) != ZOR_SUCCESS) {
        session_.setLastError(
            QStringLiteral("Pipeline '%1': the factory '%2' could not be set up: %3").arg(name_, factoryName, error));
        return ZOR_FAILURE;
    }
    stages_.push_back(std::move(stage));
    return ZOR_SUCCESS;
}

void ZORFactoryPipelineImpl::destroy(std::vector<IZORFeature *> &features)
{
    for (IZORFeature *f : features)
        session_.destroyFeature(f);
    features.clear();
}

// Takes over the features. A stage must put new features into `next`, not `f` itself, because the
// inputs are destroyed after their stage has run. Starting at stages_.size() just queues them.
ZOR_Status ZORFactoryPipelineImpl::runFrom(size_t stage, std::vector<IZORFeature *> features)
{
    for (size_t i = stage; i < stages_.size(); ++i) {
        std::vector<IZORFeature *> next;
        for (IZORFeature *f : features) {
            QString error;
            if (stages_[i]->process(session_, *f, next, error) != ZOR_SUCCESS) {
                session_.setLastError(QStringLiteral("Pipeline '%1': %2").arg(name_, error));
                destroy(features);
                destroy(next);
                return ZOR_FAILURE;
            }
        }
        destroy(features);
        features.swap(next);
    }
    outputs_.insert(outputs_.end(), features.begin(), features.end());
    return ZOR_SUCCESS;
}

ZOR_Status ZORFactoryPipelineImpl::processFeature(IZORFeature &feature)
{
    IZORFeature *copy = session_.createFeature();
    if (!copy || feature.copyInto(*copy) != ZOR_SUCCESS) {
        session_.destroyFeature(copy);
        return ZOR_FAILURE;
    }
    return runFrom(0, {copy});
}

// Stage i finishes before stage i + 1, so what it held back still reaches the later stages before
// they are told to finish.
ZOR_Status ZORFactoryPipelineImpl::allDone()
{
    for (size_t i = 0; i < stages_.size(); ++i) {
        std::vector<IZORFeature *> out;
        QString error;
        if (stages_[i]->finish(session_, out, error) != ZOR_SUCCESS) {
            session_.setLastError(QStringLiteral("Pipeline '%1': %2").arg(name_, error));
            destroy(out);
            return ZOR_FAILURE;
        }
        if (runFrom(i + 1, out) != ZOR_SUCCESS)
            return ZOR_FAILURE;
    }
    return ZOR_SUCCESS;
}

// The feature leaves the queue even if copying it fails.
ZOR_Status ZORFactoryPipelineImpl::getOutputFeature(IZORFeature &feature)
{
    if (outputs_.empty()) {
        session_.setLastError(QStringLiteral("Pipeline '%1' has no output feature").arg(name_));
        return ZOR_FAILURE;
    }
    IZORFeature *f = outputs_.front();
    outputs_.pop_front();
    const ZOR_Status s = f->copyInto(feature);
    session_.destroyFeature(f);
    return s;
}
