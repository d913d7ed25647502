/*
 * Pins down the asynchronous providers: futures, notifiers with an asynchronous build, streams
 * with retries, and the QObject that exposes a provider's value as a property. Gates hold builds
 * open, stream controllers feed events and a ManualScheduler runs the delayed retries, so each
 * change of state happens at a line the test chooses and nothing waits for real time. A state goes
 * from loading to data or error, and a later loading or error state can keep the earlier value.
 * The outcome of a build counts only while that build is the current one.
 */
#include "platform/logger.h"
#include "platform/reactive/provider_value.h"
#include "reactive_test_support.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::testing;
using namespace std::chrono_literals;

namespace {

// Stands in for the HTTP client's request error: the only kind the day view's stream retries.
class RequestError : public Error
{
public:
    using Error::Error;
};

class CounterNotifier : public Notifier<int>
{
public:
    int build() override { return 0; }
    void increment() { setState(state() + 1); }
};

// Every build waits on a gate of its own, so the test decides when and how each build ends.
struct Gates
{
    // In build order: at(0) belongs to the first build that asked, at(1) to the second, across all
    // providers made from the same Gates.
    std::vector<std::shared_ptr<Gate<int>>> all;
    std::shared_ptr<Gate<int>> next()
    {
        all.push_back(std::make_shared<Gate<int>>());
        return all.back();
    }
    // A future provider whose every build waits on the next gate.
    FutureProvider<int> provider(const QString &name)
    {
        // The step captures this, so the Gates object must outlive the providers made from it and
        // the containers that run them.
        return FutureProvider<int>(name, [this](Ref) -> QCoro::Task<int> {
            // Taken before the first suspension and kept by the coroutine itself, so the gate
            // lives as long as the wait does.
            auto gate = next();
            co_return co_await gate->wait();
        });
    }
};

// Adds the value that a loading or error state still carries, which toString leaves out: loading
// again after 10 gives "AsyncLoading() keeping 10".
QString stateText(const AsyncValue<int> &v)
{
    QString text = v.toString();
    if (!v.hasData() && v.valueOrNull())
        text += QString(" keeping %1").arg(*v.valueOrNull());
    return text;
}

} // namespace

TEST(AsyncValues, KindsValuesAndTheirText)
{
    const auto loading = AsyncValue<int>::loading();
    const auto data = AsyncValue<int>::data(4);
    const auto failed = AsyncValue<int>::error(std::make_exception_ptr(StateError("down")));
    EXPECT_TRUE(loading.isLoading());
    // The value comes as a pointer, null when there is none, so asking for it never throws.
    EXPECT_EQ(loading.valueOrNull(), nullptr);
    EXPECT_THROW(loading.requireValue(), StateError);
    EXPECT_EQ(data.requireValue(), 4);
    EXPECT_THROW(failed.requireValue(), StateError);
    EXPECT_EQ(failed.errorText(), "down");

    const auto reloading = AsyncValue<int>::loading().withPrevious(data);
    EXPECT_TRUE(reloading.isLoading());
    EXPECT_EQ(*reloading.valueOrNull(), 4);
    // The kept value is handed on from state to state: data 4, then loading, then the error, which
    // still gives 4.
    EXPECT_EQ(*failed.withPrevious(reloading).valueOrNull(), 4);
    // A state with data of its own ignores the previous one.
    EXPECT_EQ(data.withPrevious(AsyncValue<int>::data(1)), data);
    EXPECT_FALSE(reloading == data);

    EXPECT_EQ(data.toString(), "AsyncData(4)");
    EXPECT_EQ(loading.toString(), "AsyncLoading()");
    EXPECT_EQ(failed.toString(), "AsyncError(down)");
    // One of the three functions runs; -1 and 0 would show that the wrong one was picked.
    EXPECT_EQ(data.when([](int v) { return v; }, [](const std::exception_ptr &) { return -1; }, [] { return 0; }), 4);
}

namespace readable {
// Lives in a namespace so that the printed names have a prefix to lose.
struct Engine
{};
} // namespace readable

// Values without a text of their own show their type as the code spells it, without namespaces.
TEST(AsyncValues, OtherValuesShowTheirReadableType)
{
    EXPECT_EQ(valueText(std::make_shared<readable::Engine>()), "Instance of Engine");
    // The pointer is null and the text is the same, since it comes from the type and not from the
    // object.
    EXPECT_EQ(valueText(std::unique_ptr<readable::Engine>()), "Instance of Engine");
    EXPECT_EQ(readableTypeName(typeid(std::shared_ptr<Logger>)), "Logger");
    EXPECT_EQ(readableTypeName(typeid(QList<readable::Engine>)), "QList<Engine>");
    EXPECT_EQ(readableTypeName(typeid(readable::Engine)), "Engine");
}

TEST(ReactiveFutures, LoadingThenDataAndDependentsSeeEachState)
{
    Gates gates;
    FutureProvider<int> config = gates.provider("serverConfigProvider");
    // A plain provider watching a future sees the AsyncValue itself, so it is rebuilt for each
    // state and never has to wait.
    Provider<QString> shown("shown", [&](Ref &ref) { return stateText(ref.watch(config)); });
    RecordingObserver observer;
    ProviderContainer container({.observers = {&observer}});
    auto sub = container.listen(shown, [](const QString &) {});
    EXPECT_EQ(container.read(shown), "AsyncLoading()");
    // Opening the gate resumes the build within this call, so the next read finds the data without
    // an event loop.
    gates.all.at(0)->open(7);
    EXPECT_EQ(container.read(shown), "AsyncData(7)");
    EXPECT_EQ(observer.events.filter("serverConfigProvider"),
              (QStringList{"add serverConfigProvider: AsyncLoading()",
                           "update serverConfigProvider: AsyncLoading() -> AsyncData(7)"}));
}

TEST(ReactiveFutures, ARebuildKeepsThePreviousValueWhileLoadingAndDropsAStaleOutcome)
{
    Gates gates;
    NotifierProvider<CounterNotifier> counter("counter");
    // The Ref comes by value because the step suspends: a reference to the caller's Ref might be
    // gone by the time it resumes.
    FutureProvider<int> plusTen("plusTen", [&](Ref ref) -> QCoro::Task<int> {
        // Watched before the wait, which makes the dependency known at once and fixes base for
        // this build.
        const int base = ref.watch(counter);
        auto gate = gates.next();
        const int extra = co_await gate->wait();
        co_return base + extra;
    });
    ProviderContainer container;
    QStringList states;
    auto sub = container.listen(plusTen, [&](const AsyncValue<int> &v) { states << stateText(v); });
    gates.all.at(0)->open(10);
    container.notifier(counter)->increment(); // second build, waiting on gate 1
    container.notifier(counter)->increment(); // third build, waiting on gate 2
    gates.all.at(1)->open(100);               // the second build's outcome is stale
    gates.all.at(2)->open(10);
    // The first loading state is missing because listening starts after it. The third build finds
    // the provider loading already, so there is no second loading entry, and the stale outcome, 1
    // + 100, never shows. The last value is 2 + 10.
    EXPECT_EQ(states, (QStringList{"AsyncData(10)", "AsyncLoading() keeping 10", "AsyncData(12)"}));
}

TEST(ReactiveFutures, AFailureBecomesTheErrorStateAndTheObserverIsTold)
{
    Gates gates;
    FutureProvider<int> token = gates.provider("tokenRepositoryProvider");
    RecordingObserver observer;
    ProviderContainer container({.observers = {&observer}});
    auto sub = container.listen(token, [](const AsyncValue<int> &) {});
    gates.all.at(0)->fail(StateError("no account"));
    const AsyncValue<int> state = container.read(token);
    EXPECT_TRUE(state.hasError());
    EXPECT_EQ(state.errorText(), "no account");
    EXPECT_EQ(observer.events.last(), "fail tokenRepositoryProvider: no account");
}

TEST(ReactiveFutures, AwaitingTheFutureGivesTheValueOrThrowsTheError)
{
    Gates gates;
    FutureProvider<int> slow = gates.provider("slow");
    FutureProvider<int> sum("sum", [&](Ref ref) -> QCoro::Task<int> {
        const int a = co_await ref.future(slow);
        co_return a + 1;
    });
    ProviderContainer container;
    std::optional<int> result;
    QString failure;
    // Kept in a named variable because the coroutine reaches its captures through the lambda
    // object each time it resumes.
    auto waiter = [&]() -> QCoro::Task<void> {
        try {
            result = co_await container.future(sum);
        } catch (const Error &e) {
            failure = e.message();
        }
    };
    auto task = waiter();
    EXPECT_FALSE(result);
    gates.all.at(0)->open(41);
    // One open runs the whole chain: slow finishes, sum adds 1 and the waiter stores the result.
    EXPECT_EQ(result, 42);

    container.invalidate(slow); // nobody listens to it any more: disposed
    // Without this the second waiter would get the cached 42 and never reach a new gate.
    container.invalidate(sum);
    result.reset();
    auto again = waiter();
    // Gate 1 belongs to the second build of slow. Its error passes through the co_await in sum,
    // which does not catch it, and ends in the waiter.
    gates.all.at(1)->fail(StateError("offline"));
    EXPECT_FALSE(result);
    EXPECT_EQ(failure, "offline");
}

TEST(ReactiveFutures, AwaitingAProviderThatIsDisposedMeanwhileFails)
{
    Gates gates;
    FutureProvider<int> never = gates.provider("never");
    QString failure;
    {
        ProviderContainer container;
        auto waiter = [&]() -> QCoro::Task<void> {
            try {
                co_await container.future(never);
            } catch (const StateError &e) {
                failure = e.message();
            }
        };
        auto task = waiter();
        EXPECT_TRUE(failure.isEmpty());
    }
    // Destroying the container ends the wait with an error that names the provider, instead of
    // leaving the waiter suspended for good.
    EXPECT_EQ(failure, "never was disposed before its value was ready");
    gates.all.at(0)->open(1); // the finished build finds nobody and is dropped
}

namespace {

class ShortcutsNotifier : public AsyncNotifier<QStringList>
{
public:
    // All builds share this one gate. Once opened it stays open, so later builds do not wait.
    explicit ShortcutsNotifier(std::shared_ptr<Gate<int>> gate) : m_gate(std::move(gate)) {}
    QCoro::Task<QStringList> build() override
    {
        ++builds;
        const int count = co_await m_gate->wait();
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString("shortcut %1").arg(i);
        co_return list;
    }
    void add(const QString &name)
    {
        // Throws StateError while no list has been loaded, so an early add fails instead of
        // starting a list that the finished build would replace.
        QStringList list = state().requireValue();
        list << name;
        setData(list);
    }
    int builds = 0;

private:
    std::shared_ptr<Gate<int>> m_gate;
};

} // namespace

TEST(ReactiveAsyncNotifiers, LoadingThenDataThenOperationsAndRebuildOnInvalidate)
{
    auto gate = std::make_shared<Gate<int>>();
    AsyncNotifierProvider<ShortcutsNotifier> shortcuts("taskShortcutsProvider", Life::kept,
                                                       [&] { return std::make_shared<ShortcutsNotifier>(gate); });
    ProviderContainer container;
    QStringList states;
    auto sub = container.listen(shortcuts, [&](const AsyncValue<QStringList> &v) {
        states << (v.isLoading() ? QString("loading") : v.requireValue().join(","));
    });
    EXPECT_TRUE(container.read(shortcuts).isLoading());
    EXPECT_THROW(container.notifier(shortcuts)->add("x"), StateError); // nothing to add to yet
    gate->open(2);
    container.notifier(shortcuts)->add("mine");
    container.invalidate(shortcuts); // the gate is open: the new build completes at once
    // The rebuild makes its list from the gate alone, so "mine" is lost. No "loading" entry
    // appears: the first loading state came before the listener, and the rebuild completes before
    // a loading state is announced.
    EXPECT_EQ(states, (QStringList{"shortcut 0,shortcut 1", "shortcut 0,shortcut 1,mine", "shortcut 0,shortcut 1"}));
    // Counted on the notifier object, so 2 also shows that the rebuild used the same object.
    EXPECT_EQ(container.notifier(shortcuts)->builds, 2);
}

TEST(ReactiveAsyncNotifiers, AFailedBuildIsTheErrorStateKeepingThePreviousValue)
{
    class Flaky : public AsyncNotifier<int>
    {
    public:
        QCoro::Task<int> build() override
        {
            // A throw inside a coroutine is kept in its task, so it reaches the provider as a
            // failed build and does not escape from invalidate.
            if (++m_builds == 2)
                throw StateError("second build failed");
            co_return m_builds;
        }

    private:
        int m_builds = 0;
    };
    AsyncNotifierProvider<Flaky> flaky("flaky");
    ProviderContainer container;
    auto sub = container.listen(flaky, [](const AsyncValue<int> &) {});
    EXPECT_EQ(container.read(flaky).requireValue(), 1);
    container.invalidate(flaky);
    const auto failed = container.read(flaky);
    EXPECT_TRUE(failed.hasError());
    EXPECT_EQ(failed.errorText(), "second build failed");
    // The value of the first build stays readable beside the error.
    EXPECT_EQ(*failed.valueOrNull(), 1);
}

TEST(ReactiveStreams, LoadingUntilTheFirstEventThenEveryEventCounts)
{
    StreamController<int> source;
    StreamProvider<int> events("syncTriggerProvider", [&](Ref &) { return source.stream(); });
    ProviderContainer container;
    int notified = 0;
    auto sub = container.listen(events, [&](const AsyncValue<int> &) { ++notified; });
    EXPECT_TRUE(container.read(events).isLoading());
    source.add(1);
    source.add(1); // an equal event still tells the listeners
    source.addError(StateError("query failed"));
    // Two values and one error; the loading state present at the start is not announced.
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(container.read(events).errorText(), "query failed");
    EXPECT_EQ(*container.read(events).valueOrNull(), 1);
    // An error does not end the subscription, so the next event turns the state back to data.
    source.add(2);
    EXPECT_EQ(container.read(events).requireValue(), 2);
}

TEST(ReactiveStreams, ADependencyChangeResubscribesAndDisposalCancels)
{
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> day("selectedDateProvider");
    // Held by pointer so that a controller keeps its address when the vector grows with the next
    // build.
    std::vector<std::unique_ptr<StreamController<QString>>> sources;
    StreamProviderFamily<QString, bool> tasks(
        "tasksProvider",
        [&](Ref &ref, const bool &ignoreFilter) {
            // Watching here ties the subscription to the day: a new day runs the step again and
            // adds a new source.
            const int d = ref.watch(day);
            sources.push_back(std::make_unique<StreamController<QString>>());
            // Like a live query: the first result comes while subscribing.
            return latestOfTwo(Stream<int>::just(d), sources.back()->stream(),
                               [ignoreFilter](int dayNumber, const QString &text) {
                                   return QString("%1 day %2%3").arg(text).arg(dayNumber).arg(ignoreFilter ? "!" : "");
                               });
        },
        Life::autoDispose);
    ProviderContainer container({.scheduler = &scheduler});
    QStringList states;
    auto sub = container.listen(tasks(true), [&](const AsyncValue<QString> &v) {
        states << (v.hasData() ? v.requireValue() : v.toString());
    });
    sources.at(0)->add("tasks");
    container.notifier(day)->increment();
    EXPECT_FALSE(sources.at(0)->hasListener()); // the old subscription ended with its build
    sources.at(1)->add("more");
    // Day 0 shows nothing until its source delivers, since both streams must have a value. After
    // the change the state is loading until the new source delivers for day 1; the mark at the end
    // shows that the family's argument arrived.
    EXPECT_EQ(states, (QStringList{"tasks day 0!", "AsyncLoading()", "more day 1!"}));

    sub.cancel();
    scheduler.runAll();
    EXPECT_FALSE(container.exists(tasks(true)));
    // Disposing the provider also cancels its subscription to the current source.
    EXPECT_FALSE(sources.at(1)->hasListener());
}

namespace {

// The day view's task stream: every subscription gets a source of its own, and request errors are retried.
struct RetriedTasks
{
    ManualScheduler scheduler;
    std::vector<std::unique_ptr<StreamController<int>>> sources;
    // Ref::retryCount of each build.
    std::vector<int> retries;
    // The step captures this, so the struct must stay where it was made and outlive its container.
    // Each build adds one entry to retries and one to sources, which keeps the two in step.
    StreamProvider<int> tasks{"tasksProvider",
                              [this](Ref &ref) {
                                  retries.push_back(ref.retryCount());
                                  sources.push_back(std::make_unique<StreamController<int>>());
                                  return sources.back()->stream();
                              },
                              Life::kept, retryOn<RequestError>({600ms, 1200ms, 2400ms})};
};

} // namespace

TEST(ReactiveStreams, TheRetryPolicyRetriesItsErrorKindAfterItsDelaysThenReports)
{
    RetriedTasks f;
    // Bound by reference: the provider writes to the vectors inside f, and names bound to a copy
    // would stay empty.
    auto &[scheduler, sources, retries, tasks] = f;
    RecordingObserver observer;
    ProviderContainer container({.observers = {&observer}, .scheduler = &scheduler});
    auto sub = container.listen(tasks, [](const AsyncValue<int> &) {});

    // Each turn fails the newest source, which plans the retry with the next delay. Running that
    // retry builds again and adds a source, so sources.back() is another one in the next turn.
    for (int attempt = 0; attempt < 3; ++attempt) {
        sources.back()->addError(RequestError("timeout"));
        EXPECT_TRUE(container.read(tasks).isLoading()); // not reported while a retry waits
        ASSERT_TRUE(scheduler.runNext());
    }
    EXPECT_EQ(scheduler.delays(), (std::vector<std::chrono::milliseconds>{600ms, 1200ms, 2400ms}));
    // The first build and three retries.
    EXPECT_EQ(sources.size(), 4u);
    // Each build knows how many retries led to it, so the last try can act otherwise.
    EXPECT_EQ(retries, (std::vector<int>{0, 1, 2, 3}));
    // Three retries have used up the three delays, so this failure plans no further one.
    sources.back()->addError(RequestError("timeout"));
    EXPECT_EQ(container.read(tasks).errorText(), "timeout"); // the fourth failure is reported
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // The three failures that led to a retry were not reported to the observer.
    EXPECT_EQ(observer.events.filter("fail"), QStringList{"fail tasksProvider: timeout"});
}

TEST(ReactiveStreams, OtherErrorsAreReportedAtOnceAndAValueStartsTheCountAgain)
{
    RetriedTasks f;
    auto &[scheduler, sources, retries, tasks] = f;
    ProviderContainer container({.scheduler = &scheduler});
    auto sub = container.listen(tasks, [](const AsyncValue<int> &) {});

    sources.back()->addError(RequestError("timeout"));
    scheduler.runNext();
    sources.back()->add(5); // success: the next failure starts from the first delay again
    sources.back()->addError(RequestError("timeout"));
    EXPECT_EQ(container.read(tasks).requireValue(), 5); // the value stays while the retry waits
    scheduler.runNext();
    EXPECT_EQ(scheduler.delays(), (std::vector<std::chrono::milliseconds>{600ms, 600ms}));
    // The second retry counts as 1 again and not as 2, because the value 5 came between the
    // failures.
    EXPECT_EQ(retries, (std::vector<int>{0, 1, 1}));

    // Not a RequestError, so the policy refuses it even though none of the delays has been used
    // since the last value.
    sources.back()->addError(ArgumentError("bad filter"));
    EXPECT_EQ(container.read(tasks).errorText(), "bad filter");
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(ReactiveStreams, APendingRetryIsDroppedWhenTheProviderIsRebuiltOrDisposed)
{
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> day("day");
    int builds = 0;
    StreamProvider<int> tasks(
        "tasks",
        [&](Ref &ref) {
            ++builds;
            ref.watch(day);
            // Fails already while subscribing, so a build with a retry left has planned it by the
            // time listen or increment returns.
            return Stream<int>::failure(std::make_exception_ptr(RequestError("down")));
        },
        Life::kept, retryOn<RequestError>({600ms}));
    ProviderContainer container({.scheduler = &scheduler});
    auto sub = container.listen(tasks, [](const AsyncValue<int> &) {});
    EXPECT_EQ(scheduler.pendingCount(), 1);
    // The scheduler now holds two tasks, the first build's retry ahead of the second's.
    container.notifier(day)->increment(); // rebuilt: a fresh count, a fresh retry
    EXPECT_EQ(builds, 2);
    scheduler.runNext(); // the first build's retry: stale, does nothing
    EXPECT_EQ(builds, 2);
    // The second build's retry is current and builds a third time. That failure finds the only
    // delay used up, so the error is reported.
    scheduler.runNext();
    EXPECT_EQ(builds, 3);
    EXPECT_TRUE(container.read(tasks).hasError());
}

TEST(RetryPolicies, DelaysInTurnOnlyForTheAcceptedKind)
{
    const RetryPolicy policy = retryOn<RequestError>({600ms, 1200ms, 2400ms});
    const auto request = std::make_exception_ptr(RequestError("timeout"));
    const auto other = std::make_exception_ptr(StateError("no"));
    struct Case
    {
        int count;
        std::exception_ptr error;
        std::optional<std::chrono::milliseconds> expected;
    };
    // The count is the number of retries already made and picks the delay: 0 gives 600 ms, 2 gives
    // 2400 ms. A count past the list or below zero gives nullopt, which means no retry.
    const Case cases[] = {
        {0, request, 600ms}, {1, request, 1200ms}, {2, request, 2400ms},
        {3, request, std::nullopt}, {0, other, std::nullopt}, {-1, request, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(policy(c.count, c.error), c.expected) << "retry " << c.count;
    // A derived error counts as its base kind too, so a policy for Error would accept a
    // RequestError.
    EXPECT_TRUE(isErrorOf<Error>(request));
    EXPECT_FALSE(isErrorOf<RequestError>(other));
}

TEST(ProviderValues, ExposeAValueProviderAsAPropertyWithAChangeSignal)
{
    NotifierProvider<CounterNotifier> counter("counter");
    ProviderContainer container;
    // Given no owner, so the test deletes it itself.
    auto *value = ProviderValue::watch(container, counter);
    int changes = 0;
    QObject::connect(value, &ProviderValue::changed, [&] { ++changes; });
    EXPECT_EQ(value->property("value").toInt(), 0);
    EXPECT_FALSE(value->property("loading").toBool());
    container.notifier(counter)->increment();
    EXPECT_EQ(value->property("value").toInt(), 1);
    // The value present at the start does not count, as the signal is connected after watch has
    // read it.
    EXPECT_EQ(changes, 1);
    delete value; // stops listening
    container.notifier(counter)->increment();
    EXPECT_EQ(changes, 1);
}

TEST(ProviderValues, ExposeAnAsynchronousProviderWithLoadingAndError)
{
    Gates gates;
    FutureProvider<int> config = gates.provider("config");
    ProviderContainer container;
    // Declared after the container, so it is destroyed before it.
    QObject owner;
    // The function turns the provider's value into what the property shows, here 3 into "#3". It
    // is not needed for loading and error states, which carry no new value.
    auto *value = ProviderValue::watch(container, config, [](int v) { return QString("#%1").arg(v); }, &owner);
    EXPECT_TRUE(value->isLoading());
    EXPECT_FALSE(value->value().isValid());
    gates.all.at(0)->open(3);
    EXPECT_FALSE(value->isLoading());
    EXPECT_EQ(value->value().toString(), "#3");
    // The property object listens to the provider, so this builds again at once and takes gate 1.
    container.invalidate(config);
    EXPECT_TRUE(value->isLoading());
    EXPECT_EQ(value->value().toString(), "#3"); // kept while loading again
    gates.all.at(1)->fail(StateError("unreachable"));
    EXPECT_EQ(value->error(), "unreachable");

    auto failing = requiredProvider<int>("appModeProvider", "AppMode must be initialized");
    // A plain provider that throws shows its message in the error property; watch itself does not
    // throw.
    auto *root = ProviderValue::watch(container, failing, &owner);
    EXPECT_EQ(root->error(), "AppMode must be initialized");
}
