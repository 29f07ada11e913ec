#pragma once

#include <uihub/cache.h>
#include <uihub/uihub_export.h>

#include <QList>
#include <QObject>

namespace ui {
namespace hub {

// The hub's documents of one kind, as the process's cache lists them. GUI thread.
class UIHUB_EXPORT RemoteDocumentManager : public QObject
{
    Q_OBJECT
public:
    // Empty without a cache.
    QList<Cache::Document> documents() const;
    // The document of that name (and version text, reserved: pass empty); false without one.
    bool document(const QString &name, const QString &version, Cache::Document &found) const;

protected:
    RemoteDocumentManager(Cache::DocumentType kind, QObject *parent);

private:
    Cache::DocumentType kind_;
};

class UIHUB_EXPORT RemoteTemplateManager : public RemoteDocumentManager
{
    Q_OBJECT
protected:
    explicit RemoteTemplateManager(QObject *parent = nullptr);
};

class UIHUB_EXPORT RemoteTransformerManager : public RemoteDocumentManager
{
    Q_OBJECT
protected:
    explicit RemoteTransformerManager(QObject *parent = nullptr);
};

class UIHUB_EXPORT RemoteFormatManager : public RemoteDocumentManager
{
    Q_OBJECT
protected:
    explicit RemoteFormatManager(QObject *parent = nullptr);
};

class UIHUB_EXPORT RemotePackageManager : public RemoteDocumentManager
{
    Q_OBJECT
public:
    // The process's one manager of package documents.
    static RemotePackageManager *instance();
    bool package(const QString &name, const QString &version, Cache::Document &found) const
    {
        return document(name, version, found);
    }

protected:
    explicit RemotePackageManager(QObject *parent = nullptr);
};

} // namespace hub
} // namespace ui
