#include "catalogue_fixture.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "database/plan_repository.h"
#include "state/service_providers.h"
#include "task/day_rows.h"
#include "task/task_providers.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

DateTime berlinDay(int y, int mo, int d)
{
    return inBerlin(y, mo, d, 0, 0);
}

// The item texts of a list provider's data; its state's kind otherwise.
template<typename P> QString listOf(ProviderContainer &scope, const P &provider)
{
    const AsyncValue<QList<TaskWrapper>> state = scope.read(provider);
    // The error is asked for first, so a state that held both an error and data would be shown as
    // the error.
    if (state.hasError())
        return QStringLiteral("error: ") + describeError(state.error());
    if (!state.hasData())
        return QStringLiteral("loading");
    return itemTexts(state.requireValue()).join(QLatin1Char(' '));
}

// Each row has a one-letter key, and rowId of that letter gives its id. Tests choose letters not
// taken by SetUp and refer to the seeded rows by theirs, such as 't' for today's task.
class DayProvidersTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Two plans, and rows of the days around "today" (12:00 on 10 May in Berlin).
        rows().plan('P', "walk");
        // The last number is the order number, shown after the @ in the expected texts and used
        // for sorting. Further arguments, used in some tests, mark the row as deleted and name its
        // parent's key.
        rows().task('u', "undated", RowDay::undated(), 1);
        rows().task('y', "yesterday", RowDay::on("2024-05-09"), 1);
        rows().proposal('1', "yesterday's proposal", RowDay::on("2024-05-09"), 'P', 2);
        rows().task('t', "today", RowDay::on("2024-05-10"), 10);
        rows().proposal('2', "today's proposal", RowDay::on("2024-05-10"), 'P', 5);
        rows().task('f', "later", RowDay::on("2024-05-12"), 30);
        rows().proposal('3', "proposed", RowDay::on("2024-05-12"), 'P', 20);
    }

    // Makes a new helper for each call. What it writes lives in the database, so nothing is lost
    // with the helper.
    DayRows rows() { return DayRows(*m_db); }

    // The scope with an inference client (to no server) and a generation that writes down its dates and, when
    // asked to, stores a task for the day or fails.
    void withGeneration()
    {
        m_overrides = startUpOverrides();
        // Today's list asks for a generation when there is a client, so the pointer must not be
        // null here.
        auto client = std::shared_ptr<PlanInferClient>(
            createPlanInferClient(QStringLiteral("http://127.0.0.1:9"), InferServiceSettings{}, {}, m_logger.get()));
        m_overrides.push_back(planInferProvider.overrideWithValue(client));
        // The lambda keeps this and reads m_failWith and m_generates each time it runs, so a test
        // can switch them after the scope has been built.
        m_overrides.push_back(generateTasksForDayProvider.overrideWithValue(
            [this](db::AppDatabase &database, DateTime date, std::shared_ptr<PlanInferClient> given, Ref,
                   SettingsModel) -> QCoro::Task<void> {
                // Written down before the failure is thrown, so failed attempts count as well. A
                // missing client would show in the text and break the comparison with the bare
                // date.
                m_generated << formatLocalDate(date) + (given ? "" : " without client");
                if (m_failWith)
                    std::rethrow_exception(m_failWith);
                if (m_generates)
                    DayRows(database).task('g', "generated", RowDay::on(formatLocalDate(date)), 11);
                // One of the keywords that make this a coroutine. The exception above therefore
                // ends up in the returned task and reaches whoever awaits it, instead of leaving
                // the call itself.
                co_return;
            }));
        // Replaces the fixture's scope. A reference got from scope() before this line would refer
        // to a destroyed container.
        m_scope = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = m_overrides, .observers = {&m_observer}, .scheduler = &m_scheduler});
    }

    std::vector<std::chrono::milliseconds> retryDelays() const
    {
        std::vector<std::chrono::milliseconds> out;
        // Entries without a delay are work to run at once, so they are left out and just the real
        // waits remain. An entry stays in the list after it has run, which is why the count grows
        // from retry to retry.
        for (const auto d : m_scheduler.delays())
            if (d.count() > 0)
                out.push_back(d);
        return out;
    }

    std::vector<ProviderOverride> m_overrides;
    QStringList m_generated;
    // When set, a successful run stores "generated" with order number 11, right behind today's
    // task with 10.
    bool m_generates = true;
    // Null means success. Otherwise the same exception is thrown again on every run until the test
    // changes it.
    std::exception_ptr m_failWith;
};

} // namespace

TEST_F(DayProvidersTest, TheDayListFollowsTheKindOfTheSelectedDay)
{
    withGeneration();
    ProviderContainer &s = scope();
    // Today: the stored tasks after the day's generation; today's proposals are never listed directly.
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10 generated@11");
    // One read, one generation, for the calendar date. The same single entry is expected after the
    // other days below, which proves that none of them generated anything.
    EXPECT_EQ(m_generated, QStringList{"2024-05-10"});

    // A past day: its stored tasks only, nothing generated.
    s.notifier(selectedDateProvider)->plain().setDate(inBerlin(2024, 5, 9, 15, 0));
    // The proposal of 9 May has order number 2 and would follow here if past days listed
    // proposals.
    EXPECT_EQ(listOf(s, tasksProvider(false)), "yesterday@1");
    // A future day: its stored tasks and its proposals by order number.
    s.notifier(selectedDateProvider)->plain().setDay(inBerlin(2024, 5, 12, 15, 0));
    // Tasks and proposals are merged into one list: the proposal with 20 comes before the task
    // with 30, though the task was stored first.
    EXPECT_EQ(listOf(s, tasksProvider(false)), "proposed@20 later@30");
    // No date: the undated tasks.
    s.notifier(dateIsUnspecifiedProvider)->plain().setState(true);
    EXPECT_EQ(listOf(s, tasksProvider(false)), "undated@1");
    EXPECT_EQ(m_generated, QStringList{"2024-05-10"});

    // The lists are live.
    s.notifier(dateIsUnspecifiedProvider)->plain().setState(false);
    // The undated switch did not clear the selected day, so the list is back at 12 May. Order
    // number 25 puts the new proposal between 20 and 30.
    rows().proposal('4', "more", RowDay::on("2024-05-12"), 'P', 25);
    EXPECT_EQ(listOf(s, tasksProvider(false)), "proposed@20 more@25 later@30");
}

TEST_F(DayProvidersTest, WithoutAnInferenceClientTodayIsNotGenerated)
{
    auto overrides = startUpOverrides();
    // A null client stands for a server that is not configured. The generation is replaced as
    // well, so a call would leave its date in m_generated.
    overrides.push_back(planInferProvider.overrideWithValue(nullptr));
    overrides.push_back(generateTasksForDayProvider.overrideWithValue([this](db::AppDatabase &, DateTime date,
                                                                             std::shared_ptr<PlanInferClient>, Ref,
                                                                             SettingsModel) -> QCoro::Task<void> {
        m_generated << formatLocalDate(date);
        co_return;
    }));
    ProviderContainer s({.overrides = overrides, .scheduler = &m_scheduler});
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10");
    EXPECT_TRUE(m_generated.isEmpty());
}

TEST_F(DayProvidersTest, AFailedGenerationIsRetriedThenReportedAndTheStoredTasksAreListed)
{
    // A failed request is the kind of error that is tried again; the FormatError further down is
    // not.
    m_failWith = std::make_exception_ptr(InferRequestError("Connection refused", std::nullopt));
    withGeneration();
    ProviderContainer &s = scope();
    EXPECT_EQ(listOf(s, tasksProvider(false)), "loading");
    for (int i = 0; i < 3; ++i) {
        // The first attempt has already failed and asked for the first delay, so in round i there
        // are i + 1 delays.
        ASSERT_EQ(retryDelays().size(), size_t(i + 1));
        EXPECT_EQ(listOf(s, tasksProvider(false)), "loading"); // the state stays while a retry waits
        EXPECT_EQ(s.read(dayGenerationFailureProvider), std::nullopt);
        // Runs the waiting retry, which fails again. After three rounds there have been the first
        // attempt and three retries, hence the four recorded dates.
        m_scheduler.runNext();
    }
    // Compares the lengths and the order of the waits with the list the provider works from.
    // Changing the number of delays there also means changing the loop above.
    EXPECT_EQ(retryDelays(), dayListRetryDelays);
    EXPECT_EQ(m_generated.size(), 4);
    // The fourth failure is told, logged as a warning, and what was stored before is listed.
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10");
    std::optional<GenerationFailure> failure = s.read(dayGenerationFailureProvider);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Connection refused");
    EXPECT_EQ(formatLocalDate(failure->date), "2024-05-10");
    EXPECT_TRUE(warnings().contains("Generating the tasks of 2024-05-10 failed: Connection refused"))
        << warnings().join(QLatin1Char('\n')).toStdString();

    // Another failure (a broken reply, the database's) is told at once, without retries.
    m_scheduler.runAll();
    m_failWith = std::make_exception_ptr(FormatError("Inference reply is not a list of days"));
    // The same calendar day with another time of day. The value differs, so the list is built
    // again and runs the generation with the new error.
    s.notifier(selectedDateProvider)->plain().setDate(inBerlin(2024, 5, 10, 18, 0));
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10");
    // Still the three delays from before: this error was reported without a wait.
    EXPECT_EQ(retryDelays().size(), 3u);
    const quint64 first = failure->number;
    failure = s.read(dayGenerationFailureProvider);
    EXPECT_EQ(failure->message, "Inference reply is not a list of days");
    // Both failures concern the same day. The growing number tells a new failure from the old one
    // even where date and message are equal.
    EXPECT_GT(failure->number, first);

    // A success lists the generated task.
    m_failWith = nullptr;
    // Resetting m_failWith is nothing a provider can notice, so the list has to be told to build
    // again.
    s.invalidate(tasksProvider(false));
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10 generated@11");
}

TEST_F(DayProvidersTest, TheIgnoredFilterIsTheDefaultOne)
{
    // The trailing 't' makes this row a child of today's task. The next row is marked as deleted.
    rows().task('c', "child", RowDay::on("2024-05-10"), 12, false, 't');
    rows().task('d', "gone", RowDay::on("2024-05-10"), 13, true);
    withGeneration();
    // Without the generated row the expected texts hold nothing but stored tasks.
    m_generates = false;
    ProviderContainer &s = scope();
    SearchModel filter;
    filter.keyword = QStringLiteral("nothing like it");
    filter.includeDeleted = true;
    filter.includeChildren = true;
    s.notifier(filterProvider)->plain().update(filter);
    EXPECT_EQ(listOf(s, tasksProvider(false)), "");
    // The argument true passes over the list filter. The default rules apply: the child stands in
    // brackets under its parent and not on its own, and the deleted task is left out.
    EXPECT_EQ(listOf(s, tasksProvider(true)), "today@10[child@12]");
    filter.keyword = std::nullopt;
    s.notifier(filterProvider)->plain().update(filter);
    // Without the keyword the two switches show: includeChildren lists the child a second time as
    // an item of its own, and includeDeleted brings in the deleted one.
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10[child@12] child@12 gone@13");
}

TEST_F(DayProvidersTest, TodaysWidgetListIsTheShiftedDay)
{
    // 03:00 on 11 May with a 06:00 day start: still 10 May, listed as a past day (nothing generated).
    setNow(inBerlin(2024, 5, 11, 3, 0));
    withGeneration();
    EXPECT_EQ(listOf(scope(), todayTasksProvider), "today@10");
    // There is a client and the calendar already says 11 May, yet nothing was generated, since
    // this list goes by the shifted day.
    EXPECT_TRUE(m_generated.isEmpty());
    // At the day start it moves on.
    setNow(inBerlin(2024, 5, 11, 6, 1));
    dayClockFires();
    rows().task('n', "new day", RowDay::on("2024-05-11"), 1);
    // m_generates is still on, so a generation for 11 May would have added "generated@11". The
    // list shows the stored row alone.
    EXPECT_EQ(listOf(scope(), todayTasksProvider), "new day@1");
}

TEST_F(DayProvidersTest, AllSelectedNeedsEveryListedItem)
{
    withGeneration();
    // Leaves the task 't' as the single item of today. With a generated row, toggling 't' would
    // not be enough.
    m_generates = false;
    ProviderContainer &s = scope();
    // Keeps the provider in use for the whole test. The selection ends with its last listener, so
    // without this one the toggled id could be lost between two reads.
    auto listener = s.listen(isAllSelectedProvider, [](bool) {});
    EXPECT_FALSE(s.read(isAllSelectedProvider));
    s.notifier(selectedTasksProvider)->plain().toggle(rowId('t'));
    EXPECT_TRUE(s.read(isAllSelectedProvider));
    // A day without items is never all selected.
    s.notifier(selectedDateProvider)->plain().setDate(inBerlin(2024, 5, 20, 9, 0));
    // Asking whether every item is selected comes out true for an empty list, so that case needs
    // an answer of its own.
    EXPECT_FALSE(s.read(isAllSelectedProvider));
}

TEST_F(DayProvidersTest, SubItemsAndTheQuestionsOfADay)
{
    rows().task('a', "sub", RowDay::on("2024-05-10"), 3, false, 't');
    rows().proposal('5', "sub proposal", RowDay::on("2024-05-12"), 'P', 21, false, false, '3');
    ProviderContainer &s = scope();
    // The flag in the key says whose children are meant: false for those of a task, true for those
    // of a proposal.
    auto a = s.listen(subTasksProvider({false, rowId('t')}), [](const auto &) {});
    auto b = s.listen(subTasksProvider({true, rowId('3')}), [](const auto &) {});
    EXPECT_EQ(listOf(s, subTasksProvider({false, rowId('t')})), "sub@3");
    EXPECT_EQ(listOf(s, subTasksProvider({true, rowId('3')})), "sub proposal@21");

    // The day and the zone name together are the key, so the same pair has to be passed to listen
    // and to read to reach the same provider.
    const std::pair<DateTime, QString> day{berlinDay(2024, 5, 12), berlin};
    auto c = s.listen(notGenTasksProvider(day), [](const auto &) {});
    auto d = s.listen(pTasksIsEmptyProvider(day), [](const auto &) {});
    // True although 12 May has a task and a proposal: the answer depends on the day record and not
    // on the rows of the day. It turns false below once the record is written.
    EXPECT_EQ(s.read(notGenTasksProvider(day)).requireValue(), true);
    // Proposals '3' and '5' lie on this day, so it is not empty; 13 May below has none.
    EXPECT_EQ(s.read(pTasksIsEmptyProvider(day)).requireValue(), false);
    rows().dayRecord("2024-05-12", true);
    EXPECT_EQ(s.read(notGenTasksProvider(day)).requireValue(), false);
    const std::pair<DateTime, QString> empty{berlinDay(2024, 5, 13), berlin};
    EXPECT_EQ(s.read(pTasksIsEmptyProvider(empty)).requireValue(), true);
}

// ---- Services ----

TEST_F(DayProvidersTest, TheSyncTriggerSignalsOnEveryChangeWhileARowWaitsForUpload)
{
    // Brings the seeded rows to "applied", so that no row waits when the trigger starts. These raw
    // statements signal nothing by themselves; the test announces a change with touch, which makes
    // the signals countable.
    m_db->runStatement("UPDATE independent_tasks SET sync_status = 'applied'");
    m_db->runStatement("UPDATE global_orders SET sync_status = 'applied'");
    m_db->runStatement("UPDATE plan_infos SET sync_status = 'applied'");
    int fired = 0;
    // The trigger carries no content, so its signals are counted. States without data, such as
    // loading, are not signals.
    auto sub = scope().listen(syncTriggerProvider, [&](const AsyncValue<std::monostate> &v) {
        if (v.hasData())
            ++fired;
    });
    auto touch = [&](const char *table) {
        m_db->announceTableUpdates({{QString::fromLatin1(table), sql::UpdateKind::Update}});
    };
    touch("clipping_items");
    EXPECT_EQ(fired, 0); // everything is applied

    // A pending row with sync disabled never triggers.
    m_db->runStatement("UPDATE independent_tasks SET sync_status = 'pending', enable_sync = 0 WHERE content = 'today'");
    // The row is pending but has enable_sync = 0, so it does not count as waiting for upload.
    touch("independent_tasks");
    EXPECT_EQ(fired, 0);

    // A pending row with sync enabled: a signal on every change of any synced table.
    m_db->runStatement("UPDATE plan_infos SET sync_status = 'pending', enable_sync = 1");
    touch("plan_infos");
    EXPECT_EQ(fired, 1);
    // Neither this table nor the next has a waiting row. The pending rows in plan_infos are
    // enough, because a change in one synced table makes the trigger look at the others too.
    touch("events_in_day");
    touch("plan_packages");
    EXPECT_EQ(fired, 3);
    touch("devices"); // not synced
    EXPECT_EQ(fired, 3);

    // Once uploaded, changes are quiet again.
    m_db->runStatement("UPDATE plan_infos SET sync_status = 'applied'");
    // The trigger looks at the rows again on each change, so it falls silent as soon as none is
    // waiting, without being reset.
    touch("plan_infos");
    touch("clipping_items");
    EXPECT_EQ(fired, 3);
}

TEST_F(DayProvidersTest, ConnectivityComesFromItsSource)
{
    // The source is replaced and the provider under test is the real one, so the test decides when
    // the connection changes.
    auto fake = std::make_shared<FakeConnectivity>(QList<ConnectionKind>{ConnectionKind::none});
    auto overrides = startUpOverrides();
    overrides.push_back(connectivitySourceProvider.overrideWithValue(fake));
    ProviderContainer s({.overrides = overrides, .scheduler = &m_scheduler});
    QStringList seen;
    auto sub = s.listen(
        connectivityProvider,
        [&](const AsyncValue<QList<ConnectionKind>> &v) {
            if (v.hasData())
                seen << connectionKindsText(v.requireValue());
        },
        true);
    fake->set({ConnectionKind::wifi, ConnectionKind::vpn});
    fake->set({ConnectionKind::none});
    // The first entry is the state at the start, delivered at once because of the final true.
    // Several kinds can hold at the same time, and their order is kept.
    EXPECT_EQ(seen, (QStringList{"[ConnectionKind.none]", "[ConnectionKind.wifi, ConnectionKind.vpn]",
                                 "[ConnectionKind.none]"}));
    EXPECT_FALSE(hasConnection({ConnectionKind::none}));
    EXPECT_TRUE(hasConnection({ConnectionKind::ethernet}));
    // Having no kinds at all counts as no connection, just like the kind none.
    EXPECT_FALSE(hasConnection({}));
}

TEST_F(DayProvidersTest, ClippingListsWithTheirCounts)
{
    ClippingCatgRepository &catgs = ClippingCatgRepository::of(*m_db);
    ClippingRepository &clips = ClippingRepository::of(*m_db);
    const Uuid quotes = saveClippingCatg(catgs, ClippingCatg::create(QStringLiteral("quotes")));
    saveClippingCatg(catgs, ClippingCatg::create(QStringLiteral("empty")));
    clips.insertAtEnd(Clipping::create(quotes, QStringLiteral("a")));
    const Uuid gone = clips.insertAtEnd(Clipping::create(quotes, QStringLiteral("b")));
    // The clipping stays in the database as a deleted one. The count leaves it out, so "quotes"
    // shows 1 of its 2 clippings.
    clips.moveToTrash(gone);

    ProviderContainer &s = scope();
    auto a = s.listen(clippingCatgsProvider, [](const auto &) {});
    auto names = [&] {
        QStringList out;
        // Held in a named variable because the loop runs over the list inside it.
        const AsyncValue<QList<ClippingCatg>> state = s.read(clippingCatgsProvider);
        for (const ClippingCatg &c : state.requireValue())
            out << QStringLiteral("%1:%2").arg(c.name).arg(c.itemCount);
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"quotes:1", "empty:0"})); // no uncategorised clippings: no leading entry
    for (const char *text : {"x", "y", "z"})
        clips.insertAtEnd(Clipping::create(std::nullopt, QString::fromLatin1(text)));
    // Clippings without a category get a leading entry with an empty name and no id. It appears
    // with the first such clipping and shows their number, here 3.
    EXPECT_EQ(names(), (QStringList{":3", "quotes:1", "empty:0"}));
    EXPECT_FALSE(s.read(clippingCatgsProvider).requireValue().first().uuid);

    // The clippings of a category, deleted ones only when the filter includes them.
    auto b = s.listen(clippingsOfProvider(quotes), [](const auto &) {});
    EXPECT_EQ(s.read(clippingsOfProvider(quotes)).requireValue().size(), 1);
    SearchModel withDeleted;
    withDeleted.includeDeleted = true;
    // The clippings follow the same filter as the task lists, so the deleted "b" joins "a" and the
    // size goes from 1 to 2.
    s.notifier(filterProvider)->plain().update(withDeleted);
    EXPECT_EQ(s.read(clippingsOfProvider(quotes)).requireValue().size(), 2);
    EXPECT_EQ(s.read(clippingsOfProvider(std::nullopt)).requireValue().size(), 3);
}

TEST_F(DayProvidersTest, PlanCategoriesLive)
{
    // Inserted with order number 2 before the one with 1, so the expected order can come from the
    // number and not from the time of insertion.
    m_db->insert(
        db::PlanCategoriesCompanion::forInsert(rowId('b'), QStringLiteral("second"), QString(), 2, true, false));
    m_db->insert(
        db::PlanCategoriesCompanion::forInsert(rowId('a'), QStringLiteral("first"), QString(), 1, false, false));
    // Order number 0 would put this category first. The last argument marks it as deleted, so it
    // must not be listed.
    m_db->insert(db::PlanCategoriesCompanion::forInsert(rowId('c'), QStringLiteral("gone"), QString(), 0, false, true));
    ProviderContainer &s = scope();
    auto sub = s.listen(planCatgProvider, [](const auto &) {});
    auto names = [&] {
        QStringList out;
        const AsyncValue<QList<PlanCatg>> state = s.read(planCatgProvider);
        for (const PlanCatg &c : state.requireValue())
            out << c.name;
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"first", "second"}));
    m_db->insert(
        db::PlanCategoriesCompanion::forInsert(rowId('d'), QStringLiteral("third"), QString(), 3, false, false));
    EXPECT_EQ(names(), (QStringList{"first", "second", "third"}));
}

TEST_F(DayProvidersTest, TheDayGenerationOfTheScopeRunsBeforeTodaysList)
{
    // The scope's own generation, with automatic generation off: it skips the day, and the list shows the stored
    // tasks; nothing is asked of the inference server.
    storeSettings([](SettingsModel &s) {
        s.timezone = berlin;
        s.dayStartTime = dayStartTimeOf(6, 0);
        // Turned off before the scope is built, as the generation takes its decision from the
        // settings.
        s.autoGenerateTasks = false;
    });
    auto overrides = startUpOverrides();
    auto client = std::shared_ptr<PlanInferClient>(
        createPlanInferClient(QStringLiteral("http://127.0.0.1:9"), InferServiceSettings{}, {}, m_logger.get()));
    // With a client present, the skipped generation is due to the setting and not to a missing
    // client, which is a case of its own.
    overrides.push_back(planInferProvider.overrideWithValue(client));
    ProviderContainer s({.overrides = overrides, .scheduler = &m_scheduler});
    EXPECT_EQ(listOf(s, tasksProvider(false)), "today@10");
}

TEST(NetworkInformationConnectivity, TellsAKindWithOrWithoutABackend)
{
    // This test has no fixture, so it sees to the Qt application object itself before it builds
    // the connectivity object.
    ensureApplication();
    const NetworkInformationConnectivity platform;
    const QList<ConnectionKind> kinds = platform.current();
    // The platform's source reports a single kind, unlike the fake above, which can report wifi
    // together with vpn.
    ASSERT_EQ(kinds.size(), 1);
    // Without a backend (no NetworkManager here) the state is unknown and counts as present.
    if (!platform.hasBackend())
        EXPECT_EQ(kinds, QList<ConnectionKind>{ConnectionKind::other});
}

TEST_F(DayProvidersTest, ACategorysPlansNestedNarrowedByTheListFilterAndLive)
{
    db::PlanRepository &plans = db::PlanRepository::of(*m_db);
    // Adds a plan with the given text and order number, under a parent if one is passed, and
    // returns its id for use as a parent or for deletion.
    const auto plan = [&](const char *desc, qint64 seq, std::optional<Uuid> parent = std::nullopt) {
        return plans.addPlan(
            Plan::create(PlanModel::create({.desc = toJson(QString::fromUtf8(desc))}),
                         PlanCreateOptions{.seq = seq, .parentId = parent}));
    };
    const Uuid yoga = plan("yoga", 100);
    plan("stretch", 101, yoga);
    // Added and deleted in one step, so from here on "old" exists as a deleted row.
    plans.deletePlans({plan("old", 102)});
    ProviderContainer &s = scope();
    // Writes each plan as its text, with "!" if it is deleted and the number of its sub-plans in
    // brackets if it has some: "yoga[1]" is a plan with one.
    const auto names = [&](bool ignoreFilter) {
        QStringList out;
        // The read state is a temporary: the list it holds must outlive the loop.
        const QList<Plan> listed = s.read(plansOfCatgProvider({std::nullopt, ignoreFilter})).requireValue();
        for (const Plan &p : listed)
            out << p.model.descText() + (p.deleted ? QStringLiteral("!") : QString()) +
                       (p.subs && !p.subs->isEmpty() ? QStringLiteral("[%1]").arg(p.subs->size()) : QString());
        return out.join(QLatin1Char(' '));
    };
    auto sub = s.listen(plansOfCatgProvider({std::nullopt, false}), [](const auto &) {});
    auto ignoring = s.listen(plansOfCatgProvider({std::nullopt, true}), [](const auto &) {});
    // The sub-plan hangs under its parent and is not listed on its own; the deleted plan stays out.
    EXPECT_EQ(names(false), "walk yoga[1]");

    SearchModel filter;
    filter.includeDeleted = true;
    filter.includeChildren = true;
    s.notifier(filterProvider)->plain().update(filter);
    // The sub-plan now stands on its own as well and still counts under its parent.
    EXPECT_EQ(names(false), "walk yoga[1] stretch old!");
    // The list that ignores the filter is unchanged by the same update.
    EXPECT_EQ(names(true), "walk yoga[1]");

    // Matching ignores case and accepts a part of the text, so "STRE" finds "stretch". The parent
    // "yoga" is not listed for the sake of its matching child.
    filter.keyword = QStringLiteral("STRE");
    s.notifier(filterProvider)->plain().update(filter);
    EXPECT_EQ(names(false), "stretch");

    plan("stretch more", 103);
    // The new plan matches the keyword still in force and shows up at the next read, behind the
    // older one with the lower order number.
    EXPECT_EQ(names(false), "stretch stretch more");
}
