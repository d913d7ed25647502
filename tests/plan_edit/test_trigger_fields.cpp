/*
 * Checks the text side of trigger editing: how typed text becomes trigger fields, how stored
 * fields are shown again, and which form and messages a draft gets. The edit tests build a
 * TriggerDraftNotifier from a JSON trigger, change it through editField or a setter, and compare
 * the resulting draft with a second JSON trigger. As a draft is compared whole, a field that
 * should have stayed untouched fails the test too. Some tests reuse one notifier for several
 * edits, so the order of those edits matters.
 */
#include "plan_edit/trigger_dialog.h"
#include "plan_edit/trigger_fields.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;
using zmk::test::trig;

// Pieces are trimmed and blank ones dropped. Input that leaves no piece gives no list at all
// rather than an empty one, and the edit tests below depend on that to take a field out of the
// trigger.
TEST(TriggerFields, CommaListsAndTheirTexts)
{
    struct Case
    {
        const char *text;
        std::optional<QStringList> list;
    };
    const Case cases[] = {
        {"1d, 2Sat", QStringList{"1d", "2Sat"}},
        {" 1d ,, 2Sat , ", QStringList{"1d", "2Sat"}},
        {"Mon", QStringList{"Mon"}},
        {" , ,", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseCommaList(QString::fromUtf8(c.text)), c.list) << c.text;

    // Joined without a blank after the comma; parsing "Mon,Wed" again gives the same two entries.
    EXPECT_EQ(joinTriggerList(std::optional<QStringList>(QStringList{"Mon", "Wed"})), "Mon,Wed");
    // An empty list and an absent one both show as "", so a row's text alone cannot tell them
    // apart.
    EXPECT_EQ(joinTriggerList(std::optional<QStringList>(QStringList{})), "");
    EXPECT_EQ(joinTriggerList(std::optional<QStringList>()), "");
    EXPECT_EQ(joinTriggerList(std::optional<QString>("2d")), "2d");
    EXPECT_EQ(joinTriggerList(std::optional<QString>()), "");
}

TEST(TriggerFields, TheTextsTheRowsStartWith)
{
    // Has no "last", so the row for it must start empty instead of failing.
    const TriggerModel advanced = trig(R"({"pattern":"AdvancedRP","from":"2024-01","every":"2w","on":["Mon","Wed"]})");
    EXPECT_EQ(triggerFieldText(advanced, TriggerField::from), "2024-01");
    EXPECT_EQ(triggerFieldText(advanced, TriggerField::every), "2w");
    EXPECT_EQ(triggerFieldText(advanced, TriggerField::on), "Mon,Wed");
    EXPECT_EQ(triggerFieldText(advanced, TriggerField::last), "");
    const TriggerModel check =
        trig(R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{"repo":"a/b","n":2},"last_value":"v1"}})");
    // The object is shown as compact JSON with its keys in the written order: "repo" stays before
    // "n", so output with sorted keys would not match.
    EXPECT_EQ(triggerFieldText(check, TriggerField::that), R"({"repo":"a/b","n":2})");
    EXPECT_EQ(triggerFieldText(check, TriggerField::lastValue), "v1");
    // A field of another kind starts empty, "That" too.
    EXPECT_EQ(triggerFieldText(advanced, TriggerField::that), "");
    EXPECT_EQ(triggerFieldText(check, TriggerField::every), "");
}

TEST(TriggerFields, EachRowWritesItsFieldAndKeepsTheRest)
{
    // For this pattern "every" is a list, while the AdvancedRP draft below stores the same
    // TriggerField::every as one text.
    TriggerDraftNotifier date(trig(R"({"pattern":"DateRP","from":"2024-05-01","every":["Mon"]})"));
    // Splits into "1", a blank and "3"; the blank is dropped, which leaves ["1","3"].
    date.editField(TriggerField::every, QStringLiteral(" 1, ,3 "));
    // Only separators, so there is no list to store and "on" stays out of the trigger instead of
    // becoming [].
    date.editField(TriggerField::on, QStringLiteral(" , "));
    EXPECT_EQ(date.draft(), trig(R"({"pattern":"DateRP","from":"2024-05-01","every":["1","3"]})"));

    TriggerDraftNotifier advanced(trig(R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2w","on":["Mon"]})"));
    // Clearing "from" removes the key, but clearing "every" on the next line keeps it as an empty
    // text.
    advanced.editField(TriggerField::from, QString());
    advanced.editField(TriggerField::every, QString());
    advanced.editField(TriggerField::last, QStringLiteral("1d, 2Sat"));
    EXPECT_EQ(advanced.draft(), trig(R"({"pattern":"AdvancedRP","every":"","on":["Mon"],"last":["1d","2Sat"]})"));

    // Single values are stored as typed; an emptied optional one is removed, an emptied "if" kept empty. The
    // dependency's from stays whatever is edited.
    TriggerDraftNotifier depend(trig(R"({"pattern":"DependP","from":"2024-03-01","if":"exam","after":"2d"})"));
    // The blanks around "Sat" survive here, unlike those around list entries.
    depend.editField(TriggerField::before, QStringLiteral(" Sat "));
    depend.editField(TriggerField::after, QString());
    depend.editField(TriggerField::ifValue, QString());
    EXPECT_EQ(depend.draft(), trig(R"({"pattern":"DependP","from":"2024-03-01","if":"","before":" Sat "})"));

    // A setter of another kind changes nothing.
    TriggerDraftNotifier other(trig(R"({"pattern":"DependP","if":"exam"})"));
    int told = 0;
    // Counts notifications: a setter that does not fit the pattern must neither alter the draft
    // nor tell listeners.
    other.addListener([&](const TriggerModel &) { ++told; });
    other.setAdvancedEvery(QStringLiteral("2w"));
    other.setDateOn(QStringList{"1"});
    other.setDynCheckAbout(QStringLiteral("x"));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(other.asDependTrigger()->ifValue, "exam");
    // The accessors of the other kinds yield nothing for this draft, so callers have to test the
    // result before using it.
    EXPECT_FALSE(other.asDateTrigger());
    EXPECT_FALSE(other.asAdvancedTrigger());
    EXPECT_FALSE(other.asDynCheckTrigger());
}

TEST(TriggerFields, TheThatFieldStoresObjectsOnly)
{
    TriggerDraftNotifier check(
        trig(R"({"pattern":"DynCheckP","from":"2024-01-01","ask":{"about":"github_release","that":{"a":1},"last_value":"v"}})"));
    // Reads the value from the notifier on every call, so each check sees the state after the
    // latest edit.
    const auto that = [&] { return check.asDynCheckTrigger()->ask.that; };
    // The steps run in order on one notifier. Where input is refused, "stored" repeats the value
    // of the step before it, so moving a row changes what its neighbours must expect.
    struct Step
    {
        const char *typed;
        const char *stored;
    };
    const Step steps[] = {
        {"{", R"({"a":1})"},                       // unfinished: kept
        {"{}", "{}"},                              // an empty object
        {R"({"repo":"a/b","n":2})", R"({"repo":"a/b","n":2})"},
        {"[1, 2]", R"({"repo":"a/b","n":2})"},     // a list: kept
        {"3", R"({"repo":"a/b","n":2})"},          // a number: kept
        {R"("text")", R"({"repo":"a/b","n":2})"},  // a text: kept
        {"   ", R"({"repo":"a/b","n":2})"},        // blanks are not empty and no JSON
        {"", "{}"},                                // cleared
    };
    for (const Step &s : steps) {
        check.editField(TriggerField::that, QString::fromUtf8(s.typed));
        EXPECT_TRUE(jsonDeepEqual(that(), js(s.stored))) << s.typed;
    }
    // An object nested 100,000 deep is no object to keep: the stored one stays (and nothing walks the deep one).
    check.editField(TriggerField::that, QStringLiteral("{\"a\":") + QString(100000, QLatin1Char('[')) +
                                            QString(100000, QLatin1Char(']')) + QLatin1Char('}'));
    // Still the {} left by the clearing step at the end of the table.
    EXPECT_TRUE(jsonDeepEqual(that(), js("{}")));
    // After all those edits of "that", the neighbouring fields must hold their starting values.
    const DynCheckP d = *check.asDynCheckTrigger();
    EXPECT_EQ(d.ask.about, "github_release");
    EXPECT_EQ(d.ask.lastValue, "v");
    EXPECT_EQ(d.from, "2024-01-01");
}

TEST(TriggerFields, TheDraftsMessagesAddTheWeeklyRule)
{
    struct Case
    {
        const char *trigger;
        // Compared in order: messages about single fields come first, the weekly rule last.
        QStringList errors;
    };
    // Expected when the period is in weeks and there is no weekday, no "last" entry and no usable
    // "from". "2week" alone triggers it; adding "on":["Mon"] is enough to silence it.
    const QString weekly = QStringLiteral("weekly trigger needs a weekday or a start date");
    const Case cases[] = {
        {R"({"pattern":"AdvancedRP","every":"2week"})", {weekly}},
        // Empty lists count as none for the rule, beside their own message.
        {R"({"pattern":"AdvancedRP","every":"2w","on":[],"last":[]})",
         {"\"on\" must not be an empty list", "\"last\" must not be an empty list", weekly}},
        {R"({"pattern":"AdvancedRP","from":"","every":"2w"})", {"\"from\" must not be an empty string", weekly}},
        {R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2w"})", {}},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["Mon"]})", {}},
        {R"({"pattern":"AdvancedRP","every":"2w","last":["1d"]})", {}},
        {R"({"pattern":"AdvancedRP","every":"2day"})", {}},
        {R"({"pattern":"DateRP","every":["Mon"]})", {}},
        {R"({"pattern":"AdvancedRP","every":"weekly"})", {"\"every\" must be a valid period value"}},
        {R"({"pattern":"DependP","if":""})", {"\"if\" must not be an empty string"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triggerDraftErrors(trig(c.trigger)), c.errors) << c.trigger;
        // The notifier must report the same list for its draft as the free function does for the
        // trigger.
        EXPECT_EQ(TriggerDraftNotifier(trig(c.trigger)).errors(), c.errors) << c.trigger;
    }
}

TEST(TriggerFields, TheFormOfTheDialog)
{
    using F = TriggerForm;
    struct Case
    {
        const char *trigger;
        // Asks for the simple form. Where the trigger fits none, as with "2w" on "1", the field
        // form of its pattern is used; false picks the field form even for a plain weekly trigger.
        bool simple;
        F form;
    };
    const Case cases[] = {
        {R"({"pattern":"DateRP","every":["Mon","Fri"]})", true, F::weekly},
        {R"({"pattern":"DateRP","every":["day"]})", true, F::daily},
        {R"({"pattern":"DateRP","every":[]})", true, F::daily},
        {R"({"pattern":"DateRP","on":["2024-05-01"]})", true, F::dateList},
        {R"({"pattern":"DateRP","every":["Mon","Fri"]})", false, F::dateList},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["Monday"]})", true, F::weekly},
        {R"({"pattern":"AdvancedRP","every":"2w","on":["1"]})", true, F::advanced},
        {R"({"pattern":"AdvancedRP","every":"month","on":["2Mon"]})", true, F::monthly},
        {R"({"pattern":"AdvancedRP","every":"2year","last":["1day"]})", true, F::yearly},
        {R"({"pattern":"DependP","if":"exam"})", true, F::condition},
        {R"({"pattern":"DependP","if":"exam"})", false, F::depend},
        {R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{},"last_value":""}})", true, F::dynCheck},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TriggerEditorDialog::formFor(TriggerDraftNotifier(trig(c.trigger)), c.simple), c.form)
            << c.trigger << " simple " << c.simple;

    // A pattern no form edits.
    DateRP odd;
    // The C++ type is still DateRP, so this shows that the pattern text decides the form, not the
    // type holding it.
    odd.pattern = QStringLiteral("LunarRP");
    EXPECT_EQ(TriggerEditorDialog::formFor(TriggerDraftNotifier(odd), false), F::unsupported);
    EXPECT_EQ(TriggerEditorDialog::unsupportedText(odd.pattern), "Not supported yet: LunarRP");
}
