// The plan draft's operations behind the "Plan Controls" and "Description" blocks of the plan editor.
#include "plan/plan_copy.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

// Takes the model as JSON so that a test can start from the stored form, including shapes such as
// a list that holds a number.
PlanModelDraftNotifier holderOf(const char *modelJson)
{
    Plan p = Plan::create(PlanModel::fromJson(js(modelJson)));
    p.uuid = Uuid::randomV4();
    return PlanModelDraftNotifier::fromPlan(p);
}

PlanModelDraftNotifier freshHolder()
{
    return PlanModelDraftNotifier::fromPlan(Plan::create(PlanModel::create()));
}

struct Told
{
    explicit Told(PlanModelDraftNotifier &holder)
    {
        // The listener keeps the address of this object. A `Told` must therefore not be copied or
        // moved, and the holder must not be edited once its `Told` is gone.
        holder.addListener([this](const PlanModel &) { ++count; });
    }
    int count = 0;
};

// The four condition lists by their JSON key, with the holder's operations of each.
struct ConditionFamily
{
    const char *key;
    // Pointers to member functions, called as `(holder.*family.values)()`. The outer brackets are
    // needed because a call binds tighter than `.*`.
    QStringList (PlanModelDraftNotifier::*values)() const;
    void (PlanModelDraftNotifier::*add)(const QString &);
    void (PlanModelDraftNotifier::*remove)(const QString &);
};

// One row per list, so the same checks run over all four. A row that mixed up two lists would fail
// the check that the other lists stay untouched.
const ConditionFamily kFamilies[] = {
    {"delay_if", &PlanModelDraftNotifier::delayIfValues, &PlanModelDraftNotifier::addDelayIf,
     &PlanModelDraftNotifier::removeDelayIf},
    {"start_if", &PlanModelDraftNotifier::startIfValues, &PlanModelDraftNotifier::addStartIf,
     &PlanModelDraftNotifier::removeStartIf},
    {"stop_if", &PlanModelDraftNotifier::stopIfValues, &PlanModelDraftNotifier::addStopIf,
     &PlanModelDraftNotifier::removeStopIf},
    {"del_if", &PlanModelDraftNotifier::delIfValues, &PlanModelDraftNotifier::addDelIf,
     &PlanModelDraftNotifier::removeDelIf},
};

} // namespace

TEST(PlanControls, AFreshRuleIsEnabledWithoutLimitsOrConditions)
{
    const PlanModelDraftNotifier holder = freshHolder();
    EXPECT_FALSE(holder.draft().off);
    EXPECT_EQ(holder.draft().maxCount, std::nullopt);
    EXPECT_EQ(holder.draft().sleep, std::nullopt);
    for (const ConditionFamily &family : kFamilies)
        EXPECT_EQ((holder.*family.values)(), QStringList()) << family.key;
}

// A counter without a value counts as zero when stepped: none, 1, 2, 1, and back to none by the
// reset.
TEST(PlanControls, CountersStepFromNoneAndResetToNone)
{
    struct Case
    {
        const char *name;
        // A number is added to the counter, while nullopt resets it.
        void (PlanModelDraftNotifier::*step)(std::optional<qint64>);
        // A pointer to the model's field, read as `holder.draft().*c.field`, so that both counters
        // share one body.
        std::optional<qint64> PlanModel::*field;
        const char *key;
    };
    for (const Case &c : {Case{"max count", &PlanModelDraftNotifier::stepMaxCount, &PlanModel::maxCount, "max_count"},
                          Case{"sleep", &PlanModelDraftNotifier::stepSleep, &PlanModel::sleep, "sleep"}}) {
        SCOPED_TRACE(c.name);
        PlanModelDraftNotifier holder = freshHolder();
        (holder.*c.step)(1);
        EXPECT_EQ(holder.draft().*c.field, 1);
        (holder.*c.step)(1);
        EXPECT_EQ(holder.draft().*c.field, 2);
        (holder.*c.step)(-1);
        EXPECT_EQ(holder.draft().*c.field, 1);
        (holder.*c.step)(std::nullopt);
        EXPECT_EQ(holder.draft().*c.field, std::nullopt);
        // The stored form carries no value once reset, and the definition is valid again.
        EXPECT_TRUE(holder.draft().toJson()[c.key].is_null());
        EXPECT_TRUE(holder.errors().isEmpty());
    }
    // No upper limit.
    PlanModelDraftNotifier holder = holderOf(R"({"desc":"a","trigger":[],"tag":[],"off":false,"max_count":999})");
    // 999 + 1 gives 1000: the step is not clamped to three digits.
    holder.stepMaxCount(1);
    EXPECT_EQ(holder.draft().maxCount, 1000);
}

TEST(PlanControls, ToggleOffTwiceRestoresIt)
{
    for (const bool off : {false, true}) {
        PlanModelDraftNotifier holder =
            holderOf(off ? R"({"desc":"a","trigger":[],"tag":[],"off":true})" : R"({"desc":"a","trigger":[],"tag":[],"off":false})");
        Told told(holder);
        holder.toggleOff();
        EXPECT_EQ(holder.draft().off, !off);
        holder.toggleOff();
        EXPECT_EQ(holder.draft().off, off);
        // Both toggles notify, although the second one only restores the first value. Being dirty
        // is a matter of the draft differing from its start, not of edits having happened.
        EXPECT_EQ(told.count, 2);
        EXPECT_FALSE(holder.isDirty());
    }
}

TEST(PlanControls, ConditionListsKeepOneCopyAndLeaveNoEmptyList)
{
    for (const ConditionFamily &family : kFamilies) {
        SCOPED_TRACE(family.key);
        PlanModelDraftNotifier holder = freshHolder();
        Told told(holder);
        (holder.*family.add)("{{ done }}");
        (holder.*family.add)("{{ done }}");
        EXPECT_EQ((holder.*family.values)(), QStringList{"{{ done }}"});
        // Two equal adds, one notification: the second found the condition in the list and changed
        // nothing.
        EXPECT_EQ(told.count, 1);
        (holder.*family.add)("{{ late }}");
        EXPECT_EQ((holder.*family.values)(), (QStringList{"{{ done }}", "{{ late }}"}));
        (holder.*family.remove)("{{ done }}");
        // A single condition is stored as a bare text and not as a list of one. After adding "{{
        // done }}" and "{{ late }}" and removing the first, the JSON value is just "{{ late }}".
        EXPECT_EQ(holder.draft().toJson()[family.key], js(R"("{{ late }}")"));
        // Removing the only condition stores none, not an empty list.
        (holder.*family.remove)("{{ late }}");
        EXPECT_TRUE(holder.draft().toJson()[family.key].is_null());
        EXPECT_EQ((holder.*family.values)(), QStringList());
        // Removing what is not there tells nobody.
        const int before = told.count;
        (holder.*family.remove)("{{ gone }}");
        EXPECT_EQ(told.count, before);
        // The other lists were never touched.
        for (const ConditionFamily &other : kFamilies)
            EXPECT_TRUE(holder.draft().toJson()[other.key].is_null()) << other.key;
    }
}

TEST(PlanDescription, ReadersByShape)
{
    struct Case
    {
        const char *desc;
        // True for a list holding nothing but texts. The empty list counts too; one number among
        // the elements makes it false.
        bool textList;
        // True for a clippings object that has a name. Without the name, as in the last row, the
        // object is neither a list nor a source.
        bool source;
        // The elements of any list as texts, so ["a",3] gives "a" and "3" even though it is no
        // text list. Anything that is not a list gives the single line "error behavior".
        QStringList lines;
        // The description itself if it is one text, otherwise the error text, even for a valid
        // list or source.
        QString orError;
        // One text as it is, or a text list joined by line breaks, so [] gives an empty text. A
        // mixed list and a source give the error text.
        QString asText;
    };
    const QString error = QStringLiteral("error behavior");
    const Case cases[] = {
        {R"("Walk")", false, false, {error}, "Walk", "Walk"},
        {R"(["a","b"])", true, false, {"a", "b"}, error, "a\nb"},
        {R"([])", true, false, {}, error, ""},
        {R"(["a",3])", false, false, {"a", "3"}, error, error},
        {R"({"source":"clipping","id":"0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f","name":"Quotes"})", false, true, {error},
         error, error},
        {R"({"source":"clipping","id":"0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f"})", false, false, {error}, error, error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desc);
        PlanModelDraftNotifier holder = freshHolder();
        // Edits a copy of the draft and puts it back with `setDraft`, which accepts shapes that
        // the editing methods would refuse or never produce.
        PlanModel model = holder.draft();
        model.desc = js(c.desc);
        holder.setDraft(model);
        EXPECT_EQ(holder.descIsTextList(), c.textList);
        EXPECT_EQ(holder.hasDescSource(), c.source);
        EXPECT_EQ(holder.descLines(), c.lines);
        EXPECT_EQ(holder.descOrErrorText(), c.orError);
        EXPECT_EQ(holder.descAsText(), c.asText);
    }
}

// "a\n\n  b  \n" splits into "a", "", "  b  " and "", and leaves a and b. A text with nothing but
// blanks, tabs and line breaks stores an empty list, and a single line is still stored as a list.
TEST(PlanDescription, SetDescriptionLinesTrimsAndDropsBlankLines)
{
    struct Case
    {
        const char *text;
        const char *desc;
    };
    for (const Case &c : {Case{"a\n\n  b  \n", R"(["a","b"])"}, Case{"  \n\t\n ", "[]"}, Case{"", "[]"},
                          Case{"one", R"(["one"])"}}) {
        SCOPED_TRACE(c.text);
        // Whatever shape the description had, the lines become the list.
        PlanModelDraftNotifier holder = holderOf(R"({"desc":"old","trigger":[],"tag":[],"off":false})");
        holder.setDescriptionLines(c.text);
        EXPECT_EQ(holder.draft().desc, js(c.desc));
    }
}

TEST(PlanDescription, TextEditsOnlyFitTheirShape)
{
    PlanModelDraftNotifier text = holderOf(R"({"desc":"old","trigger":[],"tag":[],"off":false})");
    // The blanks around the text are kept, unlike the lines of `setDescriptionLines`, which are
    // trimmed.
    text.setDescText(" new ");
    EXPECT_EQ(text.draft().desc, js(R"(" new ")"));
    // A format belongs to a source, so setting one on a plain text is ignored.
    text.setDescFormat("{{ content }}");
    EXPECT_EQ(text.draft().desc, js(R"(" new ")"));

    // A list holding a number reads as "error behavior"; typing there changes nothing.
    PlanModelDraftNotifier broken = holderOf(R"({"desc":["a",1],"trigger":[],"tag":[],"off":false})");
    Told told(broken);
    broken.setDescText("typed");
    broken.setDescFormat("typed");
    EXPECT_EQ(broken.draft().desc, js(R"(["a",1])"));
    EXPECT_EQ(told.count, 0);
}

TEST(PlanDescription, ClearingTheFormatRemovesItAndTypingRestoresIt)
{
    PlanModelDraftNotifier holder = holderOf(
        R"({"desc":{"source":"clipping","id":"0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f","name":"Quotes","format":"> {{ content }}"},"trigger":[],"tag":[],"off":false})");
    EXPECT_EQ(holder.descFormat(), "> {{ content }}");
    // An empty format removes the key instead of storing "". The id and the name stay, so the
    // description is still a source and can take a new format below.
    holder.setDescFormat("");
    EXPECT_FALSE(holder.draft().desc.contains("format"));
    EXPECT_EQ(holder.descFormat(), std::nullopt);
    EXPECT_TRUE(holder.hasDescSource());
    holder.setDescFormat("Quote: {{ content }}");
    EXPECT_EQ(holder.draft().desc["format"], js(R"("Quote: {{ content }}")"));
    EXPECT_EQ(holder.descSource()->name, "Quotes");
}

TEST(PlanDescription, CurrentIndexFromNoneToOneAndBack)
{
    PlanModelDraftNotifier holder = holderOf(R"({"desc":["a","b"],"trigger":[],"tag":[],"off":false})");
    EXPECT_EQ(holder.draft().index, std::nullopt);
    holder.setIndex(1);
    EXPECT_EQ(holder.draft().index, 1);
    EXPECT_EQ(holder.draft().toJson()["index"], js("1"));
    holder.setIndex(std::nullopt);
    EXPECT_EQ(holder.draft().index, std::nullopt);
    EXPECT_TRUE(holder.draft().toJson()["index"].is_null());
    // Setting the index and clearing it again ends at the starting value, so the draft does not
    // count as changed.
    EXPECT_FALSE(holder.isDirty());
}
