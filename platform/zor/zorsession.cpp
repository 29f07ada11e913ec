/*
 * Ties the engine together: a session stores its directives, owns the log, library, geometry tools
 * and coordinate system manager, and creates readers, writers, features and pipelines. init is
 * where directives arrive and the log file is opened. Formats are not known here; createReader and
 * createWriter look them up in the registry and call the maker found there. Failures leave their
 * text in lastError_ through setLastError, which by default also logs it. Created objects go back
 * through the matching destroy method, which clears the caller's pointer.
 */
#include <zor/zorsession.h>

#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/coordsys/zorcoordsysprovider.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/zorgeometrytoolsimpl.h>
#include <zor/izorsessionservice.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/readers/zorfactorypipelineimpl.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/readers/zorguardedreader_p.h>
#include <zor/zorlibraryimpl.h>
#include <zor/zorlogfile.h>
#include <zor/zorstring.h>

namespace {

class SessionService : public IZORSessionService
{
public:
    // Keeps a reference, so the log must live as long as the service is used.
    explicit SessionService(ZORLogFile &log) : log_(log) {}
    void prepareForProgramStart() override { log_.flush(); }

private:
    ZORLogFile &log_;
};

// A null array stands for no directives.
QStringList toList(const IZORStringArray *a)
{
    return a ? zor::toStringList(*a) : QStringList();
}

} // namespace

// Owned by the session, so the pointers that getGeometryTools, getLibrary, getSessionService and
// coordSysManager return must not be deleted by the caller or used after the session is gone.
struct ZORSession::Parts
{
    ZORGeometryToolsImpl tools;
    ZORLibraryImpl library;
    std::unique_ptr<SessionService> service;
    std::unique_ptr<IZORCoordSysManager> coordSys;
};

ZORSession::ZORSession() : parts_(new Parts), log_(new ZORLogFile)
{
    // Made in the body because it needs *log_, which exists by then whatever the order in which
    // the members are declared.
    parts_->service.reset(new SessionService(*log_));
}

// Defined here because Parts is a complete type only in this file.
ZORSession::~ZORSession() = default;

ZOR_Status ZORSession::init(const IZORStringArray *directives)
{
    const QStringList d = toList(directives);
    // Checked before anything is stored, so an odd list leaves the directives unchanged.
    if (d.size() % 2 != 0) {
        setLastError(QStringLiteral("Session directives must come in name/value pairs"));
        return ZOR_FAILURE;
    }
    // Names sit at even places and values after them: with four entries, i takes 0 and 2. A
    // repeated name ends up with its last value.
    for (int i = 0; i + 1 < d.size(); i += 2)
        directives_.insert(d.at(i), d.at(i + 1));
    const QString logName = directive(QStringLiteral("LOG_FILENAME"));
    if (!logName.isEmpty()) {
        // Only the exact text "YES" appends; any other value, or none, starts the file afresh.
        const bool append = directive(QStringLiteral("LOG_APPEND"), QStringLiteral("NO")) == QLatin1String("YES");
        if (log_->setFileName(logName.toLocal8Bit().constData(), append ? ZOR_TRUE : ZOR_FALSE) != ZOR_SUCCESS) {
            setLastError(QStringLiteral("Cannot open the log file '%1'").arg(logName));
            return ZOR_FAILURE;
        }
    }
    return ZOR_SUCCESS;
}

QString ZORSession::directive(const QString &name, const QString &fallback) const
{
    return directives_.value(name, fallback);
}

// Callers pass log as false for failed property queries, so asking about something unknown sets
// the error text but writes no log line.
void ZORSession::setLastError(const QString &text, bool log)
{
    lastError_ = text.toUtf8();
    if (log)
        log_->logMessageString(lastError_.constData(), ZOR_ERROR);
}

IZORUniversalReader *ZORSession::createReader(const char *formatName, ZOR_Boolean cacheFeatures,
                                              const IZORStringArray *directives)
{
    const QString name = QString::fromUtf8(formatName ? formatName : "");
    ZORFormatDescription format;
    // An unknown format and one that can only be written give the same error, since neither can
    // supply a reader.
    if (!zor::findFormat(name, format) || !format.makeReader) {
        setLastError(QStringLiteral("The format '%1' has no reader").arg(name));
        return nullptr;
    }
    IZORUniversalReader *reader = format.makeReader(*this, cacheFeatures != ZOR_FALSE, toList(directives));
    // The caller gets the wrapper, so it is the wrapper that destroyReader deletes. A null from
    // the maker is passed on without an error text being set here.
    return reader ? new zor::AllocationGuardedReader(*this, reader) : nullptr;
}

ZOR_Status ZORSession::destroyReader(IZORUniversalReader *&reader)
{
    delete reader;
    reader = nullptr;
    return ZOR_SUCCESS;
}

IZORUniversalWriter *ZORSession::createWriter(const char *formatName, const IZORStringArray *directives)
{
    const QString name = QString::fromUtf8(formatName ? formatName : "");
    ZORFormatDescription format;
    if (!zor::findFormat(name, format) || !format.makeWriter) {
        setLastError(QStringLiteral("The format '%1' has no writer").arg(name));
        return nullptr;
    }
    // Unlike a reader, the writer is returned as the format made it, with no wrapper.
    return format.makeWriter(*this, toList(directives));
}

ZOR_Status ZORSession::destroyWriter(IZORUniversalWriter *&writer)
{
    delete writer;
    writer = nullptr;
    return ZOR_SUCCESS;
}

IZORFeature *ZORSession::createFeature()
{
    // The feature is given this session.
    return new zor::FeatureImpl(this);
}

ZOR_Status ZORSession::destroyFeature(IZORFeature *&feature)
{
    delete feature;
    feature = nullptr;
    return ZOR_SUCCESS;
}

IZORLogFile *ZORSession::logFile()
{
    return log_.get();
}

IZORCoordSysManager *ZORSession::coordSysManager()
{
    // Asked for once: the maker is installed at load time by the library that has one.
    if (!coordSysAsked_) {
        // Set before the maker runs, so a maker that calls back into this method gets null instead
        // of starting another round. It also means that finding no maker is final: one installed
        // later is not picked up by this session.
        coordSysAsked_ = true;
        if (zor::CoordSysManagerFactory make = zor::coordSysManagerFactory())
            parts_->coordSys.reset(make(*this));
    }
    return parts_->coordSys.get();
}

IZORGeometryTools *ZORSession::getGeometryTools()
{
    return &parts_->tools;
}

IZORLibrary *ZORSession::getLibrary()
{
    return &parts_->library;
}

IZORSessionService *ZORSession::getSessionService()
{
    return parts_->service.get();
}

// Fixed property names are tried first, then the format prefix, then the directives, so a
// directive whose name matches an earlier case cannot be read here. values is emptied up front and
// stays empty on failure.
ZOR_Status ZORSession::getProperties(const char *name, IZORStringArray &values)
{
    const QByteArray n(name ? name : "");
    values.clear();
    const QList<ZORFormatDescription> formats = zor::registeredFormats();
    if (n == ZOR_SESSION_PROP_ALL_FORMATS || n == ZOR_SESSION_PROP_WRITERS) {
        const bool writers = n == ZOR_SESSION_PROP_WRITERS;
        // One loop serves both lists: writers selects formats with a writer, and otherwise those
        // with a reader are listed, so a format that can only be written appears in the writers
        // list alone.
        for (const ZORFormatDescription &f : formats)
            if (writers ? bool(f.makeWriter) : bool(f.makeReader))
                values.append(f.shortName.toUtf8().constData());
        return ZOR_SUCCESS;
    }
    if (n == ZOR_SESSION_PROP_BUILD_INFO) {
        zor::fillStringArray(values, {QStringLiteral("PRODUCTNAME"), QStringLiteral("ZOR"),
                                      QStringLiteral("BUILDSTRING"), QStringLiteral("ZOR 2021.1.0.0 (Linux x64)"),
                                      QStringLiteral("VERSION"), QStringLiteral("2021.1.0.0")});
        return ZOR_SUCCESS;
    }
    if (n.startsWith(ZOR_SESSION_PROP_FORMAT_INFO)) {
        // What follows the prefix is the format's name.
        const QString formatName = QString::fromUtf8(n.mid(int(qstrlen(ZOR_SESSION_PROP_FORMAT_INFO))));
        ZORFormatDescription format;
        if (!zor::findFormat(formatName, format)) {
            setLastError(QStringLiteral("Unknown format '%1'").arg(formatName), false);
            return ZOR_FAILURE;
        }
        QStringList pairs;
        QStringList keys = format.properties.keys();
        // Sorted so that the pairs come in a steady order. SEARCH_TYPES is added afterwards and so
        // is always last, with its values joined by commas.
        keys.sort();
        for (const QString &k : keys)
            pairs << k << format.properties.value(k);
        pairs << QStringLiteral("SEARCH_TYPES") << format.searches.join(QLatin1Char(','));
        zor::fillStringArray(values, pairs);
        return ZOR_SUCCESS;
    }
    const QString d = QString::fromUtf8(n);
    if (directives_.contains(d)) {
        // A directive gives its value alone, not a name/value pair as the format and build queries
        // do.
        zor::fillStringArray(values, {directives_.value(d)});
        return ZOR_SUCCESS;
    }
    setLastError(QStringLiteral("Unknown session property '%1'").arg(d), false);
    return ZOR_FAILURE;
}

IZORFactoryPipeline *ZORSession::createFactoryPipeline(const char *name, const IZORStringArray *)
{
    const QString n = QString::fromUtf8(name ? name : "");
    // The name is required; without one the caller gets null and the error is logged.
    if (n.isEmpty()) {
        setLastError(QStringLiteral("A factory pipeline needs a name"));
        return nullptr;
    }
    return new ZORFactoryPipelineImpl(*this, n);
}

ZOR_Status ZORSession::destroyFactoryPipeline(IZORFactoryPipeline *&pipeline)
{
    delete pipeline;
    pipeline = nullptr;
    return ZOR_SUCCESS;
}
