/*
 * Both parsers pass over malformed input without an error, so a caller learns of a bad reply only
 * from empty fields.
 */
#include "tokenreply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

ZORTokenReply ZORParseTokenReply(const QByteArray &body)
{
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    return {reply.value(QLatin1String("access_token")).toString(),
            reply.value(QLatin1String("refresh_token")).toString()};
}

ZOROAuth1Reply ZORParseOAuth1Reply(const QByteArray &body)
{
    const QUrlQuery reply(QString::fromUtf8(body));
    // Full decoding also resolves escapes that QUrlQuery would otherwise keep, such as %25 for a
    // percent sign.
    return {reply.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyDecoded),
            reply.queryItemValue(QStringLiteral("oauth_token_secret"), QUrl::FullyDecoded)};
}
