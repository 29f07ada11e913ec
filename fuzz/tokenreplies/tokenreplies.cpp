// A token endpoint's answer comes from the network: as an OAuth 2 JSON answer and as an OAuth 1
// form-encoded answer, any bytes must be read without crashing, the same way each time, and
// give tokens only when the answer holds them.
#include <webservices/tokenreply.h>

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The network layer stops reading an answer at 1 MiB.
    if (size > (1u << 20))
        return 0;
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    const ZORTokenReply token = ZORParseTokenReply(body);
    const ZORTokenReply again = ZORParseTokenReply(body);
    require(token.accessToken == again.accessToken && token.refreshToken == again.refreshToken);
    // Qt's JSON reader takes any escaped character as itself, so the key may be spelt oddly.
    if (!token.accessToken.isEmpty())
        require(body.contains('{'));

    const ZOROAuth1Reply oauth1 = ZORParseOAuth1Reply(body);
    const ZOROAuth1Reply oauth1Again = ZORParseOAuth1Reply(body);
    require(oauth1.token == oauth1Again.token && oauth1.secret == oauth1Again.secret);
    if (!oauth1.token.isEmpty())
        require(body.contains("oauth_token") || body.contains('%'));
    return 0;
}
