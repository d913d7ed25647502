// The inference server's answer read in one pass: the same days, states and failures as reading the parsed document
// with the records' own readers and the merge, for every shape an answer may take; only the days asked for are made.

#include "inference/infer_reply.h"

#include "model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// The answer read as a document: every day, then the days from `keepFrom` on.
QList<NewState> throughTheDocument(const std::string &text, const QList<bool> &skipped, qint64 keepFrom = 0)
{
    // This slower route supplies the expected values, so the cases need no written-out results.
    QList<NewState> days;
    for (const Json &day : Json::parse(text))
        days << NewState::fromJson(day);
    // The merge must see all the days before the early ones are cut off: a need_del on a dropped
    // day changes which plan the later states belong to.
    return mergeInferredStates(days, skipped).mid(qsizetype(keepFrom));
}

// `days` is the number of days asked for, which the answer may not exceed. `keepFrom` is the index
// of the first day to return, counted from 0.
QList<NewState> read(const std::string &text, const QList<bool> &skipped, qint64 days, qint64 keepFrom = 0)
{
    return readInferReply(QByteArray::fromStdString(text), skipped, days, keepFrom);
}

// One well-formed answer together with what the reader must know about the request behind it.
struct Answer
{
    const char *name;
    std::string text;
    // One flag per plan in the caller's order, true for a plan that was not sent and so has no
    // state in the answer.
    QList<bool> skipped;
    qint64 days;
};

// The first case shows how states are matched. Of three plans the middle one is skipped, so days 0
// and 1 hold two states, for plans 0 and 2. Plan 0 has need_del on day 1, so day 2 holds a single
// state, and it belongs to plan 2.
const Answer kAnswers[] = {
    {"as the reference server writes it",
     R"([{"date":"2024-05-01T00:00:00+08:00","plan_states":[{"status":1,"need_del":null,"diff":{"max_count":1},)"
     R"("code":0,"content":""},{"status":0,"need_del":null,"diff":null,"code":0,"content":""}],"tables":{}},)"
     R"({"date":"2024-05-02T00:00:00+08:00","plan_states":[{"status":1,"need_del":true,"diff":{"max_count":1},)"
     R"("code":0,"content":""},{"status":4,"need_del":null,"diff":null,"code":1,"content":"cannot"}],"tables":{}},)"
     R"({"date":"2024-05-03T00:00:00+08:00","plan_states":[{"status":2,"need_del":null,"diff":null,"code":0,)"
     R"("content":""}],"tables":{}}])",
     {false, true, false},
     3},
    {"members in another order, absent and unknown ones",
     R"([ {"tables": null, "x": [1, {"y": [2]}], "plan_states": [ {"content": "a\"b\u00e9\u4e2d", "code": 3,)"
     R"( "status": 3, "extra": {"z": null}} ], "date": "d0"},
          {"plan_states": [ {"code": -2, "content": "", "status": 0, "diff": {"trigger": ["_", {"pattern": "DateRP"}],)"
     R"( "sleep": null}} ], "date": "d1", "tables": {"sunrise": "06:12", "n": [1.5, -3, 18446744073709551615]}} ])",
     {false},
     2},
    {"a key given twice: the later one counts",
     R"([{"date":"d","date":"e","plan_states":[{"status":0,"status":1,"code":0,"content":"x","content":"y",)"
     R"("need_del":true,"need_del":false}]}])",
     {false},
     1},
    {"a real code, truncated",
     R"([{"date":"d","plan_states":[{"status":1,"code":2.9,"content":""}]},)"
     R"({"date":"e","plan_states":[{"status":1,"code":-1.5,"content":""}]}])",
     {false},
     2},
    {"escapes, characters beyond ASCII and surrogate pairs",
     "[{\"date\":\"\\u0041d\",\"plan_states\":[{\"status\":1,\"code\":0,\"content\":"
     "\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u00e9\\ud83d\\ude00中😀é\"}]}]",
     {false},
     1},
    {"white space everywhere, integers at their edges",
     " \r\n[ {\t\"date\" : \"d\" , \"plan_states\" : [ { \"status\" : 0 , \"code\" : -0 , \"content\" : \"\" ,"
     " \"diff\" : { \"max_count\" : 9223372036854775807 , \"sleep\" : -9223372036854775808 } } ] , \"tables\" :"
     " { \"n\" : [ 18446744073709551615 , -9223372036854775807 , -1 , 0 , [ ] , { } , true , false , null ] } } ] \n",
     {false},
     1},
    {"real numbers, integers beyond 64 bits",
     R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":""}],"tables":{"n":[18446744073709551616,)"
     R"(-9223372036854775809,1.5e3,2E-2,-0.25,0.0]}}])",
     {false},
     1},
    {"no plan sent answered",
     R"([{"date":"d","plan_states":[]},{"date":"e","plan_states":[],"tables":{"a":{"b":{"c":[]}}}}])",
     {true, true},
     2},
};

} // namespace

TEST(InferReply, ReadsEveryDayAsTheDocumentDoesAndTheTargetDayAlone)
{
    for (const Answer &a : kAnswers) {
        SCOPED_TRACE(a.name);
        const QList<NewState> expected = throughTheDocument(a.text, a.skipped);
        // Ties the case's day count to its text, so that the index of the last day used below is
        // right.
        ASSERT_EQ(expected.size(), a.days);
        EXPECT_EQ(read(a.text, a.skipped, a.days), expected);
        // Starting from the last index must give that day alone, with the same content as in the
        // full reading. In the one-day cases this is index 0, so both readings cover the same day.
        const QList<NewState> last = read(a.text, a.skipped, a.days, a.days - 1);
        ASSERT_EQ(last.size(), 1);
        EXPECT_EQ(last[0], expected.last());
    }
}

// The day that carries the deletion is not returned here, yet its need_del still decides how the
// next day's states are assigned.
TEST(InferReply, DeletionsOfEarlierDaysAreFollowedOnTheTargetDay)
{
    // Plan 0 is deleted on the first day: the second lists only plan 2's state (plan 1 is not sent).
    const std::string text = R"([{"date":"d","plan_states":[{"status":1,"need_del":true,"code":0,"content":""},)"
                             R"({"status":0,"code":0,"content":""}]},)"
                             R"({"date":"e","plan_states":[{"status":1,"code":7,"content":"two"}]}])";
    // Day 0 has two states, for plans 0 and 2. The deletion leaves one plan for day 1, so its only
    // state, code 7, goes to plan 2. Without following the deletion, two states would be expected
    // there and the reading would fail.
    const QList<NewState> last = read(text, {false, true, false}, 2, 1);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].date, QStringLiteral("e"));
    ASSERT_EQ(last[0].planStates.size(), 3);
    // A deleted plan still takes its place in the list, as a handled state with the mark set. Plan
    // 1, which was not sent, has the handled state without the mark.
    PlanState deleted = PlanState::handled();
    deleted.needDel = true;
    EXPECT_EQ(last[0].planStates[0], deleted);
    EXPECT_EQ(last[0].planStates[1], PlanState::handled());
    EXPECT_EQ(last[0].planStates[2].code, 7);
    EXPECT_EQ(last[0].planStates[2].content, QStringLiteral("two"));
}

// A fault on a day before the one asked for fails the reading as it always did, though that day is not made.
TEST(InferReply, AFaultOnAnEarlierDayFailsTheTargetDayToo)
{
    // A faultless day. In most cases it follows the faulty one, so that the target day itself
    // gives no reason to fail.
    const std::string good = R"({"date":"e","plan_states":[{"status":0,"code":0,"content":""}]})";
    struct Case
    {
        const char *name;
        std::string text;
        // The exact message expected. When empty, the reading must still throw an Error, but its
        // wording is left open.
        QString message;
    };
    // Every case is read for a single sent plan and two days asked. Two states on day 0 are thus
    // one too many, and three good days are one day too many. Days in the messages count from 0.
    const Case cases[] = {
        {"a status given as a text", R"([{"date":"d","plan_states":[{"status":"1","code":0,"content":""}]},)" + good + "]",
         QStringLiteral("Invalid PlanStatus value: 1")},
        {"a status no state has", R"([{"date":"d","plan_states":[{"status":9,"code":0,"content":""}]},)" + good + "]",
         QStringLiteral("Invalid PlanStatus value: 9")},
        {"a state without content", R"([{"date":"d","plan_states":[{"status":0,"code":0}]},)" + good + "]", QString()},
        {"a day without date", R"([{"plan_states":[{"status":0,"code":0,"content":""}]},)" + good + "]", QString()},
        {"a need_del that is no truth value",
         R"([{"date":"d","plan_states":[{"status":0,"need_del":1,"code":0,"content":""}]},)" + good + "]", QString()},
        {"a diff that is no map", R"([{"date":"d","plan_states":[{"status":0,"diff":[],"code":0,"content":""}]},)" +
                                      good + "]",
         QString()},
        {"one state too many",
         R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":""},{"status":0,"code":0,"content":""}]},)" +
             good + "]",
         QStringLiteral("Inference reply day 0 holds 2 plan states for 1 plans")},
        {"a day too many", R"([)" + good + "," + good + "," + good + "]",
         QStringLiteral("Inference reply holds 3 days for 2 days asked")},
        {"not a list", R"({"date":"d"})", QStringLiteral("Inference reply is not a list of days")},
        {"cut short", R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":""}]},{"date":"e")", QString()},
        {"no day", "[]", QStringLiteral("No element")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // From 0 the faulty first day is itself wanted; from 1 it is only passed over. Both must
        // fail with the same message, so skipping a day may not skip its checks.
        for (const qint64 keepFrom : {qint64(0), qint64(1)}) {
            try {
                read(c.text, {false}, 2, keepFrom);
                // Records the failure without leaving the loop, so the other start day and the
                // remaining cases still run.
                ADD_FAILURE() << "read without a failure, from day " << keepFrom;
            } catch (const Error &e) {
                if (!c.message.isEmpty()) {
                    EXPECT_EQ(e.message(), c.message);
                }
            }
        }
    }
}

// Texts that are no JSON fail as the document's reader fails them, wherever the fault lies.
TEST(InferReply, TextsThatAreNoJsonFailAsTheDocumentFailsThem)
{
    // A valid day for the faults that lie outside it, such as text after the list or a trailing
    // comma.
    const std::string day = R"({"date":"d","plan_states":[{"status":0,"code":0,"content":"x"}]})";
    const auto withContent = [](const std::string &content) {
        return R"([{"date":"d","plan_states":[{"status":0,"code":0,"content":")" + content + R"("}]}])";
    };
    // The 5000 brackets are balanced and the rest is well formed, so only the depth can be
    // refused. They sit under "tables", which shows that the limit holds there as well as in the
    // plan states.
    const std::string deep = R"([{"date":"d","plan_states":[],"tables":{"a":)" + std::string(5000, '[') +
                             std::string(5000, ']') + "}}]";
    const std::pair<const char *, std::string> cases[] = {
        {"a byte that starts no character", withContent("a\xff")},
        {"an overlong form", withContent("\xc0\xaf")},
        {"a surrogate written in UTF-8", withContent("\xed\xa0\x80")},
        {"a character cut short", withContent("\xe4\xb8")},
        {"a low surrogate alone", withContent("\\udc00")},
        {"a high surrogate alone", withContent("\\ud800x")},
        {"an unknown escape", withContent("\\q")},
        {"a control character", withContent("a\x01")},
        {"a number with a leading zero", R"([{"date":"d","plan_states":[{"status":0,"code":01,"content":""}]}])"},
        {"a sign alone", R"([{"date":"d","plan_states":[{"status":0,"code":-,"content":""}]}])"},
        {"a word that is no literal", R"([{"date":"d","plan_states":[{"status":0,"need_del":nul,"code":0,"content":""}]}])"},
        {"text after the list", "[" + day + "] x"},
        {"a missing colon", R"([{"date" "d","plan_states":[]}])"},
        {"a comma too many", "[" + day + ",]"},
        {"nested too deep", deep},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        // The general parser has to refuse the text first. Otherwise the case would not be a JSON
        // fault at all, and a failure of the reply reader would prove nothing about the two
        // agreeing.
        bool documentFails = false;
        try {
            parseJson(QByteArray::fromStdString(text));
        } catch (const FormatError &) {
            // Only a FormatError counts. An exception of another type leaves the test and fails
            // it.
            documentFails = true;
        }
        ASSERT_TRUE(documentFails);
        try {
            // One plan and one day asked, which fits the texts, so that the count checks are not
            // what makes the reading fail.
            read(text, {false}, 1);
            ADD_FAILURE() << "read without a failure";
        } catch (const FormatError &e) {
            // Only the start of the message is fixed. What follows it may differ from the general
            // parser's own wording.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The inference reply is no JSON: "))) << e.what();
        }
    }
}
