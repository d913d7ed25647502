/*
 * Turns the text of an inference answer into merged days, with a fast event reader and a slower
 * document reader behind it. readInferReply feeds JSON events to OnePassReader, where the position
 * (`m_where`) and the last key decide what an event means; diffs and tables of kept days are built
 * by ValueBuilder, and values not needed are skipped by depth. Marks of deleted plans pass from
 * one day to the next, so days are followed in order even when they are not kept. A callback that
 * answers false ends the fast way, and readThroughDocument then gives the result or the exception.
 */
#include "inference/infer_reply.h"

#include "platform/errors.h"
#include "platform/json_events.h"

#include <array>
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

    // Starts a value with its outermost container. The stack holds the open containers from the
    // root to the innermost and points into `m_root`, so the builder must stay where it is while
    // active.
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
        // The root is the first level, so a 257th nested container is refused.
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
    // Puts a value under the last key of an object, or at the end of an array, and returns its
    // address. The addresses on the stack stay valid because only the innermost container grows: a
    // parent gets its next member after the child is closed and popped. A repeated key overwrites
    // the earlier value.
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
    // Keeps a reference to `skipped`, so the list must outlive the reader. The five status codes
    // are translated once here, which leaves an array lookup per state.
    OnePassReader(const QList<bool> &skipped, qint64 days, qint64 keepFrom)
        : m_skipped(skipped), m_days(days), m_keepFrom(keepFrom), m_deleted(size_t(skipped.size()), false)
    {
        for (int code = 0; code < int(m_statuses.size()); ++code)
            m_statuses[size_t(code)] = planStatusFromCode(Json(code));
    }

    // Whether the whole answer was read: a list of exactly the days asked, each as it should be.
    bool complete() const { return m_where == Where::done && m_day == m_days && m_days > 0; }
    QList<NewState> takeDays() { return std::move(m_kept); }

    // Null is taken for tables, need_del and diff as "no value"; for the other members read here
    // it ends the fast way.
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
            // A null diff is not marked as seen: an object after it replaces it, and a null after
            // an object clears the diff, so the later value wins without a second reading.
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

    // The JSON library reports non-negative integers here and negative ones through
    // number_integer. A value beyond the signed 64-bit range is refused before the cast, which
    // could not represent it.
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
            // The text is converted for kept days only; on the others the member still counts as
            // seen, so the same completeness check applies.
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

    // Takes an object as a day, a state, the tables of a day or the diff of a state. The last two
    // are captured on kept days and skipped on others; `m_where` does not move for them, so
    // reading resumes in the same day or state.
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
        // Keys inside a skipped or captured value must not change `m_dayKey` or `m_stateKey`: a
        // "status" within a diff belongs to the diff.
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

    // An end belongs to the innermost open value, hence the order of the tests: skipped, captured,
    // state, day.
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

    // Follows the nesting of the answer: the outer array holds the days, the one under plan_states
    // the states. An array given as tables or diff ends the fast way.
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
        // Back into the day, whose other members may still follow its states.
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

    // False for a member already marked. A second date or status, for example, ends the fast way,
    // because the first value has already been taken.
    static bool seen(unsigned &members, unsigned member)
    {
        if (members & member)
            return false;
        members |= member;
        return true;
    }

    // Skipping and capturing do not overlap, as either begins only when neither is under way.
    // Until it ends, events are not matched against the members of a day or state.
    bool busy() const { return m_skipDepth > 0 || m_builder.active(); }

    bool inner(Json value)
    {
        if (m_skipDepth > 0)
            return true;
        return m_builder.scalar(std::move(value));
    }

    bool open(Json container)
    {
        // Counts the skipped containers still open: skip() sets 1 for the outermost, a nested one
        // adds 1 and an end takes 1 off, so 0 means that the skipped value is over. Reaching 256
        // ends the fast way.
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return m_skipDepth < int(kMaxCapturedDepth);
        }
        return m_builder.open(std::move(container));
    }

    // An inner end only pops the stack; the value moves to its member when its outermost container
    // ends.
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

    // Takes the codes 0 to 4, the indexes of `m_statuses`, and leaves others to the document
    // reader.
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
        // Days count from 0: with 365 days and a keepFrom of 364 only the last one is kept.
        m_keep = m_day >= m_keepFrom;
        m_tables.reset();
        m_date.clear();
        // The plans this day answers, in order: the sent ones not deleted on an earlier day.
        m_answered.clear();
        // States are matched to plans by position alone. With four plans, the second skipped and
        // the third deleted on an earlier day, `m_answered` is {0, 3}, and the day's second state
        // goes to index 3.
        for (qsizetype p = 0; p < m_skipped.size(); ++p)
            if (!m_skipped[p] && !m_deleted[size_t(p)])
                m_answered.push_back(p);
        m_nextState = 0;
        // Starts from the earlier marks and gathers today's; `m_deleted` stays as it is until the
        // day ends.
        m_deletedToday = m_deleted;
        if (m_keep) {
            // Plans that get no state today still need an entry, so the list starts with every
            // plan as handled; those deleted earlier also carry their need_del mark on.
            m_states = QList<PlanState>(m_skipped.size(), PlanState::handled());
            for (qsizetype p = 0; p < m_skipped.size(); ++p)
                if (m_deleted[size_t(p)])
                    m_states[p].needDel = true;
        }
        return true;
    }

    // Clears what the previous state may have left behind. `m_status` and `m_code` need no reset,
    // since endState refuses a state without them.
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
        // Recorded on days that are not kept as well: a deleted plan gets no state on later days,
        // and losing the mark would shift the states that follow to the wrong plans.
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

    // Accepts a day only with a date, a plan_states array and exactly one state per answered plan;
    // need_del, diff and tables may be absent. Today's deletions take effect here, from the next
    // day on, and stay, since a deleted plan is not answered again.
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

    // The open container of the answer's own structure; captured and skipped values leave it
    // alone.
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
    // The whole answer is merged before the cut, because need_del marks of dropped days still
    // shape the kept ones. A keepFrom of `days` or more gives an empty list, as it does in one
    // pass.
    QList<NewState> merged = mergeInferredStates(replyDays, skipped);
    return keepFrom > 0 ? merged.mid(qsizetype(std::min(keepFrom, days))) : merged;
}

} // namespace

// Tries the scanner first. If it stops, or the reader is not complete, the document reader takes
// over at once; if it gives up, the JSON library's event parser runs over the same text before
// that. An empty list also ends at the document reader, since complete() asks for at least one
// day.
QList<NewState> readInferReply(const QByteArray &text, const QList<bool> &skipped, qint64 days, qint64 keepFrom)
{
    {
        OnePassReader reader(skipped, days, keepFrom);
        switch (scanJsonEvents(text.constData(), text.constData() + text.size(), reader)) {
        case JsonScan::read:
            if (reader.complete())
                return reader.takeDays();
            return readThroughDocument(text, skipped, days, keepFrom);
        case JsonScan::stopped:
            return readThroughDocument(text, skipped, days, keepFrom);
        case JsonScan::givenUp:
            break;
        }
    }
    // A fresh reader, because the first may have taken in days or part of a state before the scan
    // gave up.
    OnePassReader reader(skipped, days, keepFrom);
    const bool read = Json::sax_parse(text.constBegin(), text.constEnd(), &reader);
    if (read && reader.complete())
        return reader.takeDays();
    return readThroughDocument(text, skipped, days, keepFrom);
}

} // namespace zmk
