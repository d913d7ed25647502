/*
 * Reads a token's expiry claim locally, answering "expired" at each step where the token cannot be
 * read.
 */
#include "credentials/jwt.h"

#include "platform/json_limits.h"
#include "platform/clock.h"
#include "platform/json.h"

#include <QStringList>
#include <limits>

namespace zmk {

bool isJwtExpired(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return true;
    QByteArray payload = parts[1].toLatin1();
    // Restores the stripped padding: two characters over hold one byte, three hold two. One
    // character over holds only 6 bits, so such a text is malformed.
    switch (payload.size() % 4) {
    case 0:
        break;
    case 2:
        payload += "==";
        break;
    case 3:
        payload += "=";
        break;
    default:
        return true;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return true;
    // The JSON reader refuses text that is no UTF-8, and one nested too deep.
    const std::optional<Json> read = tryParseJson(decoded.decoded);
    if (!read || !read->is_object())
        return true;
    const Json &claims = *read;
    const auto exp = claims.find("exp");
    if (exp == claims.end() || !exp->is_number_integer())
        return true;
    const qint64 now = appClock().nowMicros() / 1000000;
    // Such a value would turn negative as qint64 and read as long expired.
    if (exp->is_number_unsigned() && exp->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return false;
    const qint64 expiry = exp->get<qint64>();
    // With now = 1000, an expiry of 1061 is still valid, 1060 is not.
    return !(now < expiry - 60);
}

} // namespace zmk
