/*
 * Checks the rules for the style of an edited item: its summary, the rows offered, the setters for
 * switches, colour and separator, and the palette, along with the type names for conflict routes.
 * The setters run against StyledState, whose draft is only a style, so a test can see the
 * resulting style and how often a change was announced. Several tests turn on the difference
 * between no style at all and a style with no field set.
 */
#include "model/entity_edit_state.h"
#include "model/style_rules.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

struct Styled
{
    std::optional<StyleModel> style;
    ZMK_RECORD(Styled, style)
};

// An edit state of any kind whose draft is only a style; counts the drafts it was told of.
class StyledState : public EntityEditDraft<Styled>
{
public:
    StyledState(EditorEntityKind kind, bool parent, std::optional<StyleModel> style = std::nullopt)
        : EntityEditDraft<Styled>(Styled{std::move(style)}), m_kind(kind), m_parent(parent)
    {
        // The listener captures this, so the object must stay where it was built. The counter is
        // already 0 when this body runs, and building the state adds nothing to it: cases below
        // expect 0 when nothing is altered.
        addChangeListener([this]() { ++changes; });
    }

    QStringList validationProblems() const override { return {}; }
    bool canCopy() const override { return false; }
    std::unique_ptr<EntityEditState> copyModeState() const override { return nullptr; }
    EditorEntityKind kind() const override { return m_kind; }
    std::optional<Uuid> uuid() const override { return std::nullopt; }
    bool isDeleted() const override { return false; }
    bool isInConflict() const override { return false; }
    bool hasParent() const override { return m_parent; }
    std::optional<StyleModel> style() const override { return draft().style; }
    // Replaces the whole draft, so a caller that changes one field has to start from style() to
    // keep the others.
    void setStyle(const std::optional<StyleModel> &style) override { setDraft(Styled{style}); }

    int changes = 0;

private:
    EditorEntityKind m_kind;
    bool m_parent;
};

// nullopt leaves a field unset, which is not the same as false: a switch that is turned off is
// stored as false.
StyleModel styleOf(std::optional<bool> reminder, std::optional<bool> banner, std::optional<bool> hide,
                   std::optional<quint32> color = std::nullopt, std::optional<QString> separator = std::nullopt)
{
    StyleModel s;
    s.reminder = reminder;
    s.showInBanner = banner;
    s.hide = hide;
    s.color = color;
    s.separator = separator;
    return s;
}

} // namespace

TEST(StyleRules, Summary)
{
    const StyleModel full = styleOf(true, true, true, 0xFF112233u, QStringLiteral(" | "));
    struct Case
    {
        const char *name;
        EditorEntityKind kind;
        bool parent;
        std::optional<StyleModel> style;
        std::optional<StyleSummary> summary;
    };
    // Parts are joined by a comma and a blank in a fixed order: reminder, banner, hide, separator.
    // The separator goes in as it is, hence the two blanks before the bar. Switches that are off
    // and an empty separator add nothing. With neither text nor colour there is no summary, but a
    // colour alone still gives one with empty text.
    const Case cases[] = {
        {"a plan shows every part", EditorEntityKind::plan, false, full,
         StyleSummary{0xFF112233u, QStringLiteral("Reminder, Show in banner, Hide,  | ")}},
        {"a task has no reminder in its summary", EditorEntityKind::task, false, full,
         StyleSummary{0xFF112233u, QStringLiteral("Show in banner, Hide,  | ")}},
        {"a sub-item never shows the banner", EditorEntityKind::plan, true, full,
         StyleSummary{0xFF112233u, QStringLiteral("Reminder, Hide,  | ")}},
        {"a virtual task names its reminder", EditorEntityKind::ptask, false, styleOf(true, false, std::nullopt),
         StyleSummary{std::nullopt, QStringLiteral("Reminder")}},
        {"a plan with reminder, hide and a colour", EditorEntityKind::plan, false,
         styleOf(true, std::nullopt, true, 0xFF00FF00u), StyleSummary{0xFF00FF00u, QStringLiteral("Reminder, Hide")}},
        {"the same on a task: the swatch and Hide", EditorEntityKind::task, false,
         styleOf(true, std::nullopt, true, 0xFF00FF00u), StyleSummary{0xFF00FF00u, QStringLiteral("Hide")}},
        {"a colour alone is the swatch alone", EditorEntityKind::task, false,
         styleOf(std::nullopt, std::nullopt, std::nullopt, 0xFF0000FFu), StyleSummary{0xFF0000FFu, QString()}},
        {"no style, no summary", EditorEntityKind::plan, false, std::nullopt, std::nullopt},
        {"a style of flags that are off, no summary", EditorEntityKind::plan, false,
         styleOf(false, false, false, std::nullopt, QString()), std::nullopt},
        {"only a reminder on a task, no summary", EditorEntityKind::task, false, styleOf(true, std::nullopt, std::nullopt),
         std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(styleSummary(c.kind, c.parent, c.style), c.summary) << c.name;
}

TEST(StyleRules, RowsOfTheSection)
{
    // The reminder row depends on kind and parent: a plan or ptask without a parent has it, a task
    // or a plan with a parent does not. For the banner row the parent alone decides.
    EXPECT_TRUE(styleOffersReminder(EditorEntityKind::plan, false));
    EXPECT_TRUE(styleOffersReminder(EditorEntityKind::ptask, false));
    EXPECT_FALSE(styleOffersReminder(EditorEntityKind::task, false)) << "the task page has its own switch";
    EXPECT_FALSE(styleOffersReminder(EditorEntityKind::plan, true));
    EXPECT_TRUE(styleOffersShowInBanner(false));
    EXPECT_FALSE(styleOffersShowInBanner(true));
}

TEST(StyleRules, SwitchesMakeAStyleOfOneFieldAndKeepTheOthers)
{
    StyledState none(EditorEntityKind::plan, false);
    // There is no style yet, so the first switch creates one with that single field and the next
    // two add to it. Turning the reminder off stores false instead of clearing the field.
    setStyleHide(none, true);
    EXPECT_EQ(none.style(), styleOf(std::nullopt, std::nullopt, true));
    setStyleShowInBanner(none, true);
    setStyleReminder(none, false);
    EXPECT_EQ(none.style(), styleOf(false, true, true));

    StyledState colored(EditorEntityKind::task, false, styleOf(std::nullopt, std::nullopt, std::nullopt, 0xFF123456u));
    setStyleHide(colored, true);
    EXPECT_EQ(colored.style()->color, 0xFF123456u);
    EXPECT_EQ(colored.style()->hide, true);
}

TEST(StyleRules, PickedColours)
{
    struct Case
    {
        const char *name;
        std::optional<StyleModel> style;
        // No value means that the choice was dismissed, noColorChoice that the colour is to be
        // cleared, and anything else is the new colour.
        std::optional<quint32> answer;
        std::optional<StyleModel> after;
        int changes;
    };
    const StyleModel onlyColor = styleOf(std::nullopt, std::nullopt, std::nullopt, 0xFF123456u);
    const StyleModel colorAndHide = styleOf(std::nullopt, std::nullopt, true, 0xFF123456u);
    // Clearing the only field leaves an empty style, not the absence of one, and counts as a
    // change. Clearing where there is no style must not create one.
    const Case cases[] = {
        {"dismissed changes nothing", onlyColor, std::nullopt, onlyColor, 0},
        {"the clear circle on only a colour leaves an empty style", onlyColor, noColorChoice, StyleModel{}, 1},
        {"the clear circle keeps the other fields", colorAndHide, noColorChoice,
         styleOf(std::nullopt, std::nullopt, true), 1},
        {"the clear circle on no style keeps no style", std::nullopt, noColorChoice, std::nullopt, 0},
        {"a colour on no style makes a style of it", std::nullopt, 0xFFE15349u,
         styleOf(std::nullopt, std::nullopt, std::nullopt, 0xFFE15349u), 1},
        {"a colour replaces the one set", colorAndHide, 0xFFE15349u,
         styleOf(std::nullopt, std::nullopt, true, 0xFFE15349u), 1},
    };
    for (const Case &c : cases) {
        StyledState state(EditorEntityKind::task, false, c.style);
        applyPickedStyleColor(state, c.answer);
        EXPECT_EQ(state.style(), c.after) << c.name;
        EXPECT_EQ(state.changes, c.changes) << c.name;
        // noColorChoice is an answer and must not end up stored as a colour. The condition skips
        // the case that ends without a style, where there is nothing to dereference.
        if (state.style())
            EXPECT_NE(state.style()->color, noColorChoice) << c.name;
    }
}

TEST(StyleRules, SeparatorField)
{
    // Typing then clearing leaves a style without a separator.
    StyledState typed(EditorEntityKind::task, false);
    setStyleSeparator(typed, QStringLiteral(";"));
    EXPECT_EQ(typed.style(), styleOf(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral(";")));
    // An empty text unsets the field, so the result equals a new StyleModel instead of one that
    // holds an empty separator.
    setStyleSeparator(typed, QString());
    EXPECT_EQ(typed.style(), StyleModel{});

    // No style stays no style.
    StyledState none(EditorEntityKind::plan, false);
    setStyleSeparator(none, QString());
    EXPECT_EQ(none.style(), std::nullopt);
    EXPECT_EQ(none.changes, 0);

    // The text is kept as typed: a line break alone, blanks around.
    setStyleSeparator(none, QStringLiteral("\n"));
    EXPECT_EQ(none.style()->separator, QStringLiteral("\n"));
    setStyleSeparator(none, QStringLiteral(" / "));
    EXPECT_EQ(none.style()->separator, QStringLiteral(" / "));
}

TEST(StyleRules, PaletteColoursWorkedOutByHand)
{
    // At 0.8 of its saturation each channel moves a fifth of the way to the middle of the lightest and the darkest
    // channel, rounded half away from zero:
    // red F44336 (244, 67, 54), middle 149: 149 + 0.8 * 95 = 225, 149 - 0.8 * 82 = 83.4, 149 - 0.8 * 95 = 73;
    // pink E91E63 (233, 30, 99), middle 131.5: 212.7, 50.3, 105.5;
    // blue grey 607D8B (96, 125, 139), middle 117.5: 100.3, 123.5, 134.7.
    const QList<quint32> &palette = stylePalette();
    // A wrong size has to end the test before palette[17] is read. The red channels 225, 83 and 73
    // are E1, 53 and 49 in hexadecimal; the 105.5 of pink rounds up to 106, which is 6A.
    ASSERT_EQ(palette.size(), 18);
    EXPECT_EQ(palette[0], 0xFFE15349u) << "red";
    EXPECT_EQ(palette[1], 0xFFD5326Au) << "pink";
    EXPECT_EQ(palette[17], 0xFF647C87u) << "blue grey";
    EXPECT_EQ(desaturatedColor(0x80F44336u, 0.8), 0x80E15349u) << "the opacity is kept";
    EXPECT_EQ(desaturatedColor(0xFF808080u, 0.8), 0xFF808080u) << "a grey has no saturation to lose";
    EXPECT_EQ(desaturatedColor(0xFFF44336u, 1.0), 0xFFF44336u);
    EXPECT_EQ(desaturatedColor(0xFFF44336u, 0.0), 0xFF959595u) << "no saturation: the middle, 149";
    // A palette entry equal to noColorChoice would clear the colour when picked instead of setting
    // it.
    EXPECT_FALSE(palette.contains(noColorChoice));
}

TEST(EditorEntityKind, ConflictRouteTypes)
{
    // A null type marks a kind without a conflict route type. The texts are not simply the names
    // of the enumeration: category goes by catg.
    const std::pair<EditorEntityKind, const char *> cases[] = {
        {EditorEntityKind::task, "task"},         {EditorEntityKind::plan, "plan"},
        {EditorEntityKind::category, "catg"},     {EditorEntityKind::progress, "progress"},
        {EditorEntityKind::clipping, "clipping"}, {EditorEntityKind::planPack, "planPack"},
        {EditorEntityKind::ptask, nullptr},       {EditorEntityKind::trigger, nullptr},
        {EditorEntityKind::planPackVariable, nullptr},
    };
    for (const auto &[kind, type] : cases) {
        // Turns the null pointer into nullopt, because the function answers such kinds with no
        // value and not with an empty text.
        const std::optional<QString> expected = type ? std::optional<QString>(QString::fromLatin1(type)) : std::nullopt;
        EXPECT_EQ(conflictRouteType(kind), expected) << enumName(kind).toStdString();
    }
}
