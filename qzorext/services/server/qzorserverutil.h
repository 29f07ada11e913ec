#pragma once

#include "qzorext_export.h"
#include "services/server/qzorservermountpointitem.h"

#include <uiserver/commands.h>

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

class IZORNamedConnection;
class IZORWebService;
class QWidget;

// The one way the library talks to a ZOR Server: each operation builds server commands, runs
// them behind a progress dialog that appears only after 500 ms, turns a failure into a message
// box on the widget's window (none without a widget) and hands results back. GUI thread only;
// every operation blocks in a local event loop, so other events are processed meanwhile.
// Commands are children of the widget (released with it); commands made without a widget are
// released once their results are read. A cancelled wait is code -1 and shows nothing.
class QZOREXT_EXPORT QZORServerUtil
{
public:
    // One named connection to upload with a publish.
    struct ConnectionDetails
    {
        int kindFlags = 0; // 1 database; web: 2 BASIC, 4 OAUTH, 8 TOKEN, 16 OAUTHV1 (lowest bit decides)
        QString name;
        QString type;
        QHash<QString, QString> parameters;
        bool overwrite = false;
        int authenticationMethod = 0; // BASIC: 0 BASIC, 1 DIGEST, 2 NTLM, 100 NONE
        QString userName;
        QString password;
        QString token;
        qint64 expiry = 0;
        QString secondToken;
        QString tokenSecret;
    };
    // The notification subscription to make with a publish.
    struct SubscriptionDetails
    {
        QStringList topics;
        QStringList successTopics;
        QStringList failureTopics;
        QString description;
        QString properties;
    };
    typedef ui::server::command::AddWebService::WebServiceDetails WebServiceDetails;

    virtual ~QZORServerUtil();

    // Logs in (the session then stays current) and lists the repositories; with an item type
    // other than 0 also whether the server has services for it. False after a failure, which
    // was shown; the log-in outputs are written once the log-in worked.
    static bool connect(const ui::server::command::Info &info, int &serverBuild, QString &serverProductName,
                        QStringList &repositories, int &webConnectionKinds, bool &flag1, bool &flag2, bool &flag3,
                        ZORServerItemType itemType, bool &hasServices, QWidget *widget);
    static bool connect(const ui::server::command::Info &info, int &serverBuild, QWidget *widget);
    static bool connect(const ui::server::command::Info &info, QWidget *widget);
    // Logs in and out, and says how it went in a box (also without a widget).
    static void testConnection(const ui::server::command::Info &info, QWidget *widget);
    // Logs out without waiting.
    static void disconnect(QObject *parent);
    // The server descriptor of a stored named connection; empty when there is none, it is not
    // a server connection, or the wait was cancelled.
    static ui::server::command::Info extractConnection(const QString &name, QWidget *widget);

    static std::optional<QStringList> getRepositories(QWidget *widget);
    static std::optional<QStringList> getRepositoryItems(const QString &repository, QWidget *widget);
    // The parameters a published item takes; both lists are replaced after success.
    static bool getItemParameters(const QString &repository, const QString &item,
                                  QList<ui::param::def::PublishedParameter> &parameters,
                                  QList<ui::server::command::GetItemParameters::RestParameter> &restParameters,
                                  QWidget *widget);
    static bool getItemParameters(const QString &repository, const QString &item,
                                  QList<ui::param::def::PublishedParameter> &parameters, QWidget *widget);
    // The services that can run the item, the item's own service settings and the topics.
    static bool getItemServices(const QString &repository, const QString &item, ZORServerItemType itemType,
                                QList<ui::server::ItemSpecificService> &services,
                                QList<ui::server::PropertyCategory> &itemProperties, QStringList &topics,
                                QWidget *widget);
    // Downloads the item into the local folder (version empty: the newest; with resources, its
    // resource files beside it) and reads the item's service settings.
    static bool downloadItem(const QString &repository, const QString &item, const QString &localFolder,
                             const QString &version, bool withResources,
                             QList<ui::server::PropertyCategory> &itemProperties, QWidget *widget);
    // A resource of the hub; never shows a box, logs a warning on failure when there is a
    // widget and a logger.
    static bool getHubResource(const QString &resource, QByteArray &content, QWidget *widget);
    // Whatever the server answered; never shows a box.
    static QStringList getJobQueues(QWidget *widget);
    // Without a widget these run synchronously, without dialog or message.
    static bool getMountPoints(QStringList &names, QStringList &displayNames, QWidget *widget);
    static bool listMountPointContents(const QString &mountPoint, const QString &path,
                                       QList<ui::server::command::ListMountPointContents::FileInfo> &entries,
                                       QWidget *widget);
    static bool getTopics(QStringList &topics, QWidget *widget);
    // The three listings need a logged-in session; without one they fail at once, silently.
    static bool listDatabaseConnections(const QStringList &families, QHash<QString, QStringList> &connections,
                                        QWidget *widget);
    static std::optional<QStringList> listWebConnections(int selector, QWidget *widget);
    static bool listWebServices(QStringList &webServices, QWidget *widget);
    static bool createMountPointFolder(const QString &mountPoint, const QString &path, const QString &name,
                                       QWidget *widget);
    static bool createNewRepository(const QString &name, const QString &description, QWidget *widget);
    static bool createNotificationTopic(const QString &name, const QString &description, QWidget *widget);
    // True exactly when the file was written; never shows a box.
    static bool downloadFile(const QString &url, const QString &localFile, QWidget *widget);

    // The link to an item in the server's web interface, by the server's major version.
    static QString buildItemUrl(int serverBuild, const QString &serverAddress, const QString &repository,
                                const QString &item);
    // True when major.minor differ and the client's build is newer.
    static bool isConnectingToOldServer(int clientBuild, const QString &clientVersion, int serverBuild,
                                        const QString &serverVersion);
    static int clientBuildNumber();
    static QString clientProductName();

    // Publishing. One batch: the item, topics, the subscription (or its removal while logged
    // in), uploads to the destination (or the files go with the item when it is not valid),
    // web services, connections, packages. A failure is explained once, by the command that
    // failed.
    static bool publishItem(const QString &repository, const QString &item, const QString &description,
                            const QStringList &resourceFiles, const QStringList &resourceFolders,
                            const QStringList &services, bool replaceResources,
                            const std::optional<SubscriptionDetails> &subscription, const QStringList &topicsToCreate,
                            const QZORServerMountPointItem &destination, const QList<ConnectionDetails> &connections,
                            const QList<WebServiceDetails> &webServices, const std::optional<QString> &commitMessage,
                            const QStringList &packages, QWidget *widget);
    static bool connectAndRepublishItem(const ui::server::command::Info &info, const QString &repository,
                                        const QString &item, const QString &description, QWidget *widget);
    // Logs in and checks that the server takes web connections of the kind ("BASIC", "TOKEN",
    // "OAUTH", "OAUTHV1").
    static bool connectForUploadingWebService(const ui::server::command::Info &info, const QString &kind,
                                              QWidget *widget);
    static bool uploadWebService(ui::server::command::AddWebService::Action::Type action,
                                 const WebServiceDetails &details, QWidget *widget);
    static WebServiceDetails toWebServiceDetails(const IZORWebService *definition);
    // Writes the summary table to the manager's logger (nothing without one).
    static void logPublishSummary(const ui::server::command::Info &info, const QString &repository, const QString &item,
                                  bool resourcesChanged, const QStringList &resourceFiles, bool servicesChanged,
                                  const QStringList &services, const std::optional<QStringList> &writersInDownload,
                                  const std::optional<QStringList> &writersInStream,
                                  const std::optional<SubscriptionDetails> &subscription,
                                  const QList<ConnectionDetails> &connections, const QStringList &webServices,
                                  const QString &directLink, const QStringList &packages);
    static QString generateSubscriptionName(const QString &repository, const QString &item);
    static QString generateDestinationText(const QZORServerMountPointItem &destination);
    static QString generateUploadLabelText(const QStringList &files, const QStringList &folders);

private:
    static bool connectImpl(const ui::server::command::Info &info, int &serverBuild, QString &serverProductName,
                            int &webConnectionKinds, bool &flag1, bool &flag2, bool &flag3, QWidget *widget);
    static int executeServerCommand(ui::server::command::Command *command, QWidget *widget);
    // Runs through the dialog with a widget, synchronously without one.
    static int run(ui::server::command::Command *command, QWidget *widget);
    static void showErrorDialog(int code, const QString &text, QWidget *widget);
    static void showErrorDialog(int code, QWidget *widget);
    static ui::server::command::Info webConnectionToServerInfo(const IZORNamedConnection *connection);
    static void addConnectionCommands(ui::server::command::Sequential *sequence,
                                      const QList<ConnectionDetails> &connections,
                                      const QList<WebServiceDetails> &webServices, QObject *parent);
    static void addMountPointUploadCommands(ui::server::command::Sequential *sequence, const QStringList &files,
                                            const QStringList &folders, const QZORServerMountPointItem &destination,
                                            QObject *parent);
};
