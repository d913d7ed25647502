/*
 * Tests the triggers and example texts offered for each kind of trigger editor, all worked out
 * from a given date. The dates are fixed, so weekday, day of month and year are known in advance.
 * Default triggers are compared as models, example texts word for word in English and Chinese.
 */
#include "plan_edit/default_triggers.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::trig;

TEST(DefaultTriggers, OnThursdaySeventhOfMarch)
{
    using K = TriggerEditorKind;
    const CivilDate thursday{2024, 3, 7};
    struct Case
    {
        K kind;
        const char *trigger;
    };
    // The precision of "from" follows the kind: the full date for daily and weekly, the month for
    // monthly, the year for yearly. The whatIf default has an empty "if", which still needs a
    // condition to be filled in. Month and day in "every" carry no leading zero: 3-7.
    const Case cases[] = {
        {K::daily, R"({"pattern":"DateRP","from":"2024-03-07","every":["day"]})"},
        {K::weekly, R"({"pattern":"DateRP","from":"2024-03-07","every":["Thur"]})"},
        {K::monthly, R"({"pattern":"DateRP","from":"2024-03","every":["7"]})"},
        {K::yearly, R"({"pattern":"DateRP","from":"2024","every":["3-7"]})"},
        {K::whatIf, R"({"pattern":"DependP","from":"2024-03-07","if":""})"},
        {K::outOfScope, R"({"pattern":"DateRP","from":"2024-03-07","every":["28"]})"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(defaultDateTrigger(c.kind, thursday), trig(c.trigger)) << c.trigger;
        // Each default opens in the form of its own kind (outOfScope has none).
        if (c.kind != K::outOfScope) {
            EXPECT_EQ(editorKindOf(defaultDateTrigger(c.kind, thursday)), c.kind) << c.trigger;
        }
    }
}

TEST(DefaultTriggers, ExamplesFollowTheWeekday)
{
    const DateLocaleNames english = buildDateLocaleNames(QStringLiteral("en"));
    // March 6, 2024 is a Wednesday, which gives the weekday name, "day 6" and "3-6" below. The two
    // what-if texts end in a space because their condition is empty.
    const TriggerExamples wednesday = triggerExamplesFor(SentenceLanguage::english, english, CivilDate{2024, 3, 6});
    EXPECT_EQ(wednesday, (TriggerExamples{
                             "every day",
                             "every 3 days",
                             "every week on Wednesday",
                             "every 2 weeks on Wednesday",
                             "every month on day 6",
                             "every month last Wednesday",
                             "every year 3-6",
                             "every year last 10 day",
                             "when ",
                             "3 day before ",
                         }));
    // Sunday is the seventh name.
    EXPECT_EQ(exampleTrigger(TriggerEditorKind::weekly, CivilDate{2024, 3, 10}),
              trig(R"({"pattern":"AdvancedRP","every":"2week","on":["Sun"]})"));
    // In Chinese the empty condition comes first, so the what-if text starts with the space
    // instead of ending with it.
    const TriggerExamples sunday =
        triggerExamplesFor(SentenceLanguage::chinese, buildDateLocaleNames(QStringLiteral("zh")), CivilDate{2024, 3, 10});
    EXPECT_EQ(sunday.weeklyDefault, "每周的星期日");
    EXPECT_EQ(sunday.weeklyExample, "每 2 周的星期日");
    EXPECT_EQ(sunday.monthlyExample, "每个月倒数第 1 个星期日");
    EXPECT_EQ(sunday.whatIfExample, " 之前第 3 天");
    // This kind has no example, although defaultDateTrigger does return a trigger for it.
    EXPECT_EQ(exampleTrigger(TriggerEditorKind::outOfScope, CivilDate{2024, 3, 10}), std::nullopt);
}

TEST(DefaultTriggers, JoinWithExamples)
{
    // The dash follows the script of the label and the comma follows the script of the examples.
    EXPECT_EQ(joinWithExamples("每天", "例如：", {"每 3 天", "每 2 周的星期三"}), "每天 —— 例如：每 3 天，每 2 周的星期三");
    EXPECT_EQ(joinWithExamples("Daily", "e.g. ", {"every 3 days", "every day"}), "Daily — e.g. every 3 days, every day");
    // A Latin label with Chinese examples: the short dash, the full-width comma.
    EXPECT_EQ(joinWithExamples("Daily", "", {"每天", "每 3 天"}), "Daily — 每天，每 3 天");
    // With no examples, the dash and the lead-in are dropped too, leaving the bare label.
    EXPECT_EQ(joinWithExamples("每天", "例如：", {}), "每天");
}

TEST(DefaultTriggers, YearAndMonthTexts)
{
    EXPECT_EQ(yearText(CivilDate{2024, 3, 7}), "2024");
    // The month is padded to two digits here, unlike in the yearly trigger's "3-7".
    EXPECT_EQ(yearMonthText(CivilDate{2024, 3, 7}), "2024-03");
    EXPECT_EQ(yearMonthText(CivilDate{2024, 11, 30}), "2024-11");
}
