#pragma once

#include <QString>

namespace zmk {

// Whether a sync access token (a JWT) counts as expired now (`appClock()`): true unless it has three parts
// separated by "." whose middle part, base64url-decoded with its padding restored, is a JSON object with an
// integer "exp" (seconds since the epoch) more than 60 s ahead of now. Any failure to read it counts as expired.
// The signature is not checked: the servers do that; this only saves a request that would be refused.
bool isJwtExpired(const QString &token);

} // namespace zmk
