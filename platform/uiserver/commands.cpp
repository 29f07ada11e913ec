/*
 * Implements the client side of a server's JSON API as one command per operation. A constructor
 * builds the request path, and inputs are set before the command runs, since start() is where they
 * are read. The base's requestJson() or requestRaw() then sends the request, and the callback
 * copies the answer into fields and ends the command with finish(). HTTP failures end it in the
 * base, so callbacks handle only successful answers. The commands share the Manager's session,
 * which ConnectRest sets and Disconnect clears. HttpDownload works differently: it takes a full
 * address, sends through the Manager directly and streams the reply to disk.
 */
#include "commands.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

namespace ui {
namespace server {
namespace command {

namespace {

// Encodes a name as exactly one path segment. A slash is encoded too, so "a/b" becomes "a%2Fb" and
// cannot add a level to the API path. Names set by users or the server go through here before they
// are joined to a path.
QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Appends the items as a query string. Values are percent-encoded before they reach QUrlQuery, so
// a plus, an ampersand or a percent sign in a value arrives as that character. Keys are added as
// they are and must therefore be plain words, as the literals passed in this file are.
QString withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QUrlQuery query;
    for (const auto &item : items)
        query.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
    return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// Keys are unique here and the hash's order is lost. Use toPairs() where order or repeated names
// matter.
QJsonObject toObject(const QHash<QString, QString> &hash)
{
    QJsonObject object;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Writes each pair as a two-element array, [["a","1"],["a","2"]], which keeps the order and
// repeated names that a JSON object would lose. propertyPairs() reads the same shape back.
QJsonArray toPairs(const QList<QPair<QString, QString>> &pairs)
{
    QJsonArray array;
    for (const auto &p : pairs)
        array.append(QJsonArray{p.first, p.second});
    return array;
}

// Reads leniently: a value that is missing or not an array gives an empty list, and an entry that
// is not a string becomes an empty string, so the remaining entries keep their positions.
QStringList stringList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

} // namespace

ConnectRest::ConnectRest(QObject *parent) : Command(parent) {}

// Logs in and, on success, hands the session to the Manager for later commands. All checks of the
// address come before the old session is dropped, so an address refused here leaves the current
// session as it was.
void ConnectRest::start()
{
    if (info_.useWindowsSession()) {
        finish(DesktopLoginUnavailable,
               QStringLiteral("Log-in with the desktop session is not available on this system."));
        return;
    }
    QUrl server(cleanUpHost(info_.serverUrl()), QUrl::TolerantMode);
    const QUrl given(info_.serverUrl(), QUrl::TolerantMode);
    if (given.isValid() && !given.path().isEmpty() && given.scheme().startsWith(QLatin1String("http")))
        server.setPath(given.path());
    if (!server.isValid() || server.host().isEmpty()) {
        finish(ServerUnreachable, QStringLiteral("The server address is not valid."));
        return;
    }
    // Must stay ahead of the request below, whose body holds the password in plain text.
    if (!Manager::mayCarryCredentials(server)) {
        finish(ServerUnreachable, QStringLiteral("Credentials are sent only to https addresses or to this machine."));
        return;
    }
    Manager *manager = Manager::instance();
    // The old session goes before the new server is set, so its token is not kept alongside a
    // different address. A log-in that fails afterwards leaves no session.
    manager->clearSession();
    manager->setServer(server);
    const QJsonObject body{{QStringLiteral("user"), info_.userName()}, {QStringLiteral("password"), info_.password()}};
    requestJson(
        "POST", QStringLiteral("/login"), body,
        [this, server](const QJsonObject &answer) {
            const QByteArray token = answer.value(QLatin1String("token")).toString().toUtf8();
            // An answer without a token counts as a failure even though the HTTP request
            // succeeded, because later commands would have no session to use.
            if (token.isEmpty()) {
                finish(Failed, QStringLiteral("The server sent no session."));
                return;
            }
            build_ = answer.value(QLatin1String("build")).toInt();
            product_ = answer.value(QLatin1String("product")).toString();
            kinds_ = answer.value(QLatin1String("webConnectionKinds")).toInt();
            const QJsonArray flags = answer.value(QLatin1String("flags")).toArray();
            // QJsonArray::at() gives an undefined value past the end, which toBool() turns into
            // false. A server that sends only [true] therefore yields true, false, false.
            for (int i = 0; i < 3; ++i)
                flags_[i] = flags.at(i).toBool();
            // The session is stored before finish(), so that a command started in response to
            // executed() already finds it. The lambda holds its own copy of server, the same
            // address that was checked above.
            Manager::instance()->setSession(server, info_.userName(), token);
            finish(NoError);
        },
        true);
}

Disconnect::Disconnect(QObject *parent) : Command(parent) {}

// Ends the session on the server and here. When the Manager's state() is false no request is sent
// and the command still succeeds, so disconnecting twice is no error.
void Disconnect::start()
{
    if (!Manager::instance()->state()) {
        finish(NoError);
        return;
    }
    requestJson("POST", QStringLiteral("/logout"), QJsonObject(), [this](const QJsonObject &) {
        Manager::instance()->clearSession();
        finish(NoError);
    });
    // Runs for whatever code executed() carries, so a logout that the server rejects or never
    // receives still drops the local session. The callback above covers only the successful
    // answer.
    connect(this, &Command::executed, this, []() { Manager::instance()->clearSession(); });
}

// Base for commands whose answer is one array of strings under key. apiPath is used as it stands,
// so subclasses must encode the names they put into it.
ListCommand::ListCommand(QObject *parent, const QString &apiPath, const QString &key)
    : Command(parent)
    , apiPath_(apiPath)
    , key_(key)
{}

void ListCommand::start()
{
    // An answer without the key gives an empty list and still ends with NoError. After a failed
    // request list_ keeps its previous content.
    requestJson("GET", apiPath_, QJsonObject(), [this](const QJsonObject &answer) {
        list_ = stringList(answer.value(key_));
        finish(NoError);
    });
}

GetRepositories::GetRepositories(QObject *parent)
    : ListCommand(parent, QStringLiteral("/repositories"), QStringLiteral("repositories"))
{}

GetRepositoryItems::GetRepositoryItems(const QString &repository, QObject *parent)
    : ListCommand(parent, QStringLiteral("/repositories/") + segment(repository) + QStringLiteral("/items"),
                  QStringLiteral("items"))
{}

GetJobQueues::GetJobQueues(QObject *parent)
    : ListCommand(parent, QStringLiteral("/jobqueues"), QStringLiteral("queues"))
{}

GetTopics::GetTopics(QObject *parent) : ListCommand(parent, QStringLiteral("/topics"), QStringLiteral("topics")) {}

ListWebServices::ListWebServices(QObject *parent)
    : ListCommand(parent, QStringLiteral("/webservices"), QStringLiteral("webServices"))
{}

// The selector travels as decimal text: 2 requests "/connections/web?selector=2".
ListWebConnections::ListWebConnections(int selector, QObject *parent)
    : ListCommand(
        parent,
        withQuery(QStringLiteral("/connections/web"), {{QStringLiteral("selector"), QString::number(selector)}}),
        QStringLiteral("connections"))
{}

HasServicesForItemType::HasServicesForItemType(const QString &restItemType, QObject *parent)
    : Command(parent)
    , type_(restItemType)
{}

// Only whether the "services" array has entries is kept. A missing array counts as no services,
// and a failed request leaves hasServices_ unchanged, so check the error code before relying on
// it.
void HasServicesForItemType::start()
{
    requestJson("GET", withQuery(QStringLiteral("/services"), {{QStringLiteral("type"), type_}}), QJsonObject(),
                [this](const QJsonObject &answer) {
                    hasServices_ = !answer.value(QLatin1String("services")).toArray().isEmpty();
                    finish(NoError);
                });
}

ListDatabaseConnections::ListDatabaseConnections(const QString &category, QObject *parent)
    : Command(parent)
    , category_(category)
{}

// Fetches the connections of one category, grouped by family. The families are sent as a single
// comma-separated value, "A,B" for two of them, so a family name must not contain a comma.
void ListDatabaseConnections::start()
{
    requestJson("GET",
                withQuery(QStringLiteral("/connections/database"),
                          {{QStringLiteral("category"), category_},
                           {QStringLiteral("families"), families_.join(QLatin1Char(','))}}),
                QJsonObject(), [this](const QJsonObject &answer) {
                    const QJsonObject byFamily = answer.value(QLatin1String("connections")).toObject();
                    // Cleared only once an answer has arrived, so a second run replaces the
                    // earlier result instead of adding to it, and a failed one leaves it alone.
                    connections_.clear();
                    for (auto it = byFamily.begin(); it != byFamily.end(); ++it)
                        connections_.insert(it.key(), stringList(it.value()));
                    finish(NoError);
                });
}

GetMountPoints::GetMountPoints(QObject *parent) : Command(parent) {}

void GetMountPoints::start()
{
    requestJson("GET", QStringLiteral("/mountpoints"), QJsonObject(), [this](const QJsonObject &answer) {
        names_.clear();
        displayNames_.clear();
        // names_ and displayNames_ are parallel lists, read by the same index. Both get an entry
        // in each pass, and a missing display name becomes an empty string, so they stay aligned.
        for (const QJsonValue &v : answer.value(QLatin1String("mountpoints")).toArray()) {
            const QJsonObject o = v.toObject();
            names_ << o.value(QLatin1String("name")).toString();
            displayNames_ << o.value(QLatin1String("displayName")).toString();
        }
        finish(NoError);
    });
}

ListMountPointContents::ListMountPointContents(const QString &mountPoint, const QString &path, QObject *parent)
    : Command(parent)
    , mountPoint_(mountPoint)
    , path_(path)
{}

// Lists one folder of a mount point. The mount point is a path segment, while the folder is a
// query value because it may contain slashes of its own.
void ListMountPointContents::start()
{
    requestJson("GET",
                withQuery(QStringLiteral("/mountpoints/") + segment(mountPoint_) + QStringLiteral("/contents"),
                          {{QStringLiteral("path"), path_}}),
                QJsonObject(), [this](const QJsonObject &answer) {
                    entries_.clear();
                    for (const QJsonValue &v : answer.value(QLatin1String("entries")).toArray()) {
                        const QJsonObject o = v.toObject();
                        FileInfo info;
                        info.name = o.value(QLatin1String("name")).toString();
                        info.path = o.value(QLatin1String("path")).toString();
                        // Only type 1 is a folder; any other value, or none, is treated as a file.
                        info.type = o.value(QLatin1String("type")).toInt() == 1 ? ZOR_SERVER_FOLDER : ZOR_SERVER_FILE;
                        // JSON numbers arrive as doubles, and converting one outside the range of
                        // quint32 is undefined in C++, so the value is clamped first. A file of
                        // 5000000000 bytes is reported as 4294967295, and a negative size as 0.
                        info.size = quint32(qBound(0.0, o.value(QLatin1String("size")).toDouble(), 4294967295.0));
                        info.modified = o.value(QLatin1String("modified")).toString();
                        entries_.append(info);
                    }
                    finish(NoError);
                });
}

// Base for commands that send one body and need nothing back but success. Subclasses fill body_ in
// their constructors and setters; apiPath must already be encoded.
PostCommand::PostCommand(QObject *parent, const QByteArray &verb, const QString &apiPath)
    : Command(parent)
    , verb_(verb)
    , apiPath_(apiPath)
{}

// body_ is read here, so a setter called after the command has started no longer affects the
// request. The verb decides what the request does; DeleteSubscription uses the same code with an
// empty body.
void PostCommand::start()
{
    requestJson(verb_, apiPath_, body_, [this](const QJsonObject &) { finish(NoError); });
}

CreateMountPointFolder::CreateMountPointFolder(const QString &mountPoint, const QString &path, const QString &name,
                                               QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/mountpoints/") + segment(mountPoint) + QStringLiteral("/folders"))
{
    body_ = {{QStringLiteral("path"), path}, {QStringLiteral("name"), name}};
}

CreateNewRepository::CreateNewRepository(const QString &name, const QString &description, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/repositories"))
{
    body_ = {{QStringLiteral("name"), name}, {QStringLiteral("description"), description}};
}

CreateTopic::CreateTopic(const QString &name, const QString &description, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/topics"))
{
    body_ = {{QStringLiteral("name"), name}, {QStringLiteral("description"), description}};
}

// Only the file name of the item is sent, so "/a/b/report.x" becomes "report.x". The topic lists
// and properties are left out of the body entirely unless their setters are called.
CreateSubscription::CreateSubscription(const QString &name, const QString &repository, const QString &item,
                                       QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/subscriptions"))
{
    body_ = {{QStringLiteral("name"), name},
             {QStringLiteral("repository"), repository},
             {QStringLiteral("item"), QFileInfo(item).fileName()}};
}

// As with the other setters, a second call replaces the earlier list rather than extending it,
// since insert() overwrites an existing key.
void CreateSubscription::setTopics(const QStringList &topics)
{
    body_.insert(QStringLiteral("topics"), toArray(topics));
}

void CreateSubscription::setSuccessTopics(const QStringList &topics)
{
    body_.insert(QStringLiteral("successTopics"), toArray(topics));
}

void CreateSubscription::setFailureTopics(const QStringList &topics)
{
    body_.insert(QStringLiteral("failureTopics"), toArray(topics));
}

// The two values go to different keys: first becomes "description" and second becomes
// "properties".
void CreateSubscription::setProperties(const QString &first, const QString &second)
{
    body_.insert(QStringLiteral("description"), first);
    body_.insert(QStringLiteral("properties"), second);
}

DeleteSubscription::DeleteSubscription(const QString &name, QObject *parent)
    : PostCommand(parent, "DELETE", QStringLiteral("/subscriptions/") + segment(name))
{}

AddPackages::AddPackages(const QStringList &packages, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/packages"))
{
    body_ = {{QStringLiteral("packages"), toArray(packages)}};
}

PublishItemRest::PublishItemRest(const QString &repository, QObject *parent) : Command(parent), repository_(repository)
{}

void PublishItemRest::setServices(const QStringList &services)
{
    body_.insert(QStringLiteral("services"), toArray(services));
}

// Publishes an item with its resources in one request. Every local file is read before anything is
// sent, so one that cannot be read ends the command without the server having received a partial
// item.
void PublishItemRest::start()
{
    // Works on a copy, so that body_ keeps only what the setters put there and the file contents
    // are not held on to after the request is made.
    QJsonObject body = body_;
    QFile item(item_);
    // In mode 2 the item's file is neither opened nor sent; its name still appears in the request
    // path. A body without a mode reads as 0 and so includes the content.
    if (body.value(QLatin1String("mode")).toInt() != 2) {
        if (!item.open(QIODevice::ReadOnly)) {
            finish(FileNotReadable, QStringLiteral("The item %1 cannot be read.").arg(item_));
            return;
        }
        // JSON holds text, so bytes are sent as Base64, which grows them by a third: 3 MB on disk
        // becomes 4 MB in the body. The whole file is in memory at this point.
        body.insert(QStringLiteral("content"), QString::fromLatin1(item.readAll().toBase64()));
    }
    QJsonArray resources;
    for (const QString &path : resources_) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            finish(FileNotReadable, QStringLiteral("The resource %1 cannot be read.").arg(path));
            return;
        }
        // The folder of a resource is dropped and only its file name is sent, just as for the item
        // in the path below.
        resources.append(QJsonObject{{QStringLiteral("name"), QFileInfo(path).fileName()},
                                     {QStringLiteral("content"), QString::fromLatin1(file.readAll().toBase64())}});
    }
    body.insert(QStringLiteral("resources"), resources);
    requestJson("POST",
                QStringLiteral("/repositories/") + segment(repository_) + QStringLiteral("/items/")
                    + segment(QFileInfo(item_).fileName()) + QStringLiteral("/publish"),
                body, [this](const QJsonObject &) { finish(NoError); });
}

UploadMountPointRest::UploadMountPointRest(const QString &mountPoint, const QString &path, const QString &localFile,
                                           QObject *parent)
    : Command(parent)
    , mountPoint_(mountPoint)
    , path_(path)
    , file_(localFile)
{}

// Sends one file as the raw request body, without the Base64 used for publishing. The target is
// the folder plus the local file name: path "in" and file "/tmp/a.csv" give "in/a.csv".
void UploadMountPointRest::start()
{
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly)) {
        finish(FileNotReadable, QStringLiteral("The file %1 cannot be read.").arg(file_));
        return;
    }
    requestRaw("PUT",
               withQuery(QStringLiteral("/mountpoints/") + segment(mountPoint_) + QStringLiteral("/files"),
                         {{QStringLiteral("path"), path_ + QLatin1Char('/') + QFileInfo(file_).fileName()}}),
               file.readAll(), [this](const QJsonObject &) { finish(NoError); });
}

UploadMountPointFolderRest::UploadMountPointFolderRest(const QString &mountPoint, const QString &path,
                                                       const QString &localFolder, QObject *parent)
    : Command(parent)
    , mountPoint_(mountPoint)
    , path_(path)
    , folder_(localFolder)
{}

// Collects the files first and then uploads them one at a time through next(). A folder without
// files ends with NoError and sends nothing.
void UploadMountPointFolderRest::start()
{
    // Both are reset so that a second run starts from the beginning with the folder's current
    // files.
    files_.clear();
    index_ = 0;
    if (!QFileInfo(folder_).isDir()) {
        finish(FileNotReadable, QStringLiteral("The folder %1 cannot be read.").arg(folder_));
        return;
    }
    // Only files are listed, so an empty subfolder is not created on the server. Symbolic links
    // are skipped, and so are hidden files, which would need QDir::Hidden.
    QDirIterator it(folder_, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files_ << it.next();
    // QDirIterator returns files in no particular order; sorting makes the upload order the same
    // from run to run.
    files_.sort();
    next();
}

// Uploads the file at index_ and is called again from its own callback, so one request runs at a
// time. A failure does not come back here: the command ends at that file, and the files sent
// before it stay on the server.
void UploadMountPointFolderRest::next()
{
    if (index_ >= files_.size()) {
        finish(NoError);
        return;
    }
    // The index moves on before the request is sent, so the callback's call to next() finds the
    // following file.
    const QString local = files_.at(index_++);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        finish(FileNotReadable, QStringLiteral("The file %1 cannot be read.").arg(local));
        return;
    }
    // Keeps the folder's own name and the structure below it. With folder "/tmp/data", path "in"
    // and file "/tmp/data/x/a.csv", the target is "in/data/x/a.csv".
    const QString relative = QFileInfo(folder_).fileName() + QLatin1Char('/') + QDir(folder_).relativeFilePath(local);
    requestRaw("PUT",
               withQuery(QStringLiteral("/mountpoints/") + segment(mountPoint_) + QStringLiteral("/files"),
                         {{QStringLiteral("path"), path_ + QLatin1Char('/') + relative}}),
               file.readAll(), [this](const QJsonObject &) { next(); });
}

// Whether an existing connection of that name may be replaced is left to the server, which gets
// the overwrite flag; nothing is checked here.
AddDatabaseConnection::AddDatabaseConnection(bool overwrite, const QString &category, const QString &name,
                                             const QString &type, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/connections"))
    , name_(name)
{
    body_ = {{QStringLiteral("overwrite"), overwrite},
             {QStringLiteral("category"), category},
             {QStringLiteral("name"), name},
             {QStringLiteral("type"), type}};
}

void AddDatabaseConnection::setParameters(const QHash<QString, QString> &parameters)
{
    body_.insert(QStringLiteral("parameters"), toObject(parameters));
}

// Posts to the same path as AddDatabaseConnection; the fixed category "WEB" is what tells the two
// apart.
AddWebConnection::AddWebConnection(bool overwrite, const QString &name, const QString &type, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/connections"))
    , name_(name)
{
    body_ = {{QStringLiteral("overwrite"), overwrite},
             {QStringLiteral("category"), QStringLiteral("WEB")},
             {QStringLiteral("name"), name},
             {QStringLiteral("type"), type}};
}

void AddWebConnection::setKind(const QString &kind)
{
    body_.insert(QStringLiteral("kind"), kind);
}

void AddWebConnection::setBasic(const QString &authenticationMethod, const QString &user, const QString &password)
{
    body_.insert(QStringLiteral("authenticationMethod"), authenticationMethod);
    body_.insert(QStringLiteral("user"), user);
    body_.insert(QStringLiteral("password"), password);
}

// This setter, setTokenParameters() and setOAuthV1() all write the "token" key, so the last one
// called decides its value. Keys that the later call does not write, such as "refreshToken", stay
// in the body, so use just one of them per command.
void AddWebConnection::setOauthParameters(const QString &token, qint64 expiry, const QString &refreshToken,
                                          const QHash<QString, QString> &parameters)
{
    body_.insert(QStringLiteral("token"), token);
    // QJsonValue stores numbers as doubles, which hold whole numbers exactly up to
    // 9007199254740992.
    body_.insert(QStringLiteral("expiry"), double(expiry));
    body_.insert(QStringLiteral("refreshToken"), refreshToken);
    body_.insert(QStringLiteral("parameters"), toObject(parameters));
}

void AddWebConnection::setTokenParameters(const QString &token, qint64 expiry,
                                          const QHash<QString, QString> &parameters)
{
    body_.insert(QStringLiteral("token"), token);
    body_.insert(QStringLiteral("expiry"), double(expiry));
    body_.insert(QStringLiteral("parameters"), toObject(parameters));
}

void AddWebConnection::setOAuthV1(const QString &token, const QString &tokenSecret)
{
    body_.insert(QStringLiteral("token"), token);
    body_.insert(QStringLiteral("tokenSecret"), tokenSecret);
}

AddWebService::AddWebService(Action::Type action, QObject *parent)
    : PostCommand(parent, "POST", QStringLiteral("/webservices"))
{
    // The action is sent as its number, so the values of Action::Type are part of the protocol;
    // reordering the enum would change what the server is asked to do.
    body_ = {{QStringLiteral("action"), int(action)}};
}

// Sends the common fields for every service and adds one object for its kind, built from the
// matching part of the details. Parts belonging to other kinds are ignored, and an unknown kind
// sends only the common fields.
void AddWebService::setDetails(const WebServiceDetails &d)
{
    body_.insert(QStringLiteral("name"), d.common.name);
    body_.insert(QStringLiteral("kind"), d.kind);
    body_.insert(QStringLiteral("common"), QJsonObject{{QStringLiteral("description"), d.common.description},
                                                       {QStringLiteral("url"), d.common.url},
                                                       {QStringLiteral("helpUrl"), d.common.helpUrl},
                                                       {QStringLiteral("iconUrl"), d.common.iconUrl},
                                                       {QStringLiteral("verifySsl"), d.common.verifySsl},
                                                       {QStringLiteral("hasUserAgent"), d.common.hasUserAgent},
                                                       {QStringLiteral("userAgentName"), d.common.userAgentName},
                                                       {QStringLiteral("userAgentValue"), d.common.userAgentValue},
                                                       {QStringLiteral("shared"), d.common.shared}});
    if (d.kind == QLatin1String("BASIC"))
        body_.insert(QStringLiteral("basic"), QJsonObject{{QStringLiteral("method"), d.basic.method}});
    else if (d.kind == QLatin1String("TOKEN"))
        body_.insert(QStringLiteral("token"), QJsonObject{{QStringLiteral("tokenUrl"), d.token.tokenUrl},
                                                          {QStringLiteral("expiryFormat"), d.token.expiryFormat},
                                                          {QStringLiteral("parameters"), toPairs(d.token.parameters)}});
    else if (d.kind == QLatin1String("OAUTH"))
        body_.insert(QStringLiteral("oauth"), QJsonObject{{QStringLiteral("tokenUrl"), d.oauth.tokenUrl},
                                                          {QStringLiteral("clientId"), d.oauth.clientId}});
    else if (d.kind == QLatin1String("OAUTHV1"))
        body_.insert(QStringLiteral("oauthv1"),
                     QJsonObject{{QStringLiteral("accessTokenUrl"), d.oauthv1.accessTokenUrl}});
}

namespace {

// Encodes both names but not what, which must be a plain literal. Repository "R 1", item "a/b.x"
// and "download" give "/repositories/R%201/items/a%2Fb.x/download".
QString itemPath(const QString &repository, const QString &item, const char *what)
{
    return QStringLiteral("/repositories/") + segment(repository) + QStringLiteral("/items/") + segment(item)
           + QLatin1Char('/') + QLatin1String(what);
}

// Reverses toPairs(). A pair that is too short, or not an array, yields empty strings rather than
// being dropped.
QList<QPair<QString, QString>> propertyPairs(const QJsonValue &value)
{
    QList<QPair<QString, QString>> pairs;
    for (const QJsonValue &p : value.toArray()) {
        const QJsonArray pair = p.toArray();
        pairs.append(qMakePair(pair.at(0).toString(), pair.at(1).toString()));
    }
    return pairs;
}

// A name from the server used as a file name: only its last part, and never one that leaves
// the folder.
bool safeBaseName(const QString &name, QString &base)
{
    // Takes what follows the last slash: "a/b.x" gives "b.x", while "a/" gives an empty name and
    // is refused. base is overwritten even when the result is false.
    base = name.section(QLatin1Char('/'), -1);
    // The two contains() tests look at the whole name, not just its last part, so "a/../b.x" is
    // refused although its base is "b.x". Backslashes are refused because Windows treats them as
    // separators.
    return !base.isEmpty() && base != QLatin1String(".") && base != QLatin1String("..")
           && !name.contains(QLatin1String("..")) && !name.contains(QLatin1Char('\\'));
}

} // namespace

GetItemParametersRest::GetItemParametersRest(const QString &repository, const QString &item, QObject *parent)
    : Command(parent)
    , path_(itemPath(repository, item, "parameters"))
{}

// Fills two parallel lists from one answer: restParameters_ with the plain values and parameters_
// with the typed definition. The prompt goes only into the second, the optional flag only into the
// first.
void GetItemParametersRest::start()
{
    requestJson("GET", path_, QJsonObject(), [this](const QJsonObject &answer) {
        parameters_.clear();
        restParameters_.clear();
        for (const QJsonValue &v : answer.value(QLatin1String("parameters")).toArray()) {
            const QJsonObject o = v.toObject();
            GetItemParameters::RestParameter rest;
            rest.name = o.value(QLatin1String("name")).toString();
            // Bounds the number before the cast to Parameter::Type below. A missing type becomes 0
            // and anything above Folder becomes Folder, so a type added after Folder needs this
            // limit raised.
            rest.type = qBound(0, o.value(QLatin1String("type")).toInt(), int(ui::param::def::Parameter::Folder));
            rest.defaultValue = o.value(QLatin1String("defaultValue")).toString();
            rest.choices = stringList(o.value(QLatin1String("choices")));
            rest.optional = o.value(QLatin1String("optional")).toBool();
            restParameters_.append(rest);
            ui::param::def::PublishedParameter published;
            published.definition = ui::param::def::Parameter(rest.name, ui::param::def::Parameter::Type(rest.type));
            published.prompt = o.value(QLatin1String("prompt")).toString();
            published.defaultValue = rest.defaultValue;
            published.choices = rest.choices;
            parameters_.append(published);
        }
        finish(NoError);
    });
}

// The item type is put into the path at construction, in the form restItemType() gives it, so it
// cannot change between runs.
GetServicePropertiesRest::GetServicePropertiesRest(const QString &repository, const QString &item,
                                                   ZORServerItemType type, QObject *parent)
    : Command(parent)
    , path_(withQuery(itemPath(repository, item, "serviceproperties"), {{QStringLiteral("type"), restItemType(type)}}))
{}

void GetServicePropertiesRest::start()
{
    requestJson("GET", path_, QJsonObject(), [this](const QJsonObject &answer) {
        services_.clear();
        for (const QJsonValue &v : answer.value(QLatin1String("services")).toArray()) {
            ItemSpecificService service;
            service.name = v.toObject().value(QLatin1String("name")).toString();
            service.properties = propertyPairs(v.toObject().value(QLatin1String("properties")));
            services_.append(service);
        }
        finish(NoError);
    });
}

GetItemServicesRest::GetItemServicesRest(const QString &repository, const QString &item, QObject *parent)
    : Command(parent)
    , path_(itemPath(repository, item, "services"))
{}

// Reads "categories" although the path ends in "services". Each category keeps its properties as
// ordered pairs, so repeated names survive.
void GetItemServicesRest::start()
{
    requestJson("GET", path_, QJsonObject(), [this](const QJsonObject &answer) {
        categories_.clear();
        for (const QJsonValue &v : answer.value(QLatin1String("categories")).toArray()) {
            PropertyCategory category;
            category.name = v.toObject().value(QLatin1String("name")).toString();
            category.properties = propertyPairs(v.toObject().value(QLatin1String("properties")));
            categories_.append(category);
        }
        finish(NoError);
    });
}

DownloadItemRest::DownloadItemRest(const QString &repository, const QString &item, const QString &localFolder,
                                   const QString &version, QObject *parent)
    : Command(parent)
    , repository_(repository)
    , item_(item)
    , folder_(localFolder)
    , version_(version)
{}

// Fetches an item, and its resources when resources_ is set, in one answer and writes them into
// the local folder. The version is sent even when it is empty.
void DownloadItemRest::start()
{
    QList<QPair<QString, QString>> query{{QStringLiteral("version"), version_}};
    if (resources_)
        query.append(qMakePair(QStringLiteral("resources"), QStringLiteral("1")));
    requestJson(
        "GET", withQuery(itemPath(repository_, item_, "download"), query), QJsonObject(),
        [this](const QJsonObject &answer) {
            // Names are checked and contents decoded for all files before the first is written, so
            // one refused name ends the command with nothing changed on disk.
            QList<QPair<QString, QByteArray>> files;
            QString base;
            // The item's name goes through the same check as the names the server sends, since it
            // too becomes a local file name.
            if (!safeBaseName(item_, base)) {
                finish(FileNotWritable, QStringLiteral("The item name cannot be a file name."));
                return;
            }
            files.append(
                qMakePair(base, QByteArray::fromBase64(answer.value(QLatin1String("content")).toString().toLatin1())));
            for (const QJsonValue &v : answer.value(QLatin1String("resources")).toArray()) {
                const QJsonObject o = v.toObject();
                if (!safeBaseName(o.value(QLatin1String("name")).toString(), base)) {
                    finish(FileNotWritable, QStringLiteral("The server named a resource file outside the folder."));
                    return;
                }
                files.append(
                    qMakePair(base, QByteArray::fromBase64(o.value(QLatin1String("content")).toString().toLatin1())));
            }
            files_.clear();
            const QDir dir(folder_);
            for (const auto &file : files) {
                // QSaveFile writes to a temporary file and replaces the target only in commit(),
                // so a failed write leaves an existing file intact. Files committed earlier in the
                // loop remain, and files_ lists exactly those.
                QSaveFile out(dir.filePath(file.first));
                if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size() || !out.commit()) {
                    finish(FileNotWritable,
                           QStringLiteral("The file %1 cannot be written.").arg(dir.filePath(file.first)));
                    return;
                }
                files_ << dir.filePath(file.first);
            }
            finish(NoError);
        });
}

HttpDownload::HttpDownload(const QString &url, const QString &localPath, QObject *parent)
    : Command(parent)
    , url_(url)
    , path_(localPath)
{}

void HttpDownload::start()
{
    const QUrl url(url_);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        finish(Failed, QStringLiteral("Only http and https addresses are downloaded."));
        return;
    }
    // Lives on the heap because the handlers below use it after start() has returned. The command
    // is its parent, so it is also deleted if the command goes away before the reply finishes.
    auto *out = new QSaveFile(path_, this);
    if (!out->open(QIODevice::WriteOnly)) {
        delete out;
        finish(FileNotWritable, QStringLiteral("The file %1 cannot be written.").arg(path_));
        return;
    }
    QNetworkReply *reply = Manager::instance()->send("GET", url, QByteArray(), QByteArray(), true);
    reply_ = reply;
    // Writes each chunk as it arrives, so the download is not collected in memory. The result of
    // write() need not be checked here: QSaveFile remembers a write error and commit() then fails.
    connect(reply, &QNetworkReply::readyRead, this, [reply, out]() { out->write(reply->readAll()); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 done, qint64 total) { Q_EMIT transferProgressUpdated(done, total, elapsedMs()); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, out]() {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The command has already ended, for example through abort(), so only the cleanup is left;
        // calling finish() again would end it a second time.
        if (!isRunning()) {
            out->cancelWriting();
            out->deleteLater();
            return;
        }
        // Picks up bytes still buffered after the last readyRead; this must happen before
        // commit().
        out->write(reply->readAll());
        // Both tests are needed: a connection that breaks midway can still show status 200, and
        // then only error() reveals that the file is incomplete.
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        if (!ok)
            out->cancelWriting();
        const bool written = ok && out->commit();
        out->deleteLater();
        // Without an HTTP answer the status attribute is missing and reads as 0, which becomes
        // ServerUnreachable; a 404 becomes Failed. The message leaves out the address's user info
        // and query, as these can hold credentials.
        if (!ok)
            finish(status == 0 ? ServerUnreachable : Failed,
                   QStringLiteral("Download of %1 failed (HTTP status %2).")
                       .arg(reply->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                       .arg(status));
        else if (!written)
            finish(FileNotWritable, QStringLiteral("The file %1 cannot be written.").arg(path_));
        else
            finish(NoError);
    });
}

} // namespace command
} // namespace server
} // namespace ui
