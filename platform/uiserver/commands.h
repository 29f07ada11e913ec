#pragma once

#include <uiserver/command.h>
#include <uiserver/info.h>
#include <uiserver/manager.h>

#include <uiparamdef/publishedparameter.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

// The server commands. Each is a Command: set its inputs, post it, read its results after
// executed(0). The protocol they speak is described in PROTOCOL.md beside this header.
namespace ui {
namespace server {

// Named values of one kind (a service's properties, a category of an item's settings).
struct UISERVER_EXPORT PropertyCategory
{
    QString name;
    QList<QPair<QString, QString>> properties;
};

// A service an item can be run with, and the properties it has for that item type.
struct UISERVER_EXPORT ItemSpecificService
{
    QString name;
    QList<QPair<QString, QString>> properties;
};

namespace command {

// Logs in and makes the session current. Fails with 8 for a desktop-session log-in (there is
// none on this platform) and with 14, sending nothing, when the address is plain http to
// another machine.
class UISERVER_EXPORT ConnectRest : public Command
{
public:
    explicit ConnectRest(QObject *parent);
    void setConnectionInfo(const Info &info) { info_ = info; }
    int serverBuild() const { return build_; }
    QString serverProductName() const { return product_; }
    int webConnectionKinds() const { return kinds_; } // 2 BASIC, 4 OAUTH, 8 TOKEN, 16 OAUTHV1
    bool flag1() const { return flags_[0]; }
    bool flag2() const { return flags_[1]; }
    bool flag3() const { return flags_[2]; }

protected:
    void start() override;

private:
    Info info_;
    int build_ = 0;
    QString product_;
    int kinds_ = 0;
    bool flags_[3] = {false, false, false};
};

// Logs out; the session ends also when the server cannot be reached.
class UISERVER_EXPORT Disconnect : public Command
{
public:
    explicit Disconnect(QObject *parent);

protected:
    void start() override;
};

// A GET whose answer is one list of texts under a key.
class UISERVER_EXPORT ListCommand : public Command
{
public:
    ListCommand(QObject *parent, const QString &apiPath, const QString &key);
    const QStringList &list() const { return list_; }

protected:
    void start() override;
    QString apiPath_;

private:
    QString key_;
    QStringList list_;
};

class UISERVER_EXPORT GetRepositories : public ListCommand
{
public:
    explicit GetRepositories(QObject *parent);
    const QStringList &repositories() const { return list(); }
};

class UISERVER_EXPORT GetRepositoryItems : public ListCommand
{
public:
    GetRepositoryItems(const QString &repository, QObject *parent);
    const QStringList &items() const { return list(); }
};

class UISERVER_EXPORT GetJobQueues : public ListCommand
{
public:
    explicit GetJobQueues(QObject *parent);
    const QStringList &queues() const { return list(); }
};

class UISERVER_EXPORT GetTopics : public ListCommand
{
public:
    explicit GetTopics(QObject *parent);
    const QStringList &topics() const { return list(); }
};

class UISERVER_EXPORT ListWebServices : public ListCommand
{
public:
    explicit ListWebServices(QObject *parent);
    const QStringList &webServices() const { return list(); }
};

class UISERVER_EXPORT ListWebConnections : public ListCommand
{
public:
    ListWebConnections(int selector, QObject *parent);
    const QStringList &connections() const { return list(); }
};

class UISERVER_EXPORT HasServicesForItemType : public Command
{
public:
    HasServicesForItemType(const QString &restItemType, QObject *parent);
    bool hasServices() const { return hasServices_; }

protected:
    void start() override;

private:
    QString type_;
    bool hasServices_ = false;
};

// The database connections of a category, by family.
class UISERVER_EXPORT ListDatabaseConnections : public Command
{
public:
    ListDatabaseConnections(const QString &category, QObject *parent);
    void setFamilies(const QStringList &families) { families_ = families; }
    const QHash<QString, QStringList> &connections() const { return connections_; }

protected:
    void start() override;

private:
    QString category_;
    QStringList families_;
    QHash<QString, QStringList> connections_;
};

class UISERVER_EXPORT GetMountPoints : public Command
{
public:
    explicit GetMountPoints(QObject *parent);
    const QStringList &names() const { return names_; }
    const QStringList &displayNames() const { return displayNames_; }

protected:
    void start() override;

private:
    QStringList names_;
    QStringList displayNames_;
};

class UISERVER_EXPORT ListMountPointContents : public Command
{
public:
    struct FileInfo
    {
        QString name;
        QString path;
        ZORServerFileType type = ZOR_SERVER_FILE;
        quint32 size = 0;
        QString modified;
    };
    ListMountPointContents(const QString &mountPoint, const QString &path, QObject *parent);
    const QList<FileInfo> &entries() const { return entries_; }

protected:
    void start() override;

private:
    QString mountPoint_;
    QString path_;
    QList<FileInfo> entries_;
};

// A POST of a JSON object that answers nothing the caller reads.
class UISERVER_EXPORT PostCommand : public Command
{
public:
    PostCommand(QObject *parent, const QByteArray &verb, const QString &apiPath);

protected:
    void start() override;
    QJsonObject body_;

private:
    QByteArray verb_;
    QString apiPath_;
};

class UISERVER_EXPORT CreateMountPointFolder : public PostCommand
{
public:
    CreateMountPointFolder(const QString &mountPoint, const QString &path, const QString &name, QObject *parent);
};

class UISERVER_EXPORT CreateNewRepository : public PostCommand
{
public:
    CreateNewRepository(const QString &name, const QString &description, QObject *parent);
};

class UISERVER_EXPORT CreateTopic : public PostCommand
{
public:
    explicit CreateTopic(const QString &name, const QString &description = QString(), QObject *parent = nullptr);
};

class UISERVER_EXPORT CreateSubscription : public PostCommand
{
public:
    CreateSubscription(const QString &name, const QString &repository, const QString &item, QObject *parent);
    void setTopics(const QStringList &topics);
    void setSuccessTopics(const QStringList &topics);
    void setFailureTopics(const QStringList &topics);
    void setProperties(const QString &first, const QString &second);
};

class UISERVER_EXPORT DeleteSubscription : public PostCommand
{
public:
    DeleteSubscription(const QString &name, QObject *parent);
};

class UISERVER_EXPORT AddPackages : public PostCommand
{
public:
    AddPackages(const QStringList &packages, QObject *parent);
};

// Publishes a local item file (its content goes with the request) to a repository.
class UISERVER_EXPORT PublishItemRest : public Command
{
public:
    PublishItemRest(const QString &repository, QObject *parent);
    void setItem(const QString &localPath) { item_ = localPath; }
    void setDescription(const QString &text) { body_.insert(QStringLiteral("description"), text); }
    void setServices(const QStringList &services);
    void setCommitMessage(const QString &message) { body_.insert(QStringLiteral("commitMessage"), message); }
    // 0 (default) publish, 1 publish and replace the item's resources, 2 republish what is there.
    void setPublishMode(int mode) { body_.insert(QStringLiteral("mode"), mode); }
    void setResourceFilePaths(const QStringList &paths) { resources_ = paths; }
    const QString &item() const { return item_; }

protected:
    void start() override;

private:
    QJsonObject body_;
    QString repository_;
    QString item_;
    QStringList resources_;
};

class UISERVER_EXPORT UploadMountPointRest : public Command
{
public:
    UploadMountPointRest(const QString &mountPoint, const QString &path, const QString &localFile, QObject *parent);

protected:
    void start() override;

private:
    QString mountPoint_;
    QString path_;
    QString file_;
};

// Uploads a local folder's files, keeping their relative paths below path/<folder name>.
class UISERVER_EXPORT UploadMountPointFolderRest : public Command
{
public:
    UploadMountPointFolderRest(const QString &mountPoint, const QString &path, const QString &localFolder,
                               QObject *parent);

protected:
    void start() override;

private:
    void next();
    QString mountPoint_;
    QString path_;
    QString folder_;
    QStringList files_;
    int index_ = 0;
};

class UISERVER_EXPORT AddDatabaseConnection : public PostCommand
{
public:
    AddDatabaseConnection(bool overwrite, const QString &category, const QString &name, const QString &type,
                          QObject *parent);
    void setParameters(const QHash<QString, QString> &parameters);
    const QString &name() const { return name_; }

private:
    QString name_;
};

class UISERVER_EXPORT AddWebConnection : public PostCommand
{
public:
    AddWebConnection(bool overwrite, const QString &name, const QString &type, QObject *parent);
    void setKind(const QString &kind);
    void setBasic(const QString &authenticationMethod, const QString &user, const QString &password);
    void setOauthParameters(const QString &token, qint64 expiry, const QString &refreshToken,
                            const QHash<QString, QString> &parameters);
    void setTokenParameters(const QString &token, qint64 expiry, const QHash<QString, QString> &parameters);
    void setOAuthV1(const QString &token, const QString &tokenSecret);
    const QString &name() const { return name_; }

private:
    QString name_;
};

class UISERVER_EXPORT AddWebService : public PostCommand
{
public:
    struct Action
    {
        enum Type { Add = 0, Replace = 1 };
    };
    // What the server learns of a web-service definition.
    struct WebServiceDetails
    {
        struct Common
        {
            QString name, description, url, helpUrl, iconUrl, verifySsl;
            bool hasUserAgent = false;
            QString userAgentName, userAgentValue;
            bool shared = false;
        } common;
        QString kind;
        struct Basic
        {
            QString method;
        } basic;
        struct Token
        {
            QString tokenUrl, requestBody, tokenName, tokenLocation, headerName, queryName;
            QString expiryFormat;
            QList<QPair<QString, QString>> parameters;
            bool refreshable = false, urlEncoded = false;
            QString contentType;
        } token;
        struct OAuth
        {
            QString authUrl, tokenUrl, refreshUrl, clientId, clientSecret, redirectUri, scope, responseType;
            bool usesState = false, usesPkce = false;
            QList<QPair<QString, QString>> authParameters, tokenParameters;
            bool refreshable = false;
            QString tokenLocation;
            QList<QPair<QString, QString>> headers;
        } oauth;
        struct OAuthV1
        {
            QString requestTokenUrl, authorizeUrl, empty, accessTokenUrl, consumerKey, consumerSecret;
        } oauthv1;
    };
    AddWebService(Action::Type action, QObject *parent);
    void setDetails(const WebServiceDetails &details);
};

// What the item-parameter listing yields besides the published parameters.
struct UISERVER_EXPORT GetItemParameters
{
    // A parameter as the server's REST interface describes it.
    struct RestParameter
    {
        QString name;
        int type = 0; // as ui::param::def::Parameter::Type
        QString defaultValue;
        QStringList choices;
        bool optional = false;
    };
};

// The parameters a published item takes.
class UISERVER_EXPORT GetItemParametersRest : public Command
{
public:
    GetItemParametersRest(const QString &repository, const QString &item, QObject *parent);
    const QList<ui::param::def::PublishedParameter> &parameters() const { return parameters_; }
    const QList<GetItemParameters::RestParameter> &restParameters() const { return restParameters_; }

protected:
    void start() override;

private:
    QString path_;
    QList<ui::param::def::PublishedParameter> parameters_;
    QList<GetItemParameters::RestParameter> restParameters_;
};

// The services that can run an item of that type, with their properties.
class UISERVER_EXPORT GetServicePropertiesRest : public Command
{
public:
    GetServicePropertiesRest(const QString &repository, const QString &item, ZORServerItemType type, QObject *parent);
    const QList<ItemSpecificService> &serviceProperties() const { return services_; }

protected:
    void start() override;

private:
    QString path_;
    QList<ItemSpecificService> services_;
};

// The item's own service settings, by category.
class UISERVER_EXPORT GetItemServicesRest : public Command
{
public:
    GetItemServicesRest(const QString &repository, const QString &item, QObject *parent);
    const QList<PropertyCategory> &itemProperties() const { return categories_; }

protected:
    void start() override;

private:
    QString path_;
    QList<PropertyCategory> categories_;
};

// Downloads a published item into a local folder (the file takes the item's name), with its
// resource files beside it when asked. Names the server gives are taken as base names only; a
// name that is empty, "." or ".." fails the command (code 10) before anything is written.
class UISERVER_EXPORT DownloadItemRest : public Command
{
public:
    // version: empty for the newest.
    DownloadItemRest(const QString &repository, const QString &item, const QString &localFolder, const QString &version,
                     QObject *parent);
    void setIncludeResources(bool include) { resources_ = include; }
    // The files written, the item first.
    const QStringList &files() const { return files_; }

protected:
    void start() override;

private:
    QString repository_;
    QString item_;
    QString folder_;
    QString version_;
    bool resources_ = false;
    QStringList files_;
};

// Downloads a URL to a local file; the session token goes along only to the server's own
// address. Progress through transferProgressUpdated.
class UISERVER_EXPORT HttpDownload : public Command
{
public:
    HttpDownload(const QString &url, const QString &localPath, QObject *parent);

protected:
    void start() override;

private:
    QString url_;
    QString path_;
};

} // namespace command
} // namespace server
} // namespace ui
