// The plan editor's reminder warning: only a reminder that is on with a start time that is no definite time of day.
#include "plan_edit/plan_reminder.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// One row of the table. The reminder state has four values because a plan without a style, a style
// without a reminder and a reminder switched off reach the check in three different shapes, and
// all three must stay silent.
struct WarningCase
{
    const char *name;
    const char *at;
    // No style at all, a style without a reminder, reminder off, reminder on.
    enum { noStyle, noReminder, off, on } reminder;
    bool warned;
};

// The base class is enough here: the check takes a PlanModel alone, so no database is opened.
class ReminderWarningTest : public testing::TestWithParam<WarningCase>
{};

TEST_P(ReminderWarningTest, WarnsOnlyForAReminderWithoutADefiniteTime)
{
    const WarningCase &c = GetParam();
    PlanModel model = PlanModel::create();
    model.at = QString::fromUtf8(c.at);
    if (c.reminder != WarningCase::noStyle) {
        StyleModel style;
        style.color = 0xff336699u;
        // For noReminder the field keeps its default, which holds that case apart from off, where
        // the comparison writes false.
        if (c.reminder != WarningCase::noReminder)
            style.reminder = c.reminder == WarningCase::on;
        model.style = style;
    }
    const std::optional<ReminderWarning> warning = reminderWarning(model);
    ASSERT_EQ(warning.has_value(), c.warned);
    if (warning) {
        EXPECT_EQ(warning->title, QStringLiteral("This plan will not remind you because:"));
        // The whole list is compared, so a second reason or a repeated one fails as well.
        EXPECT_EQ(warning->reasons, QStringList{QStringLiteral("Start time is not a specific time")});
    }
}

// A clock time in the text is not enough: "about 07:05" warns, while "sunrise + 30min" has no
// digits of a clock and still counts as definite. The lambda turns each row's name into the test's
// name, so a new row needs a unique one made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderWarningTest,
    testing::Values(WarningCase{"aboutAClockTime", "about 07:05", WarningCase::on, true},
                    WarningCase{"aboutAWord", "about sunrise", WarningCase::on, true},
                    WarningCase{"afterATag", "after lunch", WarningCase::on, true},
                    WarningCase{"beforeATag", "before lunch", WarningCase::on, true},
                    WarningCase{"plainClockTime", "07:05", WarningCase::on, false},
                    WarningCase{"wordWithOffset", "sunrise + 30min", WarningCase::on, false},
                    WarningCase{"reminderOffAbout", "about 07:05", WarningCase::off, false},
                    WarningCase{"reminderOffOrder", "after lunch", WarningCase::off, false},
                    WarningCase{"noStyle", "about 07:05", WarningCase::noStyle, false},
                    WarningCase{"styleWithoutReminder", "after lunch", WarningCase::noReminder, false}),
    [](const testing::TestParamInfo<WarningCase> &info) { return std::string(info.param.name); });

} // namespace
