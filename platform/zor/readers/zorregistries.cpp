// The engine's process-wide registries: formats, pipeline factories, the coordinate-system
// manager's maker. Each is a function-local static so registration from static initialisers
// of other files never runs before it exists.
#include <zor/coordsys/zorcoordsysprovider.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/readers/zorpipelinefactory.h>

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace zor {

namespace {

struct Formats
{
    QMutex mutex;
    QList<ZORFormatDescription> list;
};

Formats &formats()
{
    static Formats f;
    return f;
}

struct Factories
{
    QMutex mutex;
    QHash<QString, PipelineFactoryMaker> makers;
};

Factories &factories()
{
    static Factories f;
    return f;
}

std::atomic<CoordSysManagerFactory> gCoordSysFactory{nullptr};

} // namespace

void registerFormat(const ZORFormatDescription &format)
{
    Formats &f = formats();
    QMutexLocker lock(&f.mutex);
    for (ZORFormatDescription &d : f.list)
        if (d.shortName.compare(format.shortName, Qt::CaseInsensitive) == 0) {
            d = format;
            return;
        }
    f.list.append(format);
}

QList<ZORFormatDescription> registeredFormats()
{
    Formats &f = formats();
    QMutexLocker lock(&f.mutex);
    return f.list;
}

bool findFormat(const QString &shortName, ZORFormatDescription &format)
{
    Formats &f = formats();
    QMutexLocker lock(&f.mutex);
    for (const ZORFormatDescription &d : f.list)
        if (d.shortName.compare(shortName, Qt::CaseInsensitive) == 0) {
            format = d;
            return true;
        }
    return false;
}

void registerPipelineFactory(const QString &name, PipelineFactoryMaker maker)
{
    Factories &f = factories();
    QMutexLocker lock(&f.mutex);
    f.makers.insert(name, std::move(maker));
}

void unregisterPipelineFactory(const QString &name)
{
    Factories &f = factories();
    QMutexLocker lock(&f.mutex);
    f.makers.remove(name);
}

PipelineFactoryMaker pipelineFactory(const QString &name)
{
    Factories &f = factories();
    QMutexLocker lock(&f.mutex);
    return f.makers.value(name);
}

void setCoordSysManagerFactory(CoordSysManagerFactory factory)
{
    gCoordSysFactory.store(factory);
}

CoordSysManagerFactory coordSysManagerFactory()
{
    return gCoordSysFactory.load();
}

} // namespace zor

ZORPipelineFactory::~ZORPipelineFactory() = default;
