// The actions of the plan editor's "Description" section and chip lists on a recording screen port: the multi-line
// text page of a list, the source card's route and a chip's question, answered as the user would.
#include "plan_edit/qml/chip_list_actions.h"
#include "plan_edit/qml/description_section_model.h"
#include "platform/recording_screen_port.h"

#include "port_questions.h"
#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;
using zmk::test::nextQuestion;
using zmk::test::settle;

namespace {

// The editor of a plan whose description is `desc` (JSON).
struct PlanEditor
{
    explicit PlanEditor(const char *desc)
    {
        PlanModel model = PlanModel::create();
        model.desc = js(desc);
        // The editor owns the draft holder, so tests reach the draft through the editor rather
        // than through a holder of their own.
        editor = std::make_unique<EntityEditModel>(
            std::make_unique<PlanModelDraftNotifier>(PlanModelDraftNotifier::fromPlan(Plan::create(model))));
        section.setEditor(editor.get());
        section.setPort(&port);
    }
    // The editor hands out its edit state under a base type. A cast to a reference throws
    // std::bad_cast on any other type, so a wrong setup fails at once.
    const PlanModel &draft() const { return dynamic_cast<const PlanModelDraftNotifier &>(editor->editState()).draft(); }

    RecordingScreenPort port;
    std::unique_ptr<EntityEditModel> editor;
    // Declared last so that it is destroyed first, while the editor and the port it was given
    // pointers to are still alive.
    DescriptionSectionModel section;
};

} // namespace

TEST(DescriptionFlows, EditOpensTheTextPageOnTheLinesAndTakesTheTrimmedLines)
{
    PlanEditor plan(R"(["a","b"])");
    EXPECT_EQ(plan.section.shape(), "list");
    EXPECT_EQ(plan.section.countText(), "Total 2 items");
    // This starts the flow and returns. The question appears on the port, and the draft changes
    // after the page has been answered and `settle` has run.
    plan.section.editLines();
    const QVariantMap page = nextQuestion(plan.port);
    EXPECT_EQ(page.value("kind"), "importText");
    EXPECT_EQ(page.value("title"), "Import Multiple");
    EXPECT_EQ(page.value("hint"), "One description per line...");
    EXPECT_EQ(page.value("confirmLabel"), "Confirm");
    EXPECT_EQ(page.value("initialText"), "a\nb");
    EXPECT_EQ(page.value("offerFromFile"), false);
    EXPECT_TRUE(plan.section.busy());

    // The id ties both the submitted text and the closing answer to this one page.
    const int id = page.value("id").toInt();
    QStringList replies;
    // Connected before the submit, because the reply comes while `submitText` runs: it is checked
    // right after, with no `settle` in between.
    QObject::connect(&plan.port, &ScreenPort::textSubmitted, [&](int, const QString &reply) { replies << reply; });
    // Lines are trimmed and blank ones dropped: "  x\n\n y  \n" splits into "  x", "", " y  " and
    // "", which leaves x and y.
    plan.port.submitText(id, "  x\n\n y  \n");
    EXPECT_EQ(replies, QStringList{"success"});
    // Nothing changes before the page has closed.
    EXPECT_EQ(plan.draft().desc, js(R"(["a","b"])"));
    // Submitting and closing are two steps. The section stores the lines on this answer, not on
    // the submit.
    plan.port.answer(id, QStringLiteral("success"));
    settle();
    EXPECT_EQ(plan.draft().desc, js(R"(["x","y"])"));
    EXPECT_FALSE(plan.section.busy());
}

TEST(DescriptionFlows, LeavingTheTextPageOrTheScreenChangesNothing)
{
    PlanEditor plan(R"(["a"])");
    plan.section.editLines();
    // A null answer stands for leaving the page without handing over a text.
    plan.port.answerNext(QVariant());
    settle();
    EXPECT_EQ(plan.draft().desc, js(R"(["a"])"));

    // The screen goes while the page is open: the text it handed over is dropped.
    plan.section.editLines();
    const int id = nextQuestion(plan.port).value("id").toInt();
    plan.port.submitText(id, "z");
    // No answer follows the submit here. Hiding the screen ends the flow, so a text that was
    // submitted but not closed with "success" never reaches the draft.
    plan.port.setShown(false);
    settle();
    EXPECT_EQ(plan.draft().desc, js(R"(["a"])"));
}

TEST(DescriptionFlows, EditAsksNothingOfAnotherShape)
{
    // The second description is a list in JSON, but its number keeps it from being a list of
    // texts. It is shown in the "text" shape and there are no lines to edit.
    for (const char *desc : {R"("text")", R"(["a",1])"}) {
        PlanEditor plan(desc);
        EXPECT_EQ(plan.section.shape(), "text");
        plan.section.editLines();
        // Gives a flow that had started the chance to ask, so that finding no question means
        // something.
        settle();
        EXPECT_TRUE(plan.port.questions().isEmpty()) << desc;
    }
}

TEST(DescriptionFlows, TheSourceCardOpensTheClippingCategoryPage)
{
    PlanEditor plan(R"({"source":"clipping","id":"0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f","name":"Quotes"})");
    EXPECT_EQ(plan.section.shape(), "source");
    EXPECT_EQ(plan.section.sourceTitle(), "Clippings");
    EXPECT_EQ(plan.section.sourceName(), "Quotes");
    EXPECT_TRUE(plan.section.showCurrent());
    plan.section.openSource();
    const QVariantMap push = nextQuestion(plan.port);
    EXPECT_EQ(push.value("kind"), "push");
    EXPECT_EQ(push.value("name"), "clippingsCategory");
    const Uuid id = Uuid::parse(QStringLiteral("0190b6a2-8f3e-7c3a-9a7e-3b2f1c4d5e6f"));
    // The route takes the id in its URL form, so the expected value goes through `toUrlText` as
    // well.
    EXPECT_EQ(push.value("parameters").toMap().value("catId"), id.toUrlText());
    // The page closes (its back arrow) and the flow ends, leaving nothing suspended.
    plan.port.answerNext(QVariant());
    settle();
    EXPECT_EQ(plan.port.pendingCount(), 0);
}

TEST(DescriptionFlows, TheCountReadsInTheSingularForOneItem)
{
    // Zero takes the plural like 12 does; 1 drops the "s".
    EXPECT_EQ(DescriptionSectionModel::itemCountText(0), "Total 0 items");
    EXPECT_EQ(DescriptionSectionModel::itemCountText(1), "Total 1 item");
    EXPECT_EQ(DescriptionSectionModel::itemCountText(12), "Total 12 items");
}

// A delete is passed on as the `removeRequested` signal with the chip's text; whoever owns the
// list does the removing. A copy is finished by the actions themselves, with the clipboard and a
// message.
TEST(ChipFlows, AChipsAnswerCopiesDeletesOrDoesNothing)
{
    struct Case
    {
        QVariant answer;
        QString clipboard;
        // How many times `removeRequested` is expected. Counting instead of setting a flag also
        // catches a signal sent twice.
        int removed;
        QStringList messages;
    };
    for (const Case &c : {Case{QStringLiteral("copy"), "work", 0, {"Copied to clipboard"}},
                          Case{QStringLiteral("delete"), "", 1, {}}, Case{QVariant(), "", 0, {}}}) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        // The port comes before the actions so that it outlives the object holding a pointer to
        // it.
        RecordingScreenPort port;
        ChipListActions actions;
        actions.setPort(&port);
        int removed = 0;
        QObject::connect(&actions, &ChipListActions::removeRequested, [&](const QString &text) {
            EXPECT_EQ(text, "work");
            ++removed;
        });
        actions.tapChip("work");
        const QVariantMap dialog = nextQuestion(port);
        EXPECT_EQ(dialog.value("page"), "qrc:/Zelmarik/PlanEdit/ChipChoiceDialog.qml");
        EXPECT_EQ(dialog.value("properties").toMap().value("title"), "work");
        EXPECT_EQ(dialog.value("properties").toMap().value("message"), "Copy or delete \"work\"?");
        port.answerNext(c.answer);
        settle();
        // The three checks run for all answers, so a delete must leave the clipboard and the
        // messages alone, and a null answer must leave no trace anywhere.
        EXPECT_EQ(port.clipboard().text(), c.clipboard);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(port.messages(), c.messages);
    }
}

// "  work  " is handed over as "work". A text of blanks and a cancelled dialog send no signal at
// all; a signal with an empty text would show up as one empty entry in `added`.
TEST(ChipFlows, TheAddDialogHandsOverOnlyATrimmedText)
{
    struct Case
    {
        QVariant answer;
        QStringList added;
    };
    for (const Case &c : {Case{QStringLiteral("  work  "), {"work"}}, Case{QStringLiteral("   "), {}},
                          Case{QVariant(), {}}}) {
        RecordingScreenPort port;
        ChipListActions actions;
        actions.setPort(&port);
        QStringList added;
        QObject::connect(&actions, &ChipListActions::addRequested, [&](const QString &text) { added << text; });
        actions.addItem();
        EXPECT_EQ(nextQuestion(port).value("page"), "qrc:/Zelmarik/PlanEdit/ChipAddDialog.qml");
        EXPECT_TRUE(actions.busy());
        port.answerNext(c.answer);
        settle();
        EXPECT_EQ(added, c.added);
        // Busy has to end after an answer that adds nothing too, or the actions would stay blocked
        // after a cancelled dialog.
        EXPECT_FALSE(actions.busy());
    }
}
