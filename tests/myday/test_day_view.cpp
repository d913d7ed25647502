/*
 * Checks the day list from its pure rules up to the model a page shows. The first tests call
 * layout, scrolling, error, ordering and summary functions on values built in memory. The next
 * group runs reordering and deletion against a database and reads the rows back. The last tests
 * attach models to a provider scope over such a database, change data or settings, and compare
 * what the models then report. One letter names an item throughout: rowId turns it into the uuid,
 * so an item built in memory and a stored row with the same letter are the same record.
 */
#include "app/state/catalogue_fixture.h"
#include "clipping/clipping_store.h"
#include "database/dao.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "inference/plan_infer_service.h"
#include "support/qt_app_environment.h"

#include <QAbstractItemModelTester>
#include "platform/recording_screen_port.h"
#include "task/day_rows.h"
#include "task/myday/day_list_rules.h"
#include "task/myday/day_view_store.h"
#include "task/link_summary.h"
#include "task/myday/my_day_model.h"
#include "ui/controls/active_filter_model.h"
#include "ui/controls/filter_panel_model.h"
#include "task/qml/new_item_draft.h"
#include "task/shortcuts/task_shortcuts.h"
#include "task/store/task_store.h"
#include "task/task_providers.h"
#include "pack/pack_providers.h"
#include "task/myday/startup_duties.h"
#include "task/countdown/countdown_service.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

// Builds the item in memory and writes nothing to a database. The letter serves as both uuid and
// title, so ids have to differ within one list.
TaskWrapper storedTask(char id, qint64 seq, bool done = false, std::optional<StyleModel> style = std::nullopt)
{
    Task task = Task::create(std::nullopt);
    task.uuid = rowId(id);
    task.content = QString(QLatin1Char(id));
    task.done = done;
    task.style = style;
    return TaskWrapper::task(seq, task);
}

// The proposal counterpart of storedTask, with a default plan attached because the wrapper takes
// one along with the item.
TaskWrapper proposal(char id, qint64 seq)
{
    PTask p;
    p.uuid = rowId(id);
    p.content = QString(QLatin1Char(id));
    return TaskWrapper::pTask(seq, p, Plan::create(PlanModel::create()));
}

StyleModel bannerStyle()
{
    StyleModel s;
    s.showInBanner = true;
    return s;
}

StyleModel hiddenStyle()
{
    StyleModel s;
    s.hide = true;
    return s;
}

// The first items are the done ones and the order numbers lie 1024 apart: a total of 3 with 1 done
// gives a done at 1024, b open at 2048 and c open at 3072. Ids run on from 'a', so a total above
// 26 would leave the lower-case letters.
QList<TaskWrapper> doneThenOpen(int total, int done)
{
    QList<TaskWrapper> items;
    for (int i = 0; i < total; ++i)
        items << storedTask(char('a' + i), 1024 * (i + 1), i < done);
    return items;
}

} // namespace

// ---- layout ---------------------------------------------------------------------------------------------------

TEST(DayListLayout, BannerItemsLeaveTheRowsAndHiddenItemsStillCount)
{
    const QList<TaskWrapper> items{storedTask('a', 1, false, hiddenStyle()), storedTask('b', 2),
                                   proposal('c', 3), storedTask('d', 4, false, hiddenStyle()), storedTask('e', 5)};
    const DayListLayout layout = DayListLayout::of(items, SearchModel{}, SettingsModel{}, true);
    EXPECT_EQ(layout.regular.size(), 5);
    // The rows are indexes into the regular list, not items. Hidden a and d at 0 and 3 drop out
    // here, yet the regular list above still counts 5.
    EXPECT_EQ(layout.rows, (QList<qsizetype>{1, 2, 4}));
    EXPECT_TRUE(layout.banner.isEmpty());

    SearchModel showHidden;
    showHidden.showHidden = true;
    EXPECT_EQ(DayListLayout::of(items, showHidden, SettingsModel{}, true).rows.size(), 5);
}

TEST(DayListLayout, ADayOfBannerItemsOnlyHasNoRows)
{
    const QList<TaskWrapper> items{storedTask('a', 1, false, bannerStyle()), proposal('b', 2)};
    // The layout gets the banner task alone, without the proposal, so nothing is left for the
    // rows.
    DayListLayout layout = DayListLayout::of({items[0]}, SearchModel{}, SettingsModel{}, true);
    EXPECT_EQ(layout.banner.size(), 1);
    EXPECT_TRUE(layout.rows.isEmpty());
    // The banner holds a task, so it does not count as one of proposals only.
    EXPECT_FALSE(layout.bannerProposalsOnly());
    // Reordering starts at 1 although there are no rows: the banner takes up the place before
    // them.
    EXPECT_EQ(layout.reorderStart(), 1);
    // Selection mode lists the banner items as rows, hidden ones too.
    layout = DayListLayout::forSelection(items);
    EXPECT_EQ(layout.rows.size(), 2);
    EXPECT_TRUE(layout.banner.isEmpty());
}

TEST(DayListLayout, TheTimelineNeedsADateAPositionAndNoActiveFilter)
{
    SettingsModel left;
    left.timelinePosition = TimelinePosition::left;
    const QList<TaskWrapper> items{storedTask('a', 1), storedTask('b', 2)};
    // The first check meets the three conditions; the next two each take one away, first the date,
    // then the position, which default settings do not give.
    EXPECT_TRUE(DayListLayout::of(items, {}, left, true).timeline);
    EXPECT_FALSE(DayListLayout::of(items, {}, left, false).timeline);
    EXPECT_FALSE(DayListLayout::of(items, {}, SettingsModel{}, true).timeline);

    // "Show Deleted" alone: plain rows, still dragged, with the active-filter bar; a keyword as well: no dragging.
    SearchModel deleted;
    deleted.includeDeleted = true;
    const DayListLayout onlyDeleted = DayListLayout::of(items, deleted, left, true);
    EXPECT_FALSE(onlyDeleted.timeline);
    EXPECT_FALSE(onlyDeleted.plainList);
    EXPECT_TRUE(onlyDeleted.filterBar);
    deleted.keyword = QStringLiteral("a");
    EXPECT_TRUE(DayListLayout::of(items, deleted, left, true).plainList);
}

// The expected offsets fit min(done, total - 8) * 88 - 132. With 6 done, 20 items give 6 * 88 -
// 132 = 396, 12 items give 4 * 88 - 132 = 220 and 10 items give 2 * 88 - 132 = 44. One done item
// would give -44, and a list of 3 has no eight items to keep, so both expect no scrolling. The
// flag is cleared even then.
TEST(FirstViewScroll, TodayPassesTheLeadingDoneItemsAndKeepsEightBelow)
{
    struct Case
    {
        int total;
        int done;
        FirstViewScroll expected;
    };
    const FirstViewScroll::Kind offset = FirstViewScroll::Kind::offset, none = FirstViewScroll::Kind::none;
    const Case cases[] = {
        {20, 6, {offset, 396, true}},
        {12, 6, {offset, 220, true}},
        {10, 6, {offset, 44, true}},
        {20, 1, {none, 0, true}},
        {3, 3, {none, 0, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstViewScroll(DayKind::today, doneThenOpen(c.total, c.done)), c.expected)
            << c.total << " items, " << c.done << " done";
    // A past day goes to its end whether or not items are done, and uses up the flag as today
    // does.
    EXPECT_EQ(firstViewScroll(DayKind::past, doneThenOpen(3, 0)), (FirstViewScroll{FirstViewScroll::Kind::end, 0, true}));
    // A future day leaves the flag for a later day.
    EXPECT_FALSE(firstViewScroll(DayKind::future, doneThenOpen(20, 6)).clearsFlag);
}

TEST(DayListError, AnUnansweredRequestIsANetworkFailure)
{
    using net::HttpErrorKind;
    // The auto parameter keeps the exception's own type. A parameter of a base type taken by value
    // would slice it, and the classifier would no longer see the request's kind.
    const auto kindOf = [](auto error) { return classifyDayListError(std::make_exception_ptr(error)).kind; };
    // The request's own kind decides, never the words of its message.
    for (const HttpErrorKind timeout :
         {HttpErrorKind::connectionTimeout, HttpErrorKind::sendTimeout, HttpErrorKind::receiveTimeout})
        EXPECT_EQ(kindOf(InferRequestError("Operation canceled", std::nullopt, timeout)), DayListErrorKind::timeout);
    // The text speaks of a timeout, but the kind is connectionError, so the result is network and
    // not timeout.
    EXPECT_EQ(kindOf(InferRequestError("Connection timed out", std::nullopt, HttpErrorKind::connectionError)),
              DayListErrorKind::network);
    EXPECT_EQ(kindOf(InferRequestError("Connection refused", std::nullopt, HttpErrorKind::connectionError)),
              DayListErrorKind::network);
    EXPECT_EQ(kindOf(InferRequestError("Unknown network error", std::nullopt, HttpErrorKind::unknown)),
              DayListErrorKind::network);
    // A cancelled request and a reply too large got their answer from this side: told with their own text.
    const DayListError cancelled = classifyDayListError(
        std::make_exception_ptr(InferRequestError("Request cancelled", std::nullopt, HttpErrorKind::cancelled)));
    EXPECT_EQ(cancelled.kind, DayListErrorKind::other);
    EXPECT_EQ(cancelled.text, "Request cancelled");
    EXPECT_EQ(kindOf(InferRequestError("Reply too large", std::nullopt, HttpErrorKind::tooLarge)),
              DayListErrorKind::other);
    // A reply with a status came from the server, so "timeout" in its text does not make it a
    // timeout.
    EXPECT_EQ(kindOf(InferRequestError("engine timeout", 500, HttpErrorKind::badResponse)), DayListErrorKind::other);
    const DayListError bad = classifyDayListError(
        std::make_exception_ptr(InferRequestError("Bad gateway", 502, HttpErrorKind::badResponse)));
    EXPECT_EQ(bad.kind, DayListErrorKind::other);
    EXPECT_EQ(bad.text, "Bad gateway");
    EXPECT_EQ(kindOf(StateError("broken")), DayListErrorKind::other);
}

TEST(DayListError, OnlyRequestsThatFailedOnTheNetworkAreNetworkErrors)
{
    using net::HttpErrorKind;
    // The kind unknown stands here twice: without a status it is a network failure, with status
    // 500 it is not, because a status means that the server answered. A rule that looked at the
    // kind alone would fail the last case.
    const struct
    {
        HttpErrorKind kind;
        std::optional<int> status;
        bool network;
    } cases[] = {
        {HttpErrorKind::connectionTimeout, std::nullopt, true},
        {HttpErrorKind::sendTimeout, std::nullopt, true},
        {HttpErrorKind::receiveTimeout, std::nullopt, true},
        {HttpErrorKind::connectionError, std::nullopt, true},
        {HttpErrorKind::unknown, std::nullopt, true},
        {HttpErrorKind::cancelled, std::nullopt, false},
        {HttpErrorKind::tooLarge, std::nullopt, false},
        {HttpErrorKind::badResponse, 502, false},
        {HttpErrorKind::unknown, 500, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isNetworkError(std::make_exception_ptr(InferRequestError("failed", c.status, c.kind))), c.network)
            << net::httpErrorKindName(c.kind).toStdString();
    EXPECT_FALSE(isNetworkError(std::make_exception_ptr(StateError("broken"))));
    // An empty exception pointer has to be sorted out before any rethrow, since rethrowing a null
    // one is undefined behaviour.
    EXPECT_FALSE(isNetworkError({}));
}

TEST(ReorderSeq, ADroppedRowTakesTheMidpointOfItsNewNeighbours)
{
    const QList<TaskWrapper> rows{storedTask('a', 1152), storedTask('b', 2176), storedTask('c', 3200)};
    // The target index counts the rows without the dragged one. Row a at index 1 lands between b
    // and c: (2176 + 3200) / 2 = 2688.
    EXPECT_EQ(reorderSeq(rows, 0, 1, 128).seq, 2688);
    // At the top there is no row above, so the last argument stands in as the lower neighbour:
    // (128 + 1152) / 2 = 640, and with 0 below it becomes 576.
    EXPECT_EQ(reorderSeq(rows, 2, 0, 128).seq, 640);
    EXPECT_EQ(reorderSeq(rows, 2, 0, 0).seq, 576);
}

TEST(LinkSummary, PartsFollowTheKindAndTheAccounts)
{
    ProgressDebtModel account;
    account.uuid = rowId('p');
    account.name = QStringLiteral("Reading");
    const QList<ProgressDebtModel> accounts{account};
    // The reason is put in brackets for planned on a task and for proposed on a plan. The two
    // other pairs, such as this proposed task, show the account's name alone.
    LinkFacts fromPlan{EditedItemKind::task, true, rowId('p'), PgReason::proposed, false};
    EXPECT_EQ(relationSummaryText(fromPlan, accounts), QStringLiteral("has plan, progress: Reading"));
    LinkFacts planned{EditedItemKind::task, false, rowId('p'), PgReason::planned, true};
    EXPECT_EQ(relationSummaryText(planned, accounts), QStringLiteral("progress: Reading(Planned), has parent task"));
    LinkFacts plan{EditedItemKind::plan, false, rowId('p'), PgReason::planned, false};
    EXPECT_EQ(relationSummaryText(plan, accounts), QStringLiteral("progress: Reading"));
    plan.reason = PgReason::proposed;
    EXPECT_EQ(relationSummaryText(plan, accounts), QStringLiteral("progress: Reading(Proposed)"));
    // An account that is gone leaves its part out; nothing at all gives no summary.
    LinkFacts gone{EditedItemKind::task, true, rowId('x'), std::nullopt, false};
    EXPECT_EQ(relationSummaryText(gone, accounts), QStringLiteral("has plan"));
    // No summary is nullopt and not an empty string, so a caller can tell that there is nothing to
    // show.
    EXPECT_EQ(relationSummaryText(LinkFacts{}, accounts), std::nullopt);
}

// ---- writes on a real file ----------------------------------------------------------------------------------

class DayViewWrites : public CatalogueTest
{
protected:
    DayRows rows() { return DayRows(*m_db); }
    // Gives -1 both when the item has no order row and when it has several, so a check for a
    // number also proves that exactly one row exists.
    qint64 orderOf(char id)
    {
        const auto found = m_db->selectRows<db::GlobalOrder>(db::Where::equals(QStringLiteral("entity_uuid"),
                                                                                 rowId(id).toBytes()));
        return found.size() == 1 ? found.first().seq : -1;
    }
    // Looks up by uuid alone, so rows marked deleted are found too. The row must exist, because
    // first() may not be called on an empty list.
    db::IndependentTask taskRow(char id) { return m_db->selectRows<db::IndependentTask>(db::uuidIs(rowId(id))).first(); }
    db::PotentialTask pTaskRow(char id) { return m_db->selectRows<db::PotentialTask>(db::uuidIs(rowId(id))).first(); }
};

TEST_F(DayViewWrites, ADraggedItemKeepsItsOrderRowAndAProposalIsMarkedChanged)
{
    rows().plan('P');
    rows().task('a', "a", RowDay::on("2024-05-10"), 1152);
    rows().task('b', "b", RowDay::on("2024-05-10"), 2176);
    rows().proposal('c', "c", RowDay::on("2024-05-10"), 'P', 3200);
    // The same three items as the stored rows, with equal letters and order numbers: the move is
    // worked out from this list and written to the rows of those ids.
    const QList<TaskWrapper> items{storedTask('a', 1152), storedTask('b', 2176), proposal('c', 3200)};
    int renumbered = 0;
    // Takes whatever arguments it is called with and just counts, so a request to renumber is seen
    // here without any number being rewritten.
    const RenumberDay renumber = [&](auto &&...) { ++renumbered; };
    reorderDayItem(*m_db, items, 0, 1, berlin, 0, renumber);
    EXPECT_EQ(orderOf('a'), 2688);
    // The list passed in still has the old order, with c at index 2. Its new number is (128 +
    // 1152) / 2 = 640.
    reorderDayItem(*m_db, items, 2, 0, berlin, 128, renumber);
    EXPECT_EQ(orderOf('c'), 640);
    EXPECT_TRUE(pTaskRow('c').changed);
    // Still one order row per item: both moves changed the existing rows and added none.
    EXPECT_EQ(m_db->selectRows<db::GlobalOrder>().size(), 3);
    EXPECT_EQ(renumbered, 0);

    // Numbers 1 apart leave no room: the day is renumbered.
    const QList<TaskWrapper> tight{storedTask('a', 10), storedTask('b', 11)};
    // Dropping d between a and b would need a whole number between 10 and 11. The midpoint rounds
    // down to 10, which a already has.
    reorderDayItem(*m_db, {storedTask('a', 10), storedTask('b', 11), storedTask('d', 12)}, 2, 1, berlin, 0, renumber);
    EXPECT_EQ(renumbered, 1);
}

TEST_F(DayViewWrites, DeletingTheSelectionMarksItemsAndTheirDirectChildren)
{
    rows().plan('P');
    rows().task('a', "parent", RowDay::on("2024-05-10"), 1);
    rows().task('b', "child", RowDay::on("2024-05-10"), 2, false, 'a');
    rows().task('c', "grandchild", RowDay::on("2024-05-10"), 3, false, 'b');
    rows().proposal('p', "proposal", RowDay::on("2024-05-12"), 'P', 4);
    rows().proposal('q', "sub-proposal", RowDay::on("2024-05-12"), 'P', 5, false, false, 'p');
    QStringList handed;
    // The unknown id z is passed over without failing the call. The callback gets the selected
    // task alone: neither its child b nor the proposal p is handed on.
    deleteDayItems(*m_db, {rowId('a'), rowId('p'), rowId('z')}, [&](const Task &t) { handed << t.content; });
    EXPECT_EQ(handed, QStringList{"parent"});
    EXPECT_TRUE(taskRow('a').deleted);
    EXPECT_TRUE(taskRow('b').deleted);
    // Deletion goes one level down. The child b was marked with its parent, but c hangs below b
    // and stays.
    EXPECT_FALSE(taskRow('c').deleted);
    EXPECT_EQ(taskRow('a').syncStatus, SyncStatus::pending);
    // A proposal is flagged as changed along with the deletion, where a task gets the pending sync
    // status instead.
    EXPECT_TRUE(pTaskRow('p').deleted && pTaskRow('p').changed);
    EXPECT_TRUE(pTaskRow('q').deleted && pTaskRow('q').changed);
}

// ---- the view model on a scope ------------------------------------------------------------------------------

class MyDayModelTest : public CatalogueTest
{
protected:
    // The base set-up comes first, since the overrides and the scope build on what it prepares.
    // The inference service is overridden with null, so these tests run without one. The container
    // gets the observer and the scheduler by address, so both have to outlive it.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        m_overrides = startUpOverrides();
        m_overrides.push_back(planInferProvider.overrideWithValue(nullptr));
        m_scope = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = m_overrides, .observers = {&m_observer}, .scheduler = &m_scheduler});
    }
    DayRows rows() { return DayRows(*m_db); }
    // Reads through rowCount and data as a view would, so it checks the order and the text that
    // the page gets, not the stored rows.
    QStringList titles(const MyDayModel &model) const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row), MyDayModel::TitleRole).toString();
        return out;
    }
    std::vector<ProviderOverride> m_overrides;
};

TEST_F(MyDayModelTest, TheDayOfTheSettingsWithItsCountAndAddedTasks)
{
    rows().task('a', "walk", RowDay::on("2024-05-10"), 1024);
    MyDayModel model;
    // The tester listens to the model's signals and aborts the run on an inconsistent one. It is
    // made before attach so that filling the model is checked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.attach(scope());
    EXPECT_EQ(model.shownDate(), "2024-05-10");
    EXPECT_EQ(model.dayKind(), "today");
    EXPECT_EQ(model.dateText(), "Friday, May 10");
    EXPECT_EQ(titles(model), QStringList{"walk"});
    EXPECT_EQ(model.countText(), "1 Task");

    model.setDraftContent(QStringLiteral("read"));
    EXPECT_EQ(model.draftContent(), "read");
    // The empty result means success. The padded text is stored trimmed, as the title "read" below
    // shows, and the draft is emptied.
    EXPECT_EQ(model.addDraft(QStringLiteral("  read  ")), QString());
    EXPECT_EQ(model.draftContent(), QString());
    // A new task of a day goes just above the day's first open item.
    EXPECT_EQ(titles(model), (QStringList{"read", "walk"}));
    EXPECT_EQ(model.countText(), "2 Task");
}

TEST_F(MyDayModelTest, BeforeTheDayStartMyDayIsThePreviousCalendarDay)
{
    // The clock is set before attach, because the model takes its first day from it. At 03:00 on
    // the 10th the day shown is still the 9th.
    setNow(inBerlin(2024, 5, 10, 3, 0));
    MyDayModel model;
    model.attach(scope());
    EXPECT_EQ(model.shownDate(), "2024-05-09");
    EXPECT_EQ(model.dayKind(), "past");
    // Relative days count from the calendar date: offset 0 is the 10th, so the day shown at this
    // hour is offset -1 and its kind is "past".
    EXPECT_FALSE(model.isRelativeDayChosen(0));
    EXPECT_TRUE(model.isRelativeDayChosen(-1));
    model.chooseRelativeDay(0);
    EXPECT_EQ(model.shownDate(), "2024-05-10");
    // Choosing the same day again re-arms the first view.
    scope().notifier(isFirstViewMyDayProvider)->plain().setState(false);
    model.chooseRelativeDay(0);
    EXPECT_TRUE(scope().read(isFirstViewMyDayProvider));
}

TEST_F(MyDayModelTest, TheDatePickerIsBoundedAndTheDayQuestionNamesTheDay)
{
    MyDayModel model;
    model.attach(scope());
    // The upper bound itself is accepted and the day after it refused. On the lower side, the last
    // day of 2019 is already out of range.
    EXPECT_TRUE(model.pickDay(QStringLiteral("2050-01-01")));
    EXPECT_EQ(model.shownDate(), "2050-01-01");
    EXPECT_FALSE(model.pickDay(QStringLiteral("2050-01-02")));
    EXPECT_FALSE(model.pickDay(QStringLiteral("2019-12-31")));
    // The other languages are Qt Quick tests of the page; without a table the question is English.
    EXPECT_EQ(model.shiftQuestion(-1), QStringLiteral("View the tasks of 2049-12-31?"));
}

TEST_F(MyDayModelTest, TheUndatedModeListsTheUndatedTasksAndAddsThemWithoutDate)
{
    rows().task('u', "someday", RowDay::undated(), 1);
    scope().notifier(dateIsUnspecifiedProvider)->plain().setState(true);
    MyDayModel model;
    model.attach(scope());
    EXPECT_TRUE(model.undated());
    EXPECT_EQ(model.dayKind(), "unspecified");
    EXPECT_EQ(titles(model), QStringList{"someday"});
    EXPECT_EQ(model.menuEntries(), (QStringList{"import", "multi-select"}));
    model.addDraft(QStringLiteral("later"));
    // An undated task goes to the end, unlike one added to a dated day, which goes above the first
    // open item.
    EXPECT_EQ(titles(model), (QStringList{"someday", "later"}));
    const auto stored = m_db->selectRows<db::IndependentTask>(db::Where::equals(QStringLiteral("content"), "later"));
    ASSERT_EQ(stored.size(), 1);
    // A null date and an empty one both pass, since value_or maps them to the same empty string.
    EXPECT_TRUE(stored.first().localDate.value_or(QString()).isEmpty());
    EXPECT_EQ(stored.first().startAtUtc, 0);
}

TEST_F(MyDayModelTest, KeywordFilterSelectionAndBulkDelete)
{
    rows().task('a', "buy milk", RowDay::on("2024-05-10"), 1);
    rows().task('b', "buy bread", RowDay::on("2024-05-10"), 2);
    rows().task('c', "call mum", RowDay::on("2024-05-10"), 3);
    MyDayModel model;
    model.attach(scope());
    FilterPanelModel panel;
    panel.attach(scope());
    // The panel and the model share just the scope: confirming puts the filter there and the list
    // follows without a call to the model.
    panel.confirm(QStringLiteral("buy"));
    EXPECT_EQ(titles(model), (QStringList{"buy milk", "buy bread"}));
    // With rows filtered out, the neighbours on the screen need not be neighbours in the day, so
    // dragging is off.
    EXPECT_FALSE(model.reorderable());
    EXPECT_TRUE(model.filterActive());
    // The bar above the list reads the same filter and clears it.
    ActiveFilterModel bar;
    bar.attach(scope());
    EXPECT_TRUE(bar.active());
    EXPECT_EQ(bar.keyword(), "buy");
    bar.reset();
    EXPECT_FALSE(model.filterActive());
    EXPECT_EQ(titles(model).size(), 3);

    MyDayModel selection;
    // Selection mode is set before attach, so the list is built for it from the start. This second
    // model shares the scope with the first, which lets the deletion below show up in both.
    selection.setSelectionMode(true);
    selection.attach(scope());
    // Rows 0 and 2 are "buy milk" and "call mum", so "buy bread" is what remains after the
    // deletion.
    selection.toggleSelected(0);
    selection.toggleSelected(2);
    EXPECT_EQ(selection.selectedCount(), 2);
    EXPECT_EQ(selection.deleteQuestion(), "Are you sure you want to delete 2 tasks?");
    EXPECT_FALSE(selection.allSelected());
    EXPECT_EQ(selection.deleteSelected(), QString());
    EXPECT_EQ(selection.selectedCount(), 0);
    EXPECT_EQ(titles(model), QStringList{"buy bread"});
    // The first call selects the one task left; the second finds everything selected and clears
    // the selection.
    selection.toggleAll();
    EXPECT_TRUE(selection.allSelected());
    selection.toggleAll();
    EXPECT_EQ(selection.selectedCount(), 0);
}

TEST_F(MyDayModelTest, ReorderingStoresTheNewPlace)
{
    rows().task('a', "a", RowDay::on("2024-05-10"), 1152);
    rows().task('b', "b", RowDay::on("2024-05-10"), 2176);
    rows().task('c', "c", RowDay::on("2024-05-10"), 3200);
    MyDayModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList changes;
    // Writes removals as "-first..last", insertions as "+first..last" and a reset as a word, so
    // one comparison checks the kind, the range and the order of the signals.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](auto, int first, int last) {
        changes << QStringLiteral("-%1..%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](auto, int first, int last) {
        changes << QStringLiteral("+%1..%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { changes << QStringLiteral("reset"); });
    model.attach(scope());
    // Drops what attach itself reported, leaving the signals of the move.
    changes.clear();
    // From a, b, c to c, a, b no row keeps its place at either end, so the changed range is the
    // whole list, 0 to 2.
    model.moveRow(2, 0);
    EXPECT_EQ(titles(model), (QStringList{"c", "a", "b"}));
    // Only the rows between the kept ends change.
    EXPECT_EQ(changes, (QStringList{"-0..2", "+0..2"}));
}

TEST_F(MyDayModelTest, TheFooterOffersTodaysGenerationUntilTheDayIsGenerated)
{
    MyDayModel model;
    model.attach(scope());
    EXPECT_EQ(model.generateEntry(), "today");
    // Written after attach: the entry has to follow the stored record without the model being
    // attached again.
    rows().dayRecord(QStringLiteral("2024-05-10"), true);
    EXPECT_EQ(model.generateEntry(), QString());
    // A past day never offers it; a later day without proposals offers its planned tasks.
    model.pickDay(QStringLiteral("2024-05-01"));
    EXPECT_EQ(model.generateEntry(), QString());
    model.pickDay(QStringLiteral("2024-05-20"));
    EXPECT_EQ(model.generateEntry(), "planned");
    // The wording for an empty day is the same on a later day as on today.
    EXPECT_EQ(model.countText(), "No tasks for today");
    // An empty day has nothing to export or select, so those entries are left out.
    EXPECT_EQ(model.menuEntries(), (QStringList{"import", "journal"}));
}

TEST_F(MyDayModelTest, ClearingTheVirtualTasksOffersThePlannedTasksAgain)
{
    rows().plan('P');
    rows().proposal('p', "proposed", RowDay::on("2024-05-20"), 'P', 1);
    MyDayModel model;
    model.attach(scope());
    model.pickDay(QStringLiteral("2024-05-20"));
    EXPECT_TRUE(model.hasPotential());
    EXPECT_EQ(model.generateEntry(), QString());
    // The proposal brings in "delete_ptasks", and having an item at all brings in export and
    // multi-select. Clearing removes the day's one item, so the three go together.
    EXPECT_EQ(model.menuEntries(), (QStringList{"import", "export", "multi-select", "delete_ptasks", "journal"}));
    model.clearVirtualTasks();
    EXPECT_FALSE(model.hasPotential());
    EXPECT_EQ(model.generateEntry(), "planned");
    EXPECT_EQ(model.menuEntries(), (QStringList{"import", "journal"}));
}

TEST_F(MyDayModelTest, YesterdaysUnfinishedTasksAreToldOnce)
{
    MyDayModel model;
    model.attach(scope());
    QStringList told;
    QObject::connect(&model, &MyDayModel::yesterdayReported, [&](const QString &text) { told << text; });
    auto &count = scope().notifier(yesterdayUncompletedCountProvider)->plain();
    // A count of 0 is a known result, unlike nullopt, but there is nothing to tell about it.
    count.setState(0);
    // The event loop gets a turn before each check, so a report that is delivered through it has
    // arrived by then.
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.isEmpty());
    count.setState(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(told, QStringList{"You have 2 uncompleted tasks from yesterday"});
    // After the report the count goes back to nullopt. That is what keeps the same number from
    // being told again, while a newly set one is reported.
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), std::nullopt);
    count.setState(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(told.last(), "You have 1 uncompleted task from yesterday");
}

TEST_F(MyDayModelTest, TodaysSummaryFollowsTheFiltersHiddenSwitchAndStillCopiesWhenThePageLeft)
{
    rows().task('a', "secret", RowDay::on("2024-05-10"), 1);
    // The companion carries the style alone, so the update hides the task and leaves its other
    // columns as they were.
    db::IndependentTasksCompanion hidden;
    hidden.style = std::optional<QString>(QStringLiteral(R"({"hide":true})"));
    m_db->update(hidden, db::uuidIs(rowId('a')));
    RecordingScreenPort port;
    MyDayModel model;
    model.setPort(&port);
    model.attach(scope());
    // Copying finishes through the event loop. A fixed number of turns, instead of a wait for some
    // result, also ends when nothing is to arrive.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    // Only a hidden task, and the filter hides them: nothing is copied.
    model.copySummary();
    settle();
    EXPECT_EQ(port.messages(), QStringList{"No tasks to export"});
    EXPECT_EQ(port.clipboard().text(), QString());

    // "Show Hidden" in the filter panel.
    FilterPanelModel panel;
    panel.attach(scope());
    panel.setShowHidden(true);
    // An empty keyword with the switch on: confirming applies the switch and lets the hidden task
    // through.
    panel.confirm(QString());
    model.copySummary();
    settle();
    EXPECT_EQ(port.messages().last(), "Tasks copied to clipboard");
    EXPECT_TRUE(port.clipboard().text().contains(QStringLiteral("secret")));

    // A page that has gone gets no notice, but the summary is on the clipboard.
    port.clipboard().setText(QString());
    port.setShown(false);
    model.copySummary();
    settle();
    // The count stays at 2, one message from each of the earlier copies.
    EXPECT_EQ(port.messages().size(), 2);
    EXPECT_TRUE(port.clipboard().text().contains(QStringLiteral("secret")));
}

TEST_F(MyDayModelTest, ImportedLinesBecomeTasksOfTheShownDay)
{
    MyDayModel model;
    model.attach(scope());
    // Success is the word "success" here, not the empty string that addDraft returns; a refusal
    // comes back as its message.
    EXPECT_EQ(model.importTasks(QStringLiteral("one\ntwo")), "success");
    EXPECT_EQ(titles(model), (QStringList{"one", "two"}));
    EXPECT_EQ(model.importTasks(QString()), "Empty input");
}

TEST_F(MyDayModelTest, TheSelectionMovesToNoDateOrToAPickedDay)
{
    rows().plan('P');
    rows().task('a', "parent", RowDay::on("2024-05-10"), 1);
    rows().task('b', "child", RowDay::on("2024-05-10"), 2, false, 'a');
    rows().task('c', "other", RowDay::on("2024-05-10"), 3);
    rows().proposal('p', "proposal", RowDay::on("2024-05-10"), 'P', 4);
    MyDayModel selection;
    selection.setSelectionMode(true);
    selection.attach(scope());
    selection.toggleSelected(0);
    EXPECT_EQ(selection.noDateQuestion(), "Are you sure you want to set 1 task to no date?");
    // An empty target means no date, and the empty result means that the move succeeded.
    EXPECT_EQ(selection.moveSelectedTo(QString()), QString());
    EXPECT_EQ(selection.selectedCount(), 0);
    const auto dateOf = [&](char id) {
        return m_db->selectRows<db::IndependentTask>(db::uuidIs(rowId(id))).first().localDate.value_or(QString());
    };
    // The whole tree lost its date.
    EXPECT_EQ(dateOf('a'), QString());
    // The child was not selected itself; it follows its parent.
    EXPECT_EQ(dateOf('b'), QString());
    // With a and b gone from the day, row 0 is now c, so the same index picks another task than
    // before.
    selection.toggleSelected(0);
    EXPECT_EQ(selection.moveSelectedTo(QStringLiteral("2024-05-20")), QString());
    EXPECT_EQ(dateOf('c'), "2024-05-20");
}

// ---- deferred start-up duties -------------------------------------------------------------------------------

TEST_F(MyDayModelTest, StartUpDutiesRunOnceAfterTheFrameAndReportYesterday)
{
    rows().task('y', "unfinished", RowDay::on("2024-05-09"), 1);
    const Uuid clipping = ClippingRepository::of(*m_db).insertAtEnd(Clipping::create(std::nullopt, "a note"));
    // A task deleted long before the trash retention (180 days).
    rows().task('d', "thrown away", RowDay::on("2023-01-02"), 2);
    m_db->taskDao().markDeleted(rowId('d'));
    // Sets the time back after markDeleted, so that this is the last write to the row and the
    // clean-up finds the old value.
    m_db->runStatement(QStringLiteral("UPDATE independent_tasks SET updated_at = 1000 WHERE uuid = ?"),
                       {rowId('d').toBytes()});
    // The later duties need this service, as the next test shows. It is shared beyond this test,
    // hence the reset at the end.
    CountdownService::init(*m_store);
    // The listener is held until the test ends, so the count has a reader while the duties report
    // it.
    auto count = scope().listen(yesterdayUncompletedCountProvider, [](const std::optional<qint64> &) {});
    StartupDuties duties(scope());
    // Stands in for the view's hook after a frame: steps are kept here and not run, which lets the
    // test look at the state before the first one.
    std::vector<std::function<void()>> frames;
    const auto afterFrame = [&](std::function<void()> step) { frames.push_back(std::move(step)); };
    duties.schedule(afterFrame);
    duties.schedule(afterFrame); // a rebuilt view schedules nothing more
    // Has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(frames.size(), 1u);
    // Scheduling alone does nothing yet: no count is set and the packs' provider has not been
    // created.
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), std::nullopt);
    EXPECT_FALSE(scope().exists(planPacksProvider));
    frames.front()();
    // The count is 1 for y, which lies on the day before; the deleted task d is not counted.
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), std::optional<qint64>(1));
    // The packs' list was started and is kept with its first value.
    ASSERT_TRUE(scope().exists(planPacksProvider));
    EXPECT_TRUE(scope().read(planPacksProvider).hasData());
    // The title pass started: a clipping without an address is done with at once.
    EXPECT_EQ(ClippingRepository::of(*m_db).findByUuid(clipping)->processedStatus, ProcessedStatus::processed);
    // The trash clean-up ran once: the old deletion is gone and the server is to be told.
    EXPECT_FALSE(m_db->taskDao().findWithOrder(rowId('d')).has_value());
    // Compares to the millisecond, which works as long as the test's clock stands still between
    // the clean-up and this line.
    EXPECT_EQ(m_store->getInt(QStringLiteral("last_trash_cleanup")), appClock().nowMillis());
    EXPECT_EQ(m_store->getBool(QStringLiteral("zmkSyncReportEarliestDeletedPending")), true);
    CountdownService::reset();
}

TEST_F(MyDayModelTest, WithoutTheCountdownServiceTheLaterDutiesDoNotRun)
{
    rows().task('y', "unfinished", RowDay::on("2024-05-09"), 1);
    // Clears a service that an earlier test in the same process may have set up.
    CountdownService::reset();
    auto count = scope().listen(yesterdayUncompletedCountProvider, [](const std::optional<qint64> &) {});
    StartupDuties(scope()).run();
    // The report on yesterday comes after the step that needs the service, so the unfinished task
    // y stays unreported.
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), std::nullopt);
    const auto records = m_log->records();
    // run() does not throw: the failure ends the remaining duties and shows up as a log record.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const LogRecord &r) { return r.message == countdownServiceNotInitialized; }));
    // The two clean-ups come before the timers' purge and have run.
    EXPECT_EQ(m_store->getInt(QStringLiteral("last_trash_cleanup")), appClock().nowMillis());
    EXPECT_EQ(m_store->getInt(QStringLiteral("last_progress_log_cleanup")), appClock().nowMillis());
    // The expired-countdown handler cannot be made either.
    EXPECT_THROW(scope().read(handleExpiredCountdownsProvider), StateError);
}

TEST_F(MyDayModelTest, AShortcutFillsTheDraftAndAGoneOneIsRemoved)
{
    rows().task('s', "stretch", RowDay::on("2024-05-01"), 1);
    rows().task('g', "gone", RowDay::on("2024-05-01"), 2);
    TaskStore store(*m_db);
    TaskShortcutRepository shortcuts(*m_store, store);
    // Saved before the draft attaches, so its list starts with both names in this order.
    shortcuts.saveShortcuts({rowId('s'), rowId('g')});
    NewItemDraft draft;
    draft.attach(scope());
    EXPECT_EQ(draft.shortcutNames(), (QStringList{"stretch", "gone"}));
    draft.setDate(QStringLiteral("2024-05-12"));
    EXPECT_EQ(draft.chooseShortcut(0), "stretch");
    EXPECT_EQ(draft.content(), "stretch");
    EXPECT_EQ(draft.dateText(), "2024-05-12"); // the date stays
    EXPECT_EQ(draft.shortcutLocation(0), QStringLiteral("/task/") + rowId('s').toUrlText() + "/edit");

    // Purging takes the row away altogether, while the draft still lists the shortcut at index 1.
    m_db->taskDao().purgeTasks({rowId('g')});
    // Choosing a shortcut whose task is gone gives an empty name, keeps the content from the
    // earlier choice and takes the entry off the list.
    EXPECT_EQ(draft.chooseShortcut(1), QString());
    EXPECT_EQ(draft.content(), "stretch");
    EXPECT_EQ(draft.shortcutNames(), QStringList{"stretch"});
    // A new repository reads the list back from the preferences, which proves that the removal was
    // stored and not just dropped from the draft.
    EXPECT_EQ(TaskShortcutRepository(*m_store, store).loadShortcuts(), QList<Uuid>{rowId('s')});
}

TEST_F(MyDayModelTest, APlanDraftHasNoShortcutsAndATaskDraftGetsThemBack)
{
    rows().task('s', "stretch", RowDay::on("2024-05-01"), 1);
    TaskStore store(*m_db);
    TaskShortcutRepository(*m_store, store).saveShortcuts({rowId('s')});
    NewItemDraft draft;
    draft.attach(scope());
    // Changing the kind hides the shortcuts without deleting them, so going back to a task shows
    // the stored one again.
    draft.setKind(QStringLiteral("plan"));
    EXPECT_EQ(draft.shortcutNames(), QStringList());
    draft.setKind(QStringLiteral("task"));
    EXPECT_EQ(draft.shortcutNames(), QStringList{"stretch"});
}
