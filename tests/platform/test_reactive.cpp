/*
 * Pins down how a container creates, caches, rebuilds and disposes provider state, by driving real
 * containers and comparing what listeners and observers heard. State is created on first use; a
 * watch links a provider to its source, so a changed source rebuilds its dependents, while a read
 * leaves no link. Tests about disposal or deferred work hand the container a ManualScheduler and
 * run the queued work themselves. Observers and schedulers are declared before the container that
 * uses them, because a container still reports disposals while it is being destroyed.
 */
#include "reactive_test_support.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::testing;

namespace {

class CounterNotifier : public Notifier<int>
{
public:
    int build() override
    {
        ++builds;
        return 0;
    }
    // Reads the state first, so it throws StateError before the first build and after disposal
    // instead of counting from nothing.
    void increment() { setState(state() + 1); }
    int builds = 0;
};

// A notifier whose first state comes from another provider it watches.
class DoubledNotifier : public Notifier<int>
{
public:
    explicit DoubledNotifier(const NotifierProvider<CounterNotifier> &source) : m_source(source) {}
    int build() override { return ref().watch(m_source) * 2; }

private:
    // Held by value: a copy of a provider names the same state, so changes made through the test's
    // own counter reach this notifier.
    NotifierProvider<CounterNotifier> m_source;
};

} // namespace

TEST(ReactiveValues, ReadCachesAndWatchRebuildsWhenTheWatchedProviderChanges)
{
    NotifierProvider<CounterNotifier> counter("counterProvider");
    int builds = 0;
    Provider<QString> label("labelProvider", [&](Ref &ref) {
        ++builds;
        return QString("count %1").arg(ref.watch(counter));
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(label), "count 0");
    EXPECT_EQ(container.read(label), "count 0");
    // The first read created the label and the second was answered from the cache.
    EXPECT_EQ(builds, 1);

    container.notifier(counter)->increment();
    EXPECT_EQ(builds, 2); // rebuilt at once, before anybody reads
    EXPECT_EQ(container.read(label), "count 1");
}

TEST(ReactiveValues, ReadMakesNoDependencyAndListenCallsBackWithoutRebuilding)
{
    NotifierProvider<CounterNotifier> counter("counterProvider");
    int builds = 0;
    Provider<int> snapshot("snapshotProvider", [&](Ref &ref) {
        ++builds;
        // A read leaves no link behind, so the snapshot stays at 0 while the counter goes on to 2.
        return ref.read(counter);
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(snapshot), 0);
    QStringList heard;
    // The previous value comes as a pointer because there may be none. The counter already exists
    // here, so the first call carries 0.
    auto sub = container.listen(counter, [&](const int *previous, const int &next) {
        heard << QString("%1 -> %2").arg(previous ? QString::number(*previous) : "none").arg(next);
    });
    container.notifier(counter)->increment();
    container.notifier(counter)->increment();
    EXPECT_EQ(container.read(snapshot), 0);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(heard, (QStringList{"0 -> 1", "1 -> 2"}));

    // The last argument asks for a call at once with the current value, which adds "now 2" before
    // any further change.
    auto immediate = container.listen(counter, [&](const int &next) { heard << QString("now %1").arg(next); }, true);
    EXPECT_EQ(heard.last(), "now 2");
    sub.cancel();
    container.notifier(counter)->increment();
    EXPECT_EQ(heard.last(), "now 3");
    // Two entries from each subscription: sub was cancelled before the third increment and adds
    // nothing for it.
    EXPECT_EQ(heard.size(), 4);
}

TEST(ReactiveValues, DependentsRebuildOnceInDependencyOrderAndNeverSeeMixedValues)
{
    NotifierProvider<CounterNotifier> a("a");
    Provider<int> b("b", [&](Ref &ref) { return ref.watch(a) * 10; });
    Provider<int> c("c", [&](Ref &ref) { return ref.watch(a) + 1; });
    QStringList seen;
    // With b and c both fed by a, one change reaches d along two paths. When a goes from 0 to 1, d
    // must run once with 10 and 2; rebuilding it after b alone would show 10/1, and after c alone
    // 0/2.
    Provider<int> d("d", [&](Ref &ref) {
        const int vb = ref.watch(b);
        const int vc = ref.watch(c);
        seen << QString("%1/%2").arg(vb).arg(vc);
        return vb + vc;
    });
    ProviderContainer container;
    // Builds d for the first time, which gives the entry 0/1, and keeps it listened to so that
    // later changes rebuild it.
    auto sub = container.listen(d, [](int) {});
    container.notifier(a)->increment();
    container.notifier(a)->increment();
    EXPECT_EQ(seen, (QStringList{"0/1", "10/2", "20/3"}));
    EXPECT_EQ(container.read(d), 23);
}

TEST(ReactiveValues, AnEqualValueStopsThePropagation)
{
    NotifierProvider<CounterNotifier> counter("counter");
    Provider<bool> isEven("isEven", [&](Ref &ref) { return ref.watch(counter) % 2 == 0; });
    int labelBuilds = 0;
    Provider<QString> label("label", [&](Ref &ref) {
        ++labelBuilds;
        return ref.watch(isEven) ? QString("even") : QString("odd");
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(label), "even");
    auto notifier = container.notifier(counter);
    notifier->increment(); // odd
    notifier->setState(3); // still odd: label stays
    // The label was built for 0 and for 1. At 3 isEven is still false, so nothing is passed on to
    // the label.
    EXPECT_EQ(labelBuilds, 2);
    notifier->setState(3); // equal state: nothing at all
    EXPECT_EQ(labelBuilds, 2);
}

TEST(ReactiveValues, AFailingCreateStepStoresItsErrorForReadersAndDependents)
{
    NotifierProvider<CounterNotifier> counter("counter");
    Provider<int> checked("checked", [&](Ref &ref) {
        const int v = ref.watch(counter);
        if (v == 1)
            throw ArgumentError("one is not allowed");
        return v;
    });
    // Watching a provider that failed raises its error here as well, so plusOne fails with the
    // same error without any handling of its own.
    Provider<int> plusOne("plusOne", [&](Ref &ref) { return ref.watch(checked) + 1; });
    ProviderContainer container;
    QStringList errors;
    // Errors go to the second callback and values to the first; false means no call for the value
    // present when listening starts.
    auto sub = container.listen(plusOne, [](int) {}, false,
                                [&](const std::exception_ptr &e) { errors << describeError(e); });
    container.notifier(counter)->increment();
    // The read throws the stored error with its original type, although it was raised one provider
    // further down.
    try {
        container.read(plusOne);
        FAIL() << "expected the stored error";
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "one is not allowed");
    }
    EXPECT_EQ(errors, QStringList{"one is not allowed"});
    // A stored error is not final: the counter moves to 2, checked succeeds again and plusOne
    // becomes 3.
    container.notifier(counter)->increment();
    EXPECT_EQ(container.read(plusOne), 3);
}

TEST(ReactiveValues, ACircularDependencyFailsInsteadOfLooping)
{
    struct Cycle
    {
        std::unique_ptr<Provider<int>> first;
        std::unique_ptr<Provider<int>> second;
    } cycle;
    // The step looks up cycle.second only when it runs, so it may be written before the second
    // provider exists. Both must be in place before the first read.
    cycle.first = std::make_unique<Provider<int>>("first", [&](Ref &ref) { return ref.watch(*cycle.second); });
    cycle.second = std::make_unique<Provider<int>>("second", [&](Ref &ref) { return ref.watch(*cycle.first); });
    ProviderContainer container;
    try {
        container.read(*cycle.first);
        FAIL() << "expected a circular dependency error";
    } catch (const StateError &e) {
        // The message names the provider where the loop closes: first watches second, and second
        // asks for first while that is still being built.
        EXPECT_EQ(e.message(), "Circular dependency: first depends on itself");
    }
}

TEST(ReactiveFamilies, EqualArgumentsShareOneInstanceAndDescriptionsShowTheArgument)
{
    int builds = 0;
    ProviderFamily<QString, bool> tasks("tasksProvider", [&](Ref &, const bool &ignoreFilter) {
        ++builds;
        return ignoreFilter ? QString("all") : QString("filtered");
    });
    ProviderFamily<int, std::pair<int, QString>> pairs("plansOfCatgProvider",
                                                       [](Ref &, const std::pair<int, QString> &arg) {
                                                           return arg.first;
                                                       });
    ProviderContainer container;
    EXPECT_EQ(container.read(tasks(true)), "all");
    EXPECT_EQ(container.read(tasks(true)), "all");
    EXPECT_EQ(container.read(tasks(false)), "filtered");
    // Three reads but two builds, one for each distinct argument.
    EXPECT_EQ(builds, 2);
    // Each call of tasks(true) hands out a provider anew, so the container has to find the state
    // by key and not by the object's address.
    EXPECT_EQ(tasks(true).key(), tasks(true).key());
    EXPECT_FALSE(tasks(true).key() == tasks(false).key());

    EXPECT_EQ(tasks(true).description(), "tasksProvider(true)");
    EXPECT_EQ(tasks(false).description(), "tasksProvider(false)");
    // The name leaves out the argument and is shared by the family; only the description tells
    // members apart.
    EXPECT_EQ(tasks(true).name(), "tasksProvider");
    EXPECT_EQ(tasks.name(), "tasksProvider");
    EXPECT_EQ(pairs({7, "x"}).description(), "plansOfCatgProvider(7, x)");
    EXPECT_EQ(container.read(pairs({7, "x"})), 7);
    EXPECT_EQ((*pairs({7, "x"}).argument<std::pair<int, QString>>()), std::make_pair(7, QString("x")));
}

TEST(ReactiveFamilies, MembersAreIndependentAndAFamilyCanBeInvalidatedWhole)
{
    class Tally : public Notifier<int>
    {
    public:
        // The family passes its argument to the constructor, so tally(1) starts at 1 and tally(10)
        // at 10.
        explicit Tally(const int &start) : m_start(start) {}
        int build() override { return m_start; }
        void add(int n) { setState(state() + n); }

    private:
        int m_start;
    };
    NotifierProviderFamily<Tally, int> tally("tallyProvider");
    ProviderContainer container;
    auto one = container.listen(tally(1), [](int) {});
    auto ten = container.listen(tally(10), [](int) {});
    container.notifier(tally(1))->add(5);
    EXPECT_EQ(container.read(tally(1)), 6);
    EXPECT_EQ(container.read(tally(10)), 10);
    // Takes the family itself instead of one member. tally(1) loses the 5 that was added and is
    // built again from its start value.
    container.invalidate(tally);
    EXPECT_EQ(container.read(tally(1)), 1);
}

TEST(ReactiveDisposal, AutoDisposeEndsWithTheLastListenerAndStartsAfresh)
{
    RecordingObserver observer;
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> selection("selectedTasksProvider", Life::autoDispose);
    NotifierProvider<CounterNotifier> kept("filterProvider");
    ProviderContainer container({.observers = {&observer}, .scheduler = &scheduler});

    container.read(kept);
    auto sub = container.listen(selection, [](int) {});
    container.notifier(selection)->increment();
    // Runs the disposal work that may be waiting; a provider with a listener has to survive it.
    scheduler.runAll();
    EXPECT_TRUE(container.exists(selection)); // still listened to

    sub.cancel();
    EXPECT_TRUE(container.exists(selection)); // disposal waits for the scheduler
    scheduler.runAll();
    EXPECT_FALSE(container.exists(selection));
    // This provider was made without Life::autoDispose, so having been read once, with no
    // listener, does not end it.
    EXPECT_TRUE(container.exists(kept));
    EXPECT_EQ(observer.events.filter("dispose"), QStringList{"dispose selectedTasksProvider"});

    EXPECT_EQ(container.read(selection), 0); // created anew: the old state is gone
    scheduler.runAll();
    EXPECT_FALSE(container.exists(selection)); // read without a listener: disposed by the next pass
}

TEST(ReactiveDisposal, AListenerReplacedBeforeThePassKeepsTheState)
{
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> selection("selection", Life::autoDispose);
    ProviderContainer container({.scheduler = &scheduler});
    auto first = container.listen(selection, [](int) {});
    container.notifier(selection)->increment();
    // The cancel leaves the provider without a listener only until the next line. The pass runs
    // later, finds the second listener and keeps the state at 1; disposal right at the cancel
    // would have brought it back to 0.
    first.cancel();
    auto second = container.listen(selection, [](int) {});
    scheduler.runAll();
    EXPECT_EQ(container.read(selection), 1);
}

TEST(ReactiveDisposal, AnAutoDisposeChainEndsInOnePassAndADependentKeepsItsDependencyAlive)
{
    ManualScheduler scheduler;
    RecordingObserver observer;
    Provider<int> base("base", [](Ref &) { return 1; }, Life::autoDispose);
    Provider<int> middle("middle", [&](Ref &ref) { return ref.watch(base) + 1; }, Life::autoDispose);
    Provider<int> top("top", [&](Ref &ref) { return ref.watch(middle) + 1; }, Life::autoDispose);
    ProviderContainer container({.observers = {&observer}, .scheduler = &scheduler});
    {
        // The subscription cancels itself at the end of this block, which is what releases the
        // chain.
        auto sub = container.listen(top, [](int) {});
        scheduler.runAll();
        // Nobody listens to base directly; it lives because middle watches it and top watches
        // middle.
        EXPECT_TRUE(container.exists(base));
    }
    scheduler.runAll();
    EXPECT_FALSE(container.exists(top));
    EXPECT_FALSE(container.exists(middle));
    EXPECT_FALSE(container.exists(base));
    // Dependents go before what they depend on: the end of top frees middle, and the end of middle
    // frees base, all within one runAll.
    EXPECT_EQ(observer.events.filter("dispose"), (QStringList{"dispose top", "dispose middle", "dispose base"}));
}

TEST(ReactiveDisposal, TheEventLoopRunsTheDisposalPassByDefault)
{
    // The container below gets no scheduler and so relies on Qt's event loop, which needs an
    // application object.
    ensureApplication();
    Provider<int> temporary("temporary", [](Ref &) { return 5; }, Life::autoDispose);
    ProviderContainer container;
    EXPECT_EQ(container.read(temporary), 5);
    EXPECT_TRUE(container.exists(temporary));
    QCoreApplication::processEvents();
    EXPECT_FALSE(container.exists(temporary));
}

TEST(ReactiveDisposal, InvalidateRebuildsAWatchedProviderAndDisposesAnUnwatchedOne)
{
    RecordingObserver observer;
    int builds = 0;
    int disposed = 0;
    Provider<int> source("source", [&](Ref &ref) {
        // Runs whenever a build's result is given up, on a rebuild as well as on removal, so the
        // count is 1 after the first invalidate and 2 after the second.
        ref.onDispose([&] { ++disposed; });
        return ++builds;
    });
    ProviderContainer container({.observers = {&observer}});
    QList<int> heard;
    {
        auto sub = container.listen(source, [&](int v) { heard << v; });
        container.invalidate(source);
        EXPECT_EQ(builds, 2);
        EXPECT_EQ(disposed, 1);
        // The first value, 1, is not heard, since listening did not ask for a call at once.
        EXPECT_EQ(heard, QList<int>{2});
    }
    container.invalidate(source); // nobody listens: the value is dropped
    EXPECT_EQ(disposed, 2);
    EXPECT_FALSE(container.exists(source));
    EXPECT_EQ(container.read(source), 3);
    // A rebuild in place is reported as an update, without a dispose event, although the onDispose
    // callback ran. Only dropping the provider gives dispose, and the next read then gives add.
    EXPECT_EQ(observer.events,
              (QStringList{"add source: 1", "update source: 1 -> 2", "dispose source", "add source: 3"}));
}

TEST(ReactiveOverrides, RootProvidersFailWithTheirMessageUnlessOverridden)
{
    // Such a provider has no value of its own: reading it throws a StateError with this message
    // until a container overrides it.
    auto preferences = requiredProvider<QString>("sharedPreferencesProvider", "SharedPreferences must be initialized");
    auto appMode = requiredProvider<int>("appModeProvider", "AppMode must be initialized");
    RecordingObserver observer;
    {
        ProviderContainer bare({.observers = {&observer}});
        try {
            bare.read(preferences);
            FAIL() << "expected the root provider to fail";
        } catch (const StateError &e) {
            EXPECT_EQ(e.message(), "SharedPreferences must be initialized");
        }
        EXPECT_THROW(bare.read(appMode), StateError);
        EXPECT_EQ(observer.events.filter("fail"), (QStringList{"fail sharedPreferencesProvider: SharedPreferences "
                                                               "must be initialized",
                                                               "fail appModeProvider: AppMode must be initialized"}));
    }
    ProviderContainer given({.overrides = {preferences.overrideWithValue("store"), appMode.overrideWithValue(1)}});
    EXPECT_EQ(given.read(preferences), "store");
    EXPECT_EQ(given.read(appMode), 1);
}

TEST(ReactiveOverrides, AnOverriddenCreateStepIsNeverRun)
{
    int originalRuns = 0;
    Provider<int> root("settingsRepositoryProvider", [&](Ref &) { return ++originalRuns; });
    Provider<int> user("user", [&](Ref &ref) { return ref.watch(root) * 100; });
    // user watches root as usual and gets the replacement, 7 * 100, so dependents need no override
    // of their own.
    ProviderContainer container({.overrides = {root.overrideWith([](Ref &) { return 7; })}});
    EXPECT_EQ(container.read(user), 700);
    EXPECT_EQ(originalRuns, 0);
}

TEST(ReactiveOverrides, AChildScopeOverridesItsOwnProvidersAndSharesTheRest)
{
    NotifierProvider<CounterNotifier> shared("shared");
    Provider<QString> mode("mode", [](Ref &) { return QString("normal"); });
    ProviderContainer root;
    // The child refers to its parent, so root is declared first and destroyed last.
    ProviderContainer child({.parent = &root, .overrides = {mode.overrideWithValue("widget")}});
    EXPECT_EQ(root.read(mode), "normal");
    EXPECT_EQ(child.read(mode), "widget");

    // The child does not override shared, so the request passes to the root and the state is
    // created there.
    child.notifier(shared)->increment();
    EXPECT_EQ(root.read(shared), 1); // one instance, held by the root
    EXPECT_EQ(child.notifier(shared), root.notifier(shared));
}

TEST(ReactiveOverrides, AFamilyIsOverriddenWholeOrOneMemberAtATime)
{
    ProviderFamily<int, int> square("square", [](Ref &, const int &n) { return n * n; });
    // Replaces the create step for the whole family and still receives each member's argument.
    auto negate = square.overrideWith([](Ref &, const int &n) { return -n; });
    ProviderContainer whole({.overrides = {negate}});
    EXPECT_EQ(whole.read(square(3)), -3);
    EXPECT_EQ(whole.read(square(4)), -4);

    ProviderContainer both({.overrides = {negate, square(2).overrideWithValue(99)}});
    EXPECT_EQ(both.read(square(2)), 99); // the member's own override wins
    EXPECT_EQ(both.read(square(3)), -3);

    // With a single member overridden, the others keep the original step: 3 gives 9.
    ProviderContainer one({.overrides = {square(2).overrideWithValue(99)}});
    EXPECT_EQ(one.read(square(2)), 99);
    EXPECT_EQ(one.read(square(3)), 9);
}

TEST(ReactiveObserver, IsToldOfAdditionsUpdatesFailuresAndDisposals)
{
    RecordingObserver observer;
    NotifierProvider<CounterNotifier> counter("counter");
    Provider<int> strict("strict", [&](Ref &ref) {
        const int v = ref.watch(counter);
        if (v == 2)
            throw StateError("two");
        return v;
    });
    {
        // The container is destroyed at the end of this block, before the events are compared, so
        // the list also holds the two disposals.
        ProviderContainer container({.observers = {&observer}});
        auto sub = container.listen(strict, [](int) {}, false, [](const std::exception_ptr &) {});
        container.notifier(counter)->increment();
        container.notifier(counter)->increment();
    }
    // A failing rebuild is told twice: as an update whose new value is shown as a dash, then as
    // the failure with its text. The source is announced before its dependent on the way up, and
    // disposed after it at the end.
    EXPECT_EQ(observer.events, (QStringList{
                                   "add counter: 0",
                                   "add strict: 0",
                                   "update counter: 0 -> 1",
                                   "update strict: 0 -> 1",
                                   "update counter: 1 -> 2",
                                   "update strict: 1 -> -",
                                   "fail strict: two",
                                   "dispose strict",
                                   "dispose counter",
                               }));
}

TEST(ReactiveObserver, AChildScopeAlsoTellsItsParentsObservers)
{
    RecordingObserver rootObserver;
    RecordingObserver childObserver;
    Provider<int> local("local", [](Ref &) { return 1; });
    ProviderContainer root({.observers = {&rootObserver}});
    {
        ProviderContainer child({.parent = &root, .overrides = {local.overrideWithValue(2)},
                                 .observers = {&childObserver}});
        child.read(local);
    }
    EXPECT_EQ(childObserver.events, (QStringList{"add local: 2", "dispose local"}));
    // The root's observer hears of the child's provider although the root itself never held it.
    EXPECT_EQ(rootObserver.events, childObserver.events);
}

TEST(ReactiveNotifiers, StateBeforeTheBuildAndAfterDisposalIsAnError)
{
    // Made by hand and never given to a container, so build has not run and there is no state to
    // return.
    auto loose = std::make_shared<CounterNotifier>();
    EXPECT_THROW(loose->state(), StateError);

    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> counter("counter", Life::autoDispose);
    ProviderContainer container({.scheduler = &scheduler});
    auto notifier = container.notifier(counter);
    EXPECT_EQ(notifier->state(), 0);
    // Nobody listens to the counter, so this pass disposes it. The notifier can still be asked
    // whether it is disposed, but changing it is an error instead of a silent loss.
    scheduler.runAll();
    EXPECT_TRUE(notifier->isDisposed());
    EXPECT_THROW(notifier->increment(), StateError);
}

TEST(ReactiveNotifiers, ADependencyChangeRunsBuildAgainOnTheSameObject)
{
    NotifierProvider<CounterNotifier> counter("counter");
    // The factory supplies the constructor argument. A rebuild calls build again on the existing
    // object, so pointers to the notifier stay valid.
    NotifierProvider<DoubledNotifier> doubled("doubled", Life::kept,
                                              [&] { return std::make_shared<DoubledNotifier>(counter); });
    ProviderContainer container;
    auto before = container.notifier(doubled);
    EXPECT_EQ(container.read(doubled), 0);
    before->setState(5); // an operation's own state...
    EXPECT_EQ(container.read(doubled), 5);
    container.notifier(counter)->increment(); // ...until the watched provider changes
    // The new build replaces the 5 with 1 * 2.
    EXPECT_EQ(container.read(doubled), 2);
    EXPECT_EQ(container.notifier(doubled), before);
}

TEST(ReactiveRef, AStaleRefRaisesAndRunLaterSkipsAfterARebuild)
{
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> counter("counter");
    std::optional<Ref> kept;
    QList<int> ranFor;
    Provider<int> follower("follower", [&](Ref &ref) {
        const int v = ref.watch(counter);
        // Copies the ref out of the create step, which lets the test use it after its build is
        // over.
        kept = ref;
        ref.runLater([&ranFor, v] { ranFor << v; });
        return v;
    });
    ProviderContainer container({.scheduler = &scheduler});
    auto sub = container.listen(follower, [](int) {});
    // Copied before the increment, because the rebuild overwrites kept with the ref of the second
    // build.
    const Ref first = *kept;
    EXPECT_TRUE(first.isCurrent());
    container.notifier(counter)->increment();
    EXPECT_FALSE(first.isCurrent());
    try {
        first.read(counter);
        FAIL() << "expected a stale ref error";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), "follower used its ref after it was rebuilt or disposed");
    }
    scheduler.runAll();
    EXPECT_EQ(ranFor, QList<int>{1}); // the first build's task was dropped with its generation
}

TEST(ReactiveRef, ListenFromAProviderEndsWithItsGeneration)
{
    NotifierProvider<CounterNotifier> counter("counter");
    NotifierProvider<CounterNotifier> trigger("trigger");
    QStringList heard;
    Provider<int> watcher("watcher", [&](Ref &ref) {
        // Captured by value in the listener below, so each entry tells which build's listener
        // heard it.
        const int t = ref.watch(trigger);
        ref.listen(counter, [&heard, t](const int &v) { heard << QString("%1:%2").arg(t).arg(v); });
        return t;
    });
    ProviderContainer container;
    container.read(watcher);
    container.notifier(counter)->increment();
    container.notifier(trigger)->increment(); // rebuild: the first listener ends, a new one starts
    container.notifier(counter)->increment();
    // Had the first listener survived the rebuild, the second increment would also have produced
    // "0:2".
    EXPECT_EQ(heard, (QStringList{"0:1", "1:2"}));
}

TEST(ReactiveReentrancy, AListenerChangingStateDuringANotificationKeepsTheOrder)
{
    NotifierProvider<CounterNotifier> counter("counter");
    NotifierProvider<CounterNotifier> echo("echo");
    Provider<int> sum("sum", [&](Ref &ref) { return ref.watch(counter) + ref.watch(echo); });
    ProviderContainer container;
    QStringList heard;
    auto sumSub = container.listen(sum, [&](int v) { heard << QString("sum %1").arg(v); });
    // Changes state in the middle of an announcement. At 1 it raises the counter to 2 and sets
    // echo to 10, yet second still has to hear 1 before anyone hears 2; at 2 it sets echo to 20.
    auto first = container.listen(counter, [&](int v) {
        heard << QString("first %1").arg(v);
        if (v < 2)
            container.notifier(counter)->increment(); // changes the provider being announced
        container.notifier(echo)->setState(v * 10);   // and another one
    });
    auto second = container.listen(counter, [&](int v) { heard << QString("second %1").arg(v); });
    container.notifier(counter)->increment();
    // Every listener sees 1 before 2; the sum is never computed from a mix.
    EXPECT_EQ(heard.filter("first"), (QStringList{"first 1", "first 2"}));
    EXPECT_EQ(heard.filter("second"), (QStringList{"second 1", "second 2"}));
    // Only the last sum is checked, 2 + 20; how many sums are announced on the way is left open.
    EXPECT_EQ(heard.filter("sum").last(), "sum 22");
    EXPECT_EQ(container.read(sum), 22);
}

TEST(ReactiveReentrancy, AListenerCancellingItselfOrDestroyingItsSubscriptionDuringANotification)
{
    ManualScheduler scheduler;
    NotifierProvider<CounterNotifier> counter("counter", Life::autoDispose);
    ProviderContainer container({.scheduler = &scheduler});
    int calls = 0;
    // Kept on the heap so that the callback can destroy the very subscription it is called
    // through.
    auto holder = std::make_unique<ProviderSubscription<int>>();
    *holder = container.listen(counter, [&](int) {
        ++calls;
        // Ends the subscription while its own callback is still running. Nothing may be read from
        // holder after this.
        holder.reset();
    });
    auto notifier = container.notifier(counter);
    notifier->increment();
    scheduler.runAll();
    EXPECT_EQ(calls, 1);
    // The destroyed subscription was the only listener, so the pass removes the provider.
    EXPECT_FALSE(container.exists(counter));
}
