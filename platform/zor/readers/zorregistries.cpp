// The engine's process-wide registries: formats, pipeline factories, the coordinate-system
// manager's maker. Each is a function-local static so registration from static initialisers
// of other files never runs before it exists.
#include <zor/coordsys/zorcoordsysprovider.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/readers/zorpipelinefactory.h>
#include <zor/store/zorsearch.h>

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace zor {

namespace {

// The mutex guards the list; the functions below hold it for the whole of each access.
struct Formats
{
    QMutex mutex;
    QList<ZORFormatDescription> list;
};

// Built on the first call, which the language makes safe even when several threads arrive
// together. The caller must lock the mutex before touching the list.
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

// A single pointer needs no mutex, as atomic stores and loads are enough. It is null until a maker
// is set.
std::atomic<CoordSysManagerFactory> gCoordSysFactory{nullptr};

} // namespace

// Short names are unique without regard to case: registering "GEOJSON" after "GeoJSON" replaces
// the first description and keeps its place in the list.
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

// Only builds the description; the caller still has to pass it to registerFormat(). Apart from the
// names, extensions and coordinate-system flag, the properties are fixed: a visible file format
// that both reads and writes, with its dependencies met.
ZORFormatDescription fileFormat(const char *shortName, const char *longName, const char *extensions, bool coordSysAware,
                                ReaderMaker reader, WriterMaker writer)
{
    ZORFormatDescription d;
    d.shortName = QString::fromLatin1(shortName);
    const QString yes = QStringLiteral("YES");
    d.properties = {{QStringLiteral("FORMAT_NAME"), d.shortName},
                    {QStringLiteral("FORMAT_LONG_NAME"), QString::fromUtf8(longName)},
                    {QStringLiteral("INPUT_OUTPUT"), QStringLiteral("BOTH")},
                    {QStringLiteral("FILE_EXTENSIONS"), QString::fromUtf8(extensions)},
                    {QStringLiteral("COORD_SYSTEM_AWARE"), coordSysAware ? yes : QStringLiteral("NO")},
                    {QStringLiteral("FORMAT_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("DATASET_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("GEOGRAPHIC"), yes},
                    {QStringLiteral("VISIBLE"), yes},
                    {QStringLiteral("AUTOMATED_TRANSLATION"), QStringLiteral("BOTH")},
                    {QStringLiteral("READER_DEPENDENCY_MET"), yes},
                    {QStringLiteral("WRITER_DEPENDENCY_MET"), yes}};
    // Offers the full set of searches, against which a reader's setConstraints() parses its
    // request.
    d.searches = search::all();
    d.makeReader = std::move(reader);
    d.makeWriter = std::move(writer);
    return d;
}

// Returns a copy, so the caller can go through it without the lock, and later registrations do not
// show in it.
QList<ZORFormatDescription> registeredFormats()
{
    Formats &f = formats();
    QMutexLocker lock(&f.mutex);
    return f.list;
}

// On a match the description is copied out under the lock; otherwise the caller's stays as it was.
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

// Names are matched exactly here, case included, unlike format names.
void registerPipelineFactory(const QString &name, PipelineFactoryMaker maker)
{
    Factories &f = factories();
    QMutexLocker lock(&f.mutex);
    f.makers.insert(name, std::move(maker));
}

// Removing a name that is not registered does nothing.
void unregisterPipelineFactory(const QString &name)
{
    Factories &f = factories();
    QMutexLocker lock(&f.mutex);
    f.makers.remove(name);
}

// An unknown name gives an empty function, which the caller must test for, since calling it
// throws. The result is a copy and stays usable after the name is unregistered.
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

// Returns null when no maker has been set, so check before calling it.
CoordSysManagerFactory coordSysManagerFactory()
{
    return gCoordSysFactory.load();
}

} // namespace zor

ZORPipelineFactory::~ZORPipelineFactory() = default;
