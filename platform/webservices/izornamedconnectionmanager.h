#pragma once

#include <webservices/izornamedconnection.h>
#include <webservices/izornamedconnectionimportdata.h>
#include <webservices/izorwebservice.h>
#include <webservices/webservices_export.h>

#include <QString>

#include <memory>
#include <optional>

enum ZOR_NamedConnectionStorageType { ZOR_NCS_FILE = 0 };

// The store of named connections and web services: one JSON file (by default
// $XDG_CONFIG_HOME/ZOR/namedconnections.json, written with user-only permissions). Secrets
// (credentials and parameters whose names contain PASSWORD, TOKEN or SECRET, or start with
// AUTH_) are enciphered with the engine cipher and the key of the setting "Cipher/Key"; with
// no key set, storing a secret fails rather than fall back to a key of our own. A file that
// cannot be read cleanly is reported and never rewritten. Safe to call from several threads.
// Every failure throws WebServiceException.
class WEBSERVICES_EXPORT IZORNamedConnectionManager
{
public:
    virtual ~IZORNamedConnectionManager();

    virtual ZOR_NamedConnectionStorageType storageType() = 0;
    virtual pkv::ex::UString storageLocation() = 0;
    virtual pkv::ex::UString defaultOwner() = 0;
    // An empty location means the default file. The parameters are accepted and ignored.
    virtual void setDatabase(ZOR_NamedConnectionStorageType type, const pkv::ex::UString &location,
                             const pkv::ex::UStringArray &parameterNames,
                             const pkv::ex::UStringArray &parameterValues) = 0;

    // Names in stored order; the filter, when given, keeps those of that web service.
    virtual pkv::ex::UStringArray namedConnections(const std::optional<pkv::ex::UString> &serviceFilter) = 0;
    // Null when there is none of that name (and owner, when given).
    virtual std::unique_ptr<IZORNamedConnection> namedConnection(const pkv::ex::UString &name,
                                                                 const pkv::ex::UString *owner) = 0;
    virtual std::unique_ptr<IZORNamedConnection> createNamedConnection(ZOR_NamedConnectionType kind,
                                                                       const pkv::ex::UString &name) = 0;
    virtual std::unique_ptr<IZORNamedConnection> createNamedConnection(const IZORWebService &service) = 0;
    virtual void updateNamedConnection(const IZORNamedConnection &connection) = 0;
    virtual void deleteNamedConnection(const pkv::ex::UString &name, const pkv::ex::UString &owner) = 0;

    // Filter bits: 1 BASIC, 2 TOKEN, 4 OAUTH, 8 OAUTHV1 (7: all but OAuth 1, 15: all).
    virtual pkv::ex::UStringArray webServices(int filter) = 0;
    virtual std::unique_ptr<IZORWebService> webService(const pkv::ex::UString &name) = 0;
    // kind as IZORWebService::kind().
    virtual std::unique_ptr<IZORWebService> createWebService(const pkv::ex::UString &kind) = 0;
    virtual void saveWebService(const IZORWebService &service, const pkv::ex::UString &name) = 0;
    virtual void deleteWebService(const pkv::ex::UString &name) = 0;

    // Replaces the text by its cipher text (base64). Throws when there is no key.
    virtual void encryptData(pkv::ex::UString &text) = 0;

    // Whether connection kinds that run on a Java runtime can be used. This platform has no
    // Java runtime: always false, and nothing is started.
    virtual bool initJava() = 0;
    // The parameters a kind of connection (bits of ZOR_NamedConnectionType) knows: their names,
    // their labels, and "SECRET" or "PLAIN" for each, in the same order.
    virtual void namedConnectionInfoByClass(ZOR_NamedConnectionType kind, pkv::ex::UStringArray &names,
                                            pkv::ex::UStringArray &labels, pkv::ex::UStringArray &secrecy) = 0;
    // Writes the named connections and web services of those names to an export file (same
    // form as the store, user-only permissions) and returns its absolute path. With
    // includeSecrets their secrets go along enciphered under the passphrase (which must then not
    // be empty), without it they are left out. Unknown names throw, writing nothing.
    virtual pkv::ex::UString exportNamedConnections(const pkv::ex::UStringArray &connections,
                                                    const pkv::ex::UStringArray &services, const pkv::ex::UString &file,
                                                    bool includeSecrets, const pkv::ex::UString &passphrase) = 0;
    virtual pkv::ex::UString exportWebServices(const pkv::ex::UStringArray &services, const pkv::ex::UString &file,
                                               bool includeSecrets, const pkv::ex::UString &passphrase) = 0;
    // Reads an export file with the passphrase it was written with (a wrong one throws).
    virtual std::unique_ptr<IZORNamedConnectionImportData> readExportFile(const pkv::ex::UString &file,
                                                                          const pkv::ex::UString &passphrase) = 0;
    // The web services whose base service is one of those names, in stored order.
    virtual pkv::ex::UStringArray derivedWebServices(const pkv::ex::UStringArray &names) = 0;
    // Trades the connection's refresh token for a new access token at the web service's token
    // endpoint (https or loopback only) and sets both tokens on the connection object; saving
    // it is the caller's. Blocks on the network.
    virtual void newAccessToken(const IZOROAuthV2WebService &service, IZOROAuthV2Connection &connection) = 0;
    // Re-enciphers the store under a new key (newKey, or a random one when empty) and keeps it in
    // the setting "Cipher/Key". keepSecrets false forgets the stored secrets instead of reading
    // them (for a store whose old key is lost).
    virtual void regenerateEncryptionKey(bool keepSecrets, const pkv::ex::UString &newKey) = 0;
};

// Whether a parameter of that name holds a secret: the rule every store shares (ZORIsSecretName:
// PASSWORD, PWD, PASSPHRASE, SECRET, TOKEN, API KEY, or an AUTH_ block).
WEBSERVICES_EXPORT bool isSecretParameterName(const QString &name);

// The process-wide store; never deleted by the caller.
WEBSERVICES_EXPORT IZORNamedConnectionManager *getNamedConnectionManager();
