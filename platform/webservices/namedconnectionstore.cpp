/*
 * Keeps named connections and web-service definitions in one JSON file and hands out private
 * copies of them as objects of the public interfaces. A caller gets an object from the store,
 * changes it, and passes it back; the store then writes the complete file and afterwards replaces
 * its lists in memory. The file is read on first need, and one mutex guards the lists, the
 * location and the loaded flag. Secrets pass through a SecretCodec, which lets the same reading
 * and writing code serve the store, export files and a change of key. Token requests block the
 * calling thread.
 */
#include "izornamedconnectionmanager.h"
#include "tokenreply.h"
#include "webserviceexception.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorutil/zorcipher.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <vector>

// Out of line because the destructor is the one virtual function of each interface that is not
// pure: under the common Itanium C++ ABI its definition decides where the vtable and type
// information are emitted, which the dynamic_casts further down depend on.
IZORNamedConnection::~IZORNamedConnection() = default;
IZORDatabaseConnection::~IZORDatabaseConnection() = default;
IZORTokenConnection::~IZORTokenConnection() = default;
IZOROAuthV2Connection::~IZOROAuthV2Connection() = default;
IZORWebService::~IZORWebService() = default;
IZORBasicService::~IZORBasicService() = default;
IZORTokenService::~IZORTokenService() = default;
IZOROAuthV2WebService::~IZOROAuthV2WebService() = default;
IZOROAuthV1WebService::~IZOROAuthV1WebService() = default;
IZORNamedConnectionManager::~IZORNamedConnectionManager() = default;
IZORNamedConnectionImportData::~IZORNamedConnectionImportData() = default;

namespace {

using pkv::ex::UString;
// The key is no statistics value.
constexpr ZORStatValType kKeyValueType = 0;
using pkv::ex::UStringArray;

// Passes the length along, so a zero unit inside the text does not cut it short; u() does the same
// in the other direction. The two are the border between the toolkit's texts in the interfaces and
// the QString used by the data structs here.
QString q(const UString &text)
{
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

UString u(const QString &text)
{
    return UString(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

// Being noreturn, it may stand as the last statement of a function that has to return a value, as
// in makeService and findConnection. The number tells the kinds of failure apart, such as 5 for an
// incomplete definition or 12 for a damaged file; what names the object concerned: a connection, a
// service, a kind or a file path.
[[noreturn]] void fail(std::uint32_t number, const QString &message, const QString &what = QString())
{
    WebServiceException e(number, message.toStdString());
    if (!what.isEmpty())
        e.addNameValue("NAME", what.toStdString());
    throw e;
}

// A list rather than a map, because the order in which parameters were set is kept in memory and
// in the file.
typedef std::vector<std::pair<QString, QString>> Pairs;

// A missing name and a name with an empty value give the same empty result, so callers that need a
// value test it with isEmpty(). The comparison is case-sensitive, and the first match counts.
QString pairValue(const Pairs &pairs, const QString &name)
{
    for (const auto &p : pairs)
        if (p.first == name)
            return p.second;
    return QString();
}

// Replaces in place or appends: setting HOST, PORT and then HOST again leaves the order HOST, PORT
// with the new host. An existing parameter thus keeps its position through edits and saves.
void setPair(Pairs &pairs, const QString &name, const QString &value)
{
    for (auto &p : pairs) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    pairs.emplace_back(name, value);
}

// Clears both arrays first, so whatever the caller had in them is gone, and fills them in step:
// entry i of values belongs to entry i of names.
void toArrays(const Pairs &pairs, UStringArray &names, UStringArray &values)
{
    names.clear();
    values.clear();
    for (const auto &p : pairs) {
        names.push_back(u(p.first));
        values.push_back(u(p.second));
    }
}

// Token endpoints get credentials, so they are reached only over TLS (with Qt's certificate
// checks) or on this machine's loopback.
bool mayCarrySecrets(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so an address typed as HTTPS passes too. For plain http
    // the host must be the word localhost or a loopback literal; another host name yields a null
    // QHostAddress, whose isLoopback() is false, and no name lookup takes place.
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// One POST from the calling thread, with its own network manager and event loop.
QByteArray postForm(const QUrl &url, const QUrlQuery &fields)
{
    // Checked before the request exists, so a refused address causes no network traffic. An empty
    // or missing endpoint setting also ends here, because an empty QUrl is not valid.
    if (!url.isValid() || !mayCarrySecrets(url))
        fail(3, QStringLiteral("The token endpoint must be an https address or on the loopback."));
    constexpr qint64 kLimit = 1 << 20;
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect is followed only to the same scheme, host and port. Otherwise the endpoint could
    // send the form fields on to a host that mayCarrySecrets has not seen.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Milliseconds: the request is aborted when no bytes pass for 30 seconds. Without it a silent
    // server would keep the event loop below, and with it the calling thread, waiting without end.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network.post(request, fields.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    bool tooLarge = false;
    // The limit is 1 << 20 = 1048576 bytes, and a body of exactly that size still passes. abort()
    // makes the reply emit finished, so the loop ends on this path as well; the flag then marks
    // the body as unusable.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kLimit) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Runs a nested event loop, so other events of the calling thread are delivered while it
    // waits. Callers should expect their own objects to be changed or re-entered meanwhile. The
    // finished signal is connected before this line, since it is what ends the loop.
    loop.exec();
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError && !tooLarge;
    // Stays 0 when no HTTP answer came at all, for instance on a failed connection, a TLS error or
    // a timeout. A message with status 0 therefore points to the network and not to the endpoint's
    // own refusal.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (!ok)
        fail(4, QStringLiteral("The token endpoint refused the request (HTTP status %1).").arg(status));
    return body;
}

// Secrets are enciphered under a key: the store's own, or the passphrase of an export file.
// An empty key is refused here, so that the cipher never falls back to a key of its own.
QString encryptWith(const QString &plain, const QByteArray &key)
{
    QByteArray cipher;
    if (key.isEmpty() || ZOREncryptString(plain.toUtf8(), key, cipher) != ZOR_SUCCESS)
        fail(10, QStringLiteral("A secret could not be enciphered."));
    return QString::fromLatin1(cipher.toBase64());
}

// name is the connection or service that holds the secret and goes into the error only. A failure
// here ends the whole reading of the document, so one secret under another key keeps a store from
// loading until the right key is back or the secrets are dropped.
QString decryptWith(const QString &cipher, const QByteArray &key, const QString &name)
{
    QByteArray plain;
    if (key.isEmpty() || ZORDecryptString(QByteArray::fromBase64(cipher.toLatin1()), key, plain) != ZOR_SUCCESS)
        fail(10, QStringLiteral("A stored secret could not be deciphered (another key?)."), name);
    return QString::fromUtf8(plain);
}

// How secrets are written and read: enciphered under a key, or (for an export without
// secrets, or a store whose key was lost) left out.
struct SecretCodec
{
    // Because it is a function and not a value, a document without secrets can be read and written
    // while no key is set: Store::key throws on an empty setting, but it is not called then.
    std::function<QByteArray()> key; // asked only when a secret is met
    bool dropSecrets = false;
};

// Splits the pairs by name: the plain ones are returned, the secret ones are added to secrets in
// enciphered form. A secret that is empty or dropped goes into neither object, yet its name
// remains in the list written by pairNames, so readPairs brings it back with an empty value.
QJsonObject writePairs(const Pairs &pairs, QJsonObject &secrets, const SecretCodec &codec)
{
    QJsonObject plain;
    for (const auto &p : pairs) {
        if (isSecretParameterName(p.first)) {
            if (!p.second.isEmpty() && !codec.dropSecrets)
                secrets.insert(p.first, encryptWith(p.second, codec.key()));
        } else {
            plain.insert(p.first, p.second);
        }
    }
    return plain;
}

// Rebuilds the list from order, because a QJsonObject sorts its keys and would lose the sequence.
// With order HOST, PASSWORD, the host comes from plain and the password from secrets. A name found
// in neither object becomes an empty value, and one that order does not mention is ignored.
Pairs readPairs(const QJsonArray &order, const QJsonObject &plain, const QJsonObject &secrets, const QString &owner,
                const SecretCodec &codec)
{
    Pairs pairs;
    for (const QJsonValue &n : order) {
        const QString name = n.toString();
        // Where the value was found decides, not what the name looks like now. If the rule in
        // isSecretParameterName changes, older files can still be read, and the next save sorts
        // the values by the new rule.
        if (!secrets.contains(name))
            pairs.emplace_back(name, plain.value(name).toString());
        else if (codec.dropSecrets)
            pairs.emplace_back(name, QString());
        else
            pairs.emplace_back(name, decryptWith(secrets.value(name).toString(), codec.key(), owner));
    }
    return pairs;
}

QJsonArray pairNames(const Pairs &pairs)
{
    QJsonArray result;
    for (const auto &p : pairs)
        result.append(p.first);
    return result;
}

// The plain form in which a connection lives in the store's list, with its secrets deciphered. The
// objects handed out wrap a copy of it, and connectionToJson and connectionFromJson translate it
// for the file.
struct ConnectionData
{
    QString name;
    int type = 0;
    QString service;
    Pairs parameters;
    QString credential;
};

// Carries the shared behaviour for the connection interfaces, which differ only in what the small
// classes below add. The object owns its copy of the data: a change through a setter stays in this
// object until updateNamedConnection is called with it.
template <class Interface>
class ConnectionBase : public Interface
{
public:
    explicit ConnectionBase(ConnectionData data) : d(std::move(data)) {}
    UString name() const override { return u(d.name); }
    int type() const override { return d.type; }
    UString serviceName() const override { return u(d.service); }
    void getParameters(UStringArray &names, UStringArray &values) const override
    {
        toArrays(d.parameters, names, values);
    }
    void setParameter(const UString &name, const UString &value) override { setPair(d.parameters, q(name), q(value)); }
    UString credential() const override { return u(d.credential); }
    void setCredential(const UString &credential) override { d.credential = q(credential); }
    // Called by updateNamedConnection before anything is stored, so an object may be incomplete
    // while it is being filled in. Besides the name, the only parameter required is the server
    // address, and only when the type has the server bit.
    void validate() const override
    {
        if (d.name.isEmpty())
            fail(5, QStringLiteral("A named connection needs a name."));
        if ((d.type & ZOR_NC_SERVER) && pairValue(d.parameters, QStringLiteral("ZOR_SERVER_SERVER")).isEmpty())
            fail(5, QStringLiteral("A server connection needs the parameter ZOR_SERVER_SERVER."), d.name);
    }
    ConnectionData d;
};

class WebConnection : public ConnectionBase<IZORNamedConnection>
{
public:
    using ConnectionBase::ConnectionBase;
};

class DatabaseConnection : public ConnectionBase<IZORDatabaseConnection>
{
public:
    using ConnectionBase::ConnectionBase;
    UString formatFamily() const override { return u(d.service); }
};

class TokenConnection : public ConnectionBase<IZORTokenConnection>
{
public:
    using ConnectionBase::ConnectionBase;
    // Derived from the parameter text on each call, so it follows setParameter at once. The text
    // "A, B,,C" gives A, B and C: the empty part is skipped and the space before B trimmed.
    // Without the parameter the result is empty.
    UStringArray dependentConnections() const override
    {
        UStringArray result;
        const QString list = pairValue(d.parameters, QStringLiteral("DEPENDENT_CONNECTIONS"));
        for (const QString &name : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.push_back(u(name.trimmed()));
        return result;
    }
};

class OAuthV2Connection : public ConnectionBase<IZOROAuthV2Connection>
{
public:
    using ConnectionBase::ConnectionBase;
    void retrieveAccessTokenFromCode(const UString &code) override
    {
        // Endpoint and client id come from the connection's own parameters, which
        // createNamedConnection copied from the web service; no store access or lock is involved.
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        fields.addQueryItem(QStringLiteral("code"), q(code));
        fields.addQueryItem(QStringLiteral("client_id"), pairValue(d.parameters, QStringLiteral("CLIENT_ID")));
        const QByteArray body = postForm(QUrl(pairValue(d.parameters, QStringLiteral("TOKEN_URL"))), fields);
        const ZORTokenReply reply = ZORParseTokenReply(body);
        // Tested before the parameters are touched, so a failed exchange leaves the connection
        // with the tokens it had. On success the tokens are set in this object only; they reach
        // the file when the caller saves the connection.
        if (reply.accessToken.isEmpty())
            fail(6, QStringLiteral("The token endpoint sent no access token."), d.name);
        setPair(d.parameters, QStringLiteral("ACCESS_TOKEN"), reply.accessToken);
        setPair(d.parameters, QStringLiteral("REFRESH_TOKEN"), reply.refreshToken);
    }
    UString accessToken() const override { return u(pairValue(d.parameters, QStringLiteral("ACCESS_TOKEN"))); }
    UString refreshToken() const override { return u(pairValue(d.parameters, QStringLiteral("REFRESH_TOKEN"))); }
};

struct ServiceData
{
    QString name;
    QString kind;
    QString description;
    QString url;
    // Settings of the definition itself have names that start with @, such as @TOKEN_URL; names
    // without it are the user's parameters. Both share one list, so they are written, enciphered
    // and read back by the same code.
    Pairs values; // the kind's own settings and parameters
};

// Implements the common part of the service interfaces over one ServiceData. Apart from name,
// kind, description and address, a setting is an @ entry in d.values, so a new one needs no change
// to the file format. saveWebService casts to this template to copy d.
template <class Interface>
class ServiceBase : public Interface
{
public:
    explicit ServiceBase(ServiceData data) : d(std::move(data)) {}
    UString name() const override { return u(d.name); }
    void setName(const UString &name) override { d.name = q(name); }
    UString description() const override { return u(d.description); }
    void setDescription(const UString &text) override { d.description = q(text); }
    UString url() const override { return u(d.url); }
    void setUrl(const UString &url) override { d.url = q(url); }
    UString kind() const override { return u(d.kind); }
    // derivedWebServices looks up this same key directly in the stored data, so the two places
    // must use the same spelling.
    UString baseServiceName() const override { return u(pairValue(d.values, QStringLiteral("@DERIVED_FROM"))); }
    void setBaseServiceName(const UString &name) override
    {
        setPair(d.values, QStringLiteral("@DERIVED_FROM"), q(name));
    }
    UString helpUrl() const override { return text("@HELP_URL"); }
    void setHelpUrl(const UString &url) override { setText("@HELP_URL", url); }
    UString iconUrl() const override { return text("@ICON_URL"); }
    void setIconUrl(const UString &url) override { setText("@ICON_URL", url); }
    UString verifySsl() const override { return text("@VERIFY_SSL"); }
    void setVerifySsl(const UString &verify) override { setText("@VERIFY_SSL", verify); }
    int userAgentMode() const override { return intValue("@USER_AGENT_MODE"); }
    void setUserAgentMode(int mode) override { setIntValue("@USER_AGENT_MODE", mode); }
    UString userAgentName() const override { return text("@USER_AGENT_NAME"); }
    void setUserAgentName(const UString &name) override { setText("@USER_AGENT_NAME", name); }
    UString userAgentValue() const override { return text("@USER_AGENT_VALUE"); }
    void setUserAgentValue(const UString &value) override { setText("@USER_AGENT_VALUE", value); }
    bool isShared() const override { return intValue("@SHARED") == 1; }
    void setShared(bool shared) override { setIntValue("@SHARED", shared ? 1 : 0); }

    // A setting that is missing or is no number gives 0, which thus acts as the default: a new
    // basic service reports authentication method 0, and isShared() is false until 1 has been
    // stored.
    int intValue(const char *key) const { return pairValue(d.values, QLatin1String(key)).toInt(); }
    // Whether a setting is enciphered in the file follows from its key alone, through
    // isSecretParameterName. Choosing or renaming a key therefore also decides whether its value
    // is kept as a secret.
    void setIntValue(const char *key, int value) { setPair(d.values, QLatin1String(key), QString::number(value)); }
    UString text(const char *key) const { return u(pairValue(d.values, QLatin1String(key))); }
    void setText(const char *key, const UString &value) { setPair(d.values, QLatin1String(key), q(value)); }
    // Parallel lists kept as one value: a JSON array of rows, one text per list.
    std::vector<UStringArray> lists(const char *key, std::size_t count) const
    {
        std::vector<UStringArray> result(count);
        for (const QJsonValue &row :
             QJsonDocument::fromJson(pairValue(d.values, QLatin1String(key)).toUtf8()).array()) {
            const QJsonArray cells = row.toArray();
            for (std::size_t i = 0; i < count; ++i)
                result[i].push_back(u(cells.at(int(i)).toString()));
        }
        return result;
    }
    // Turns columns into rows: names A, B with values 1, 2 are kept as [["A","1"],["B","2"]]. The
    // order of the columns must match the order in which the getter takes them from lists().
    void setLists(const char *key, const std::vector<const UStringArray *> &columns)
    {
        // The shortest column sets the number of rows, so three names with two values store two
        // rows and the third name is left out. This also keeps the indexing below inside each
        // column.
        std::size_t rows = columns.empty() ? 0 : columns.front()->size();
        for (const UStringArray *column : columns)
            rows = std::min(rows, column->size());
        QJsonArray array;
        for (std::size_t r = 0; r < rows; ++r) {
            QJsonArray cells;
            for (const UStringArray *column : columns)
                cells.append(q((*column)[r]));
            array.append(cells);
        }
        setPair(d.values, QLatin1String(key), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    }
    ServiceData d;
};

class BasicService : public ServiceBase<IZORBasicService>
{
public:
    using ServiceBase::ServiceBase;
    int authenticationMethod() const override { return intValue("@METHOD"); }
    void setAuthenticationMethod(int method) override { setIntValue("@METHOD", method); }
};

class TokenService : public ServiceBase<IZORTokenService>
{
public:
    using ServiceBase::ServiceBase;
    int expiryFormat() const override { return intValue("@EXPIRY_FORMAT"); }
    void setExpiryFormat(int format) override { setIntValue("@EXPIRY_FORMAT", format); }
    // Leaves out the @ entries, because the service's own settings lie in the same list. Parameter
    // names given to setParameter must for that reason not begin with @: they would land among the
    // settings and not be listed here.
    void getParameters(UStringArray &names, UStringArray &values) const override
    {
        Pairs own;
        for (const auto &p : d.values)
            if (!p.first.startsWith(QLatin1Char('@')))
                own.push_back(p);
        toArrays(own, names, values);
    }
    void setParameter(const UString &name, const UString &value) override { setPair(d.values, q(name), q(value)); }
    UString tokenUrl() const override { return text("@TOKEN_URL"); }
    void setTokenUrl(const UString &url) override { setText("@TOKEN_URL", url); }
    UString requestBody() const override { return text("@REQUEST_BODY"); }
    void setRequestBody(const UString &body) override { setText("@REQUEST_BODY", body); }
    UString tokenName() const override { return text("@TOKEN_NAME"); }
    void setTokenName(const UString &name) override { setText("@TOKEN_NAME", name); }
    UString tokenLocation() const override { return text("@TOKEN_LOCATION"); }
    void setTokenLocation(const UString &location) override { setText("@TOKEN_LOCATION", location); }
    UString headerName() const override { return text("@HEADER_NAME"); }
    void setHeaderName(const UString &name) override { setText("@HEADER_NAME", name); }
    UString queryName() const override { return text("@QUERY_NAME"); }
    void setQueryName(const UString &name) override { setText("@QUERY_NAME", name); }
    int refreshable() const override { return intValue("@REFRESHABLE"); }
    void setRefreshable(int refreshable) override { setIntValue("@REFRESHABLE", refreshable); }
    int urlEncoded() const override { return intValue("@URL_ENCODED"); }
    void setUrlEncoded(int encoded) override { setIntValue("@URL_ENCODED", encoded); }
    UString contentType() const override { return text("@CONTENT_TYPE"); }
    void setContentType(const UString &type) override { setText("@CONTENT_TYPE", type); }
};

class OAuthV2Service : public ServiceBase<IZOROAuthV2WebService>
{
public:
    using ServiceBase::ServiceBase;
    UString tokenUrl() const override { return u(pairValue(d.values, QStringLiteral("@TOKEN_URL"))); }
    void setTokenUrl(const UString &url) override { setPair(d.values, QStringLiteral("@TOKEN_URL"), q(url)); }
    UString clientId() const override { return u(pairValue(d.values, QStringLiteral("@CLIENT_ID"))); }
    void setClientId(const UString &id) override { setPair(d.values, QStringLiteral("@CLIENT_ID"), q(id)); }
    UString authorizationUrl() const override { return text("@AUTHORIZATION_URL"); }
    void setAuthorizationUrl(const UString &url) override { setText("@AUTHORIZATION_URL", url); }
    UString refreshUrl() const override { return text("@REFRESH_URL"); }
    void setRefreshUrl(const UString &url) override { setText("@REFRESH_URL", url); }
    UString clientSecret() const override { return text("@CLIENT_SECRET"); }
    void setClientSecret(const UString &secret) override { setText("@CLIENT_SECRET", secret); }
    UString redirectUri() const override { return text("@REDIRECT_URI"); }
    void setRedirectUri(const UString &uri) override { setText("@REDIRECT_URI", uri); }
    UString scope() const override { return text("@SCOPE"); }
    void setScope(const UString &scope) override { setText("@SCOPE", scope); }
    UString responseType() const override { return text("@RESPONSE_TYPE"); }
    void setResponseType(const UString &type) override { setText("@RESPONSE_TYPE", type); }
    int usesState() const override { return intValue("@USES_STATE"); }
    void setUsesState(int uses) override { setIntValue("@USES_STATE", uses); }
    int usesPkce() const override { return intValue("@USES_PKCE"); }
    void setUsesPkce(int uses) override { setIntValue("@USES_PKCE", uses); }
    int refreshable() const override { return intValue("@REFRESHABLE"); }
    void setRefreshable(int refreshable) override { setIntValue("@REFRESHABLE", refreshable); }
    void getAuthorizationParameters(UStringArray &names, UStringArray &values) const override
    {
        auto columns = lists("@AUTHORIZATION_PARAMETERS", 2);
        names = columns[0];
        values = columns[1];
    }
    void setAuthorizationParameters(const UStringArray &names, const UStringArray &values) override
    {
        setLists("@AUTHORIZATION_PARAMETERS", {&names, &values});
    }
    void getTokenParameters(UStringArray &names, UStringArray &values) const override
    {
        auto columns = lists("@TOKEN_PARAMETERS", 2);
        names = columns[0];
        values = columns[1];
    }
    void setTokenParameters(const UStringArray &names, const UStringArray &values) override
    {
        setLists("@TOKEN_PARAMETERS", {&names, &values});
    }
    UString tokenLocation() const override { return text("@TOKEN_LOCATION"); }
    void setTokenLocation(const UString &location) override { setText("@TOKEN_LOCATION", location); }
    // Column 0 holds names, 1 values and 2 the enabled marks, as setHeaders stores them. The marks
    // are passed on as texts, unchecked.
    void getHeaders(UStringArray &names, UStringArray &values, UStringArray &enabled) const override
    {
        auto columns = lists("@HEADERS", 3);
        names = columns[0];
        values = columns[1];
        enabled = columns[2];
    }
    void setHeaders(const UStringArray &names, const UStringArray &values, const UStringArray &enabled) override
    {
        setLists("@HEADERS", {&names, &values, &enabled});
    }
};

class OAuthV1Service : public ServiceBase<IZOROAuthV1WebService>
{
public:
    using ServiceBase::ServiceBase;
    UString accessTokenUrl() const override { return u(pairValue(d.values, QStringLiteral("@ACCESS_TOKEN_URL"))); }
    void setAccessTokenUrl(const UString &url) override
    {
        setPair(d.values, QStringLiteral("@ACCESS_TOKEN_URL"), q(url));
    }
    UString requestTokenUrl() const override { return text("@REQUEST_TOKEN_URL"); }
    void setRequestTokenUrl(const UString &url) override { setText("@REQUEST_TOKEN_URL", url); }
    UString authorizeUrl() const override { return text("@AUTHORIZE_URL"); }
    void setAuthorizeUrl(const UString &url) override { setText("@AUTHORIZE_URL", url); }
    UString consumerKey() const override { return text("@CONSUMER_KEY"); }
    void setConsumerKey(const UString &key) override { setText("@CONSUMER_KEY", key); }
    UString consumerSecret() const override { return text("@CONSUMER_SECRET"); }
    void setConsumerSecret(const UString &secret) override { setText("@CONSUMER_SECRET", secret); }
    bool postsTokenRequest() const override { return intValue("@POST") == 1; }
    void setPostsTokenRequest(bool post) override { setIntValue("@POST", post ? 1 : 0); }
    void getAccessToken(bool post, const UString &requestToken, const UString &requestSecret, const UString &verifier,
                        UString &token, UString &secret) const override
    {
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("oauth_token"), q(requestToken));
        fields.addQueryItem(QStringLiteral("oauth_token_secret"), q(requestSecret));
        fields.addQueryItem(QStringLiteral("oauth_verifier"), q(verifier));
        QUrl url(q(accessTokenUrl()));
        // With post false the fields move into the address, replacing a query it already had, and
        // the body is sent empty. The request is an HTTP POST in both cases, since postForm knows
        // no other method.
        if (!post) {
            url.setQuery(fields);
            fields.clear();
        }
        const ZOROAuth1Reply reply = ZORParseOAuth1Reply(postForm(url, fields));
        // Both parts are required, and the output arguments are assigned only after this test. An
        // exception from the request or from here thus leaves the caller's token and secret
        // unchanged.
        if (reply.token.isEmpty() || reply.secret.isEmpty())
            fail(6, QStringLiteral("The access-token endpoint sent no token and secret."), d.name);
        token = u(reply.token);
        secret = u(reply.secret);
    }
};

// Tests the bits in order of precedence, as a type may have several. Type 18 (2 + 16) becomes an
// OAuthV2Connection and 6 (2 + 4) a TokenConnection; with both the 16 and the 4 bit OAuth wins.
// Type 10 (2 + 8) and a type without a known bit end as a WebConnection. The object keeps the full
// type either way.
std::unique_ptr<IZORNamedConnection> makeConnection(const ConnectionData &data)
{
    if (data.type & ZOR_NC_DATABASE)
        return std::make_unique<DatabaseConnection>(data);
    if (data.type & ZOR_NC_OAUTHV2)
        return std::make_unique<OAuthV2Connection>(data);
    if (data.type & ZOR_NC_TOKEN)
        return std::make_unique<TokenConnection>(data);
    return std::make_unique<WebConnection>(data);
}

// An unknown kind throws here and not when the file is read. A stored definition of such a kind
// therefore loads and is written back unchanged, but cannot be fetched as an object.
std::unique_ptr<IZORWebService> makeService(const ServiceData &data)
{
    if (data.kind == QLatin1String("BASIC"))
        return std::make_unique<BasicService>(data);
    if (data.kind == QLatin1String("TOKEN"))
        return std::make_unique<TokenService>(data);
    if (data.kind == QLatin1String("OAUTH"))
        return std::make_unique<OAuthV2Service>(data);
    if (data.kind == QLatin1String("OAUTHV1"))
        return std::make_unique<OAuthV1Service>(data);
    fail(7, QStringLiteral("Unknown web-service kind."), data.kind);
}

// Reads through the public interface alone, so the connection need not be one of the classes
// above. Names and values are paired up to the shorter of the two arrays. saveWebService differs
// here: it needs the concrete class.
ConnectionData connectionData(const IZORNamedConnection &c)
{
    ConnectionData data;
    data.name = q(c.name());
    data.type = c.type();
    data.service = q(c.serviceName());
    UStringArray names, values;
    c.getParameters(names, values);
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        data.parameters.emplace_back(q(names[i]), q(values[i]));
    data.credential = q(c.credential());
    return data;
}

ConnectionData connectionFromJson(const QJsonObject &o, const SecretCodec &codec)
{
    ConnectionData c;
    c.name = o.value(QLatin1String("name")).toString();
    c.type = o.value(QLatin1String("type")).toInt();
    c.service = o.value(QLatin1String("service")).toString();
    const QJsonObject secrets = o.value(QLatin1String("secrets")).toObject();
    c.parameters = readPairs(o.value(QLatin1String("order")).toArray(), o.value(QLatin1String("parameters")).toObject(),
                             secrets, c.name, codec);
    // The credential is not part of the parameter list; it lies among the secrets under a key of
    // its own and is absent when it was empty or dropped. In both cases c.credential stays empty.
    if (secrets.contains(QLatin1String("@CREDENTIAL")) && !codec.dropSecrets)
        c.credential = decryptWith(secrets.value(QLatin1String("@CREDENTIAL")).toString(), codec.key(), c.name);
    return c;
}

QJsonObject connectionToJson(const ConnectionData &c, const SecretCodec &codec)
{
    QJsonObject secrets;
    // The order list holds the names of secret parameters too, even when their values are left
    // out, so a reader still learns which parameters the connection had.
    QJsonObject o{{QStringLiteral("name"), c.name},
                  {QStringLiteral("type"), c.type},
                  {QStringLiteral("service"), c.service},
                  {QStringLiteral("order"), pairNames(c.parameters)}};
    o.insert(QStringLiteral("parameters"), writePairs(c.parameters, secrets, codec));
    if (!c.credential.isEmpty() && !codec.dropSecrets)
        secrets.insert(QStringLiteral("@CREDENTIAL"), encryptWith(c.credential, codec.key()));
    o.insert(QStringLiteral("secrets"), secrets);
    return o;
}

ServiceData serviceFromJson(const QJsonObject &o, const SecretCodec &codec)
{
    ServiceData s;
    s.name = o.value(QLatin1String("name")).toString();
    s.kind = o.value(QLatin1String("kind")).toString();
    s.description = o.value(QLatin1String("description")).toString();
    s.url = o.value(QLatin1String("url")).toString();
    s.values = readPairs(o.value(QLatin1String("order")).toArray(), o.value(QLatin1String("values")).toObject(),
                         o.value(QLatin1String("secrets")).toObject(), s.name, codec);
    return s;
}

QJsonObject serviceToJson(const ServiceData &s, const SecretCodec &codec)
{
    QJsonObject secrets;
    QJsonObject o{{QStringLiteral("name"), s.name},
                  {QStringLiteral("kind"), s.kind},
                  {QStringLiteral("description"), s.description},
                  {QStringLiteral("url"), s.url},
                  {QStringLiteral("order"), pairNames(s.values)}};
    o.insert(QStringLiteral("values"), writePairs(s.values, secrets, codec));
    o.insert(QStringLiteral("secrets"), secrets);
    return o;
}

// Gives the bits for the filter of webServices(): a filter of 5 (1 + 4) lists BASIC and OAUTH
// services. An unknown kind has no bit and so is not listed under any filter.
int kindBit(const QString &kind)
{
    if (kind == QLatin1String("BASIC"))
        return 1;
    if (kind == QLatin1String("TOKEN"))
        return 2;
    if (kind == QLatin1String("OAUTH"))
        return 4;
    if (kind == QLatin1String("OAUTHV1"))
        return 8;
    return 0;
}

// The contents of an export file, filled by readExportFile, with the secrets already deciphered in
// memory. It needs neither the file nor the passphrase again, and importing enciphers the secrets
// anew under the store's key.
class ImportData : public IZORNamedConnectionImportData
{
public:
    UStringArray namedConnections() const override
    {
        UStringArray names;
        for (const ConnectionData &c : connections)
            names.push_back(u(c.name));
        return names;
    }
    UStringArray webServices() const override
    {
        UStringArray names;
        for (const ServiceData &s : services)
            names.push_back(u(s.name));
        return names;
    }
    // Goes through the file's own entries and picks those that were asked for, so the order is the
    // file's and a requested name the file does not hold is passed over. Each entry is stored by a
    // separate call that rewrites the store file; when one throws, the entries before it remain
    // stored.
    UStringArray importInto(const UStringArray &connectionNames, const UStringArray &serviceNames,
                            bool overwrite) const override
    {
        // Uses the public methods of the store, which lock its mutex one call at a time. This
        // method must not run with that mutex held, or the first call would deadlock.
        IZORNamedConnectionManager *store = getNamedConnectionManager();
        UStringArray stored;
        for (const ServiceData &s : services) {
            if (std::find(serviceNames.begin(), serviceNames.end(), u(s.name)) == serviceNames.end())
                continue;
            if (!overwrite && store->webService(u(s.name)))
                continue;
            store->saveWebService(*makeService(s), u(s.name));
            stored.push_back(u(s.name));
        }
        for (const ConnectionData &c : connections) {
            if (std::find(connectionNames.begin(), connectionNames.end(), u(c.name)) == connectionNames.end())
                continue;
            if (!overwrite && store->namedConnection(u(c.name), nullptr))
                continue;
            store->updateNamedConnection(*makeConnection(c));
            stored.push_back(u(c.name));
        }
        return stored;
    }

    std::vector<ConnectionData> connections;
    std::vector<ServiceData> services;
};

// Public methods that use the shared state take mutex_ first; the private helpers path(), load(),
// save(), findConnection() and findService() expect it to be held. The mutex is not recursive, so
// a locked method must call the helpers and not another public method that locks.
class Store : public IZORNamedConnectionManager
{
public:
    ZOR_NamedConnectionStorageType storageType() override { return ZOR_NCS_FILE; }

    UString storageLocation() override
    {
        QMutexLocker lock(&mutex_);
        return u(path());
    }

    UString defaultOwner() override { return u(qEnvironmentVariable("USER")); }

    void setDatabase(ZOR_NamedConnectionStorageType, const UString &location, const UStringArray &,
                     const UStringArray &) override
    {
        QMutexLocker lock(&mutex_);
        location_ = q(location);
        // Nothing is read here. The next call that needs the lists reads the new location, and a
        // file that is damaged or cannot be opened is reported by that call.
        loaded_ = false;
    }

    UStringArray namedConnections(const std::optional<UString> &serviceFilter) override
    {
        QMutexLocker lock(&mutex_);
        load();
        UStringArray names;
        for (const ConnectionData &c : connections_)
            if (!serviceFilter || c.service == q(*serviceFilter))
                names.push_back(u(c.name));
        return names;
    }

    // Returns an object with its own copy, which stays valid after the lock is released and after
    // the stored entry is changed or deleted.
    std::unique_ptr<IZORNamedConnection> namedConnection(const UString &name, const UString *) override
    {
        QMutexLocker lock(&mutex_);
        load();
        for (const ConnectionData &c : connections_)
            if (c.name == q(name))
                return makeConnection(c);
        return nullptr;
    }

    // Only builds an object; the store is neither read nor changed, hence no lock. An empty name
    // is accepted at this point and refused by validate() when the connection is saved.
    std::unique_ptr<IZORNamedConnection> createNamedConnection(ZOR_NamedConnectionType kind,
                                                               const UString &name) override
    {
        ConnectionData data;
        data.name = q(name);
        data.type = kind;
        return makeConnection(data);
    }

    std::unique_ptr<IZORNamedConnection> createNamedConnection(const IZORWebService &service) override
    {
        ConnectionData data;
        data.service = q(service.name());
        const QString kind = q(service.kind());
        // The web bit is always set, and the others are added by kind and name: a TOKEN service
        // gives 2 + 4 = 6, an OAUTH service 2 + 16 = 18, and the service named "ZOR Server" adds
        // 8, which makes validate() require a server address.
        data.type = ZOR_NC_WEB | (kind == QLatin1String("TOKEN") ? ZOR_NC_TOKEN : 0)
                    | (kind == QLatin1String("OAUTH") ? ZOR_NC_OAUTHV2 : 0)
                    | (data.service == QLatin1String("ZOR Server") ? ZOR_NC_SERVER : 0);
        if (auto *oauth = dynamic_cast<const IZOROAuthV2WebService *>(&service)) {
            // The connection gets its own copy of endpoint and client id, so it can exchange a
            // code without looking up the service. Later changes to the service do not reach
            // connections made before.
            setPair(data.parameters, QStringLiteral("TOKEN_URL"), q(oauth->tokenUrl()));
            setPair(data.parameters, QStringLiteral("CLIENT_ID"), q(oauth->clientId()));
        }
        return makeConnection(data);
    }

    void updateNamedConnection(const IZORNamedConnection &connection) override
    {
        connection.validate();
        QMutexLocker lock(&mutex_);
        load();
        const ConnectionData data = connectionData(connection);
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [&](const ConnectionData &c) { return c.name == data.name; });
        // Changes are made in a copy, and save() replaces connections_ after the file was written.
        // If a secret cannot be enciphered or the file cannot be written, memory and file still
        // agree. An existing entry keeps its place in the order; a new one goes to the end.
        std::vector<ConnectionData> next = connections_;
        if (it == connections_.end())
            next.push_back(data);
        else
            next[std::size_t(it - connections_.begin())] = data;
        save(next, services_);
    }

    void deleteNamedConnection(const UString &name, const UString &) override
    {
        QMutexLocker lock(&mutex_);
        load();
        std::vector<ConnectionData> next;
        for (const ConnectionData &c : connections_)
            if (c.name != q(name))
                next.push_back(c);
        // Equal sizes mean that no entry had the name; the call then throws without rewriting the
        // file.
        if (next.size() == connections_.size())
            fail(8, QStringLiteral("There is no named connection of that name."), q(name));
        save(next, services_);
    }

    UStringArray webServices(int filter) override
    {
        QMutexLocker lock(&mutex_);
        load();
        UStringArray names;
        for (const ServiceData &s : services_)
            if (kindBit(s.kind) & filter)
                names.push_back(u(s.name));
        return names;
    }

    std::unique_ptr<IZORWebService> webService(const UString &name) override
    {
        QMutexLocker lock(&mutex_);
        load();
        for (const ServiceData &s : services_)
            if (s.name == q(name))
                return makeService(s);
        return nullptr;
    }

    std::unique_ptr<IZORWebService> createWebService(const UString &kind) override
    {
        ServiceData data;
        data.kind = q(kind);
        return makeService(data);
    }

    void saveWebService(const IZORWebService &service, const UString &name) override
    {
        // IZORWebService has no method that gives out every setting, so the data is taken from the
        // concrete object. The casts name the ServiceBase instances of this file, so another
        // implementation of the interface ends in the last branch.
        ServiceData data;
        if (auto *base = dynamic_cast<const ServiceBase<IZORBasicService> *>(&service))
            data = base->d;
        else if (auto *token = dynamic_cast<const ServiceBase<IZORTokenService> *>(&service))
            data = token->d;
        else if (auto *v2 = dynamic_cast<const ServiceBase<IZOROAuthV2WebService> *>(&service))
            data = v2->d;
        else if (auto *v1 = dynamic_cast<const ServiceBase<IZOROAuthV1WebService> *>(&service))
            data = v1->d;
        else
            fail(7, QStringLiteral("The web service was not made by this store."));
        // Saved under the given name, which may differ from the object's own; the object itself is
        // not changed. An entry of the old name stays in the store, so this makes a copy rather
        // than a rename.
        data.name = q(name);
        if (data.name.isEmpty())
            fail(5, QStringLiteral("A web service needs a name."));
        QMutexLocker lock(&mutex_);
        load();
        std::vector<ServiceData> next;
        for (const ServiceData &s : services_)
            if (s.name != data.name)
                next.push_back(s);
        // Unlike a connection, a replaced service moves to the end of the list, and the listing
        // order of webServices() changes with it.
        next.push_back(data);
        save(connections_, next);
    }

    void deleteWebService(const UString &name) override
    {
        QMutexLocker lock(&mutex_);
        load();
        std::vector<ServiceData> next;
        for (const ServiceData &s : services_)
            if (s.name != q(name))
                next.push_back(s);
        save(connections_, next);
    }

    // Uses the store's key without reading the store. The text is assigned last, so it is
    // unchanged when no key is set or enciphering fails.
    void encryptData(UString &text) override { text = u(encrypt(q(text))); }

    bool initJava() override { return false; }

    void namedConnectionInfoByClass(ZOR_NamedConnectionType kind, UStringArray &names, UStringArray &labels,
                                    UStringArray &secrecy) override
    {
        struct Known
        {
            int bit;
            const char *name;
            const char *label;
        };
        static const Known known[] = {{ZOR_NC_DATABASE, "HOST", "Host"},
                                      {ZOR_NC_DATABASE, "PORT", "Port"},
                                      {ZOR_NC_DATABASE, "DATASET", "Database"},
                                      {ZOR_NC_DATABASE | ZOR_NC_WEB, "USER_NAME", "User Name"},
                                      {ZOR_NC_DATABASE | ZOR_NC_WEB, "PASSWORD", "Password"},
                                      {ZOR_NC_TOKEN, "ACCESS_TOKEN", "Access Token"},
                                      {ZOR_NC_TOKEN, "EXPIRY", "Expiry"},
                                      {ZOR_NC_TOKEN, "DEPENDENT_CONNECTIONS", "Dependent Connections"},
                                      {ZOR_NC_OAUTHV2, "TOKEN_URL", "Token URL"},
                                      {ZOR_NC_OAUTHV2, "CLIENT_ID", "Client ID"},
                                      {ZOR_NC_OAUTHV2, "ACCESS_TOKEN", "Access Token"},
                                      {ZOR_NC_OAUTHV2, "REFRESH_TOKEN", "Refresh Token"},
                                      {ZOR_NC_SERVER, "ZOR_SERVER_SERVER", "Server URL"},
                                      {ZOR_NC_SERVER, "ZOR_SERVER_USE_WINDOWS_CREDENTIALS", "Use Desktop Session"}};
        names.clear();
        labels.clear();
        secrecy.clear();
        QStringList seen;
        for (const Known &k : known) {
            const QString name = QLatin1String(k.name);
            // A name that several kinds share is listed once, at its first place in the table. For
            // kind 20 (4 + 16) ACCESS_TOKEN comes from the token rows and the OAuth row is
            // skipped, so the three arrays hold no duplicates and stay in step.
            if (!(k.bit & kind) || seen.contains(name))
                continue;
            seen << name;
            names.push_back(u(name));
            labels.push_back(u(QLatin1String(k.label)));
            secrecy.push_back(u(isSecretParameterName(name) ? QStringLiteral("SECRET") : QStringLiteral("PLAIN")));
        }
    }

    UString exportNamedConnections(const UStringArray &connections, const UStringArray &services, const UString &file,
                                   bool includeSecrets, const UString &passphrase) override
    {
        return exportDocument(connections, services, file, includeSecrets, passphrase);
    }

    UString exportWebServices(const UStringArray &services, const UString &file, bool includeSecrets,
                              const UString &passphrase) override
    {
        return exportDocument(UStringArray(), services, file, includeSecrets, passphrase);
    }

    std::unique_ptr<IZORNamedConnectionImportData> readExportFile(const UString &file,
                                                                  const UString &passphrase) override
    {
        const QByteArray exportKey = q(passphrase).toUtf8();
        auto data = std::make_unique<ImportData>();
        // Works on local data only and so takes no lock. The passphrase is asked for when the file
        // holds a secret; an export made without secrets can be read with an empty one, and its
        // secret parameters come back with empty values.
        readDocument(q(file), SecretCodec{[exportKey] { return exportKey; }, false}, data->connections, data->services);
        return data;
    }

    UStringArray derivedWebServices(const UStringArray &names) override
    {
        QStringList bases;
        for (const UString &name : names)
            bases << q(name);
        QMutexLocker lock(&mutex_);
        load();
        UStringArray result;
        for (const ServiceData &s : services_)
            if (bases.contains(pairValue(s.values, QStringLiteral("@DERIVED_FROM"))))
                result.push_back(u(s.name));
        return result;
    }

    // Holds no lock: it works on the two objects passed in, and other threads can use the store
    // while the network is waited for.
    void newAccessToken(const IZOROAuthV2WebService &service, IZOROAuthV2Connection &connection) override
    {
        const QString refresh = q(connection.refreshToken());
        if (refresh.isEmpty())
            fail(6, QStringLiteral("The connection has no refresh token."), q(connection.name()));
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
        fields.addQueryItem(QStringLiteral("refresh_token"), refresh);
        fields.addQueryItem(QStringLiteral("client_id"), q(service.clientId()));
        const ZORTokenReply reply = ZORParseTokenReply(postForm(QUrl(q(service.tokenUrl())), fields));
        if (reply.accessToken.isEmpty())
            fail(6, QStringLiteral("The token endpoint sent no access token."), q(connection.name()));
        connection.setParameter(u(QStringLiteral("ACCESS_TOKEN")), u(reply.accessToken));
        // A server may answer a refresh without a new refresh token, which by the OAuth 2 standard
        // means the old one stays in use. Overwriting it with an empty text would make the next
        // renewal impossible.
        if (!reply.refreshToken.isEmpty())
            connection.setParameter(u(QStringLiteral("REFRESH_TOKEN")), u(reply.refreshToken));
    }

    void regenerateEncryptionKey(bool keepSecrets, const UString &newKey) override
    {
        QByteArray next = q(newKey).toUtf8();
        if (next.isEmpty()) {
            // 32 random bytes are filled as 32 / 4 = 8 numbers of 32 bits from the system
            // generator. In base64 they become 44 characters, which lets the key be kept as text
            // in the settings.
            QByteArray random(32, Qt::Uninitialized);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
            next = random.toBase64();
        }
        // Held to the end, so no other call can load or save between the change of the key and the
        // rewriting of the store.
        QMutexLocker lock(&mutex_);
        std::vector<ConnectionData> connections;
        std::vector<ServiceData> services;
        // Reads the file rather than the lists in memory, so that a store whose old key is lost
        // can be read with its secrets dropped even though load() would throw. It has to happen
        // before the new key is set, because storeCodec asks for the key in force at that moment.
        // A failure here has changed nothing.
        if (QFile::exists(path()))
            readDocument(path(), storeCodec(!keepSecrets), connections, services);
        // The key is kept first, through the settings manager: a settings file that cannot be read
        // cleanly is never rewritten, and a key kept for the session only would leave the store
        // unreadable in the next one. Only a key the file really holds lets the store be rewritten.
        const QString previous = storedKey();
        QZORSettingsMgr *manager = QZORSettingsMgr::instance();
        manager->setValue(kKeyValueType, ZORCipherKeySetting(), QString::fromLatin1(next));
        // Compares with what the file itself holds, since the manager may keep a value for the
        // session alone. On a mismatch the previous key is put back before the exception, so the
        // untouched store can still be opened.
        if (fileKey() != QString::fromLatin1(next)) {
            manager->setValue(kKeyValueType, ZORCipherKeySetting(), previous);
            fail(16, QStringLiteral("The new key could not be kept in the settings file (setting %1); the store is "
                                    "unchanged and still opens with its old key.")
                         .arg(ZORCipherKeySetting()));
        }
        try {
            // Enciphers under the new key directly rather than through the settings. When secrets
            // were dropped on reading, their names are written with empty values. Without an
            // existing store file an empty store is written.
            writeDocument(path(), SecretCodec{[next] { return next; }, false}, connections, services);
        } catch (...) {
            // The store still holds the old key's secrets: the old key goes back.
            manager->setValue(kKeyValueType, ZORCipherKeySetting(), previous);
            throw;
        }
        connections_ = connections;
        services_ = services;
        loaded_ = true;
    }

private:
    QString path() const
    {
        // An empty location selects the default file. The result is computed on each call, so a
        // change by setDatabase takes effect at once.
        if (!location_.isEmpty())
            return location_;
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/ZOR/namedconnections.json");
    }

    // The key as this session knows it: the settings file, or what the settings manager keeps
    // for the session.
    static QString storedKey()
    {
        // A store opened now reads the file again when another process changed it; the manager
        // shares what Qt read.
        QScopedPointer<QSettings> fresh(QZORSettingsMgr::getZORSettings());
        Q_UNUSED(fresh)
        return QZORSettingsMgr::instance()->value(kKeyValueType, ZORCipherKeySetting()).toString();
    }
    // The key the settings file holds, as the next session will read it.
    static QString fileKey()
    {
        // The manager's settings object serves only to learn the file name. The value is then read
        // from that file in INI form, past whatever the manager holds for the session, which is
        // what makes the check in regenerateEncryptionKey meaningful.
        QScopedPointer<QSettings> product(QZORSettingsMgr::getZORSettings());
        QSettings file(product->fileName(), QSettings::IniFormat);
        return file.value(ZORCipherKeySetting()).toString();
    }

    // Throws instead of returning an empty key, so the message names the setting to fill in.
    // encryptWith and decryptWith refuse an empty key as well, but with a general message.
    static QByteArray key()
    {
        const QByteArray k = storedKey().toUtf8();
        if (k.isEmpty())
            fail(9, QStringLiteral("No key for stored secrets is set (setting %1).").arg(ZORCipherKeySetting()));
        return k;
    }

    static QString encrypt(const QString &plain) { return encryptWith(plain, key()); }

    SecretCodec storeCodec(bool dropSecrets = false) const { return SecretCodec{&Store::key, dropSecrets}; }

    // Reads a store or export document; a damaged one is reported against its path and never
    // half taken.
    static void readDocument(const QString &file, const SecretCodec &codec, std::vector<ConnectionData> &connections,
                             std::vector<ServiceData> &services)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            fail(11, QStringLiteral("The named-connection file cannot be opened."), file);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            fail(12, QStringLiteral("The named-connection file is damaged and is left as it is."), file);
        const QJsonObject root = doc.object();
        // Fills the caller's lists as it goes, so an exception can leave them partly filled.
        // Callers for that reason pass local lists and take them over after the return. A missing
        // "connections" or "webServices" entry counts as an empty list.
        connections.clear();
        services.clear();
        for (const QJsonValue &v : root.value(QLatin1String("connections")).toArray()) {
            connections.push_back(connectionFromJson(v.toObject(), codec));
            if (connections.back().name.isEmpty())
                fail(12, QStringLiteral("The named-connection file holds a connection without a name."), file);
        }
        for (const QJsonValue &v : root.value(QLatin1String("webServices")).toArray())
            services.push_back(serviceFromJson(v.toObject(), codec));
    }

    // Written whole through a save file with user-only permissions.
    static void writeDocument(const QString &file, const SecretCodec &codec,
                              const std::vector<ConnectionData> &connections, const std::vector<ServiceData> &services)
    {
        // The JSON is built completely, secrets included, before the directory or file is touched.
        // A missing key or a failure to encipher therefore leaves an existing file as it was.
        QJsonArray cs;
        for (const ConnectionData &c : connections)
            cs.append(connectionToJson(c, codec));
        QJsonArray ss;
        for (const ServiceData &s : services)
            ss.append(serviceToJson(s, codec));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            fail(13, QStringLiteral("The named-connection file cannot be written."), file);
        // Set before the contents are written, so the data does not lie in the temporary file with
        // wider permissions.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write(QJsonDocument(QJsonObject{{QStringLiteral("connections"), cs}, {QStringLiteral("webServices"), ss}})
                      .toJson());
        // QSaveFile writes to a temporary file and replaces the target only here. Earlier write
        // errors, such as a full disk, also make commit() fail, and the old file then stays in
        // place.
        if (!out.commit())
            fail(13, QStringLiteral("The named-connection file cannot be written."), file);
    }

    void load()
    {
        if (loaded_)
            return;
        connections_.clear();
        services_.clear();
        // No file yet means an empty store and is no error; the file comes into being with the
        // first save.
        if (QFile::exists(path())) {
            std::vector<ConnectionData> connections;
            std::vector<ServiceData> services;
            // loaded_ is still false while this runs, so after an exception the next call tries
            // the file again. This also keeps a failed reading from being followed by a save of
            // empty lists over the file.
            readDocument(path(), storeCodec(), connections, services);
            connections_ = connections;
            services_ = services;
        }
        loaded_ = true;
    }

    void save(const std::vector<ConnectionData> &connections, const std::vector<ServiceData> &services)
    {
        // The file comes first and the lists after it: when writing throws, the lists still show
        // what is on disk.
        writeDocument(path(), storeCodec(), connections, services);
        connections_ = connections;
        services_ = services;
    }

    UString exportDocument(const UStringArray &connectionNames, const UStringArray &serviceNames, const UString &file,
                           bool includeSecrets, const UString &passphrase)
    {
        const QByteArray exportKey = q(passphrase).toUtf8();
        // An empty passphrase is refused up front, even when the chosen entries hold no secrets,
        // so the outcome does not depend on their contents.
        if (includeSecrets && exportKey.isEmpty())
            fail(14, QStringLiteral("An export with secrets needs a passphrase."));
        QMutexLocker lock(&mutex_);
        load();
        std::vector<ConnectionData> connections;
        // All names are looked up before the file is written, so an unknown one throws and leaves
        // no partial export. A name given twice is exported twice.
        for (const UString &name : connectionNames)
            connections.push_back(findConnection(q(name)));
        std::vector<ServiceData> services;
        for (const UString &name : serviceNames)
            services.push_back(findService(q(name)));
        // Made absolute once, so the path written to and the path returned are the same even for a
        // relative file name.
        const QString target = QFileInfo(q(file)).absoluteFilePath();
        writeDocument(target, SecretCodec{[exportKey] { return exportKey; }, !includeSecrets}, connections, services);
        return u(target);
    }

    // The reference points into connections_ and holds only while the mutex is held and the list
    // is unchanged; exportDocument copies the entry at once.
    const ConnectionData &findConnection(const QString &name) const
    {
        for (const ConnectionData &c : connections_)
            if (c.name == name)
                return c;
        fail(8, QStringLiteral("There is no named connection of that name."), name);
    }

    const ServiceData &findService(const QString &name) const
    {
        for (const ServiceData &s : services_)
            if (s.name == name)
                return s;
        fail(15, QStringLiteral("There is no web service of that name."), name);
    }

    // Guards the four fields below. It stays locked while the store file is read or written, so
    // calls from several threads take their turn.
    QMutex mutex_;
    QString location_;
    // True when the two lists stand for the file at path(). From then on the file is not read
    // again until setDatabase resets the flag or regenerateEncryptionKey reads it for itself.
    bool loaded_ = false;
    std::vector<ConnectionData> connections_;
    std::vector<ServiceData> services_;
};

} // namespace

// writePairs uses it to decide what is enciphered, and namedConnectionInfoByClass to label
// parameters, so what a user interface shows as secret matches what the file keeps as secret.
bool isSecretParameterName(const QString &name)
{
    return ZORIsSecretName(name);
}

IZORNamedConnectionManager *getNamedConnectionManager()
{
    // Built on the first call; C++ guarantees that this happens once even when several threads
    // arrive together. Building it reads no file, so a damaged store is reported by the first call
    // that needs its contents and not here.
    static Store store;
    return &store;
}
