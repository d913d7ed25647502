/*
 * Checks the simple trigger forms: which form a trigger fits, which form values are read from it,
 * and which trigger those values build. Values travel in a circle, from trigger to form values and
 * back to a trigger, and the result may be a normalised spelling or even another pattern. Months,
 * days and weekdays are counted from 0 in form values but written as names or from 1 in triggers.
 * The last test covers the start date, which is changed apart from the form values and reported to
 * listeners.
 */
#include "plan_edit/trigger_draft.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::trig;

// For DateRP the entries of "every" decide: they must all be of one sort, so "Mon" with "15" has
// no simple form, while an empty list counts as daily. For AdvancedRP the unit of the period
// decides, and then "on" and "last" must fit: a two-week period accepts weekday names but neither
// "1" nor "1d".
TEST(TriggerForms, EditorKinds)
{
    using K = TriggerEditorKind;
    struct Case
    {
        const char *trigger;
        // Empty when no simple form can show the trigger.
        std::optional<K> kind;
    };
    const Case cases[] = {
        {R"({"pattern":"DateRP","every":["day"]})", K::daily},
        {R"({"pattern":"DateRP","every":[]})", K::daily},
        {R"({"pattern":"DateRP","every":["Mon","Fri"]})", K::weekly},
        {R"({"pattern":"DateRP","every":["Monday","Thur"]})", K::weekly},
        {R"({"pattern":"DateRP","every":["15"]})", K::monthly},
        {R"({"pattern":"DateRP","every":["1","15"]})", K::monthly},
        {R"({"pattern":"DateRP","every":["3-15"]})", K::yearly},
        {R"({"pattern":"DateRP","every":["Mon","15"]})", std::nullopt},
        {R"({"pattern":"DateRP","every":["清明"]})", std::nullopt},
        {R"({"pattern":"DateRP","on":["2024-05-01"]})", std::nullopt},
        {R"({"pattern":"AdvancedRP","every":"3day"})", K::daily},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["Monday"]})", K::weekly},
        {R"({"pattern":"AdvancedRP","every":"2w"})", K::weekly},
        {R"({"pattern":"AdvancedRP","every":"2w","on":[],"last":[]})", K::weekly},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["1"]})", std::nullopt},
        {R"({"pattern":"AdvancedRP","every":"2w","last":["1d"]})", std::nullopt},
        {R"({"pattern":"AdvancedRP","every":"Mar","on":["2Mon"]})", K::monthly},
        {R"({"pattern":"AdvancedRP","every":"2year","last":["1day"]})", K::yearly},
        {R"({"pattern":"AdvancedRP","every":"weekly"})", std::nullopt},
        {R"({"pattern":"DependP","if":"exam"})", K::whatIf},
        {R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{},"last_value":""}})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TriggerDraftNotifier(trig(c.trigger)).editorKind(), c.kind) << c.trigger;
}

TEST(TriggerForms, PeriodsAndDaySets)
{
    EXPECT_EQ(triggerPeriod(trig(R"({"pattern":"DateRP","every":["3-15"]})")),
              (TriggerPeriod{1, PeriodUnit::year}));
    // A weekday entry has the count 1 but no unit, unlike "3-15", which is read as yearly.
    EXPECT_EQ(triggerPeriod(trig(R"({"pattern":"DateRP","every":["Mon"]})")), (TriggerPeriod{1, std::nullopt}));
    // Only "every" is looked at: the same "3-15" under "on" gives no unit.
    EXPECT_EQ(triggerPeriod(trig(R"({"pattern":"DateRP","on":["3-15"]})")), (TriggerPeriod{1, std::nullopt}));
    // A period that cannot be read gives the default value, as does a pattern without a period on
    // the next line.
    EXPECT_EQ(triggerPeriod(trig(R"({"pattern":"AdvancedRP","every":"nope"})")), TriggerPeriod{});
    EXPECT_EQ(triggerPeriod(trig(R"({"pattern":"DependP","if":"x"})")), TriggerPeriod{});

    // Weekdays count from Monday as 0, so Sunday is 6. "Monday" and "Mon" are the same day and
    // appear once.
    EXPECT_EQ(triggerWeekdaySet(trig(R"({"pattern":"DateRP","every":["Sun","Monday","Mon"]})")),
              (TriggerNameSet{{0, 6}, DayNameKind::weekday}));
    // Months count from 0 too, so Mar is 2 and December is 11. For AdvancedRP the names come from
    // "on", for DateRP from "every".
    EXPECT_EQ(triggerWeekdaySet(trig(R"({"pattern":"AdvancedRP","every":"year","on":["Mar","December"]})")),
              (TriggerNameSet{{2, 11}, DayNameKind::month}));
    // Weekdays and months do not mix, and one entry that is no name, such as the "1" below, voids
    // the whole set.
    EXPECT_EQ(triggerWeekdaySet(trig(R"({"pattern":"DateRP","every":["Mon","Mar"]})")), std::nullopt);
    EXPECT_EQ(triggerWeekdaySet(trig(R"({"pattern":"DateRP","every":["Mon","1"]})")), std::nullopt);
    // An empty list gives no set, not a set without members.
    EXPECT_EQ(triggerWeekdaySet(trig(R"({"pattern":"AdvancedRP","every":"2w","on":[]})")), std::nullopt);
}

// Each case reads the form values of a trigger and builds the trigger back from them unchanged: what a form does
// on its first change when the value it changes is set to what it was.
TEST(TriggerForms, DeriveThenRebuild)
{
    struct Case
    {
        const char *trigger;
        // Picks the pair of read and write calls to run in the switch below.
        TriggerEditorKind kind;
        // May differ from the input, since rebuilding writes one spelling ("3d" becomes "3day")
        // and drops what the form has no value for. With both "on" and "last" given, the yearly
        // form keeps "on".
        const char *rebuilt;
    };
    using K = TriggerEditorKind;
    const Case cases[] = {
        {R"({"pattern":"DateRP","from":"2024-05-01","every":["day"]})", K::daily,
         R"({"pattern":"DateRP","from":"2024-05-01","every":["day"]})"},
        {R"({"pattern":"AdvancedRP","from":"2024-05-01","every":"3d"})", K::daily,
         R"({"pattern":"AdvancedRP","from":"2024-05-01","every":"3day"})"},
        {R"({"pattern":"AdvancedRP","every":"0day"})", K::daily, R"({"pattern":"AdvancedRP","every":"0day"})"},
        // Weekdays come back as short texts in Monday-to-Sunday order.
        {R"({"pattern":"DateRP","every":["Friday","Mon"]})", K::weekly,
         R"({"pattern":"DateRP","every":["Mon","Fri"]})"},
        {R"({"pattern":"AdvancedRP","from":"2024","every":"2w","on":["Monday"]})", K::weekly,
         R"({"pattern":"AdvancedRP","from":"2024","every":"2week","on":["Mon"]})"},
        {R"({"pattern":"AdvancedRP","every":"3weeks"})", K::weekly, R"({"pattern":"AdvancedRP","every":"3week"})"},
        // A monthly date keeps a single day.
        {R"({"pattern":"DateRP","every":["1","15"]})", K::monthly, R"({"pattern":"DateRP","every":["1"]})"},
        // "15" is no day position: the default values, count 1.
        {R"({"pattern":"AdvancedRP","every":"2month","on":["15"]})", K::monthly,
         R"({"pattern":"AdvancedRP","every":"1month","on":["1day"]})"},
        // A count of 0 is January.
        {R"({"pattern":"AdvancedRP","every":"0month","on":["2Mon"]})", K::monthly,
         R"({"pattern":"AdvancedRP","every":"Jan","on":["2Mon"]})"},
        {R"({"pattern":"AdvancedRP","every":"March","last":["1day"]})", K::monthly,
         R"({"pattern":"AdvancedRP","every":"Mar","last":["1day"]})"},
        {R"({"pattern":"AdvancedRP","every":"2month","on":["daily"]})", K::monthly,
         R"({"pattern":"AdvancedRP","every":"2month","on":["daily"]})"},
        // The unit is kept as written.
        {R"({"pattern":"AdvancedRP","every":"month","on":["3days"]})", K::monthly,
         R"({"pattern":"AdvancedRP","every":"1month","on":["3days"]})"},
        {R"({"pattern":"DateRP","every":["3-15"]})", K::yearly, R"({"pattern":"DateRP","every":["3-15"]})"},
        {R"({"pattern":"AdvancedRP","every":"2year","on":["03-05"]})", K::yearly,
         R"({"pattern":"AdvancedRP","every":"2year","on":["3-5"]})"},
        {R"({"pattern":"AdvancedRP","every":"y","last":["10day"]})", K::yearly,
         R"({"pattern":"AdvancedRP","every":"1year","last":["10day"]})"},
        {R"({"pattern":"AdvancedRP","every":"2y","on":["daily"],"last":["1d"]})", K::yearly,
         R"({"pattern":"AdvancedRP","every":"2year","on":["daily"]})"},
        {R"({"pattern":"DependP","from":"2024-01-02","if":"exam","after":"2day"})", K::whatIf,
         R"({"pattern":"DependP","from":"2024-01-02","if":"exam","after":"2day"})"},
        {R"({"pattern":"DependP","if":"exam","after":"","before":"3d"})", K::whatIf,
         R"({"pattern":"DependP","if":"exam","before":"3d"})"},
        {R"({"pattern":"DependP","if":"exam","after":"soon"})", K::whatIf,
         R"({"pattern":"DependP","if":"exam","after":"1day"})"},
        {R"({"pattern":"DependP","if":"exam"})", K::whatIf, R"({"pattern":"DependP","if":"exam"})"},
    };
    for (const Case &c : cases) {
        // A new notifier per row, so no rebuild starts from the draft of an earlier one.
        TriggerDraftNotifier draft(trig(c.trigger));
        switch (c.kind) {
        case K::daily:
            // The values are read from the draft before the call replaces it. The "from" is not
            // among the expected losses: rows that start with one keep it.
            draft.dailyToTrigger(draft.dailyState());
            break;
        case K::weekly:
            draft.weeklyToTrigger(draft.weeklyState());
            break;
        case K::monthly:
            draft.monthlyToTrigger(draft.monthlyState());
            break;
        case K::yearly:
            draft.yearlyToTrigger(draft.yearlyState());
            break;
        case K::whatIf:
            draft.conditionToTrigger(draft.conditionState());
            break;
        // No row uses this kind; the label keeps the switch complete over the enum.
        case K::outOfScope:
            break;
        }
        EXPECT_EQ(draft.draft(), trig(c.rebuilt)) << c.trigger;
        // Rebuilding replaces the draft only; the trigger the notifier was opened with must stay
        // as it was.
        EXPECT_EQ(draft.initial(), trig(c.trigger));
    }
}

TEST(TriggerForms, DerivedValues)
{
    // A named month takes the place of the count as its index from 0, negated: Mar is -2, and
    // January is 0. "2Mon" splits into the number 2 and the unit "Mon".
    EXPECT_EQ(monthlyValuesOf(trig(R"({"pattern":"AdvancedRP","every":"Mar","last":["2Mon"]})")),
              (MonthlyFormValues{-2, daymode::last, 2, "Mon", 0}));
    // The last value is the day of the month counted from 0, so 14 stands for the 15th.
    EXPECT_EQ(monthlyValuesOf(trig(R"({"pattern":"DateRP","every":["15"]})")),
              (MonthlyFormValues{1, daymode::date, 1, "day", 14}));
    // Not monthly at all: the defaults.
    EXPECT_EQ(monthlyValuesOf(trig(R"({"pattern":"DateRP","every":["3-15"]})")), MonthlyFormValues{});
    // "3-15" becomes month 2 and day 14, both counted from 0.
    EXPECT_EQ(yearlyValuesOf(trig(R"({"pattern":"DateRP","every":["3-15"]})")),
              (YearlyFormValues{1, daymode::date, 1, "day", 2, 14}));
    // Seven flags starting at Monday, so "Wed" sets the third one.
    EXPECT_EQ(weeklyValuesOf(trig(R"({"pattern":"AdvancedRP","every":"2w","on":["Wed"]})")),
              (WeeklyFormValues{2, {false, false, true, false, false, false, false}}));
    EXPECT_EQ(conditionValuesOf(trig(R"({"pattern":"DependP","if":"x","before":"2Fri"})")),
              (ConditionFormValues{"x", conditiondirection::before, 2, "Fri"}));
    // A trigger of another pattern gives the default values rather than an error.
    EXPECT_EQ(dailyValuesOf(trig(R"({"pattern":"DependP","if":"x"})")), DailyFormValues{});
}

TEST(TriggerForms, RebuildsOfChangedValues)
{
    // Stands for "no start date"; the rebuilt triggers then have no "from" key.
    const std::optional<QString> none;
    // A monthly date is a date rule whatever the count; a yearly date only below a count of 2.
    EXPECT_EQ(monthlyTrigger(MonthlyFormValues{3, daymode::date, 1, "day", 14}, none),
              trig(R"({"pattern":"DateRP","every":["15"]})"));
    EXPECT_EQ(yearlyTrigger(YearlyFormValues{1, daymode::date, 1, "day", 11, 30}, none),
              trig(R"({"pattern":"DateRP","every":["12-31"]})"));
    // With a count of 3 the date moves to "on" and the period carries the count. Month 0 and day 0
    // are written "1-1".
    EXPECT_EQ(yearlyTrigger(YearlyFormValues{3, daymode::date, 1, "day", 0, 0}, none),
              trig(R"({"pattern":"AdvancedRP","every":"3year","on":["1-1"]})"));
    // The reverse of the negated month: -11 is index 11, Dec, and no number is written before it.
    EXPECT_EQ(monthlyTrigger(MonthlyFormValues{-11, daymode::everyDay, 1, "daily", 0}, none),
              trig(R"({"pattern":"AdvancedRP","every":"Dec","on":["daily"]})"));
    // Without a chosen weekday "on" is left out altogether, not written as an empty list.
    EXPECT_EQ(weeklyTrigger(WeeklyFormValues{3, QList<bool>(7, false)}, none),
              trig(R"({"pattern":"AdvancedRP","every":"3week"})"));
    // A count of 1 gives the plain date rule. Flags 0, 3 and 6 are Mon, Thur and Sun.
    EXPECT_EQ(weeklyTrigger(WeeklyFormValues{1, {true, false, false, true, false, false, true}}, none),
              trig(R"({"pattern":"DateRP","every":["Mon","Thur","Sun"]})"));
    // A count above 1 needs AdvancedRP, because a DateRP "every" has no place for it; the given
    // start date is passed through as "from".
    EXPECT_EQ(dailyTrigger(DailyFormValues{2}, QStringLiteral("2024-02-03")),
              trig(R"({"pattern":"AdvancedRP","from":"2024-02-03","every":"2day"})"));
    // The direction picks the key, "after" here, and the number and unit join to "2Mon".
    EXPECT_EQ(conditionTrigger(ConditionFormValues{"t", conditiondirection::after, 2, "Mon"}, none),
              trig(R"({"pattern":"DependP","if":"t","after":"2Mon"})"));
}

TEST(TriggerForms, SetFromReplacesOnlyTheFrom)
{
    // Used as the starting trigger and again as the expected one once the date is cleared.
    const char *ask = R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":"v1"}})";
    TriggerDraftNotifier draft(trig(ask));
    int told = 0;
    // Counts how often listeners are told; both real changes below must add one.
    draft.addListener([&](const TriggerModel &) { ++told; });
    // Written with padded month and day, "2024-03-07", while "ask" stays as it was.
    draft.setFrom(CivilDate{2024, 3, 7});
    EXPECT_EQ(draft.draft(),
              trig(R"({"pattern":"DynCheckP","from":"2024-03-07","ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":"v1"}})"));
    draft.setFrom(std::nullopt);
    // Clearing removes the "from" key, so the draft equals the starting trigger again.
    EXPECT_EQ(draft.draft(), trig(ask));
    EXPECT_EQ(told, 2);
    // An equal draft tells nobody.
    draft.setFrom(std::nullopt);
    EXPECT_EQ(told, 2);
}
