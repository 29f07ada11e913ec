/*
 * Each run() makes one blocking call on its worker thread and turns a WebServiceException into
 * error code 1 and a log entry, since an exception that left run() would end the program. Texts
 * are copied at construction, while the service and the connection are held by pointer. No lock
 * guards the results, so they may be read only once the run has ended.
 */
#include "services/connections/qzornamedconnectionthreads.h"

#include "services/connections/qzornamedconnectionmgr.h"

#include <webservices/izornamedconnection.h>
#include <webservices/izorwebservice.h>
#include <webservices/webserviceexception.h>

QZORGetNamedConnectionsThread::QZORGetNamedConnectionsThread() = default;

void QZORGetNamedConnectionsThread::run()
{
    // Clearing first keeps names from an earlier run out of the result.
    ncs_.clear();
    errorCode_ = 0;
    try {
        // This may be the first use of the manager, which instance() then creates from this
        // thread.
        ncs_ = QZORNamedConnectionMgr::instance()->getNamedConnections();
    } catch (WebServiceException &e) {
        ncs_.clear();
        errorCode_ = 1;
        QZORNamedConnectionMgr::logWebServiceException(e, 1);
    }
}

QZORRetrieveOAuth1AccessTokenThread::QZORRetrieveOAuth1AccessTokenThread(const IZOROAuthV1WebService &service,
                                                                         const QString &requestToken,
                                                                         const QString &requestSecret,
                                                                         const QString &verifier)
    : service_(&service)
    , requestToken_(requestToken)
    , requestSecret_(requestSecret)
    , verifier_(verifier)
{}

void QZORRetrieveOAuth1AccessTokenThread::run()
{
    // Declared outside the try block because they are copied out after a failure too, so a failed
    // run also replaces the earlier token and secret.
    pkv::ex::UString token;
    pkv::ex::UString secret;
    try {
        const bool post = service_->postsTokenRequest();
        service_->getAccessToken(post, QZORNamedConnectionMgr::toUString(requestToken_),
                                 QZORNamedConnectionMgr::toUString(requestSecret_),
                                 QZORNamedConnectionMgr::toUString(verifier_), token, secret);
        errorCode_ = 0;
    } catch (WebServiceException &e) {
        errorCode_ = 1;
        QZORNamedConnectionMgr::logWebServiceException(e, 1);
    }
    accessToken_ = QZORNamedConnectionMgr::toQString(token);
    tokenSecret_ = QZORNamedConnectionMgr::toQString(secret);
}

QZORRetrieveAccessTokenFromCodeThread::QZORRetrieveAccessTokenFromCodeThread(IZOROAuthV2Connection &connection,
                                                                             const QString &code)
    : connection_(&connection)
    , code_(code)
{}

void QZORRetrieveAccessTokenFromCodeThread::run()
{
    // The error code is written only when the call ends, so during a second run it still shows the
    // outcome of the first.
    try {
        connection_->retrieveAccessTokenFromCode(QZORNamedConnectionMgr::toUString(code_));
        errorCode_ = 0;
    } catch (WebServiceException &e) {
        errorCode_ = 1;
        QZORNamedConnectionMgr::logWebServiceException(e, 1);
    }
}
