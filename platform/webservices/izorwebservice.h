#pragma once

#include <pkv/ustring.h>
#include <webservices/webservices_export.h>

// A web-service definition: what web connections are made from. Objects come from the store
// (IZORNamedConnectionManager::createWebService / getWebService) and belong to the holder.
class WEBSERVICES_EXPORT IZORWebService
{
public:
    virtual ~IZORWebService();

    virtual pkv::ex::UString name() const = 0;
    virtual void setName(const pkv::ex::UString &name) = 0;
    virtual pkv::ex::UString description() const = 0;
    virtual void setDescription(const pkv::ex::UString &description) = 0;
    virtual pkv::ex::UString url() const = 0;
    virtual void setUrl(const pkv::ex::UString &url) = 0;
    // "BASIC", "TOKEN", "OAUTH" or "OAUTHV1".
    virtual pkv::ex::UString kind() const = 0;
    // The web service this one was derived from; empty for one of its own.
    virtual pkv::ex::UString baseServiceName() const = 0;
    virtual void setBaseServiceName(const pkv::ex::UString &name) = 0;
    virtual pkv::ex::UString helpUrl() const = 0;
    virtual void setHelpUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString iconUrl() const = 0;
    virtual void setIconUrl(const pkv::ex::UString &url) = 0;
    // How certificates are checked ("true", "false" or empty for the default).
    virtual pkv::ex::UString verifySsl() const = 0;
    virtual void setVerifySsl(const pkv::ex::UString &verify) = 0;
    // 1: requests carry the user-agent header below; anything else: the default one.
    virtual int userAgentMode() const = 0;
    virtual void setUserAgentMode(int mode) = 0;
    virtual pkv::ex::UString userAgentName() const = 0;
    virtual void setUserAgentName(const pkv::ex::UString &name) = 0;
    virtual pkv::ex::UString userAgentValue() const = 0;
    virtual void setUserAgentValue(const pkv::ex::UString &value) = 0;
    // Whether connections made from it may be shared with other users.
    virtual bool isShared() const = 0;
    virtual void setShared(bool shared) = 0;
};

class WEBSERVICES_EXPORT IZORBasicService : public virtual IZORWebService
{
public:
    ~IZORBasicService() override;
    // 0 BASIC, 1 DIGEST, 2 NTLM, 100 NONE.
    virtual int authenticationMethod() const = 0;
    virtual void setAuthenticationMethod(int method) = 0;
};

class WEBSERVICES_EXPORT IZORTokenService : public virtual IZORWebService
{
public:
    ~IZORTokenService() override;
    // 0 a duration, 1 a date, 2 a time stamp.
    virtual int expiryFormat() const = 0;
    virtual void setExpiryFormat(int format) = 0;
    virtual void getParameters(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values) const = 0;
    virtual void setParameter(const pkv::ex::UString &name, const pkv::ex::UString &value) = 0;
    // Where and how the token is asked for, and where it goes in each request.
    virtual pkv::ex::UString tokenUrl() const = 0;
    virtual void setTokenUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString requestBody() const = 0;
    virtual void setRequestBody(const pkv::ex::UString &body) = 0;
    virtual pkv::ex::UString tokenName() const = 0;
    virtual void setTokenName(const pkv::ex::UString &name) = 0;
    virtual pkv::ex::UString tokenLocation() const = 0;
    virtual void setTokenLocation(const pkv::ex::UString &location) = 0;
    virtual pkv::ex::UString headerName() const = 0;
    virtual void setHeaderName(const pkv::ex::UString &name) = 0;
    virtual pkv::ex::UString queryName() const = 0;
    virtual void setQueryName(const pkv::ex::UString &name) = 0;
    // 1: yes; anything else: no.
    virtual int refreshable() const = 0;
    virtual void setRefreshable(int refreshable) = 0;
    virtual int urlEncoded() const = 0;
    virtual void setUrlEncoded(int encoded) = 0;
    virtual pkv::ex::UString contentType() const = 0;
    virtual void setContentType(const pkv::ex::UString &type) = 0;
};

class WEBSERVICES_EXPORT IZOROAuthV2WebService : public virtual IZORWebService
{
public:
    ~IZOROAuthV2WebService() override;
    virtual pkv::ex::UString tokenUrl() const = 0;
    virtual void setTokenUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString clientId() const = 0;
    virtual void setClientId(const pkv::ex::UString &id) = 0;
    virtual pkv::ex::UString authorizationUrl() const = 0;
    virtual void setAuthorizationUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString refreshUrl() const = 0;
    virtual void setRefreshUrl(const pkv::ex::UString &url) = 0;
    // A secret: enciphered in the store.
    virtual pkv::ex::UString clientSecret() const = 0;
    virtual void setClientSecret(const pkv::ex::UString &secret) = 0;
    virtual pkv::ex::UString redirectUri() const = 0;
    virtual void setRedirectUri(const pkv::ex::UString &uri) = 0;
    virtual pkv::ex::UString scope() const = 0;
    virtual void setScope(const pkv::ex::UString &scope) = 0;
    virtual pkv::ex::UString responseType() const = 0;
    virtual void setResponseType(const pkv::ex::UString &type) = 0;
    // 1: yes; anything else: no.
    virtual int usesState() const = 0;
    virtual void setUsesState(int uses) = 0;
    virtual int usesPkce() const = 0;
    virtual void setUsesPkce(int uses) = 0;
    virtual int refreshable() const = 0;
    virtual void setRefreshable(int refreshable) = 0;
    // Extra fields of the authorization and of the token request, in order.
    virtual void getAuthorizationParameters(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values) const = 0;
    virtual void setAuthorizationParameters(const pkv::ex::UStringArray &names,
                                            const pkv::ex::UStringArray &values) = 0;
    virtual void getTokenParameters(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values) const = 0;
    virtual void setTokenParameters(const pkv::ex::UStringArray &names, const pkv::ex::UStringArray &values) = 0;
    virtual pkv::ex::UString tokenLocation() const = 0;
    virtual void setTokenLocation(const pkv::ex::UString &location) = 0;
    // The request headers: names, values and whether each is sent ("1") or kept aside.
    virtual void getHeaders(pkv::ex::UStringArray &names, pkv::ex::UStringArray &values,
                            pkv::ex::UStringArray &enabled) const = 0;
    virtual void setHeaders(const pkv::ex::UStringArray &names, const pkv::ex::UStringArray &values,
                            const pkv::ex::UStringArray &enabled) = 0;
};

class WEBSERVICES_EXPORT IZOROAuthV1WebService : public virtual IZORWebService
{
public:
    ~IZOROAuthV1WebService() override;
    virtual pkv::ex::UString accessTokenUrl() const = 0;
    virtual void setAccessTokenUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString requestTokenUrl() const = 0;
    virtual void setRequestTokenUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString authorizeUrl() const = 0;
    virtual void setAuthorizeUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString consumerKey() const = 0;
    virtual void setConsumerKey(const pkv::ex::UString &key) = 0;
    // A secret: enciphered in the store.
    virtual pkv::ex::UString consumerSecret() const = 0;
    virtual void setConsumerSecret(const pkv::ex::UString &secret) = 0;
    // Whether the token request sends its fields in the body (true) or in the query.
    virtual bool postsTokenRequest() const = 0;
    virtual void setPostsTokenRequest(bool post) = 0;
    // Asks the access-token endpoint for a token and its secret with the request token, its
    // secret and the verifier the user was shown. Blocks the calling thread on the network;
    // throws WebServiceException on any failure, leaving token and secret as they were.
    virtual void getAccessToken(bool post, const pkv::ex::UString &requestToken, const pkv::ex::UString &requestSecret,
                                const pkv::ex::UString &verifier, pkv::ex::UString &token,
                                pkv::ex::UString &secret) const = 0;
};
