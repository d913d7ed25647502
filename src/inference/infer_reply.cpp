#include "inference/infer_reply.h"

#include "platform/errors.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <limits>
#include <vector>

namespace zmk {

using namespace std::string_view_literals;

namespace {

// Deeper than any answer of the protocol: such a value is left to the long way.
constexpr std::size_t kMaxCapturedDepth = 256;

// A value taken whole (a diff or the tables of a day that is kept), built as the document parser builds it.
class ValueBuilder
{
public:
    bool active() const { return !m_stack.empty(); }

    void begin(Json container)
    {
        m_root = std::move(container);
        m_stack.assign(1, &m_root);
    }
    Json take() { return std::move(m_root); }

    bool key(std::string &name)
    {
        m_key = std::move(name);
        return true;
    }
    bool scalar(Json value)
    {
        place(std::move(value));
        return true;
    }
    bool open(Json container)
    {
        if (m_stack.size() >= kMaxCapturedDepth)
            return false;
        m_stack.push_back(place(std::move(container)));
        return true;
    }
    // True once the value is whole.
    bool close()
    {
        m_stack.pop_back();
        return m_stack.empty();
    }

private:
    Json *place(Json value)
    {
        Json &top = *m_stack.back();
        if (top.is_object()) {
            Json &slot = top[m_key];
            slot = std::move(value);
            return &slot;
        }
        top.push_back(std::move(value));
        return &top.back();
    }

    Json m_root;
    std::vector<Json *> m_stack;
    std::string m_key;
};

// The answer read event by event. Every callback answers false for anything it does not take as it stands,
// which stops the reading; the caller then reads the text the long way.
class OnePassReader final : public nlohmann::json_sax<Json>
{
public:
    OnePassReader(const QList<bool> &skipped, qint64 days, qint64 keepFrom)
        : m_skipped(skipped), m_days(days), m_keepFrom(keepFrom), m_deleted(size_t(skipped.size()), false)
    {
        for (int code = 0; code < int(m_statuses.size()); ++code)
            m_statuses[size_t(code)] = planStatusFromCode(Json(code));
    }

    // Whether the whole answer was read: a list of exactly the days asked, each as it should be.
    bool complete() const { return m_where == Where::done && m_day == m_days && m_days > 0; }
    QList<NewState> takeDays() { return std::move(m_kept); }

    bool null() override
    {
        if (busy())
            return inner(Json(nullptr));
        switch (m_where) {
        case Where::day:
            if (m_dayKey == DayKey::tables)
                return seen(m_daySeen, kTables);
            return m_dayKey == DayKey::other;
        case Where::state:
            if (m_stateKey == StateKey::needDel) {
                m_needDel.reset();
                return true;
            }
            if (m_stateKey == StateKey::diff) {
                m_diff.reset();
                return true;
            }
            return m_stateKey == StateKey::other;
        default:
            return false;
        }
    }

    bool boolean(bool value) override
    {
        if (busy())
            return inner(Json(value));
        if (m_where == Where::state && m_stateKey == StateKey::needDel) {
            m_needDel = value;
            return true;
        }
        return otherScalar();
    }

    bool number_integer(number_integer_t value) override
    {
        if (busy())
            return inner(Json(value));
        if (m_where == Where::state && m_stateKey == StateKey::status)
            return status(value);
        if (m_where == Where::state && m_stateKey == StateKey::code) {
            m_code = value;
            return seen(m_stateSeen, kCode);
        }
        return otherScalar();
    }

    bool number_unsigned(number_unsigned_t value) override
    {
        if (busy())
            return inner(Json(value));
        if (m_where == Where::state && (m_stateKey == StateKey::status || m_stateKey == StateKey::code)) {
            if (value > number_unsigned_t(std::numeric_limits<qint64>::max()))
                return false;
            return number_integer(number_integer_t(value));
        }
        return otherScalar();
    }

    bool number_float(number_float_t value, const string_t &) override
    {
        if (busy())
            return inner(Json(value));
        // A real "code" is truncated by the state's reader: left to it.
        return otherScalar();
    }

    bool string(string_t &value) override
    {
        if (busy())
            return inner(Json(std::move(value)));
        if (m_where == Where::day && m_dayKey == DayKey::date) {
            if (m_keep)
                m_date = QString::fromStdString(value);
            return seen(m_daySeen, kDate);
        }
        if (m_where == Where::state && m_stateKey == StateKey::content) {
            if (m_keep)
                m_content = QString::fromStdString(value);
            return seen(m_stateSeen, kContent);
        }
        return otherScalar();
    }

    bool binary(binary_t &) override { return false; }

    bool start_object(std::size_t) override
    {
        if (busy())
            return open(Json::object());
        switch (m_where) {
        case Where::days:
            return beginDay();
        case Where::states:
            beginState();
            return true;
        case Where::day:
            if (m_dayKey == DayKey::tables) {
                if (!seen(m_daySeen, kTables))
                    return false;
                return m_keep ? capture(Json::object(), Target::tables) : skip();
            }
            return m_dayKey == DayKey::other && skip();
        case Where::state:
            if (m_stateKey == StateKey::diff) {
                if (!seen(m_stateSeen, kDiff))
                    return false;
                return m_keep ? capture(Json::object(), Target::diff) : skip();
            }
            return m_stateKey == StateKey::other && skip();
        default:
            return false;
        }
    }

    bool key(string_t &name) override
    {
        if (m_skipDepth > 0)
            return true;
        if (m_builder.active())
            return m_builder.key(name);
        // Compared as views of known length: a year's answer has some two million keys.
        const std::string_view n(name);
        if (m_where == Where::day) {
            m_dayKey = n == "date"sv ? DayKey::date
                       : n == "plan_states"sv ? DayKey::planStates
                       : n == "tables"sv      ? DayKey::tables
                                              : DayKey::other;
            return true;
        }
        if (m_where == Where::state) {
            m_stateKey = n == "status"sv     ? StateKey::status
                         : n == "need_del"sv ? StateKey::needDel
                         : n == "diff"sv     ? StateKey::diff
                         : n == "code"sv     ? StateKey::code
                         : n == "content"sv  ? StateKey::content
                                             : StateKey::other;
            // A key given twice is read as the document reads it (the later value wins): the long way.
            if (m_stateKey == StateKey::needDel && !seen(m_stateSeen, kNeedDel))
                return false;
            return true;
        }
        return false;
    }

    bool end_object() override
    {
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_builder.active())
            return close();
        if (m_where == Where::state)
            return endState();
        if (m_where == Where::day)
            return endDay();
        return false;
    }

    bool start_array(std::size_t) override
    {
        if (busy())
            return open(Json::array());
        switch (m_where) {
        case Where::start:
            m_where = Where::days;
            return true;
        case Where::day:
            if (m_dayKey == DayKey::planStates) {
                if (!seen(m_daySeen, kPlanStates))
                    return false;
                m_where = Where::states;
                return true;
            }
            return m_dayKey == DayKey::other && skip();
        case Where::state:
            return m_stateKey == StateKey::other && skip();
        default:
            return false;
        }
    }

    bool end_array() override
    {
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_builder.active())
            return close();
        if (m_where == Where::states) {
            m_where = Where::day;
            return true;
        }
        if (m_where == Where::days) {
            m_where = Where::done;
            return true;
        }
        return false;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    enum class Where { start, days, day, states, state, done };
    enum class DayKey { none, date, planStates, tables, other };
    enum class StateKey { none, status, needDel, diff, code, content, other };
    enum class Target { diff, tables };
    // The members of a day or a state seen so far, one bit each.
    static constexpr unsigned kDate = 1, kPlanStates = 2, kTables = 4;
    static constexpr unsigned kStatus = 1, kNeedDel = 2, kDiff = 4, kCode = 8, kContent = 16;

    static bool seen(unsigned &members, unsigned member)
    {
        if (members & member)
            return false;
        members |= member;
        return true;
    }

    bool busy() const { return m_skipDepth > 0 || m_builder.active(); }

    bool inner(Json value)
    {
        if (m_skipDepth > 0)
            return true;
        return m_builder.scalar(std::move(value));
    }

    bool open(Json container)
    {
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return m_skipDepth < int(kMaxCapturedDepth);
        }
        return m_builder.open(std::move(container));
    }

    bool close()
    {
        if (!m_builder.close())
            return true;
        Json value = m_builder.take();
        if (m_target == Target::tables)
            m_tables = std::move(value);
        else
            m_diff = std::move(value);
        return true;
    }

    bool skip()
    {
        m_skipDepth = 1;
        return true;
    }

    bool capture(Json container, Target target)
    {
        m_target = target;
        m_builder.begin(std::move(container));
        return true;
    }

    // A scalar where no member of ours stands: taken only as the value of a member we do not read.
    bool otherScalar() const
    {
        if (m_where == Where::day)
            return m_dayKey == DayKey::other;
        if (m_where == Where::state)
            return m_stateKey == StateKey::other;
        return false;
    }

    bool status(qint64 code)
    {
        if (code < 0 || code >= qint64(m_statuses.size()) || !seen(m_stateSeen, kStatus))
            return false;
        m_status = m_statuses[size_t(code)];
        return true;
    }

    bool beginDay()
    {
        if (m_day >= m_days)
            return false;
        m_where = Where::day;
        m_dayKey = DayKey::none;
        m_daySeen = 0;
        m_keep = m_day >= m_keepFrom;
        m_tables.reset();
        m_date.clear();
        // The plans this day answers, in order: the sent ones not deleted on an earlier day.
        m_answered.clear();
        for (qsizetype p = 0; p < m_skipped.size(); ++p)
            if (!m_skipped[p] && !m_deleted[size_t(p)])
                m_answered.push_back(p);
        m_nextState = 0;
        m_deletedToday = m_deleted;
        if (m_keep) {
            m_states = QList<PlanState>(m_skipped.size(), PlanState::handled());
            for (qsizetype p = 0; p < m_skipped.size(); ++p)
                if (m_deleted[size_t(p)])
                    m_states[p].needDel = true;
        }
        return true;
    }

    void beginState()
    {
        m_where = Where::state;
        m_stateKey = StateKey::none;
        m_stateSeen = 0;
        m_needDel.reset();
        m_diff.reset();
        m_content.clear();
    }

    bool endState()
    {
        m_where = Where::states;
        if ((m_stateSeen & (kStatus | kCode | kContent)) != (kStatus | kCode | kContent))
            return false;
        if (m_nextState >= m_answered.size())
            return false;
        const qsizetype plan = m_answered[m_nextState++];
        m_deletedToday[size_t(plan)] = m_needDel.value_or(false);
        if (m_keep) {
            PlanState &s = m_states[plan];
            s.status = m_status;
            s.needDel = m_needDel;
            s.diff = std::move(m_diff);
            s.code = m_code;
            s.content = std::move(m_content);
        }
        return true;
    }

    bool endDay()
    {
        m_where = Where::days;
        if ((m_daySeen & (kDate | kPlanStates)) != (kDate | kPlanStates) || m_nextState != m_answered.size())
            return false;
        m_deleted = m_deletedToday;
        if (m_keep)
            m_kept << NewState{std::move(m_date), std::move(m_states), std::move(m_tables)};
        ++m_day;
        return true;
    }

    const QList<bool> &m_skipped;
    const qint64 m_days;
    const qint64 m_keepFrom;
    std::array<PlanStatus, 5> m_statuses{};

    Where m_where = Where::start;
    qint64 m_day = 0;
    // Per plan of the full list: marked needDel on the merged day before (and so on every later one).
    std::vector<bool> m_deleted;
    std::vector<bool> m_deletedToday;
    QList<NewState> m_kept;

    // The day in hand.
    DayKey m_dayKey = DayKey::none;
    unsigned m_daySeen = 0;
    bool m_keep = false;
    QString m_date;
    std::optional<Json> m_tables;
    std::vector<qsizetype> m_answered;
    size_t m_nextState = 0;
    QList<PlanState> m_states;

    // The state in hand.
    StateKey m_stateKey = StateKey::none;
    unsigned m_stateSeen = 0;
    PlanStatus m_status = PlanStatus::beenHandled;
    std::optional<bool> m_needDel;
    std::optional<Json> m_diff;
    qint64 m_code = 0;
    QString m_content;

    int m_skipDepth = 0;
    Target m_target = Target::diff;
    ValueBuilder m_builder;
};

// The events of a JSON text for a reader like the one above, read several times faster than nlohmann's reader gives
// them, as the same events with the same values: the answers of a year are tens of megabytes. Only the forms the
// servers write are taken: what this does not read exactly as nlohmann does (a real number, an integer beyond 64
// bits, anything that is no JSON) makes it give up, and the caller reads the text with nlohmann's reader instead.
class EventScanner
{
public:
    enum class Outcome { read, stopped, givenUp };

    EventScanner(const QByteArray &text, nlohmann::json_sax<Json> &sax)
        : m_at(text.constData()), m_end(text.constData() + text.size()), m_sax(sax)
    {}

    // read: the whole text, every event taken; stopped: an event was refused; givenUp: see above.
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
        for (;;) {
            if (m_at == m_end || *m_at != '"' || !text())
                return giveUp();
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return giveUp();
            ++m_at;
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

    // An integer as nlohmann reads it: unsigned when it has no sign, signed when it has one; a fraction, an
    // exponent or a value beyond 64 bits is given up on (nlohmann makes it a real number).
    bool number()
    {
        const bool negative = *m_at == '-';
        const char *digits = m_at + (negative ? 1 : 0);
        const char *end = digits;
        while (end != m_end && *end >= '0' && *end <= '9')
            ++end;
        if (end == digits || (*digits == '0' && end - digits > 1))
            return giveUp();
        if (end != m_end && (*end == '.' || *end == 'e' || *end == 'E'))
            return giveUp();
        std::uint64_t magnitude = 0;
        const auto [stop, error] = std::from_chars(digits, end, magnitude);
        if (error != std::errc() || stop != end)
            return giveUp();
        m_at = end;
        if (!negative)
            return taken(m_sax.number_unsigned(magnitude));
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
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
        const size_t left = size_t(m_end - p);
        const auto in = [&](size_t i, unsigned low, unsigned high) { return i < left && byte(i) >= low && byte(i) <= high; };
        const unsigned b = byte(0);
        if (b >= 0xC2 && b <= 0xDF)
            return in(1, 0x80, 0xBF) ? 2 : 0;
        if (b == 0xE0)
            return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (b == 0xED)
            return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (b == 0xF0)
            return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (b >= 0xF1 && b <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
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
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
                    return giveUp();
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                        return giveUp();
                    m_at += 2;
                    const int low = hex4();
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

// The long way: the whole document, the records' own readers and the merge, with their failures.
QList<NewState> readThroughDocument(const QByteArray &text, const QList<bool> &skipped, qint64 days, qint64 keepFrom)
{
    Json answer;
    try {
        answer = parseJson(text);
    } catch (const FormatError &e) {
        throw FormatError(QStringLiteral("The inference reply is no JSON: ") + e.message());
    }
    if (!answer.is_array())
        throw FormatError(QStringLiteral("Inference reply is not a list of days"));
    if (answer.empty())
        throw StateError(QStringLiteral("No element"));
    // The last day of the answer is taken as the target day, so a list of any other length would give the state
    // of the wrong day.
    if (qint64(answer.size()) != days)
        throw FormatError(
            QStringLiteral("Inference reply holds %1 days for %2 days asked").arg(qint64(answer.size())).arg(days));
    QList<NewState> replyDays;
    replyDays.reserve(qsizetype(answer.size()));
    for (const Json &day : answer)
        replyDays << NewState::fromJson(day);
    QList<NewState> merged = mergeInferredStates(replyDays, skipped);
    return keepFrom > 0 ? merged.mid(qsizetype(std::min(keepFrom, days))) : merged;
}

} // namespace

QList<NewState> readInferReply(const QByteArray &text, const QList<bool> &skipped, qint64 days, qint64 keepFrom)
{
    {
        OnePassReader reader(skipped, days, keepFrom);
        switch (EventScanner(text, reader).scan()) {
        case EventScanner::Outcome::read:
            if (reader.complete())
                return reader.takeDays();
            return readThroughDocument(text, skipped, days, keepFrom);
        case EventScanner::Outcome::stopped:
            return readThroughDocument(text, skipped, days, keepFrom);
        case EventScanner::Outcome::givenUp:
            break;
        }
    }
    OnePassReader reader(skipped, days, keepFrom);
    const bool read = Json::sax_parse(text.constBegin(), text.constEnd(), &reader);
    if (read && reader.complete())
        return reader.takeDays();
    return readThroughDocument(text, skipped, days, keepFrom);
}

} // namespace zmk
