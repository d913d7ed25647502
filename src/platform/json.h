#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace zmk {

// Key order is part of several of our formats, so every JSON we write keeps insertion order.
using Json = nlohmann::ordered_json;

// The one pair of helpers through which text crosses the JSON boundary. A text comes back exactly as it went in,
// a leading U+FEFF included.
Json toJson(const QString &text);
QString jsonToQString(const Json &value);
// The text of UTF-8 bytes held by JSON (a text value, a key), every character kept: Qt's own conversion drops a
// leading byte order mark.
QString utf8Text(const std::string &utf8);

// Optional text: absent becomes null, null becomes absent.
Json toJson(const std::optional<QString> &text);
std::optional<QString> jsonToOptionalQString(const Json &value);

// Parses JSON text; failures raise FormatError with the parser's message.
Json parseJson(const QString &text);
Json parseJson(const QByteArray &utf8);
// Compact JSON text (no spaces), as the stored and wire forms use.
QString dumpJson(const Json &value);

// Deep equality and hashing that ignore the order of object keys (record fields holding
// untyped JSON compare this way); NaN equals NaN, 0.0 equals -0.0, and an integer equals
// the same value written as a real number.
bool jsonDeepEqual(const Json &a, const Json &b);
size_t jsonDeepHash(const Json &value);

} // namespace zmk
