// The flows of the trigger dialog on a recording screen port: the kind chooser and the dialog are asked as the
// page's questions, and the test answers them as the user would.
#include "plan_edit/qml/plan_triggers_model.h"
#include "plan_edit/qml/trigger_editor_state.h"
#include "plan_edit/qml/trigger_flows.h"
#include "platform/clock.h"
#include "platform/recording_screen_port.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include "port_questions.h"
#include "trigger_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::trig;

namespace {

// Thursday 7 March 2024, noon, on the device's clock.
class TriggerFlows : public ::testing::Test
{
protected:
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    void TearDown() override { Zone::setLocalZoneId({}); }

    // Lets the loop run until `port` has a question open.
    static QVariantMap nextQuestion(RecordingScreenPort &port) { return test::nextQuestion(port); }
    static TriggerEditorState *editorOf(const QVariantMap &question)
    {
        return qobject_cast<TriggerEditorState *>(
            question.value(QStringLiteral("properties")).toMap().value(QStringLiteral("editor")).value<QObject *>());
    }
    static void settle() { test::settle(); }

    FakeClock m_clock{DateTime::fromCivil(Zone::named(QStringLiteral("Europe/Berlin")), 2024, 3, 7, 12, 0).epochMicros()};
    ScopedClock m_installed{m_clock};
};

PlanModelDraftNotifier planWith(const QList<TriggerModel> &triggers)
{
    PlanModel model = PlanModel::create({.desc = "Read"});
    model.trigger = triggers;
    return PlanModelDraftNotifier::fromPlan(Plan::create(model));
}

} // namespace

TEST_F(TriggerFlows, ANewTriggerOfTheChosenKindComesBackWhenSaved)
{
    RecordingScreenPort port;
    QCoro::Task<std::optional<TriggerModel>> picking = pickNewTrigger(port);

    const QVariantMap sheet = nextQuestion(port);
    EXPECT_EQ(sheet.value(QStringLiteral("kind")), "page");
    EXPECT_EQ(sheet.value(QStringLiteral("page")), triggerKindSheetLocation);
    port.answerNext(QStringLiteral("yearly"));

    const QVariantMap dialog = nextQuestion(port);
    EXPECT_EQ(dialog.value(QStringLiteral("page")), triggerEditorDialogLocation);
    TriggerEditorState *editor = editorOf(dialog);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isNew());
    EXPECT_TRUE(editor->simpleFormAllowed());
    EXPECT_EQ(editor->form(), "yearly");
    // The yearly default of the local today: from its year, on its month and day.
    EXPECT_EQ(editor->notifier().draft(), trig(R"({"pattern":"DateRP","from":"2024","every":["3-7"]})"));
    editor->notifier().setFrom(CivilDate{2025, 1, 1});
    port.answerNext(true);
    EXPECT_EQ(test::waitFor(std::move(picking)), trig(R"({"pattern":"DateRP","from":"2025-01-01","every":["3-7"]})"));
}

TEST_F(TriggerFlows, NothingComesBackWithoutAChoiceASaveOrThePage)
{
    {
        // The chooser dismissed: no dialog.
        RecordingScreenPort port;
        QCoro::Task<std::optional<TriggerModel>> picking = pickNewTrigger(port);
        nextQuestion(port);
        port.answerNext(QVariant());
        EXPECT_EQ(test::waitFor(std::move(picking)), std::nullopt);
        EXPECT_EQ(port.questions().size(), 1);
    }
    {
        // Cancelled, and deleted (a new trigger offers no Delete, but a false answer is no save either).
        for (const QVariant &answer : {QVariant(), QVariant(false)}) {
            RecordingScreenPort port;
            QCoro::Task<std::optional<TriggerModel>> picking = pickNewTrigger(port);
            nextQuestion(port);
            port.answerNext(QStringLiteral("daily"));
            nextQuestion(port);
            port.answerNext(answer);
            EXPECT_EQ(test::waitFor(std::move(picking)), std::nullopt);
        }
    }
    {
        // The page went away while the dialog was open.
        RecordingScreenPort port;
        QCoro::Task<std::optional<TriggerModel>> picking = pickNewTrigger(port);
        nextQuestion(port);
        port.answerNext(QStringLiteral("whatIf"));
        nextQuestion(port);
        port.setShown(false);
        EXPECT_EQ(test::waitFor(std::move(picking)), std::nullopt);
    }
}

TEST_F(TriggerFlows, TheListAppendsAddedTriggersOnlyWhileThePageIsShown)
{
    PlanModelDraftNotifier draft = planWith({});
    RecordingScreenPort port;
    PlanTriggersModel list;
    list.setPort(&port);
    list.attach(&draft);

    list.addTrigger();
    EXPECT_TRUE(list.busy());
    nextQuestion(port);
    list.addTrigger(); // a second "+" while the chooser is open asks nothing
    port.answerNext(QStringLiteral("weekly"));
    nextQuestion(port);
    port.answerNext(true);
    settle();
    EXPECT_FALSE(list.busy());
    EXPECT_EQ(draft.triggers(), (QList<TriggerModel>{trig(R"({"pattern":"DateRP","from":"2024-03-07","every":["Thur"]})")}));
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.data(list.index(0), PlanTriggersModel::LabelRole), "weekly");
    EXPECT_EQ(list.data(list.index(0), PlanTriggersModel::SentenceRole), "every week on Thursday");

    // Saved after the page was closed: nothing is added.
    list.addTrigger();
    nextQuestion(port);
    port.answerNext(QStringLiteral("daily"));
    nextQuestion(port);
    const int dialog = port.firstOpenQuestion();
    port.close();
    port.answer(dialog, true);
    settle();
    EXPECT_EQ(draft.triggers().size(), 1);
}

TEST_F(TriggerFlows, ARowsAnswerReplacesOrRemovesItsTrigger)
{
    PlanModelDraftNotifier draft = planWith({trig(R"({"pattern":"DateRP","every":["day"]})"),
                                             trig(R"({"pattern":"DependP","if":"exam","after":"2d"})")});
    RecordingScreenPort port;
    PlanTriggersModel list;
    list.setPort(&port);
    list.attach(&draft);
    EXPECT_EQ(list.data(list.index(1), PlanTriggersModel::LabelRole), "whatIf");
    EXPECT_EQ(list.data(list.index(1), PlanTriggersModel::SentenceRole), "2 day after exam");

    // The field form of the condition; its edit replaces the trigger on Save.
    list.editTriggerAt(1, false, false);
    TriggerEditorState *editor = editorOf(nextQuestion(port));
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isNew());
    EXPECT_EQ(editor->form(), "depend");
    editor->editField(QStringLiteral("before"), QStringLiteral("Sat"));
    port.answerNext(true);
    settle();
    EXPECT_EQ(draft.triggers().at(1), trig(R"({"pattern":"DependP","if":"exam","after":"2d","before":"Sat"})"));

    // Cancel leaves the list as it was, though the form edited its own draft.
    list.editTriggerAt(0, true);
    editor = editorOf(nextQuestion(port));
    EXPECT_EQ(editor->form(), "daily");
    editor->notifier().dailyToTrigger(DailyFormValues{4});
    port.answerNext(QVariant());
    settle();
    EXPECT_EQ(draft.triggers().at(0), trig(R"({"pattern":"DateRP","every":["day"]})"));

    // Delete removes it.
    list.editTriggerAt(0, true);
    nextQuestion(port);
    port.answerNext(false);
    settle();
    EXPECT_EQ(draft.triggers(), (QList<TriggerModel>{trig(R"({"pattern":"DependP","if":"exam","after":"2d","before":"Sat"})")}));
    EXPECT_EQ(list.rowCount(), 1);

    // An index outside the list asks nothing.
    list.editTriggerAt(5, true);
    settle();
    EXPECT_EQ(port.pendingCount(), 0);
    list.attach(nullptr);
}

TEST_F(TriggerFlows, EachWayIntoARowChoosesItsFormAndWhetherDeleteIsOffered)
{
    // A daily trigger and a condition: each has its simple form and the field form of its pattern.
    PlanModelDraftNotifier draft = planWith({trig(R"({"pattern":"DateRP","every":["day"]})"),
                                             trig(R"({"pattern":"DependP","if":"exam","after":"2d"})")});
    RecordingScreenPort port;
    PlanTriggersModel list;
    list.setPort(&port);
    list.attach(&draft);
    struct Way
    {
        int row;
        bool simple;
        bool deletable;
        const char *form;
    };
    for (const Way &way : {Way{0, true, true, "daily"}, Way{0, false, false, "dateList"}, Way{0, true, false, "daily"},
                           Way{1, true, true, "condition"}, Way{1, false, false, "depend"}}) {
        list.editTriggerAt(way.row, way.simple, way.deletable);
        TriggerEditorState *editor = editorOf(nextQuestion(port));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->form(), way.form) << way.row << way.simple;
        EXPECT_EQ(editor->deletable(), way.deletable) << way.row << way.simple;
        EXPECT_EQ(editor->canDelete(), way.deletable) << way.row << way.simple;
        port.answerNext(QVariant());
        settle();
    }
    EXPECT_EQ(draft.triggers().size(), 2);

    // A new trigger never offers Delete, whatever it is opened with.
    auto notifier = std::make_shared<TriggerDraftNotifier>(trig(R"({"pattern":"DateRP","every":["day"]})"));
    QCoro::Task<std::optional<bool>> asking =
        showTriggerEditorDialog(port, notifier, {.newTrigger = true, .deletable = true});
    TriggerEditorState *added = editorOf(nextQuestion(port));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->isNew());
    EXPECT_FALSE(added->canDelete());
    port.answerNext(QVariant());
    EXPECT_EQ(test::waitFor(std::move(asking)), std::nullopt);
    list.attach(nullptr);
}
