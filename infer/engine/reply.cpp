#include "infer/engine/reply.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zmk::infer {

using namespace std::string_view_literals;

namespace {

// The states of nearly every reply are few in kind: no diff, no content, a small code. Their texts are made
// once per writer and copied whole.
constexpr int kPlainStatuses = 5;
constexpr int kPlainCodes = 3;

// Indexed by the status's own value (not its code), so that the loop over a day's states looks a text up
// without translating every status.
int plainIndex(PlanStatus status, bool needDel, int code)
{
    return (static_cast<int>(status) * 2 + (needDel ? 1 : 0)) * kPlainCodes + code;
}

bool isPlain(const StateRef &s)
{
    const int status = static_cast<int>(s.status);
    return s.diff < 0 && s.content < 0 && s.code >= 0 && s.code < kPlainCodes && status >= 0 && status < kPlainStatuses;
}

template<typename Int> void appendInteger(std::string &out, Int value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, size_t(end - digits));
}

void appendText(std::string &out, const QString &text)
{
    appendJsonString(out, text.toStdString());
}

} // namespace

void appendJsonString(std::string &out, std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0; // start of the run of bytes that need no escape
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    out.append(utf8.data() + plain, utf8.size() - plain);
    out += '"';
}

ReplyWriter::ReplyWriter(InferRequest request, InferResult result)
    : m_request(std::move(request)), m_result(std::move(result)),
      m_contentTexts(size_t(m_result.contents.size())), m_triggerTexts(m_result.triggerLists.size())
{
    m_plainStates.resize(size_t(kPlainStatuses * 2 * kPlainCodes));
    for (int status = 0; status < kPlainStatuses; ++status)
        for (const bool needDel : {false, true})
            for (int code = 0; code < kPlainCodes; ++code) {
                StateRef s;
                s.status = planStatusFromCode(Json(status));
                s.needDel = needDel;
                s.code = code;
                if (isPlain(s)) {
                    std::string &text = m_plainStates[size_t(plainIndex(s.status, needDel, code))];
                    writeFullState(text, s);
                    m_longestPlain = std::max(m_longestPlain, text.size());
                }
            }
}

bool ReplyWriter::writeNext(std::string &out, size_t chunkBytes)
{
    if (m_finished)
        return false;
    const size_t start = out.size();
    if (m_nextDay == 0)
        out += '[';
    // A day of this reply is about as long as the first one was.
    if (m_dayBytes > 0 && chunkBytes != std::string::npos)
        out.reserve(start + chunkBytes + m_dayBytes + 64);
    // At least one day per call, then up to the chunk's size.
    for (bool first = true; m_nextDay < m_result.days && (first || out.size() - start < chunkBytes); first = false) {
        if (m_nextDay > 0)
            out += ',';
        const size_t dayStart = out.size();
        writeDay(out, m_nextDay++);
        m_dayBytes = std::max(m_dayBytes, out.size() - dayStart);
    }
    if (m_nextDay == m_result.days) {
        out += ']';
        m_finished = true;
    }
    return true;
}

std::string ReplyWriter::writeAll()
{
    std::string out;
    // The first day tells how long the rest will be.
    writeNext(out, 1);
    out.reserve(out.size() + m_dayBytes * size_t(m_result.days - m_nextDay) + 64);
    while (writeNext(out, std::string::npos)) {
    }
    return out;
}

void ReplyWriter::writeDay(std::string &out, int day)
{
    const DayFacts &facts = m_result.dayFacts[size_t(day)];
    out += "{\"date\":"sv;
    appendText(out, dayStartText(facts.date(), m_request.zone));
    out += ",\"plan_states\":["sv;
    if (m_request.withStates && m_result.planCount > 0) {
        // Nearly every state is one of the few plain texts: they are copied into room made for the day's states
        // at their longest, and the text is cut to what was written. Any other state is written aside and copied in.
        const StateRef *states = &m_result.at(day, 0);
        const size_t count = size_t(m_result.planCount);
        const size_t room = m_longestPlain + 1;
        size_t at = out.size();
        out.resize(at + count * room);
        bool first = true;
        for (size_t p = 0; p < count; ++p) {
            const StateRef &s = states[p];
            if (s.omitted)
                continue;
            if (!first)
                out[at++] = ',';
            first = false;
            if (isPlain(s)) {
                const std::string &text = m_plainStates[size_t(plainIndex(s.status, s.needDel, s.code))];
                std::memcpy(out.data() + at, text.data(), text.size());
                at += text.size();
                continue;
            }
            m_scratch.clear();
            writeFullState(m_scratch, s);
            if (const size_t needed = at + m_scratch.size() + (count - p - 1) * room; needed > out.size())
                out.resize(needed);
            std::memcpy(out.data() + at, m_scratch.data(), m_scratch.size());
            at += m_scratch.size();
        }
        out.resize(at);
    }
    out += "],\"tables\":"sv;
    if (!m_request.withTable)
        out += "null"sv;
    else if (m_request.location)
        out += dayTables(m_request, facts.days).dump();
    else
        out += "{}"sv;
    out += '}';
}

void ReplyWriter::writeFullState(std::string &out, const StateRef &s)
{
    out += "{\"status\":"sv;
    appendInteger(out, planStatusCode(s.status));
    out += s.needDel ? ",\"need_del\":true,\"diff\":"sv : ",\"need_del\":null,\"diff\":"sv;
    if (s.diff >= 0)
        writeDiff(out, m_result.diffs[size_t(s.diff)]);
    else
        out += "null"sv;
    out += ",\"code\":"sv;
    appendInteger(out, s.code);
    out += ",\"content\":"sv;
    if (s.content < 0) {
        out += "\"\""sv;
    } else {
        std::string &text = m_contentTexts[size_t(s.content)];
        if (text.empty())
            appendText(text, m_result.contents[s.content]);
        out += text;
    }
    out += '}';
}

// The members in the order PlanDiff::toJson gives them.
void ReplyWriter::writeDiff(std::string &out, const PlanDiff &diff)
{
    char separator = '{';
    const auto key = [&](std::string_view name) {
        out += separator;
        separator = ',';
        out += name;
    };
    if (diff.trigger >= 0) {
        key("\"trigger\":"sv);
        std::string &text = m_triggerTexts[size_t(diff.trigger)];
        if (text.empty())
            text = m_result.triggerLists[size_t(diff.trigger)].dump();
        out += text;
    }
    if (diff.active) {
        key("\"active\":"sv);
        out += *diff.active ? "true"sv : "false"sv;
    }
    if (diff.sleepChanged) {
        key("\"sleep\":"sv);
        if (diff.sleep)
            appendInteger(out, *diff.sleep);
        else
            out += "null"sv;
    }
    if (diff.maxCount) {
        key("\"max_count\":"sv);
        appendInteger(out, *diff.maxCount);
    }
    if (separator == '{')
        out += '{';
    out += '}';
}

std::string replyText(const InferRequest &request)
{
    const Engine engine(request.plans);
    ReplyWriter writer(request, engine.run(request.start, request.days));
    return writer.writeAll();
}

} // namespace zmk::infer
