#pragma once

#include <webservices/webservices_export.h>

#include <QByteArray>
#include <QString>

// What an OAuth 2 token endpoint answered (a JSON object). A field the answer lacks, or sends
// as anything but a string, is empty; so are both when the answer is not a JSON object.
struct WEBSERVICES_EXPORT ZORTokenReply
{
    QString accessToken;
    QString refreshToken;
};
WEBSERVICES_EXPORT ZORTokenReply ZORParseTokenReply(const QByteArray &body);

// What an OAuth 1 access-token endpoint answered (a form-encoded body), fully decoded; a
// field the answer lacks is empty.
struct WEBSERVICES_EXPORT ZOROAuth1Reply
{
    QString token;
    QString secret;
};
WEBSERVICES_EXPORT ZOROAuth1Reply ZORParseOAuth1Reply(const QByteArray &body);
