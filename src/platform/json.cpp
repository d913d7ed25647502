#include "platform/json.h"
#include "platform/errors.h"
#include "platform/json_limits.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>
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

namespace {

// The parsed document built as nlohmann's own builder builds it (the same values, the same key order, a key given
// twice keeping its first place and its last value), but with each object's members gathered first and moved into
// the object at its end. nlohmann's builder adds them one by one to the ordered map, whose members (a key that
// cannot move) are copied, value and all, every time its storage grows: a body of nested objects was copied
// several times over while it was read.
class DocumentBuilder final : public nlohmann::json_sax<Json>
{
public:
    Json take() { return std::move(m_root); }
    // The parser's message when the text is no JSON.
    const std::optional<std::string> &failure() const { return m_failure; }

    bool null() override { return place(Json(nullptr)); }
    bool boolean(bool value) override { return place(Json(value)); }
    bool number_integer(number_integer_t value) override { return place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return place(Json(value)); }
    bool string(string_t &value) override { return place(Json(std::move(value))); }
    bool binary(binary_t &) override { return false; } // a JSON text holds none

    bool start_object(std::size_t) override
    {
        open(true);
        return true;
    }
    bool key(string_t &name) override
    {
        m_frames[m_depth - 1].key = std::move(name);
        return true;
    }
    bool end_object() override
    {
        Frame &frame = m_frames[--m_depth];
        Json object(nlohmann::detail::value_t::object);
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(frame.members.size());
        if (hasDuplicateKeys(frame.members)) {
            for (auto &[name, value] : frame.members)
                members[name] = std::move(value);
        } else {
            for (auto &[name, value] : frame.members)
                members.emplace_back(std::move(name), std::move(value));
        }
        frame.members.clear();
        return place(std::move(object));
    }
    bool start_array(std::size_t) override
    {
        open(false);
        return true;
    }
    bool end_array() override
    {
        Json array = std::move(m_frames[--m_depth].array);
        return place(std::move(array));
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override
    {
        m_failure = e.what();
        return false;
    }

private:
    struct Frame
    {
        bool object = false;
        std::vector<std::pair<std::string, Json>> members;
        Json array;
        std::string key;
    };

    static bool hasDuplicateKeys(const std::vector<std::pair<std::string, Json>> &members)
    {
        if (members.size() < 2)
            return false;
        if (members.size() <= 16) {
            for (size_t i = 1; i < members.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first)
                        return true;
            return false;
        }
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const auto &member : members)
            names.emplace_back(member.first);
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }

    void open(bool object)
    {
        if (m_frames.size() == m_depth)
            m_frames.emplace_back();
        Frame &frame = m_frames[m_depth++];
        frame.object = object;
        if (!object)
            frame.array = Json::array();
    }

    bool place(Json value)
    {
        if (m_depth == 0) {
            m_root = std::move(value);
            return true;
        }
        Frame &frame = m_frames[m_depth - 1];
        if (frame.object)
            frame.members.emplace_back(std::move(frame.key), std::move(value));
        else
            frame.array.push_back(std::move(value));
        return true;
    }

    Json m_root;
    // The containers being read, outermost first; a frame is kept for the next container at its depth.
    std::vector<Frame> m_frames;
    size_t m_depth = 0;
    std::optional<std::string> m_failure;
};

// The document of a text whose nesting was checked; none, with the parser's message, for a text that is no JSON.
std::optional<Json> parseChecked(const QByteArray &utf8, std::string &failure)
{
    DocumentBuilder builder;
    if (Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder))
        return builder.take();
    failure = builder.failure().value_or(std::string("JSON parse error"));
    return std::nullopt;
}

} // namespace

Json parseJson(const QByteArray &utf8)
{
    checkJsonDepth(utf8.constData(), utf8.size());
    std::string failure;
    if (std::optional<Json> parsed = parseChecked(utf8, failure))
        return std::move(*parsed);
    throw FormatError(QString::fromStdString(failure), QString::fromUtf8(utf8.left(200)));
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
    std::string failure;
    std::optional<Json> parsed = parseChecked(utf8, failure);
    if (!parsed && why)
        *why = QString::fromStdString(failure);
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
