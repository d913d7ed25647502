#include "plan/day_fixtures.h"
#include "plan/print.h"
#include "task/day_summary.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

TaskWrapper item(const char *content, bool done = false, QList<TaskWrapper> subs = {})
{
    Task t = TaskOf(content);
    t.done = done;
    TaskWrapper w = TaskWrapper::task(0, t);
    return subs.isEmpty() ? w : w.copyWithSubs(std::move(subs));
}

TaskWrapper styled(const char *content, void (*change)(StyleModel &), bool done = false)
{
    Task t = TaskOf(content);
    t.done = done;
    StyleModel s;
    change(s);
    t.style = s;
    return TaskWrapper::task(0, t);
}

TaskWrapper proposal(const char *content)
{
    PTask p;
    p.content = QString::fromUtf8(content);
    return TaskWrapper::pTask(0, p, planWithAt(7, "09:00"));
}

SettingsModel english()
{
    SettingsModel s;
    s.locale = "en";
    s.exportTaskMinTimeTakenMinutes = 3;
    return s;
}

} // namespace

TEST(DaySummary, CjkClassAndShare)
{
    EXPECT_TRUE(isCjkCodePoint(U'中'));
    EXPECT_TRUE(isCjkCodePoint(U'。'));
    EXPECT_TRUE(isCjkCodePoint(U'あ'));
    EXPECT_TRUE(isCjkCodePoint(U'カ'));
    EXPECT_TRUE(isCjkCodePoint(U'한'));
    EXPECT_TRUE(isCjkCodePoint(0x20000));
    EXPECT_TRUE(isCjkCodePoint(0x2CEAF));
    EXPECT_FALSE(isCjkCodePoint(0x2CEB0));
    EXPECT_FALSE(isCjkCodePoint(U'a'));
    EXPECT_FALSE(isCjkCodePoint(U'，' /* U+FF0C, full-width forms */));

    struct Case
    {
        QStringList texts;
        bool mostly;
    };
    const Case cases[] = {
        {{}, false},
        {{"123"}, false},                // only digits: nothing counted
        {{"中1", "文2"}, true},          // digits do not count: 100 %
        {{"中abc"}, false},              // 25 %
        {{"中文ab c"}, true},            // 2 of 6 (the space counts): 33 %
        {{"中", "abcdefg", "h"}, false}, // 1 of 9
        {{"中文", "abcd"}, true},        // 2 of 6: just above 30 %
        {{"中文x", "abcdefg"}, false},   // 2 of 10: 20 %
        {{"中", "ab"}, true},
        {{"中abcdefghi"}, false},   // 10 %
        {{"中中中abcdefg"}, false}, // exactly 30 % is not more than 30 %
    };
    for (const Case &c : cases)
        EXPECT_EQ(isMostlyCjk(c.texts), c.mostly) << c.texts.join(QLatin1Char('|')).toStdString();

    EXPECT_FALSE(endsWithCjk(QString()));
    EXPECT_TRUE(endsWithCjk("Buy 牛奶"));
    EXPECT_FALSE(endsWithCjk("牛奶 x"));
    EXPECT_TRUE(endsWithCjk(QString::fromUcs4(U"a\U00020001"))); // a surrogate pair is one character
}

TEST(DaySummary, JoiningMarksFollowTheScript)
{
    EXPECT_EQ(joinItems({}), "");
    EXPECT_EQ(joinItems({"a", "b"}), "a, b");
    EXPECT_EQ(joinItems({"牛奶", "面包"}), "牛奶，面包");
    EXPECT_EQ(appendItemList("Shop", {}), "Shop");
    EXPECT_EQ(appendItemList("Shop", {"milk", "bread"}), "Shop: milk, bread");
    // A content ending in a Chinese character takes the full-width colon even before Latin sub-items.
    EXPECT_EQ(appendItemList("买东西", {"milk", "bread"}), "买东西：milk, bread");
    EXPECT_EQ(appendItemList("Shop", {"牛奶", "面包"}), "Shop: 牛奶，面包");

    EXPECT_EQ(summarySeparatorForLocale("zh_CN"), "，");
    EXPECT_EQ(summarySeparatorForLocale("ja"), "，");
    EXPECT_EQ(summarySeparatorForLocale("ko-KR"), "，");
    EXPECT_EQ(summarySeparatorForLocale("en"), ", ");
    EXPECT_EQ(summarySeparatorForLocale(""), ", ");
}

TEST(DaySummary, SummaryLineChoosesSubItems)
{
    // An open item lists its open sub-items.
    EXPECT_EQ(summaryLine(item("Shop", false, {item("milk"), item("bread", true), item("eggs")})), "Shop: milk, eggs");
    // A done item with every sub-item done lists them all; with one open, only that one.
    EXPECT_EQ(summaryLine(item("Shop", true, {item("milk", true), item("bread", true)})), "Shop: milk, bread");
    EXPECT_EQ(summaryLine(item("Shop", true, {item("milk", true), item("bread")})), "Shop: bread");
    // A proposal counts as not done, among sub-items as well.
    EXPECT_EQ(summaryLine(item("Shop", true, {item("milk", true), proposal("walk")})), "Shop: walk");
    // An open item whose sub-items are all done lists none.
    EXPECT_EQ(summaryLine(item("Shop", false, {item("milk", true)})), "Shop");
    // Deeper levels nest the same way.
    EXPECT_EQ(summaryLine(item("A", false, {item("B", false, {item("c"), item("d")})})), "A: B: c, d");
    EXPECT_EQ(summaryLine(item("Plain")), "Plain");
}

TEST(DaySummary, TheTextOfADay)
{
    const SettingsModel en = english();
    EXPECT_EQ(buildTaskSummaryText({}, en, false), "");
    const TaskWrapper hidden = styled("secret", [](StyleModel &s) { s.hide = true; });
    EXPECT_EQ(buildTaskSummaryText({hidden}, en, false), "");
    EXPECT_EQ(buildTaskSummaryText({hidden}, en, true), "secret, ");

    // Open items first, then the done ones after a blank line; each ends with its separator.
    EXPECT_EQ(buildTaskSummaryText({item("a", true), item("b"), proposal("c"), item("d", true)}, en, false),
              "b, c, \n\na, d, ");
    // Only done items: no leading blank line.
    EXPECT_EQ(buildTaskSummaryText({item("a", true)}, en, false), "a, ");
    // The locale's separator, or the settings' one.
    SettingsModel zh = en;
    zh.locale = "zh";
    EXPECT_EQ(buildTaskSummaryText({item("读书"), item("跑步")}, zh, false), "读书，跑步，");
    SettingsModel custom = en;
    custom.separator = " | ";
    EXPECT_EQ(buildTaskSummaryText({item("a"), item("b")}, custom, false), "a | b | ");
}

TEST(DaySummary, TimeTakenAndTheItemsOwnSeparator)
{
    const SettingsModel en = english();
    EXPECT_EQ(buildTaskSummaryText({styled("Read", [](StyleModel &s) { s.timeTaken = minutes(45); })}, en, false),
              "Read 45min, ");
    // Equal to the minimum is not shown; zero neither.
    EXPECT_EQ(buildTaskSummaryText({styled("Read", [](StyleModel &s) { s.timeTaken = minutes(3); })}, en, false),
              "Read, ");
    SettingsModel none = en;
    none.exportTaskMinTimeTakenMinutes = 0;
    EXPECT_EQ(buildTaskSummaryText({styled("Read", [](StyleModel &s) { s.timeTaken = minutes(0); })}, none, false),
              "Read, ");
    // The sum of the sub-items' times counts when the item has none.
    const TaskWrapper parent = item("Chores", false,
                                    {styled("wash", [](StyleModel &s) { s.timeTaken = minutes(20); }),
                                     styled("dry", [](StyleModel &s) { s.timeTaken = minutes(10); })});
    EXPECT_EQ(buildTaskSummaryText({parent}, en, false), "Chores: wash, dry 30min, ");

    // The style's separator wins; backslash n is a line break.
    const TaskWrapper lines = styled("line", [](StyleModel &s) { s.separator = "\\n"; });
    const TaskWrapper empty = styled("empty", [](StyleModel &s) { s.separator = ""; });
    EXPECT_EQ(buildTaskSummaryText({lines, lines, empty}, en, false), "line\nline\nempty, ");
    SettingsModel byLine = en;
    byLine.separator = "\\n";
    EXPECT_EQ(buildTaskSummaryText({item("a"), item("b")}, byLine, false), "a\nb\n");
}
