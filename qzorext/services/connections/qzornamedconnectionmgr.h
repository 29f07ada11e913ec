#pragma once

#include "qzorext_export.h"
#include "services/connections/qzornamedconnectionthreads.h"

#include <webservices/izornamedconnectionmanager.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <memory>
#include <optional>

class WebServiceException;

// The Qt side of the named-connection store: converts texts, forwards each operation to the
// store, announces changes, and logs the store's exceptions once each, with secret-looking
// values masked. Made on the first instance(), which may come from any thread, as an object of
// the application's thread and a child of the application object; the destructor forgets it.
// Operations may be called from any thread (the store is thread-safe); signals come on the
// calling thread. Unless said otherwise, a WebServiceException from the store reaches the
// caller, and signals are emitted only after the store returned normally.
class QZOREXT_EXPORT QZORNamedConnectionMgr : public QObject
{
    Q_OBJECT

public:
    static QZORNamedConnectionMgr *instance();
    ~QZORNamedConnectionMgr() override;

    // The listing thread the manager owns; the manager never starts it.
    QZORGetNamedConnectionsThread &getNcThread() { return ncThread_; }

    ZOR_NamedConnectionStorageType getNamedConnectionStorageType();
    QString getNamedConnectionStorageLocation();
    QString getDefaultOwner();
    // Waits for a running listing first; emits dbChanged.
    void setNamedConnectionDatabase(ZOR_NamedConnectionStorageType type, const QString &location,
                                    const QHash<QString, QString> &parameters);

    // Duplicates removed, first occurrence kept.
    QStringList getNamedConnections();
    QStringList getNamedConnectionsByService(const QString &serviceName, const std::optional<QString> &unused);
    // Null when there is none; the caller owns the result.
    std::unique_ptr<IZORNamedConnection> getNamedConnection(const QString &name, const QString *owner);
    // The value a caller holds before a lookup: the store's default handle, which is null here.
    std::unique_ptr<IZORNamedConnection> getNamedConnectionDllPtr();
    std::unique_ptr<IZORNamedConnectionImportData> getImportDataDllPtr();
    std::unique_ptr<IZORDatabaseConnection> getDatabaseConnectionDllPtr();
    std::unique_ptr<IZORWebService> getWebServiceDllPtr();
    std::unique_ptr<IZORNamedConnection> createNamedConnection(ZOR_NamedConnectionType kind, const QString &name);
    std::unique_ptr<IZORNamedConnection> createNamedConnection(const IZORWebService &service);
    void updateNamedConnection(const IZORNamedConnection &connection); // emits connectionChanged
    void deleteNamedConnection(const QString &name, const QString &owner); // emits connectionDeleted

    QStringList getWebServices(int filter);
    std::unique_ptr<IZORWebService> getWebService(const QString &name);
    std::unique_ptr<IZORWebService> createWebService(const QString &kind);
    void saveWebService(const IZORWebService &service, const QString &name);
    void deleteWebService(const QString &name);

    // False: this platform has no Java runtime for the connection kinds that need one.
    bool initJava();
    // The parameters a kind of connection knows: names, labels and "SECRET"/"PLAIN", in order;
    // the three lists are replaced.
    void getNamedConnectionInfoByClass(ZOR_NamedConnectionType kind, QStringList &names, QStringList &labels,
                                       QStringList &secrecy);
    // Export files: see IZORNamedConnectionManager. Return the absolute path written.
    QString exportNamedConnections(const QStringList &connections, const QStringList &services, const QString &file,
                                   bool includeSecrets, const QString &passphrase);
    QString exportWebServices(const QStringList &services, const QString &file, bool includeSecrets,
                              const QString &passphrase);
    // The caller owns the result; import with its importInto.
    std::unique_ptr<IZORNamedConnectionImportData> readExportFile(const QString &file, const QString &passphrase);
    QStringList getDerivedWebServices(const QStringList &names);
    // Refreshes the connection's access token; the connection object is updated, not saved.
    // Both must not be null. Blocks on the network.
    void getNewAccessToken(const IZOROAuthV2WebService *service, IZOROAuthV2Connection *connection);
    // Re-enciphers the store under a new key (random when empty); keepSecrets false forgets them.
    void regenerateEncryptionKey(bool keepSecrets, const QString &newKey);

    // Replaces the text by its cipher text. On failure (no key set, cipher error) the failure is
    // logged, the text is emptied so that it can never be stored in the clear by mistake, and
    // false is returned.
    bool aesEncryptData(QString &text);

    // (name, display name) of every web service, in natural order of the display names. A
    // service from an installed package (its name starts with the name of a package folder of
    // the web services) shows the package's display name for it; any other shows its name.
    QList<QPair<QString, QString>> getDisplayWebServices();
    // Whether the store lies outside the user's own folders, so that who may see a connection
    // matters.
    bool showVisibilityOptions();

    // The exception's message in the user's language: its first numbered message for people
    // filled in from the engine's message catalogue, else its own text.
    static QString getWebServiceErrorMsg(const WebServiceException &e);
    static quint32 getWebServiceErrorMsgNum(const WebServiceException &e);
    void logWebServiceError(WebServiceException &e, int level);
    // Logs the exception's details and marks it, so that it is logged only once: its places
    // and name/value pairs at detail level, its messages at `level`. Values of names that look
    // secret are masked. level: the engine's (above its fatal level: detail).
    static void logWebServiceException(WebServiceException &e, int level);

    static pkv::ex::UString toUString(const QString &text);
    static QString toQString(const pkv::ex::UString &text);
    static QStringList toQStringList(const pkv::ex::UStringArray &list);

Q_SIGNALS:
    void connectionDeleted();
    void connectionChanged();
    void dbChanged();

private:
    explicit QZORNamedConnectionMgr(QObject *parent);

    IZORNamedConnectionManager *store_;
    QZORGetNamedConnectionsThread ncThread_;
};
