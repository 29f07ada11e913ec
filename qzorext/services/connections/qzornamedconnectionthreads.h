#pragma once

#include "qzorext_export.h"

#include <QStringList>
#include <QThread>

class IZOROAuthV1WebService;
class IZOROAuthV2Connection;

// The named-connection operations that may wait on the network or on a slow store, each run
// once per start() on its own thread. Results are written only by run(); read them after
// finished() (or wait()). A thread object may be started again; each run overwrites its results.

// Lists all named connections. Error code 0 after a listing that worked, 1 after one that
// failed (the list is then empty and the failure is in the log).
class QZOREXT_EXPORT QZORGetNamedConnectionsThread : public QThread
{
    Q_OBJECT
public:
    QZORGetNamedConnectionsThread();
    const QStringList &ncs() const { return ncs_; }
    quint32 getErrorCode() const { return errorCode_; }

protected:
    void run() override;

private:
    QStringList ncs_;
    quint32 errorCode_ = 0;
};

// Obtains an OAuth 1 access token and its secret from a web service. The service is not
// owned and must outlive the thread. The error code reads 1 until a run succeeded.
class QZOREXT_EXPORT QZORRetrieveOAuth1AccessTokenThread : public QThread
{
    Q_OBJECT
public:
    QZORRetrieveOAuth1AccessTokenThread(const IZOROAuthV1WebService &service, const QString &requestToken,
                                        const QString &requestSecret, const QString &verifier);
    const QString &getAccessToken() const { return accessToken_; }
    const QString &getTokenSecret() const { return tokenSecret_; }
    quint32 getErrorCode() const { return errorCode_; }

protected:
    void run() override;

private:
    const IZOROAuthV1WebService *service_;
    QString requestToken_;
    QString requestSecret_;
    QString verifier_;
    QString accessToken_;
    QString tokenSecret_;
    quint32 errorCode_ = 1;
};

// Exchanges an OAuth 2 authorization code for tokens, which the connection keeps. The
// connection is not owned and must outlive the thread. The error code reads 1 until a run
// succeeded.
class QZOREXT_EXPORT QZORRetrieveAccessTokenFromCodeThread : public QThread
{
    Q_OBJECT
public:
    QZORRetrieveAccessTokenFromCodeThread(IZOROAuthV2Connection &connection, const QString &code);
    quint32 getErrorCode() const { return errorCode_; }

protected:
    void run() override;

private:
    IZOROAuthV2Connection *connection_;
    QString code_;
    quint32 errorCode_ = 1;
};
