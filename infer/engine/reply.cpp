#include "infer/engine/reply.h"

#include <charconv>

namespace zmk::infer {

namespace {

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
{}

bool ReplyWriter::writeNext(std::string &out, size_t chunkBytes)
{
    if (m_finished)
        return false;
    const size_t start = out.size();
    if (m_nextDay == 0)
        out += '[';
    while (m_nextDay < m_result.days && out.size() - start < chunkBytes) {
        if (m_nextDay > 0)
            out += ',';
        writeDay(out, m_nextDay++);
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
    while (writeNext(out, std::string::npos)) {
    }
    return out;
}

void ReplyWriter::writeDay(std::string &out, int day)
{
    const DayFacts &facts = m_result.dayFacts[size_t(day)];
    out += "{\"date\":";
    appendText(out, dayStartText(facts.date(), m_request.zone));
    out += ",\"plan_states\":[";
    if (m_request.withStates) {
        bool first = true;
        for (int p = 0; p < m_result.planCount; ++p) {
            const StateRef &s = m_result.at(day, p);
            if (s.omitted)
                continue;
            if (!first)
                out += ',';
            first = false;
            writeState(out, s);
        }
    }
    out += "],\"tables\":";
    if (!m_request.withTable)
        out += "null";
    else if (m_request.location)
        out += dayTables(m_request, facts.days).dump();
    else
        out += "{}";
    out += '}';
}

void ReplyWriter::writeState(std::string &out, const StateRef &s)
{
    out += "{\"status\":";
    appendInteger(out, planStatusCode(s.status));
    out += s.needDel ? ",\"need_del\":true,\"diff\":" : ",\"need_del\":null,\"diff\":";
    if (s.diff >= 0)
        writeDiff(out, m_result.diffs[size_t(s.diff)]);
    else
        out += "null";
    out += ",\"code\":";
    appendInteger(out, s.code);
    out += ",\"content\":";
    if (s.content < 0) {
        out += "\"\"";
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
    const auto key = [&](const char *name) {
        out += separator;
        separator = ',';
        out += name;
    };
    if (diff.trigger >= 0) {
        key("\"trigger\":");
        std::string &text = m_triggerTexts[size_t(diff.trigger)];
        if (text.empty())
            text = m_result.triggerLists[size_t(diff.trigger)].dump();
        out += text;
    }
    if (diff.active) {
        key("\"active\":");
        out += *diff.active ? "true" : "false";
    }
    if (diff.sleepChanged) {
        key("\"sleep\":");
        if (diff.sleep)
            appendInteger(out, *diff.sleep);
        else
            out += "null";
    }
    if (diff.maxCount) {
        key("\"max_count\":");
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
