#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class IZORSession;
class IZORFeature;

// One stage of a factory pipeline. Output features are made with the session and belong to
// the pipeline once appended to out.
class ZOR_EXPORT ZORPipelineFactory
{
public:
    virtual ~ZORPipelineFactory();
    // words: the definition after "FACTORY_DEF * <name>".
    virtual ZOR_Status configure(const QStringList &words, QString &error) = 0;
    virtual ZOR_Status process(IZORSession &session, IZORFeature &feature, std::vector<IZORFeature *> &out,
                               QString &error) = 0;
    virtual ZOR_Status finish(IZORSession &session, std::vector<IZORFeature *> &out, QString &error) = 0;
};

namespace zor {
typedef std::function<ZORPipelineFactory *()> PipelineFactoryMaker;
// Factories are found by the name in their definition; a later registration replaces one.
ZOR_EXPORT void registerPipelineFactory(const QString &name, PipelineFactoryMaker maker);
ZOR_EXPORT void unregisterPipelineFactory(const QString &name);
ZOR_EXPORT PipelineFactoryMaker pipelineFactory(const QString &name);
} // namespace zor
