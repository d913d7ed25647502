#include "platform/json.h"
#include "platform/errors.h"
#include "platform/json_limits.h"

#include <QStringDecoder>
#include <cmath>
#include <functional>

namespace zmk {

Json toJson(const QString &text)
{
    return Json(text.toStdString());
}

QString utf8Text(const std::string &utf8)
{
    if (utf8.size() < 3 || utf8.compare(0, 3, "\xEF\xBB\xBF") != 0)
        return QString::fromStdString(utf8);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

QString jsonToQString(const Json &value)
{
    if (!value.is_string())
        throw FormatError(QStringLiteral("Expected a JSON string"), QString::fromStdString(value.dump()));
    return utf8Text(value.get_ref<const std::string &>());
}

Json toJson(const std::optional<QString> &text)
{
    return text ? toJson(*text) : Json(nullptr);
}

std::optional<QString> jsonToOptionalQString(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    return jsonToQString(value);
}

JsonDepthError::JsonDepthError(int limit)
    : FormatError(QStringLiteral("JSON text nests deeper than %1 levels").arg(limit))
{
}

void checkJsonDepth(const char *data, qsizetype size, int limit)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character never ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit)
                throw JsonDepthError(limit);
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
}

Json parseJson(const QByteArray &utf8)
{
    checkJsonDepth(utf8.constData(), utf8.size());
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const nlohmann::json::exception &e) {
        throw FormatError(QString::fromUtf8(e.what()), QString::fromUtf8(utf8.left(200)));
    }
}

std::optional<Json> tryParseJson(const QByteArray &utf8, QString *why)
{
    try {
        checkJsonDepth(utf8.constData(), utf8.size());
    } catch (const FormatError &e) {
        if (why)
            *why = e.message();
        return std::nullopt;
    }
    Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded()) {
        if (why) {
            // Parsed again for the parser's message: only a text that failed comes here.
            try {
                const Json again = Json::parse(utf8.constBegin(), utf8.constEnd());
                Q_UNUSED(again);
            } catch (const nlohmann::json::exception &e) {
                *why = QString::fromUtf8(e.what());
            }
        }
        return std::nullopt;
    }
    return parsed;
}

Json parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QString dumpJson(const Json &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

bool isNumber(const Json &v)
{
    return v.is_number();
}

bool numbersEqual(const Json &a, const Json &b)
{
    if (a.is_number_integer() && b.is_number_integer()) {
        if (a.is_number_unsigned() && b.is_number_unsigned())
            return a.get<uint64_t>() == b.get<uint64_t>();
        if (a.is_number_unsigned() != b.is_number_unsigned()) {
            const Json &u = a.is_number_unsigned() ? a : b;
            const Json &s = a.is_number_unsigned() ? b : a;
            const auto sv = s.get<int64_t>();
            return sv >= 0 && static_cast<uint64_t>(sv) == u.get<uint64_t>();
        }
        return a.get<int64_t>() == b.get<int64_t>();
    }
    const double x = a.get<double>();
    const double y = b.get<double>();
    if (std::isnan(x) && std::isnan(y))
        return true;
    return x == y;
}

size_t mix(size_t seed, size_t v)
{
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

bool jsonDeepEqual(const Json &a, const Json &b)
{
    if (isNumber(a) && isNumber(b))
        return numbersEqual(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !jsonDeepEqual(it.value(), *other))
                return false;
        }
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!jsonDeepEqual(a[i], b[i]))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

size_t jsonDeepHash(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return 0x51ed;
    case Json::value_t::boolean:
        return value.get<bool>() ? 0x7 : 0x3;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        // Equal numbers hash alike whatever their JSON kind.
        double d = value.get<double>();
        if (std::isnan(d))
            return 0x7ff8;
        if (d == 0.0)
            d = 0.0;
        if (value.is_number_integer() || d == std::floor(d))
            return std::hash<double>{}(d);
        return std::hash<double>{}(d);
    }
    case Json::value_t::string:
        return std::hash<std::string>{}(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        size_t seed = 0xa11;
        for (const auto &v : value)
            seed = mix(seed, jsonDeepHash(v));
        return seed;
    }
    case Json::value_t::object: {
        // Order-independent: a sum of the hashes of the key/value pairs.
        size_t sum = 0x0b1;
        for (auto it = value.begin(); it != value.end(); ++it)
            sum += mix(std::hash<std::string>{}(it.key()), jsonDeepHash(it.value()));
        return sum;
    }
    case Json::value_t::binary: {
        size_t seed = 0xb1;
        for (auto b : value.get_binary())
            seed = mix(seed, b);
        return seed;
    }
    default:
        return 0;
    }
}

} // namespace zmk
