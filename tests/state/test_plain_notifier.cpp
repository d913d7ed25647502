/*
 * Tries the provider that wraps a plain StateNotifier object: its build makes the object, and what
 * the object sets becomes the provider's state. A change in a watched provider runs the build
 * again and replaces the object, after which the old one is cut off. The remaining tests cover the
 * ends of that life: use before a build, use after disposal, and objects kept alive by others.
 */
#include "model/state_notifier.h"
#include "platform/reactive_test_support.h"
#include "state/plain_notifier.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::testing;

namespace {

// A plain notifier made from a starting number, counting how many of its kind are alive.
class Tally : public StateNotifier<int>
{
public:
    explicit Tally(int start) : StateNotifier(start) { ++alive; }
    ~Tally() override { --alive; }
    void add(int n) { setState(state() + n); }
    // Shared by all tests, so an exact count holds only when earlier tests have freed their
    // objects.
    static inline int alive = 0;
};

// A plain notifier that needs nothing.
class Knob : public StateNotifier<int>
{
public:
    Knob() : StateNotifier(0) {}
};

} // namespace

TEST(PlainNotifier, TheBuildMakesThePlainObjectAndItsChangesBecomeTheProvidersState)
{
    RecordingObserver observer;
    Provider<int> start("startProvider", [](Ref &) { return 5; });
    const auto tally = plainNotifierProvider<Tally>(
        "tallyProvider", Life::kept, [&](const Ref &ref) { return std::make_shared<Tally>(ref.watch(start)); });
    ProviderContainer container({.observers = {&observer}});
    QList<int> seen;
    // The last argument asks for the current value at once, which is why the list starts with 5
    // before add(2) makes it 7.
    auto sub = container.listen(
        tally, [&](int v) { seen << v; }, true);
    container.notifier(tally)->plain().add(2);
    container.notifier(tally)->plain().add(0); // the same value: nobody is told
    EXPECT_EQ(seen, (QList<int>{5, 7}));
    EXPECT_EQ(container.read(tally), 7);
    EXPECT_EQ(observer.events,
              (QStringList{"add startProvider: 5", "add tallyProvider: 5", "update tallyProvider: 5 -> 7"}));
}

TEST(PlainNotifier, ARebuildMakesANewPlainObjectAndTheOldOneNoLongerForwards)
{
    const auto knob = plainNotifierProvider<Knob>("knobProvider");
    const auto tally = plainNotifierProvider<Tally>(
        "tallyProvider", Life::kept, [&](const Ref &ref) { return std::make_shared<Tally>(ref.watch(knob) * 10); });
    ProviderContainer container;
    QList<int> seen;
    auto sub = container.listen(tally, [&](int v) { seen << v; });
    // Holding the old object lets the test use it after the rebuild, and its address cannot be
    // given to the new one while it lives.
    std::shared_ptr<Tally> first = container.notifier(tally)->plainPointer();
    first->add(1);
    EXPECT_EQ(seen, QList<int>{1});

    // The tally is built again from 2 * 10, so the 1 added to the old object is gone and the state
    // is 20.
    container.notifier(knob)->plain().setState(2); // the watched provider changed: a new plain object, a new state
    EXPECT_EQ(seen, (QList<int>{1, 20}));
    EXPECT_NE(container.notifier(tally)->plainPointer(), first);
    first->add(5); // the old object no longer speaks for the provider
    EXPECT_EQ(container.read(tally), 20);
    first.reset();
    // With the last outside pointer dropped, only the current object is left; a provider still
    // holding the old one would give 2.
    EXPECT_EQ(Tally::alive, 1);

    container.notifier(tally)->plain().add(3);
    // 20 + 3 gave 23; the new build starts again from the knob's 2, so the state returns to 20.
    container.invalidate(tally); // back to the plain class's first value
    EXPECT_EQ(container.read(tally), 20);
    EXPECT_EQ(seen, (QList<int>{1, 20, 23, 20}));
}

TEST(PlainNotifier, ANotifierKeptAfterItsProviderEndedChangesNothing)
{
    ManualScheduler scheduler;
    const auto knob = plainNotifierProvider<Knob>("knobProvider", Life::autoDispose);
    ProviderContainer container({.scheduler = &scheduler});
    auto sub = container.listen(knob, [](int) {});
    const auto kept = container.notifier(knob);
    // Without its only listener the autoDispose provider may end, and running the scheduler
    // carries that out.
    sub.cancel();
    scheduler.runAll();
    ASSERT_FALSE(container.exists(knob));
    EXPECT_NO_THROW(kept->plain().setState(4));
    EXPECT_EQ(container.read(knob), 0); // made anew
}

TEST(PlainNotifier, UsingThePlainObjectBeforeTheBuildIsAStateError)
{
    // Made without a container, so no build has run and there is no plain object yet.
    PlainNotifier<Knob> loose([](const Ref &) { return std::make_shared<Knob>(); });
    EXPECT_THROW(loose.plain(), StateError);
}

TEST(PlainNotifier, AnObjectMadeKeepingOthersKeepsThemAliveUntilItEnds)
{
    auto owner = std::make_shared<Knob>();
    std::weak_ptr<Knob> watch = owner;
    // The list names the objects to keep, and the 3 goes to Tally's constructor. The weak pointer
    // watches the owner without keeping it alive itself.
    std::shared_ptr<Tally> tally = makeKeeping<Tally>({owner}, 3);
    owner.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(tally->state(), 3);
    tally.reset();
    EXPECT_TRUE(watch.expired());
}
