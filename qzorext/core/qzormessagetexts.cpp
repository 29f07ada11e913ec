/*
 * Turns numbers into text for the user. Engine messages are looked up and filled in by the
 * localized message database, with the strings converted between Qt's and the engine's UTF-16
 * types on the way in and out. Network error codes are mapped by a fixed switch whose texts go
 * through tr at each call, so they follow the translator installed at that moment.
 */
#include "core/qzormessagetexts.h"

#include <plugvane/zorlocalizedmessagedatabase.h>

#include <QObject>

QString QZORLocalizedLogMessage(qint32 number, const QStringList &arguments)
{
    ZORMessagePack pack;
    pack.number = number;
    // Both string types hold UTF-16, so the characters are taken over without conversion. The
    // length is passed along, so an argument with a null character inside is not cut short.
    for (const QString &argument : arguments)
        pack.arguments.emplace_back(reinterpret_cast<const char16_t *>(argument.utf16()), std::size_t(argument.size()));
    // The result is kept in a local because fromUtf16 reads from its buffer on the next line; the
    // QString returned there is a copy of its own.
    const pkv::ex::UString text = ZORLocalizedMessageDatabase::instance()->createFilledInMessage(pack).second;
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

QString QZORNetworkErrorString(int code)
{
    // The codes come in groups: below 100 the connection itself, from 101 the proxy, from 201 the
    // content and from 301 the protocol. In these groups 99, 199, 299 and 399 stand for errors
    // with no closer description.
    switch (code) {
    case 0:
        // No error gives an empty text, so a caller can test the result for emptiness.
        return QString();
    case 1:
        return QObject::tr("Remote server refused the connection (the server is not accepting requests)");
    case 2:
        return QObject::tr(
            "Remote server closed the connection prematurely, before the entire reply was received and processed");
    case 3:
        return QObject::tr("Remote host name was not found (invalid host name)");
    case 4:
        return QObject::tr("Connection to the remote server timed out");
    case 5:
        return QObject::tr("Operation was canceled by user before it was finished");
    case 6:
        return QObject::tr("SSL/TLS handshake failed and the encrypted channel could not be established");
    case 7:
        return QObject::tr("Connection was broken due to disconnection from the network");
    case 99:
        return QObject::tr("Unknown network-related error was detected");
    case 101:
        return QObject::tr("Connection to the proxy server was refused (the proxy server is not accepting requests)");
    case 102:
        return QObject::tr(
            "Proxy server closed the connection prematurely, before the entire reply was received and processed");
    case 103:
        return QObject::tr("Proxy host name was not found (invalid proxy host name)");
    case 104:
        return QObject::tr("Connection to the proxy timed out or the proxy did not reply in time to the request sent");
    case 105:
        return QObject::tr(
            "Proxy requires authentication in order to honour the request or credential provided were not accepted");
    case 199:
        return QObject::tr("Unknown proxy-related error was detected");
    case 201:
        return QObject::tr("Access to the remote content was denied (similar to HTTP error 401)");
    case 202:
        return QObject::tr("Operation requested on the remote content is not permitted");
    case 203:
        return QObject::tr("Remote content was not found on the server (similar to HTTP error 404)");
    case 204:
        return QObject::tr(
            "Remote server requires authentication to serve the content or credential provided were not accepted");
    case 205:
        return QObject::tr("Request needed to be sent again");
    case 299:
        return QObject::tr("Unknown error related to the remote content was detected");
    case 301:
        return QObject::tr("Network Access API cannot honor the request because the protocol is not known");
    case 302:
        return QObject::tr("Requested operation is invalid for this protocol");
    case 399:
        return QObject::tr("Breakdown in protocol was detected (parsing error, invalid or unexpected responses, etc.)");
    default:
        // A code without a case of its own keeps its number in the text: 401 gives "Unknown
        // network error: 401".
        return QObject::tr("Unknown network error: %1").arg(code);
    }
}
