#pragma once

#include <pkv/ustring.h>
#include <webservices/webservices_export.h>

// Kinds of named connection, as bits of a connection's type: a database connection, a web
// connection, and the mark of a connection that reaches a ZOR Server.
enum ZOR_NamedConnectionType {
    ZOR_NC_DATABASE = 1,
    ZOR_NC_WEB = 2,
    ZOR_NC_TOKEN = 4,
    ZOR_NC_SERVER = 8,
    ZOR_NC_OAUTHV2 = 16
};

// A stored, named set of connection parameters. Objects come from the store
// (IZORNamedConnectionManager) and belong to whoever holds the handle. Texts are the toolkit's.
// Not for use from two threads at once; the store itself may be.
class WEBSERVICES_EXPORT IZORNamedConnection
{
public:
    virtual ~IZORNamedConnection();

    virtual pkv::ex::UString name() const = 0;
    // Bits of ZOR_NamedConnectionType.
    virtual int type() const = 0;
    // The web service a web connection was made from; the format of a database connection.
    virtual pkv::ex::UString serviceName() const = 0;
    virtual void getParameters(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values) const = 0;
    // Sets or adds one parameter; an empty value keeps the name with an empty text.
    virtual void setParameter(const pkv::ex::UString &name, const pkv::ex::UString &value) = 0;
    // The credential a server connection logs in with: the user name, a colon and the password.
    virtual pkv::ex::UString credential() const = 0;
    virtual void setCredential(const pkv::ex::UString &credential) = 0;
    // Throws WebServiceException when a parameter the kind needs is missing.
    virtual void validate() const = 0;
};

class WEBSERVICES_EXPORT IZORDatabaseConnection : public virtual IZORNamedConnection
{
public:
    ~IZORDatabaseConnection() override;
    // The format family of the database, e.g. "SQLITE".
    virtual pkv::ex::UString formatFamily() const = 0;
};

class WEBSERVICES_EXPORT IZORTokenConnection : public virtual IZORNamedConnection
{
public:
    ~IZORTokenConnection() override;
    // The connections this one refers to (its parameter "DEPENDENT_CONNECTIONS", comma-separated).
    virtual pkv::ex::UStringArray dependentConnections() const = 0;
};

class WEBSERVICES_EXPORT IZOROAuthV2Connection : public virtual IZORNamedConnection
{
public:
    ~IZOROAuthV2Connection() override;
    // Exchanges an authorization code at the token endpoint of the connection's web service
    // (its "TOKEN_URL" parameter) and keeps the tokens it receives. Blocks the calling thread
    // on the network; throws WebServiceException on any failure.
    virtual void retrieveAccessTokenFromCode(const pkv::ex::UString &code) = 0;
    virtual pkv::ex::UString accessToken() const = 0;
    virtual pkv::ex::UString refreshToken() const = 0;
};
