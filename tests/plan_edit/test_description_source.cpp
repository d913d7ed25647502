/*
 * Checks how a choice of description source is read from a plan draft and written back into one.
 * `holderWith` builds the draft holder from a description in JSON, `of` derives a choice from that
 * holder, and `confirm` stores a choice in it. The table test runs the changes between a text, a
 * list and a clippings source. The two tests after it cover a choice that lacks a category and a
 * source that is stored without a name.
 */
#include "plan_edit/description_source.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

const Uuid kNotes = Uuid::parse(QStringLiteral("0b9a4c1e-8f7d-4a3b-9c2e-1d5f6a7b8c9d"));
const Uuid kQuotes = Uuid::parse(QStringLiteral("1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f"));

// `desc` is pasted into the JSON unchanged, so a plain text must bring its own quotes, as in
// R"("Read")". The index of 3 gives the table test another field to check after a confirm.
PlanModelDraftNotifier holderWith(const std::string &desc)
{
    Plan plan = Plan::create(
        PlanModel::fromJson(js((R"({"desc":)" + desc + R"(,"index":3,"trigger":[],"tag":[],"off":false})").c_str())));
    plan.uuid = Uuid::randomV4();
    return PlanModelDraftNotifier::fromPlan(plan);
}

// `extra` lands right before the closing brace and so has to start with a comma:
// R"(,"format":"x")" adds a format after the name.
std::string notesSource(const char *name, const char *extra = "")
{
    return std::string(R"({"source":"clipping","id":")") + kNotes.toCanonicalText().toStdString() +
           R"(","name":")" + name + "\"" + extra + "}";
}

} // namespace

TEST(DescriptionSource, ChoiceStartsFromTheDraft)
{
    const auto text = DescriptionSourceChoice::of(holderWith(R"("Read")"));
    EXPECT_FALSE(text.clipping);
    EXPECT_FALSE(text.multiLine);
    const auto list = DescriptionSourceChoice::of(holderWith(R"(["a","b"])"));
    EXPECT_FALSE(list.clipping);
    EXPECT_TRUE(list.multiLine);
    const auto source = DescriptionSourceChoice::of(holderWith(notesSource("Notes")));
    EXPECT_TRUE(source.clipping);
    EXPECT_EQ(source.category, kNotes);
}

TEST(DescriptionSource, ConfirmedShapes)
{
    const QList<DescriptionSourceChoice::Category> categories{{kNotes, QStringLiteral("Notes")},
                                                              {kQuotes, QStringLiteral("Quotes")}};
    const auto internal = [](bool multiLine) {
        DescriptionSourceChoice c;
        c.multiLine = multiLine;
        return c;
    };
    const auto clipping = [](std::optional<Uuid> id) {
        DescriptionSourceChoice c;
        c.clipping = true;
        c.category = id;
        return c;
    };
    const struct
    {
        const char *name;
        std::string desc;
        DescriptionSourceChoice choice;
        // Where `confirm` finds the name for the chosen id. The two rows with an empty list show
        // the fallback: the name of the source already in the draft, or an empty one if there is
        // none.
        QList<DescriptionSourceChoice::Category> listed;
        std::string expected;
    } cases[] = {
        {"one text to a list", R"("Read")", internal(true), categories, R"(["Read"])"},
        {"one text stays", R"("Read")", internal(false), categories, R"("Read")"},
        {"two texts to one", R"(["Read","Walk"])", internal(false), categories, R"("Read\nWalk")"},
        {"a list stays", R"(["Read","Walk"])", internal(true), categories, R"(["Read","Walk"])"},
        {"a source to an empty text", notesSource("Notes"), internal(false), categories, R"("")"},
        {"a source to a list of one empty text", notesSource("Notes"), internal(true), categories, R"([""])"},
        {"a text to a source", R"("Read")", clipping(kQuotes), categories,
         R"({"source":"clipping","id":")" + kQuotes.toCanonicalText().toStdString() + R"(","name":"Quotes"})"},
        {"the same source loses its format", notesSource("Old name", R"(,"format":"> {{ content }}")"),
         clipping(kNotes), categories, notesSource("Notes")},
        {"an unlisted category keeps the source's name", notesSource("Old name"), clipping(kNotes), {},
         notesSource("Old name")},
        {"an unlisted category without a source gets no name", R"("Read")", clipping(kNotes), {}, notesSource("")},
    };
    for (const auto &c : cases) {
        // A new holder per row, because a confirm changes the draft it is given.
        PlanModelDraftNotifier holder = holderWith(c.desc);
        EXPECT_TRUE(c.choice.confirm(holder, c.listed)) << c.name;
        EXPECT_EQ(holder.draft().desc, js(c.expected.c_str())) << c.name;
        // Only the description changes.
        EXPECT_EQ(holder.draft().index, 3) << c.name;
    }
}

TEST(DescriptionSource, ClippingsWithoutACategoryCannotBeConfirmed)
{
    PlanModelDraftNotifier holder = holderWith(R"("Read")");
    DescriptionSourceChoice choice = DescriptionSourceChoice::of(holder);
    // The draft holds a text, so switching to clippings leaves the choice without a category. The
    // confirm then returns false and the text stays as it was.
    choice.clipping = true;
    EXPECT_FALSE(choice.canConfirm());
    EXPECT_FALSE(choice.confirm(holder, {}));
    EXPECT_EQ(holder.draft().desc, js(R"("Read")"));
    choice.clipping = false;
    EXPECT_TRUE(choice.canConfirm());
}

TEST(DescriptionSource, ANamelessSourceReadsAsErrorBehavior)
{
    PlanModelDraftNotifier holder = holderWith(R"("Read")");
    DescriptionSourceChoice choice;
    choice.clipping = true;
    choice.category = kNotes;
    // Neither the empty list nor the old text offers a name, so the confirm succeeds and stores
    // the id with an empty name. Read back, that is no source at all, and the text becomes "error
    // behavior".
    ASSERT_TRUE(choice.confirm(holder, {}));
    EXPECT_FALSE(holder.descSource().has_value());
    EXPECT_EQ(holder.draft().descText(), QStringLiteral("error behavior"));
}
