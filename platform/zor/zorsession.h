#pragma once

#include <zor/izorsession.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class ZORLogFile;

// The engine's session. Readers and writers made by it report their failures through
// setLastError, which also writes the reason to the log at error level.
class ZOR_EXPORT ZORSession : public IZORSession
{
public:
    ZORSession();
    ~ZORSession() override;

    ZOR_Status init(const IZORStringArray *directives) override;
    const char *getSessionName() const override { return "ZOR"; }
    const char *getLastErrorMsg() const override { return lastError_.constData(); }

    IZORUniversalReader *createReader(const char *formatName, ZOR_Boolean cacheFeatures,
                                      const IZORStringArray *directives) override;
    ZOR_Status destroyReader(IZORUniversalReader *&reader) override;
    IZORUniversalWriter *createWriter(const char *formatName, const IZORStringArray *directives) override;
    ZOR_Status destroyWriter(IZORUniversalWriter *&writer) override;
    IZORFeature *createFeature() override;
    ZOR_Status destroyFeature(IZORFeature *&feature) override;

    IZORLogFile *logFile() override;
    IZORCoordSysManager *coordSysManager() override;
    IZORGeometryTools *getGeometryTools() override;
    IZORLibrary *getLibrary() override;
    IZORSessionService *getSessionService() override;
    ZOR_Status getProperties(const char *name, IZORStringArray &values) override;
    IZORFactoryPipeline *createFactoryPipeline(const char *name, const IZORStringArray *directives) override;
    ZOR_Status destroyFactoryPipeline(IZORFactoryPipeline *&pipeline) override;

    // log false: a failed query the caller is expected to handle (nothing goes to the log).
    void setLastError(const QString &text, bool log = true);
    void clearLastError() { lastError_.clear(); }
    ZORLogFile &log() { return *log_; }
    // The value of an init directive, or the fallback.
    QString directive(const QString &name, const QString &fallback = QString()) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<ZORLogFile> log_;
    QByteArray lastError_;
    QHash<QString, QString> directives_;
    bool coordSysAsked_ = false;
};
