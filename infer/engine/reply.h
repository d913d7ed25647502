#pragma once

// The reply of "POST /infer_state/" written as text straight from the engine's result, a few days at a
// time, so that a server can send it while it is being written and no document of the whole reply is ever
// built. The text is the same, byte for byte, as the compact JSON of the day list: one object per day with
// "date", "plan_states" and "tables"; each state with "status", "need_del", "diff", "code" and "content" in
// that order, null where a member is absent.

#include "infer/engine/engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace zmk::infer {

class ReplyWriter
{
public:
    ReplyWriter(InferRequest request, InferResult result);

    // Appends the next days of the reply to `out`, at least one, until it holds at least `chunkBytes` bytes or
    // the reply is complete. False, with nothing appended, once the whole reply has been written.
    bool writeNext(std::string &out, size_t chunkBytes = 64 * 1024);
    // The whole reply at once.
    std::string writeAll();
    // Whether the whole reply has been written (the next writeNext gives false).
    bool finished() const { return m_finished; }

private:
    void writeDay(std::string &out, int day);
    void writeFullState(std::string &out, const StateRef &s);
    void writeDiff(std::string &out, const PlanDiff &diff);

    InferRequest m_request;
    InferResult m_result;
    // Each content text and trigger list in its JSON form, made the first time it is written.
    std::vector<std::string> m_contentTexts;
    std::vector<std::string> m_triggerTexts;
    // The texts of the states without diff and content, by status, need_del and code (writeDay).
    std::vector<std::string> m_plainStates;
    size_t m_longestPlain = 0;
    // A state that is not plain, written before it is copied into the day's text.
    std::string m_scratch;
    // The longest day written so far.
    size_t m_dayBytes = 0;
    int m_nextDay = 0;
    bool m_finished = false;
};

// The request evaluated and its whole reply as text.
std::string replyText(const InferRequest &request);

// Appends `utf8` as a JSON string: quotes, backslashes and control characters escaped as compact JSON
// writes them (\", \\, \b, \f, \n, \r, \t, else \u00xx), everything else as it is.
void appendJsonString(std::string &out, std::string_view utf8);

} // namespace zmk::infer
