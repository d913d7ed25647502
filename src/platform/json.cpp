/*
 * Turns UTF-8 text into JSON documents and back, converts strings between Qt and JSON, and
 * compares and hashes documents by value. Parsing runs in steps: the nesting is checked first,
 * then a scanner sends events to a builder that assembles the document. Where the scanner gives
 * up, nlohmann's parser reads the text again from its start into a new builder and supplies the
 * error message. Equality and hashing belong together: both ignore the order of object members and
 * the kind of a number, so equal documents get equal hashes.
 */
#include "platform/json.h"
#include "platform/errors.h"
#include "platform/json_events.h"
#include "platform/json_limits.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>
#include <functional>

namespace zmk {

Json toJson(const QString &text)
{
    return Json(text.toStdString());
}

// QString::fromStdString drops a leading byte order mark, so text that starts with one goes
// through a decoder told to keep it. The bytes EF BB BF 41 thus become two characters, U+FEFF and
// A.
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

// Null alone is read as absent: an empty string stays a present text, and any other kind throws in
// jsonToQString.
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

// Walks the bytes with a counter instead of recursion, so deep input takes no stack here. It does
// not judge the text: mismatched or surplus closing brackets only move the counter and are left to
// the parser. With limit 2, "[[" passes and the third bracket of "[[[" throws.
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

// scanJsonEvents (json_events.h): recursive descent over the bytes, a text at a time into one buffer of its own.
class EventScanner
{
public:
    using Outcome = JsonScan;

    EventScanner(const char *begin, const char *end, nlohmann::json_sax<Json> &sax)
        : m_at(begin), m_end(end), m_sax(sax)
    {}

    // Events go out while reading, so the receiver may already have seen a whole value when
    // trailing text, as in "1 2", makes the outcome givenUp.
    Outcome scan()
    {
        skipSpace();
        if (!value(0))
            return m_outcome;
        skipSpace();
        return m_at == m_end ? Outcome::read : Outcome::givenUp;
    }

private:
    // Deeper than this is left to nlohmann's reader, which needs no stack for it.
    static constexpr int kMaxDepth = 300;

    // Leaves the text to another reader, which does not mean that the text is wrong. Returns false
    // so that the levels above can return at once.
    bool giveUp()
    {
        m_outcome = Outcome::givenUp;
        return false;
    }
    bool taken(bool yes)
    {
        if (!yes)
            m_outcome = Outcome::stopped;
        return yes;
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // Expects m_at at the first byte of the value, with space already skipped, and leaves it just
    // behind the value. The depth counts the containers around it: the outermost container gets 1,
    // so 300 nested ones are read and the 301st gives up.
    bool value(int depth)
    {
        if (m_at == m_end)
            return giveUp();
        switch (*m_at) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return text() && taken(m_sax.string(m_text));
        case 't':
            return literal("true") && taken(m_sax.boolean(true));
        case 'f':
            return literal("false") && taken(m_sax.boolean(false));
        case 'n':
            return literal("null") && taken(m_sax.null());
        // Any other byte goes to number(), which gives up unless a number starts there; that also
        // covers the "]" after the comma in "[1,]".
        default:
            return number();
        }
    }

    bool object(int depth)
    {
        if (depth > kMaxDepth)
            return giveUp();
        ++m_at;
        if (!taken(m_sax.start_object(std::size_t(-1))))
            return false;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return taken(m_sax.end_object());
        }
        // A comma leads back to this point, so another name must follow it and {"a":1,} is given
        // up on.
        for (;;) {
            if (m_at == m_end || *m_at != '"' || !text())
                return giveUp();
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return giveUp();
            ++m_at;
            // The receiver may move the name out of m_text; text() clears the buffer before
            // filling it again.
            if (!taken(m_sax.key(m_text)))
                return false;
            skipSpace();
            if (!value(depth))
                return false;
            skipSpace();
            if (m_at == m_end)
                return giveUp();
            if (*m_at == '}') {
                ++m_at;
                return taken(m_sax.end_object());
            }
            if (*m_at != ',')
                return giveUp();
            ++m_at;
            skipSpace();
        }
    }

    bool array(int depth)
    {
        if (depth > kMaxDepth)
            return giveUp();
        ++m_at;
        if (!taken(m_sax.start_array(std::size_t(-1))))
            return false;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return taken(m_sax.end_array());
        }
        for (;;) {
            if (!value(depth))
                return false;
            skipSpace();
            if (m_at == m_end)
                return giveUp();
            if (*m_at == ']') {
                ++m_at;
                return taken(m_sax.end_array());
            }
            if (*m_at != ',')
                return giveUp();
            ++m_at;
            skipSpace();
        }
    }

    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return giveUp();
        m_at += word.size();
        return true;
    }

    // A number as nlohmann reads it: an integer without a fraction or an exponent is unsigned when it has no sign
    // and signed when it has one, anything else a real (correctly rounded, as strtod gives it). An integer beyond
    // 64 bits, which nlohmann makes a real, and a real beyond the range of a double are given up on.
    bool number()
    {
        const char *const start = m_at;
        const bool negative = *m_at == '-';
        const char *at = m_at + (negative ? 1 : 0);
        const char *const digits = at;
        const auto skipDigits = [&] {
            const char *from = at;
            while (at != m_end && *at >= '0' && *at <= '9')
                ++at;
            return at != from;
        };
        // At least one digit is required and a leading zero must stand alone: "0" and "-0" pass,
        // "01" and "-" do not.
        if (!skipDigits() || (*digits == '0' && at - digits > 1))
            return giveUp();
        const char *const integerEnd = at;
        bool real = false;
        if (at != m_end && *at == '.') {
            ++at;
            if (!skipDigits())
                return giveUp();
            real = true;
        }
        if (at != m_end && (*at == 'e' || *at == 'E')) {
            ++at;
            if (at != m_end && (*at == '+' || *at == '-'))
                ++at;
            if (!skipDigits())
                return giveUp();
            real = true;
        }
        if (real) {
            double value = 0;
            // The conversion must use up exactly the bytes checked above; 1e400 is out of range
            // here and is given up on.
            const auto [stop, error] = std::from_chars(start, at, value);
            if (error != std::errc() || stop != at)
                return giveUp();
            m_at = at;
            std::string token(start, at);
            return taken(m_sax.number_float(value, token));
        }
        std::uint64_t magnitude = 0;
        const auto [stop, error] = std::from_chars(digits, integerEnd, magnitude);
        if (error != std::errc() || stop != integerEnd)
            return giveUp();
        m_at = integerEnd;
        if (!negative)
            return taken(m_sax.number_unsigned(magnitude));
        // The magnitude must fit a signed 64-bit integer before it is negated. That of
        // -9223372036854775808 is one above the maximum, so this number too is left to nlohmann's
        // reader.
        if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return giveUp();
        return taken(m_sax.number_integer(-std::int64_t(magnitude)));
    }

    // Four hex digits of a \u escape; -1 when they are not.
    int hex4()
    {
        if (m_end - m_at < 4)
            return -1;
        int v = 0;
        // Each digit moves the value up by four bits: 00e9 gives 0, 0, 14 and then 14 * 16 + 9 =
        // 233.
        for (int i = 0; i < 4; ++i) {
            const char c = m_at[i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        m_at += 4;
        return v;
    }

    // Writes a code point as one to four bytes; the caller must have resolved surrogates already.
    // For 0x20AC the third branch gives 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, that is E2 82 AC.
    void appendUtf8(std::uint32_t c)
    {
        if (c < 0x80) {
            m_text += char(c);
        } else if (c < 0x800) {
            m_text += char(0xC0 | (c >> 6));
            m_text += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            m_text += char(0xE0 | (c >> 12));
            m_text += char(0x80 | ((c >> 6) & 0x3F));
            m_text += char(0x80 | (c & 0x3F));
        } else {
            m_text += char(0xF0 | (c >> 18));
            m_text += char(0x80 | ((c >> 12) & 0x3F));
            m_text += char(0x80 | ((c >> 6) & 0x3F));
            m_text += char(0x80 | (c & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 sequence at `p` (RFC 3629: no overlong forms, no surrogates, nothing
    // beyond U+10FFFF, as nlohmann checks it), 0 when it is not one.
    size_t utf8Length(const char *p) const
    {
        // p must lie before m_end, as the first byte is read without a test; `in` tests the length
        // before it reads a later one.
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
        const size_t left = size_t(m_end - p);
        const auto in = [&](size_t i, unsigned low, unsigned high) { return i < left && byte(i) >= low && byte(i) <= high; };
        const unsigned b = byte(0);
        if (b >= 0xC2 && b <= 0xDF)
            return in(1, 0x80, 0xBF) ? 2 : 0;
        // The second byte starts at A0, because E0 80 80 would spell a value that fits in fewer
        // bytes.
        if (b == 0xE0)
            return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        // The second byte ends at 9F, since ED A0 80 would be the surrogate U+D800.
        if (b == 0xED)
            return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        // With a second byte below 90 the value would be under U+10000, which needs three bytes at
        // most.
        if (b == 0xF0)
            return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (b >= 0xF1 && b <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        // F4 8F BF BF is U+10FFFF; F4 90 would already go beyond it.
        if (b == 0xF4)
            return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // A string at the opening quote into m_text, its escapes resolved.
    bool text()
    {
        ++m_at;
        m_text.clear();
        for (;;) {
            // Plain ASCII is copied a run at a time; whatever ends the run is handled below, then
            // the loop starts the next one.
            const char *run = m_at;
            while (m_at != m_end && static_cast<unsigned char>(*m_at) >= 0x20 && static_cast<unsigned char>(*m_at) < 0x80 &&
                   *m_at != '"' && *m_at != '\\')
                ++m_at;
            m_text.append(run, size_t(m_at - run));
            if (m_at == m_end)
                return giveUp();
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return giveUp();
            if (c >= 0x80) {
                const size_t n = utf8Length(m_at);
                if (n == 0)
                    return giveUp();
                m_text.append(m_at, n);
                m_at += n;
                continue;
            }
            // A backslash.
            if (++m_at == m_end)
                return giveUp();
            const char e = *m_at++;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                m_text += e;
                break;
            case 'b':
                m_text += '\b';
                break;
            case 'f':
                m_text += '\f';
                break;
            case 'n':
                m_text += '\n';
                break;
            case 'r':
                m_text += '\r';
                break;
            case 't':
                m_text += '\t';
                break;
            case 'u': {
                const int unit = hex4();
                // A low surrogate cannot come first. A high one needs a low one right behind it as
                // a second escape: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
                    return giveUp();
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                        return giveUp();
                    m_at += 2;
                    const int low = hex4();
                    // The -1 of a failed hex4() is also below 0xDC00 and is caught here.
                    if (low < 0xDC00 || low > 0xDFFF)
                        return giveUp();
                    appendUtf8(0x10000 + ((std::uint32_t(unit) - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00));
                } else {
                    appendUtf8(std::uint32_t(unit));
                }
                break;
            }
            default:
                return giveUp();
            }
        }
    }

    const char *m_at;
    const char *const m_end;
    nlohmann::json_sax<Json> &m_sax;
    std::string m_text;
    Outcome m_outcome = Outcome::read;
};

} // namespace

JsonScan scanJsonEvents(const char *begin, const char *end, nlohmann::json_sax<Json> &sax)
{
    return EventScanner(begin, end, sax).scan();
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
        // The name waits in the frame until place() stores it with its value. In {"a":{"b":1}} the
        // "a" stays in the outer frame while the inner object is built in a frame of its own.
        m_frames[m_depth - 1].key = std::move(name);
        return true;
    }
    bool end_object() override
    {
        // Closing the frame first makes place() put the finished object into its parent. The
        // reference stays valid because only open() can grow m_frames.
        Frame &frame = m_frames[--m_depth];
        Json object(nlohmann::detail::value_t::object);
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(frame.members.size());
        // emplace_back on the ordered map does not look for an existing key, so it may be used
        // only when no name repeats. Otherwise operator[] finds the earlier member:
        // {"a":1,"b":2,"a":3} ends as a = 3, b = 2.
        if (hasDuplicateKeys(frame.members)) {
            for (auto &[name, value] : frame.members)
                members[name] = std::move(value);
        } else {
            for (auto &[name, value] : frame.members)
                members.emplace_back(std::move(name), std::move(value));
        }
        // The frame serves the next object at this depth too, which must start with no members.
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
    // One open container: members and key serve an object, array serves an array, and the flag
    // tells which.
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
        // Up to 16 members the names are compared pair by pair, at most 120 comparisons without an
        // allocation. Larger objects sort views of the names, which brings equal ones side by
        // side; the views point into the members, which must not change meanwhile.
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
        // A frame is added only when this depth is reached for the first time. The reference is
        // taken after that, because growing the vector can move the frames.
        if (m_frames.size() == m_depth)
            m_frames.emplace_back();
        Frame &frame = m_frames[m_depth++];
        frame.object = object;
        if (!object)
            frame.array = Json::array();
    }

    // Puts a finished value, scalar or container, into the innermost open container, or makes it
    // the root when none is open.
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
    {
        // The scanner may have sent events before it gave up, so its half-filled builder ends with
        // this scope and the second read starts with an empty one.
        DocumentBuilder builder;
        if (scanJsonEvents(utf8.constBegin(), utf8.constEnd(), builder) == JsonScan::read)
            return builder.take();
    }
    // What the scanner does not read is read by nlohmann's reader, which gives its failures their messages.
    DocumentBuilder builder;
    if (Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder))
        return builder.take();
    failure = builder.failure().value_or(std::string("JSON parse error"));
    return std::nullopt;
}

} // namespace

Json parseJson(const QByteArray &utf8)
{
    // Throws JsonDepthError before anything is built. Text that is no JSON throws a plain
    // FormatError further down, with at most its first 200 bytes as the source.
    checkJsonDepth(utf8.constData(), utf8.size());
    std::string failure;
    if (std::optional<Json> parsed = parseChecked(utf8, failure))
        return std::move(*parsed);
    throw FormatError(QString::fromStdString(failure), QString::fromUtf8(utf8.left(200)));
}

// Gives nothing both for text nested too deeply and for text that is no JSON; `why` may be null
// and is written only on failure.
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
    // The -1 writes everything on one line and the false keeps non-ASCII characters unescaped.
    // With `replace`, invalid UTF-8 becomes U+FFFD, where the default handler would throw.
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

bool isNumber(const Json &v)
{
    return v.is_number();
}

// Two integers are compared exactly; once a real is involved both become doubles, so 1 equals 1.0.
bool numbersEqual(const Json &a, const Json &b)
{
    if (a.is_number_integer() && b.is_number_integer()) {
        if (a.is_number_unsigned() && b.is_number_unsigned())
            return a.get<uint64_t>() == b.get<uint64_t>();
        // One is signed and the other unsigned. The sign is tested before the cast, which would
        // turn -1 into 18446744073709551615 and make it equal to that number.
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
    // NaN never equals itself under ==; here two NaNs count as equal, and jsonDeepHash gives them
    // one hash.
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
    // Comes before the type test, because 1 and 1.0 have different types and would be told apart
    // there.
    if (isNumber(a) && isNumber(b))
        return numbersEqual(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        // With equal sizes and no repeated keys it is enough to find each member of a in b. The
        // lookup by key ignores the order of members, which == on the ordered map does not.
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

// Must agree with jsonDeepEqual: what that calls equal has to hash alike, so a change to one needs
// the matching change to the other. Unequal values may collide: large integers that round to the
// same double share a hash, and jsonDeepEqual tells them apart.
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
        // -0.0 equals 0.0 and is replaced by it here, so that both hash alike.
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
        // Folds the elements in order, so [1,2] and [2,1] generally get different hashes, as they
        // are unequal.
        for (const auto &v : value)
            seed = mix(seed, jsonDeepHash(v));
        return seed;
    }
    case Json::value_t::object: {
        // Order-independent: a sum of the hashes of the key/value pairs.
        size_t sum = 0x0b1;
        // Mixing ties each key to its own value, while adding makes {"a":1,"b":2} and
        // {"b":2,"a":1} come out the same; the unsigned sum simply wraps on overflow.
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
