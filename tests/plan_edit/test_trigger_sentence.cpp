/*
 * Pins the text shown for a trigger: the sentence in four languages, and the plain field text used
 * where no simple form fits. Each trigger is written as JSON and turned into a model by trig, then
 * described against one fixed day, so that the suffix for a start date comes out the same on every
 * run. Further tests read a sentence from an edited draft, join lists of day names and pick the
 * language from a locale name.
 */
#include "plan_edit/trigger_sentence.h"

#include "plan_edit/trigger_draft.h"
#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::trig;

namespace {

// The day that start dates are compared with. A start on 2024-03-07 itself is not later and adds
// no suffix to a DateRP rule, while 2024-03-08 does.
const CivilDate today{2024, 3, 7};

// One trigger as JSON with the sentence expected in each language. GoldenTables picks a language
// column through a pointer to member, so a new language needs a field here, text in each row and
// an entry in that test's list.
struct Row
{
    const char *trigger;
    const char *english;
    const char *chinese;
    const char *japanese;
    const char *spanish;
};

// Each trigger's sentence in the four languages, with the locales' own weekday and month names.
const Row goldenRows[] = {
    // Daily
    {R"({"pattern":"DateRP","every":["day"]})", "every day", "每天", "1日ごと", "cada día"},
    {R"({"pattern":"AdvancedRP","every":"3day"})", "every 3 days", "每 3 天", "3日ごと", "cada 3 días"},
    // Weekly
    {R"({"pattern":"DateRP","every":["Mon","Tues","Wed","Thur","Fri","Sat","Sun"]})", "every day", "每天", "1日ごと",
     "cada día"},
    {R"({"pattern":"AdvancedRP","every":"2week","on":["Mon","Tues","Wed","Thur","Fri","Sat","Sun"]})",
     "every 2 weeks", "每 2 周", "2週間ごと", "cada 2 semanas"},
    {R"({"pattern":"AdvancedRP","every":"2week","on":["Mon","Wed","Fri"]})",
     "every 2 weeks on Monday, Wednesday and Friday", "每 2 周的星期一、星期三和星期五",
     "2週間ごとの月曜日、水曜日と金曜日", "cada 2 semanas los lunes, miércoles y viernes"},
    {R"({"pattern":"DateRP","every":["Tues","Thur"]})", "every week on Tuesday and Thursday", "每周的星期二和星期四",
     "1週間ごとの火曜日と木曜日", "cada semana los martes y jueves"},
    {R"({"pattern":"AdvancedRP","every":"week"})", "once every week", "每周一次", "週に1回", "una vez cada semana"},
    {R"({"pattern":"AdvancedRP","every":"3week"})", "once every 3 weeks", "每 3 周一次", "3週間に1回",
     "una vez cada 3 semanas"},
    // Monthly
    {R"({"pattern":"DateRP","every":["15"]})", "every month on day 15", "每个月15号", "1ヶ月ごとの15日",
     "cada mes el día 15"},
    {R"({"pattern":"AdvancedRP","every":"month","on":["1day"]})", "every month on day", "每个月正数第 1 天",
     "1ヶ月ごとの正の数1番目の日", "cada mes en día"},
    {R"({"pattern":"AdvancedRP","every":"2month","on":["2Mon"]})", "every 2 months on 2 Monday",
     "每 2 个月正数第 2 个星期一", "2ヶ月ごとの正の数2番目の月曜日", "cada 2 meses en 2 lunes"},
    {R"({"pattern":"AdvancedRP","every":"2month","last":["1day"]})", "every 2 months in the first month, last day",
     "每 2 个月的首月里倒数第 1 天", "2ヶ月ごとの最初の月の倒数1番目の日", "cada 2 meses en el primer mes, último día"},
    {R"({"pattern":"AdvancedRP","every":"month","last":["Mon"]})", "every month last Monday",
     "每个月倒数第 1 个星期一", "1ヶ月ごとの倒数1番目の月曜日", "cada mes último lunes"},
    {R"({"pattern":"AdvancedRP","every":"Mar","on":["2Mon"]})", "every March on 2 Monday",
     "每个三月的正数第 2 个星期一", "3月の正の数2番目の月曜日", "cada marzo en 2 lunes"},
    {R"({"pattern":"AdvancedRP","every":"0month","on":["daily"]})", "January", "一月", "1月", "enero"},
    {R"({"pattern":"AdvancedRP","every":"3month","on":["daily"]})", "every 3 months", "每 3 个月", "3ヶ月ごと",
     "cada 3 meses"},
    // Yearly
    {R"({"pattern":"DateRP","every":["3-15"]})", "every year 3-15", "每年3-15", "1年ごとの3-15", "cada año 3-15"},
    {R"({"pattern":"AdvancedRP","every":"2year","last":["1day"]})", "every 2 years in the first year, last day",
     "每 2 年的首年里倒数第 1 天", "2年ごとの最初の年の倒数1番目の日", "cada 2 años en el primer año, último día"},
    {R"({"pattern":"AdvancedRP","every":"year","on":["10day"]})", "every year on 10 day", "每年正数第 10 天",
     "1年ごとの正の数10番目の日", "cada año en 10 día"},
    {R"({"pattern":"AdvancedRP","every":"2year","on":["daily"]})", "every 2 years", "每 2 年", "2年ごと",
     "cada 2 años"},
    // Conditions
    {R"({"pattern":"DependP","if":"exam"})", "when exam", "当 exam 时", "examの場合", "cuando exam"},
    {R"({"pattern":"DependP","if":"exam","after":"2day"})", "2 day after exam", "exam 之后第 2 天", "examの後2日",
     "2 día después exam"},
    {R"({"pattern":"DependP","if":"exam","before":"Mon"})", "1 Monday before exam", "exam 之前第 1 星期一",
     "examの前1月曜日", "1 lunes antes exam"},
    // The from suffix: always for an advanced rule without on and last lists, else only for a later date.
    {R"({"pattern":"AdvancedRP","from":"2020-01-01","every":"3day"})", "every 3 days (from 2020-01-01)",
     "每 3 天（从 2020-01-01 开始）", "3日ごと（2020-01-01から）", "cada 3 días (desde 2020-01-01)"},
    {R"({"pattern":"DateRP","from":"2020-01-01","every":["day"]})", "every day", "每天", "1日ごと", "cada día"},
    {R"({"pattern":"DateRP","from":"2030","every":["day"]})", "every day (from 2030-01-01)",
     "每天（从 2030-01-01 开始）", "1日ごと（2030-01-01から）", "cada día (desde 2030-01-01)"},
    {R"({"pattern":"DateRP","from":"2024-03-07","every":["day"]})", "every day", "每天", "1日ごと", "cada día"},
    {R"({"pattern":"AdvancedRP","from":"soon","every":"2week"})", "once every 2 weeks (from soon)",
     "每 2 周一次（从 soon 开始）", "2週間に1回（soonから）", "una vez cada 2 semanas (desde soon)"},
    {R"({"pattern":"AdvancedRP","from":"soon","every":"2week","on":[]})", "once every 2 weeks", "每 2 周一次",
     "2週間に1回", "una vez cada 2 semanas"},
    {R"({"pattern":"DependP","from":"2030-05","if":"exam"})", "when exam (from 2030-05-01)",
     "当 exam 时（从 2030-05-01 开始）", "examの場合（2030-05-01から）", "cuando exam (desde 2030-05-01)"},
    // No simple form shows it: the English field text in every language.
    {R"({"pattern":"DateRP","on":["2024-05-01"]})", "on next 2024-05-01", "on next 2024-05-01",
     "on next 2024-05-01", "on next 2024-05-01"},
};

} // namespace

// Runs each golden row through each language. A failure names the locale and the trigger, which is
// enough to find the row and the column.
TEST(TriggerSentence, GoldenTables)
{
    struct Language
    {
        const char *locale;
        SentenceLanguage language;
        // Says which text of a Row belongs to this language; row.*column reads it below.
        const char *Row::*column;
    };
    const Language languages[] = {
        {"en", SentenceLanguage::english, &Row::english},
        {"zh", SentenceLanguage::chinese, &Row::chinese},
        {"ja", SentenceLanguage::japanese, &Row::japanese},
        {"es", SentenceLanguage::spanish, &Row::spanish},
    };
    for (const Language &l : languages) {
        // The names depend on the locale alone, so they are built once and serve all its rows.
        const DateLocaleNames names = buildDateLocaleNames(QString::fromLatin1(l.locale));
        // The expected texts are UTF-8 literals and have to be decoded as such, or the Chinese and
        // Japanese columns would not compare equal.
        for (const Row &row : goldenRows)
            EXPECT_EQ(readableTriggerText(trig(row.trigger), l.language, names, today),
                      QString::fromUtf8(row.*l.column))
                << l.locale << " " << row.trigger;
    }
}

// Follows one draft through an edit, to show that the sentence comes from the draft's present
// trigger and not from the one it was made with. The last check gives the same function a kind
// that has no form.
TEST(TriggerSentence, TheDraftsSentenceAndTheOutOfScopeKind)
{
    const DateLocaleNames names = buildDateLocaleNames(QStringLiteral("en"));
    TriggerDraftNotifier draft(trig(R"({"pattern":"DateRP","every":["Mon"]})"));
    EXPECT_EQ(draft.describeTrigger(TriggerEditorKind::weekly, SentenceLanguage::english, names, today),
              "every week on Monday");
    // Writes the form back into the draft as an interval of 1 week with all seven weekday flags
    // off. With no day left to name, the sentence turns from "every week on Monday" into "once
    // every week".
    draft.weeklyToTrigger(WeeklyFormValues{1, QList<bool>(7, false)});
    EXPECT_EQ(draft.describeTrigger(TriggerEditorKind::weekly, SentenceLanguage::english, names, today),
              "once every week");
    // outOfScope is the field text, whatever a form would read from it.
    EXPECT_EQ(describeTrigger(trig(R"({"pattern":"DateRP","from":"2020","every":["28"]})"),
                              TriggerEditorKind::outOfScope, SentenceLanguage::chinese, names, today),
              "every 28");
}

// Covers the field text, which repeats the trigger's own words: "2w" stays "2w", and a start of
// "2030" is not filled out to 2030-01-01 as it is in the sentences.
TEST(TriggerSentence, FieldTextOfEachKind)
{
    // The start of an ask object, left open after last_value. A row adds the value and two closing
    // braces, the first for ask and the second for the trigger: ask + "v1"}} completes it.
    const char *ask = R"("ask":{"about":"github_release","that":{},"last_value":)";
    struct Case
    {
        // A std::string and not a pointer, because the last two rows are put together at run time
        // and the row has to own the result.
        std::string trigger;
        const char *text;
    };
    // An advanced rule puts its start in front, the other kinds put it behind in brackets. With
    // neither an on nor a last list, even the past start 2020 is shown; once a list is present,
    // though empty, only a later start is. For a condition, a before that is not empty wins over
    // after: after 1d with before 3d gives "3d before exam".
    const Case cases[] = {
        {R"({"pattern":"DateRP","every":["Mon","15"]})", "every Mon, 15"},
        {R"({"pattern":"DateRP","from":"2030","on":["清明","3-15"]})", "on next 清明, 3-15 (from 2030)"},
        {R"({"pattern":"DateRP","from":"2020","on":["清明"]})", "on next 清明"},
        {R"({"pattern":"DateRP"})", ""},
        {R"({"pattern":"DateRP","from":"2030-01-01"})", " (from 2030-01-01)"},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["1"]})", "every 2w on 1"},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["1"],"last":["1d","2d"]})", "every 2w on 1 and last 1d, 2d"},
        {R"({"pattern":"AdvancedRP","every":"2w","last":["1d"]})", "every 2w last 1d"},
        {R"({"pattern":"AdvancedRP","from":"2020","every":"x"})", "from 2020 every x"},
        {R"({"pattern":"AdvancedRP","from":"2020","every":"2w","on":["1"]})", "every 2w on 1"},
        {R"({"pattern":"AdvancedRP","from":"2030","every":"2w","on":["1"]})", "from 2030 every 2w on 1"},
        {R"({"pattern":"AdvancedRP","from":"2020","every":"x","on":[],"last":[]})", "every x"},
        {R"({"pattern":"DependP","if":"exam","after":"1d","before":"3d"})", "3d before exam"},
        {R"({"pattern":"DependP","if":"exam","after":"1d","before":""})", "1d after exam"},
        {R"({"pattern":"DependP","from":"2030","if":"exam"})", "when exam (from 2030)"},
        {std::string(R"({"pattern":"DynCheckP",)") + ask + R"("v1"}})", "ask github_release (v1)"},
        {std::string(R"({"pattern":"DynCheckP","from":"2024-03-08",)") + ask + R"(""}})",
         "ask github_release (from 2024-03-08)"},
    };
    // The same fixed day decides here too: the start 2020 is dropped from a DateRP rule, 2030 is
    // kept.
    for (const Case &c : cases)
        EXPECT_EQ(triggerToText(trig(c.trigger.c_str()), today), QString::fromUtf8(c.text)) << c.trigger;
}

// The last separator stands only between the final two names, and the common one between the names
// before them. An empty list gives an empty text, and a single name uses neither separator.
TEST(TriggerSentence, JoinDayNames)
{
    const QString sep = QStringLiteral(", ");
    const QString last = QStringLiteral(" and ");
    EXPECT_EQ(joinDayNames({}, sep, last), "");
    EXPECT_EQ(joinDayNames({"A"}, sep, last), "A");
    EXPECT_EQ(joinDayNames({"A", "B"}, sep, last), "A and B");
    EXPECT_EQ(joinDayNames({"A", "B", "C", "D"}, sep, last), "A, B, C and D");
}

// The language part decides and the region is ignored, whether it follows an underscore as in
// zh_CN or a hyphen as in es-MX. A language without sentences of its own, or an empty name, falls
// back to English.
TEST(TriggerSentence, LanguageOfTheInterface)
{
    EXPECT_EQ(sentenceLanguageOf("zh_CN"), SentenceLanguage::chinese);
    EXPECT_EQ(sentenceLanguageOf("ja"), SentenceLanguage::japanese);
    EXPECT_EQ(sentenceLanguageOf("es-MX"), SentenceLanguage::spanish);
    EXPECT_EQ(sentenceLanguageOf("fr"), SentenceLanguage::english);
    EXPECT_EQ(sentenceLanguageOf(""), SentenceLanguage::english);
}
