/*
 * Checks the path from a plan template to a plan model, and the text displayed for a task.
 * Template text is rendered, parsed into JSON, coerced in place and then read by
 * planModelFromLenientJson, which applies the normalization itself. The tests fix what these steps
 * convert and which values they pass on untouched, so that the reader can refuse them. The later
 * tests fill the "at" placeholder of a task's content through displayContent, which falls back to
 * the content as written when rendering fails.
 */
#include "plan/display_content.h"
#include "plan/rendered_plan.h"
#include "template_test_util.h"

#include <chrono>

using namespace zmk;
using namespace std::chrono_literals;

namespace {

Json json(const char *text)
{
    return parseJson(QString::fromUtf8(text));
}

// Returns an empty text when f doesn't throw, so comparing the result with an expected message
// also fails if the error is missing. Exceptions outside the Error hierarchy pass through and fail
// the test.
QString failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

TEST(CoerceRenderedPlanValues, ReadsNumbersAndTruthValuesWrittenAsTexts)
{
    // Surrounding blanks and letter case don't matter: " 2 " becomes 2 and " TRUE " becomes true.
    // The color 4278190335 is above the signed 32-bit maximum of 2147483647, so it must be read
    // into a wider or unsigned type. "desc" and "at" are text fields and keep "5" and "true" as
    // texts, while "no" is not a truth word and stays for the reader to judge.
    Json plan = json(R"({"index": " 2 ", "id": "7", "sleep": "3", "max_count": "-1", "off": " TRUE ", "active": "False",
                        "style": {"color": "4278190335", "show_in_banner": "true", "reminder": "FALSE", "hide": "no"},
                        "desc": "5", "at": "true"})");
    coerceRenderedPlanValues(plan);
    EXPECT_EQ(plan, json(R"({"index": 2, "id": 7, "sleep": 3, "max_count": -1, "off": true, "active": false,
                            "style": {"color": 4278190335, "show_in_banner": true, "reminder": false, "hide": "no"},
                            "desc": "5", "at": "true"})"));
}

TEST(CoerceRenderedPlanValues, LeavesOtherValuesAlone)
{
    // A value that doesn't fit completely is not converted in part: "3.5" does not become 3, and
    // the number 1 does not become true. A style that is a text has no fields to visit and is
    // skipped.
    Json plan = json(R"({"sleep": "3.5", "id": "x", "index": 4, "off": "yes", "active": 1, "style": "red"})");
    const Json before = plan;
    coerceRenderedPlanValues(plan);
    EXPECT_EQ(plan, before);
}

TEST(PlanFromLenientJson, TextsBecomeValuesOrFailTheReading)
{
    // Coercion has to run before the reading, because it turns "3" and "TRUE" into the typed
    // values the model fields are compared with.
    Json plan = json(R"({"desc": "Read", "sleep": "3", "off": "TRUE"})");
    coerceRenderedPlanValues(plan);
    const PlanModel model = planModelFromLenientJson(plan);
    EXPECT_EQ(model.sleep, 3);
    EXPECT_TRUE(model.off);

    // "yes" passes through coercion unchanged, so the refusal comes from the reader and not from
    // the conversion step.
    Json withActive = json(R"({"desc": "Read", "active": "yes"})");
    coerceRenderedPlanValues(withActive);
    EXPECT_THROW(planModelFromLenientJson(withActive), FormatError);
}

TEST(NormalizePlanJson, TagsOffAndTimeTaken)
{
    // A single text is wrapped into a list, and a null or absent tag becomes an empty list. The
    // number 5 further down is neither, so it is passed on as it is.
    EXPECT_EQ(normalizePlanJson(json(R"({"desc": "a", "tag": "work"})"))["tag"], json(R"(["work"])"));
    EXPECT_EQ(normalizePlanJson(json(R"({"desc": "a", "tag": null})"))["tag"], Json::array());
    const Json plain = normalizePlanJson(json(R"({"desc": "a"})"));
    EXPECT_EQ(plain["tag"], Json::array());
    EXPECT_EQ(plain["off"], false);
    EXPECT_EQ(plain["trigger"], Json::array());
    EXPECT_EQ(normalizePlanJson(json(R"({"desc": "a", "tag": 5})"))["tag"], 5);

    // The top-level time_taken moves into style next to the keys already there, so color 255
    // survives the move.
    const Json timed = normalizePlanJson(json(R"({"desc": "a", "time_taken": "30m", "style": {"color": 255}})"));
    EXPECT_FALSE(timed.contains("time_taken"));
    EXPECT_EQ(timed["style"], json(R"({"color": 255, "time_taken": "30m"})"));
    // The JSON goes in here without being normalized first. The duration still arrives in the
    // style, which shows that the reader normalizes on its own.
    const PlanModel model =
        planModelFromLenientJson(json(R"({"desc": "a", "time_taken": "30m", "style": {"color": 255}})"));
    ASSERT_TRUE(model.style);
    EXPECT_EQ(model.style->color, 255u);
    EXPECT_EQ(model.style->timeTaken, Duration(30min));
    EXPECT_TRUE(model.trigger.isEmpty());

    // A style that is not an object can't take the key, so a new object replaces "x". A null
    // time_taken is dropped without leaving a null entry in style.
    EXPECT_EQ(normalizePlanJson(json(R"({"desc": "a", "time_taken": "1h", "style": "x"})"))["style"],
              json(R"({"time_taken": "1h"})"));
    const Json nullTime = normalizePlanJson(json(R"({"desc": "a", "time_taken": null, "style": {"hide": true}})"));
    EXPECT_FALSE(nullTime.contains("time_taken"));
    EXPECT_EQ(nullTime["style"], json(R"({"hide": true})"));
}

TEST(NormalizePlanJson, GathersTopLevelTriggerKeys)
{
    // The scattered keys become one trigger entry, nulls included, and leave the top level. The
    // weekday list in "every" leads to the pattern DateRP.
    const Json plan = normalizePlanJson(json(R"({"desc": "a", "every": ["Mon"], "from": "2024-01-01", "on": null,
                                                 "ask": null})"));
    EXPECT_FALSE(plan.contains("every"));
    EXPECT_FALSE(plan.contains("from"));
    EXPECT_EQ(plan["trigger"],
              json(R"([{"from": "2024-01-01", "every": ["Mon"], "on": null, "ask": null, "pattern": "DateRP"}])"));
    // A trigger that is present keeps the top-level keys where they are.
    const Json kept = normalizePlanJson(json(R"({"desc": "a", "every": "x", "trigger": []})"));
    // Presence decides here, not content: even an empty trigger list stops the gathering, so
    // "every" stays at the top level and the list stays empty.
    EXPECT_EQ(kept["every"], "x");
    EXPECT_EQ(kept["trigger"], Json::array());
    // A trigger of the wrong kind is left for the reader to refuse.
    EXPECT_EQ(normalizePlanJson(json(R"({"desc": "a", "trigger": "x"})"))["trigger"], "x");
    EXPECT_THROW(planModelFromLenientJson(json(R"({"desc": "a", "trigger": "x"})")), FormatError);
}

TEST(NormalizePlanJson, InfersTheRuleOfTopLevelTriggers)
{
    const auto onlyTrigger = [](const char *text) { return planModelFromLenientJson(json(text)).trigger.value(0); };
    // A weekday name selects the date rule, whose "every" is a list, so the single text "Mon"
    // arrives as a list of one. The period "2w" selects the other rule, which keeps it as a plain
    // text. The assertions on as() guard the dereferences after them.
    const TriggerModel weekly = onlyTrigger(R"({"desc": "a", "every": "Mon"})");
    ASSERT_TRUE(weekly.as<DateRP>());
    EXPECT_EQ(weekly.as<DateRP>()->every, QStringList{QStringLiteral("Mon")});
    const TriggerModel fortnightly = onlyTrigger(R"({"desc": "a", "every": "2w"})");
    ASSERT_TRUE(fortnightly.as<AdvancedRP>());
    EXPECT_EQ(fortnightly.as<AdvancedRP>()->every, QStringLiteral("2w"));
    // The date rule refuses both "every" and "on"; the period rule takes them.
    const TriggerModel withOn = onlyTrigger(R"({"desc": "a", "every": "2w", "on": ["Mon"]})");
    ASSERT_TRUE(withOn.as<AdvancedRP>());
    EXPECT_EQ(withOn.as<AdvancedRP>()->on, QStringList{QStringLiteral("Mon")});
}

TEST(NormalizePlanJson, NamesTriggersWithoutPattern)
{
    // A blank pattern counts as missing, so the "if" key decides and gives DependP. A pattern that
    // is already named is kept, and an "ask" entry gives DynCheckP. The 5 is not an object and
    // stays in its place, which keeps the positions of the entries stable.
    const Json plan = normalizePlanJson(json(R"({"desc": "a", "trigger": [{"if": "work", "pattern": " "},
        {"pattern": "DateRP", "every": ["Tues"]}, {"ask": {"about": "x", "that": {}, "last_value": ""}}, 5]})"));
    EXPECT_EQ(plan["trigger"][0]["pattern"], "DependP");
    EXPECT_EQ(plan["trigger"][1]["pattern"], "DateRP");
    EXPECT_EQ(plan["trigger"][2]["pattern"], "DynCheckP");
    EXPECT_EQ(plan["trigger"][3], 5);
    // A plan that is not an object is an error of the caller, reported as ArgumentError, unlike
    // bad content inside a plan.
    EXPECT_THROW(normalizePlanJson(Json::array()), ArgumentError);
}

TEST(InferTriggerPattern, FailsWhenNothingReadsIt)
{
    // Without an "every" the message quotes the whole trigger. With one it quotes that value:
    // texts appear without quotes, other values as compact JSON. One number in the list is enough
    // to refuse all of it.
    EXPECT_EQ(failureOf([] { inferTriggerPattern(json(R"({"from": "2024-01-01"})")); }),
              QStringLiteral("cannot infer trigger pattern from {\"from\":\"2024-01-01\"}"));
    EXPECT_EQ(failureOf([] { inferTriggerPattern(json(R"({"every": 5})")); }),
              QStringLiteral("cannot infer trigger pattern from \"every\": 5"));
    EXPECT_EQ(failureOf([] { inferTriggerPattern(json(R"({"every": "sometimes"})")); }),
              QStringLiteral("cannot infer trigger pattern from \"every\": sometimes"));
    EXPECT_EQ(failureOf([] { inferTriggerPattern(json(R"({"every": ["Mon", 1]})")); }),
              QStringLiteral("cannot infer trigger pattern from \"every\": [\"Mon\",1]"));
    // An empty list holds nothing to contradict the date rule, and a null "if" does not count as a
    // condition.
    EXPECT_EQ(inferTriggerPattern(json(R"({"every": [], "if": null})")), QStringLiteral("DateRP"));
    EXPECT_THROW(planModelFromLenientJson(json(R"({"desc": "a", "trigger": [{"from": "2024-01-01"}]})")), FormatError);
}

TEST(ToStringListOrNull, ReadsTextsOnly)
{
    // No value and an empty list are different answers: null gives nullopt, while [] gives an
    // empty list. A list with one entry that isn't a text is refused as a whole instead of being
    // shortened.
    EXPECT_EQ(toStringListOrNull(Json()), std::nullopt);
    EXPECT_EQ(toStringListOrNull(Json("a")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(toStringListOrNull(json(R"(["a", "b"])")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(toStringListOrNull(Json::array()), QStringList());
    EXPECT_EQ(toStringListOrNull(json(R"(["a", 1])")), std::nullopt);
    EXPECT_EQ(toStringListOrNull(Json(3)), std::nullopt);
    EXPECT_EQ(toStringListOrNull(Json::object()), std::nullopt);
}

TEST(RenderedPlanTemplate, StrictRenderingThenLenientReading)
{
    // The placeholder for sleep stands inside quotes, so rendering yields the text "2" and
    // coercion makes it the number 2. "08:30" remains a text because "at" is not a coerced field.
    const QString source =
        QStringLiteral(R"({"id":3,"desc":"Read {{ pages }} pages","at":"{{ time }}","sleep":"{{ n }}"})");
    Json rendered = parseJson(renderTemplateStrict(source, Json{{"pages", 42}, {"time", "08:30"}, {"n", "2"}}));
    coerceRenderedPlanValues(rendered);
    const PlanModel model = planModelFromLenientJson(rendered);
    EXPECT_EQ(model.descText(), QStringLiteral("Read 42 pages"));
    EXPECT_EQ(model.at, QStringLiteral("08:30"));
    EXPECT_EQ(model.sleep, 2);
    EXPECT_EQ(model.id, 3);
}

// ---- display contents ----

DateTime clock(int hour, int minute)
{
    // The fixed date and UTC keep the expected hours independent of the zone of the machine
    // running the tests.
    return DateTime::fromCivil(Zone::utc(), 2024, 3, 5, hour, minute);
}

TEST(DisplayContent, FillsTheTimePlaceholder)
{
    Task task;
    task.content = QStringLiteral("Call at {{ at }}");
    task.startTime = clock(8, 5);
    EXPECT_EQ(displayContent(task), QStringLiteral("Call at 08:05"));
    // A time passed as argument wins over the task's own start time. Without the argument, 8:05
    // from startTime is used and padded to "08:05".
    EXPECT_EQ(displayContent(task, clock(21, 40)), QStringLiteral("Call at 21:40"));
    // The unknown name is kept as a placeholder but loses its inner blanks, so both spellings come
    // out as {{who}}.
    task.content = QStringLiteral("{{at}} with {{ who }} and {{who}}");
    EXPECT_EQ(displayContent(task), QStringLiteral("08:05 with {{who}} and {{who}}"));
}

TEST(DisplayContent, LeavesTheContentWhenThereIsNothingToFill)
{
    // With neither a start time nor an argument the text isn't rendered at all. The blanks inside
    // {{ at }} show it, since a kept placeholder would come out as {{at}}.
    Task task;
    task.content = QStringLiteral("Call at {{ at }}");
    EXPECT_EQ(displayContent(task), QStringLiteral("Call at {{ at }}"));
    task.startTime = clock(8, 5);
    task.content = QStringLiteral("Open {{ at");
    EXPECT_EQ(displayContent(task), QStringLiteral("Open {{ at"));
    task.content = QStringLiteral("{{ at / 0 }} broken");
    EXPECT_EQ(displayContent(task), QStringLiteral("{{ at / 0 }} broken"));
    // A refused statement gives back the complete content, so the valid {{ at }} after it is not
    // filled either.
    task.content = QStringLiteral("{% include 'x' %}{{ at }}");
    EXPECT_EQ(displayContent(task), QStringLiteral("{% include 'x' %}{{ at }}"));
}

TEST(DisplayContent, ATextPastTheDisplayBudgetShowsAsWritten)
{
    // Within the usual budget of a rendering, but far past what a text shown in a list may cost.
    const QString heavy = QStringLiteral(
        "{% for i in range(200) %}{% set w = ('ab ' * 2000)|wordwrap(3) %}{% endfor %}Call at {{ at }}");
    // The loop wraps 6000 characters 200 times, about 1.2 million in total, yet prints nothing.
    // The cost is therefore in the work and not in the length of the result.
    EXPECT_EQ(renderTemplateOrText(heavy, Json{{"at", "08:05"}}), QStringLiteral("Call at 08:05"));
    Task task;
    task.uuid = Uuid::fromBytes(QByteArray(16, 'h'));
    task.content = heavy;
    task.startTime = clock(8, 5);
    EXPECT_EQ(displayContent(task), heavy);
}

TEST(DisplayContent, AKeptTextFollowsItsTasksContentAndTime)
{
    // The repeated call must give the same text, and a change of time or content under the same id
    // must show at once. The id alone is therefore not enough to recognize a kept text.
    Task task;
    task.uuid = Uuid::fromBytes(QByteArray(16, 'k'));
    task.content = QStringLiteral("Call at {{ at }}");
    task.startTime = clock(8, 5);
    EXPECT_EQ(displayContent(task), QStringLiteral("Call at 08:05"));
    EXPECT_EQ(displayContent(task), QStringLiteral("Call at 08:05"));
    EXPECT_EQ(displayContent(task, clock(9, 0)), QStringLiteral("Call at 09:00"));
    task.content = QStringLiteral("Ring at {{ at }}");
    EXPECT_EQ(displayContent(task, clock(9, 0)), QStringLiteral("Ring at 09:00"));
    // Another task with the same id (a proposal and the task made from it) shows its own text.
    PTask proposal;
    proposal.uuid = task.uuid;
    proposal.content = QStringLiteral("Visit at {{ at }}");
    EXPECT_EQ(displayContent(proposal, clock(9, 0)), QStringLiteral("Visit at 09:00"));
    // Going back to the first task after the proposal checks that the proposal's text has not
    // taken its place.
    EXPECT_EQ(displayContent(task, clock(9, 0)), QStringLiteral("Ring at 09:00"));
}

TEST(DisplayContent, OfPlanTasks)
{
    // A PTask follows the same order of times: no time leaves the content as written, an argument
    // fills it, and startTime serves when no argument is given.
    PTask task;
    task.content = QStringLiteral("Stretch {{ at }}");
    EXPECT_EQ(displayContent(task), QStringLiteral("Stretch {{ at }}"));
    EXPECT_EQ(displayContent(task, clock(7, 0)), QStringLiteral("Stretch 07:00"));
    task.startTime = clock(6, 30);
    EXPECT_EQ(displayContent(task), QStringLiteral("Stretch 06:30"));
}

} // namespace
