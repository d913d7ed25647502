/*
 * Checks the numeric codes of PlanStatus and the JSON forms of PlanState and NewState. A NewState
 * holds a list of plan states, and each of those writes its status as a code, so a changed code or
 * key order shows up at every level. Each type is read from JSON, compared as written text and
 * read back to an equal value. Malformed input must throw rather than yield a partly filled
 * object.
 */
#include "../model/record_test_helpers.h"
#include "plan/plan_state.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

// The codes are what the JSON carries as status, so giving a status another number would change
// the meaning of data already written.
TEST(PlanStatus, CodesAreFixed)
{
    const std::pair<PlanStatus, int> codes[] = {{PlanStatus::beenHandled, 0},
                                                {PlanStatus::shouldOutput, 1},
                                                {PlanStatus::shouldDelay, 2},
                                                {PlanStatus::delayOutput, 3},
                                                {PlanStatus::catchException, 4}};
    for (const auto &[status, code] : codes) {
        EXPECT_EQ(planStatusCode(status), code);
        EXPECT_EQ(planStatusFromCode(Json(code)), status);
    }
    // The type matters as well as the value: 1.0 is refused although it equals a valid code, and
    // the message keeps its fraction. The text "1" is refused too, but appears in the message
    // without quotes.
    const struct
    {
        Json value;
        const char *message;
    } bad[] = {
        {Json("1"), "Invalid PlanStatus value: 1"},
        {Json(1.0), "Invalid PlanStatus value: 1.0"},
        {Json(7), "Invalid PlanStatus value: 7"},
        {Json(nullptr), "Invalid PlanStatus value: null"},
    };
    for (const auto &b : bad) {
        // The exception is caught by hand because its message is compared, which EXPECT_THROW
        // alone cannot do. If nothing is thrown, FAIL reports the case and leaves the test.
        try {
            planStatusFromCode(b.value);
            FAIL() << b.message;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(b.message));
        }
    }
}

TEST(PlanState, JsonRoundTrip)
{
    const PlanState handled = PlanState::handled();
    EXPECT_EQ(
        handled.toString(),
        QStringLiteral("PlanState(status: PlanStatus.beenHandled, needDel: null, diff: null, code: 0, content: )"));
    EXPECT_EQ(dumpJson(handled.toJson()),
              QStringLiteral(R"({"status":0,"need_del":null,"diff":null,"code":0,"content":""})"));

    // Keys may come in any order, and code 2.9 is cut to 2. The written text below returns to the
    // fixed order.
    const PlanState s =
        PlanState::fromJson(js(R"({"content":"x","code":2.9,"diff":{"count":3},"status":3,"need_del":true})"));
    EXPECT_EQ(s.status, PlanStatus::delayOutput);
    EXPECT_EQ(s.needDel, true);
    EXPECT_EQ(s.code, 2);
    EXPECT_EQ(s.content, QStringLiteral("x"));
    EXPECT_EQ(dumpJson(s.toJson()),
              QStringLiteral(R"({"status":3,"need_del":true,"diff":{"count":3},"code":2,"content":"x"})"));
    EXPECT_EQ(PlanState::fromJson(s.toJson()), s);

    // Both code and content are required, diff must be an object if it is given, and status must
    // be a number. Any error derived from Error will do, since the kind may depend on which member
    // fails.
    for (const char *bad :
         {R"({"status":1,"content":""})", R"({"status":1,"code":0})",
          R"({"status":1,"code":0,"content":"","diff":[1]})", R"({"status":"1","code":0,"content":""})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PlanState::fromJson(js(bad)), Error);
    }
}

TEST(NewState, JsonRoundTrip)
{
    // The date stays a text and is written back unchanged, including its +08:00 offset; further
    // down even "d" is accepted.
    const NewState n = NewState::fromJson(js(R"({"date":"2024-05-01T00:00:00+08:00",
        "plan_states":[{"status":1,"code":0,"content":"a"},{"status":0,"code":0,"content":""}],
        "tables":{"sunrise":"05:31","n":1}})"));
    EXPECT_EQ(n.planStates.size(), 2);
    EXPECT_EQ(n.planStates[0].status, PlanStatus::shouldOutput);
    EXPECT_EQ(dumpJson(n.toJson()), QStringLiteral(R"({"date":"2024-05-01T00:00:00+08:00","plan_states":[)"
                                                   R"({"status":1,"need_del":null,"diff":null,"code":0,"content":"a"},)"
                                                   R"({"status":0,"need_del":null,"diff":null,"code":0,"content":""}],)"
                                                   R"("tables":{"sunrise":"05:31","n":1}})"));
    EXPECT_EQ(NewState::fromJson(n.toJson()), n);
    EXPECT_TRUE(n.toString().startsWith(QStringLiteral("NewState(date: 2024-05-01T00:00:00+08:00, planStates: [")));

    // Tables compare regardless of key order.
    const NewState reordered =
        n.copyWith([](NewState &s) { s.tables = parseJson(QStringLiteral(R"({"n":1,"sunrise":"05:31"})")); });
    EXPECT_EQ(reordered, n);
    // Since the order of keys does not affect equality, it must not affect the hash either.
    EXPECT_EQ(qHash(reordered), qHash(n));

    // A null tables is read as absent and written as null again, so the key does not vanish from
    // the output.
    const NewState noTables = NewState::fromJson(js(R"({"date":"d","plan_states":[],"tables":null})"));
    EXPECT_EQ(noTables.tables, std::nullopt);
    EXPECT_EQ(dumpJson(noTables.toJson()), QStringLiteral(R"({"date":"d","plan_states":[],"tables":null})"));

    // The third entry fails inside a nested state that lacks its code and content, which shows
    // that one bad element rejects the whole list.
    for (const char *bad : {R"({"plan_states":[]})", R"({"date":"d"})", R"({"date":"d","plan_states":[{"status":1}]})",
                            R"({"date":"d","plan_states":[],"tables":"x"})", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NewState::fromJson(js(bad)), Error);
    }
}
