#pragma once

#include <webservices/webservices_export.h>
#include <pkv/ustring.h>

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
};

class WEBSERVICES_EXPORT IZOROAuthV2WebService : public virtual IZORWebService
{
public:
    ~IZOROAuthV2WebService() override;
    virtual pkv::ex::UString tokenUrl() const = 0;
    virtual void setTokenUrl(const pkv::ex::UString &url) = 0;
    virtual pkv::ex::UString clientId() const = 0;
    virtual void setClientId(const pkv::ex::UString &id) = 0;
};

class WEBSERVICES_EXPORT IZOROAuthV1WebService : public virtual IZORWebService
{
public:
    ~IZOROAuthV1WebService() override;
    virtual pkv::ex::UString accessTokenUrl() const = 0;
    virtual void setAccessTokenUrl(const pkv::ex::UString &url) = 0;
    // Whether the token request sends its fields in the body (true) or in the query.
    virtual bool postsTokenRequest() const = 0;
    virtual void setPostsTokenRequest(bool post) = 0;
    // Asks the access-token endpoint for a token and its secret with the request token, its
    // secret and the verifier the user was shown. Blocks the calling thread on the network;
    // throws WebServiceException on any failure, leaving token and secret as they were.
    virtual void getAccessToken(bool post, const pkv::ex::UString &requestToken,
                                const pkv::ex::UString &requestSecret, const pkv::ex::UString &verifier,
                                pkv::ex::UString &token, pkv::ex::UString &secret) const = 0;
};
