#pragma once

// What a JSON text from outside may be. Texts come from outside (imports, the servers' replies, pasted text,
// files), and every step after parsing (copying, comparing, writing) walks a value recursively: a text nested
// 100,000 deep (some 600 KB) would overflow the stack there. So parseJson (json.h) refuses, before it parses, a
// text nested deeper than maxJsonDepth with JsonDepthError; no form of ours comes near that depth.

#include "platform/errors.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zmk {

inline constexpr int maxJsonDepth = 256;

// A JSON text nested deeper than its limit: well-formed, maybe, but refused before it is parsed.
class JsonDepthError : public FormatError
{
public:
    explicit JsonDepthError(int limit);
};

// JsonDepthError "JSON text nests deeper than 256 levels" when the lists and objects of the text (strings skipped)
// nest deeper than `limit`. Reads the bytes only: a text that is no JSON passes unless it nests too deep.
void checkJsonDepth(const char *data, qsizetype size, int limit = maxJsonDepth);

// parseJson without raising: none for a text parseJson refuses, with its message in `why` when given.
std::optional<Json> tryParseJson(const QByteArray &utf8, QString *why = nullptr);

} // namespace zmk
