/*
 * Pins down the order and lifetime rules of streams, controllers and operators by recording what
 * each subscriber is told and comparing it with an exact list. A cold stream runs its producer
 * anew for each subscription and its teardown once at the end, while a controller shares one
 * source among its current listeners. The reentrancy tests act on the controller or on
 * subscriptions from inside a callback, where delivery must neither skip, repeat nor reorder
 * events. The operator tests then build on both kinds of source. Everything is synchronous, so
 * results are checked right after the call that emits.
 */
#include "platform/errors.h"
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace zmk;

namespace {

// Records everything a subscriber is told, as text: "1", "error: boom", "done".
template<typename T>
struct Recorder
{
    QStringList events;
    // Declared after events, so it is destroyed first: the subscription is cancelled before the
    // list its callbacks write to goes away.
    Subscription sub;

    // The callbacks capture this, so a recorder must not be moved or copied while it listens.
    // Subscribing can deliver events before sub is assigned, which is harmless here because the
    // callbacks touch only events.
    void listen(const Stream<T> &stream)
    {
        sub = stream.subscribe([this](const T &v) { events << text(v); },
                               [this](const std::exception_ptr &e) { events << "error: " + describeError(e); },
                               [this] { events << QStringLiteral("done"); });
    }

    static QString text(const T &v)
    {
        // The branch must be chosen at compile time: QString::number has no overload for a
        // QString, so a plain if would not compile for Recorder<QString>.
        if constexpr (std::is_same_v<T, QString>)
            return v;
        else
            return QString::number(v);
    }
};

} // namespace

TEST(Stream, ProducerRunsPerSubscriberAndTeardownRunsOnCancel)
{
    int started = 0;
    int tornDown = 0;
    Stream<int> stream([&](StreamSink<int> sink) {
        ++started;
        // The value depends on the run, so the subscribers can be told apart: the first gets 10
        // and the second 20. A producer shared between them would give both the same number.
        sink.add(started * 10);
        return std::function<void()>([&] { ++tornDown; });
    });

    Recorder<int> a;
    Recorder<int> b;
    a.listen(stream);
    b.listen(stream);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(a.events, QStringList{"10"});
    EXPECT_EQ(b.events, QStringList{"20"});

    a.sub.cancel();
    EXPECT_EQ(tornDown, 1);
    // Cancelling twice is allowed, and the teardown does not run again.
    a.sub.cancel();
    EXPECT_EQ(tornDown, 1);
    EXPECT_FALSE(a.sub.isActive());
    EXPECT_TRUE(b.sub.isActive());
    {
        // The handle owns the subscription: leaving the block destroys it, which cancels and takes
        // tornDown from 1 to 2. The subscription of b is still active and has not been torn down.
        Subscription dropped = stream.subscribe([](int) {});
    }
    EXPECT_EQ(tornDown, 2);
}

TEST(Stream, ErrorsAreEventsAndDoneEndsTheStream)
{
    StreamSink<int> held;
    int tornDown = 0;
    Stream<int> stream([&](StreamSink<int> sink) {
        // The sink is kept so that the test can emit after the producer has returned, as a source
        // with later events would.
        held = sink;
        return std::function<void()>([&] { ++tornDown; });
    });
    Recorder<int> r;
    r.listen(stream);
    held.add(1);
    // An error is an ordinary event: the 2 added after it still arrives. Only close() ends the
    // stream, so the 3 is dropped.
    held.addError(StateError("boom"));
    held.add(2);
    held.close();
    held.add(3);
    EXPECT_EQ(r.events, (QStringList{"1", "error: boom", "2", "done"}));
    // Closing runs the teardown by itself, without a cancel from the subscriber, and leaves both
    // the handle and the sink inactive.
    EXPECT_EQ(tornDown, 1);
    EXPECT_FALSE(r.sub.isActive());
    EXPECT_FALSE(held.isActive());
}

TEST(Stream, ProducerFailingWhileStartingDeliversAnErrorAndClosingWhileStartingTearsDown)
{
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    Stream<int> failing([](StreamSink<int>) -> std::function<void()> { throw ArgumentError("bad query"); });
    Recorder<int> r;
    r.listen(failing);
    EXPECT_EQ(r.events, QStringList{"error: bad query"});

    int tornDown = 0;
    Stream<int> closing([&](StreamSink<int> sink) {
        sink.add(7);
        // The stream closes before the producer has handed over its teardown. The function
        // returned afterwards must still be run, and just once, or whatever it releases would
        // leak.
        sink.close();
        return std::function<void()>([&] { ++tornDown; });
    });
    Recorder<int> c;
    c.listen(closing);
    EXPECT_EQ(c.events, (QStringList{"7", "done"}));
    EXPECT_EQ(tornDown, 1);

    Recorder<int> j;
    j.listen(Stream<int>::just(5));
    EXPECT_EQ(j.events, (QStringList{"5", "done"}));
    Recorder<int> f;
    f.listen(Stream<int>::failure(std::make_exception_ptr(StateError("gone"))));
    // The error is the last thing told: no "done" follows it, unlike after just().
    EXPECT_EQ(f.events, QStringList{"error: gone"});
    Recorder<int> never;
    // A default-constructed stream accepts a subscriber but tells it nothing, not even "done".
    never.listen(Stream<int>());
    EXPECT_TRUE(never.events.isEmpty());
}

TEST(Stream, ListenerThrowingIsLoggedAndDeliveryGoesOn)
{
    StreamController<int> controller;
    QStringList seen;
    // This listener subscribes first, so the other one is told after the throw. Seeing both 1 and
    // 2 there shows that a throw stops neither the current round nor later ones.
    Subscription thrower = controller.stream().subscribe([](int) { throw std::runtime_error("listener bug"); });
    Subscription other = controller.stream().subscribe([&](int v) { seen << QString::number(v); });
    controller.add(1);
    controller.add(2);
    EXPECT_EQ(seen, (QStringList{"1", "2"}));
}

TEST(StreamController, ListenersReceiveOnlyEventsAddedAfterTheySubscribed)
{
    StreamController<int> controller;
    EXPECT_FALSE(controller.hasListener());
    // There is no listener yet and the controller keeps no history, so 0 shows up in neither list.
    controller.add(0);
    Recorder<int> early;
    early.listen(controller.stream());
    controller.add(1);
    Recorder<int> late;
    late.listen(controller.stream());
    EXPECT_EQ(controller.listenerCount(), 2);
    controller.add(2);
    controller.addError(StateError("oops"));
    controller.close();
    controller.add(3);
    EXPECT_EQ(early.events, (QStringList{"1", "2", "error: oops", "done"}));
    EXPECT_EQ(late.events, (QStringList{"2", "error: oops", "done"}));
    EXPECT_FALSE(controller.hasListener());

    // A listener that comes after close() is told "done" at once and none of the earlier events,
    // so it does not wait for an end that has passed.
    Recorder<int> afterClose;
    afterClose.listen(controller.stream());
    EXPECT_EQ(afterClose.events, QStringList{"done"});
}

TEST(StreamController, CancelledListenerIsRemovedAndDestroyingTheControllerClosesIt)
{
    Recorder<int> r;
    Recorder<int> gone;
    {
        StreamController<int> controller;
        r.listen(controller.stream());
        gone.listen(controller.stream());
        gone.sub.cancel();
        EXPECT_EQ(controller.listenerCount(), 1);
        controller.add(1);
    }
    // Destroying the controller at the end of the block sends "done" to the listener still there.
    // The cancelled one hears nothing, not even the end.
    EXPECT_EQ(r.events, (QStringList{"1", "done"}));
    EXPECT_TRUE(gone.events.isEmpty());
}

TEST(StreamReentrancy, ListenerCancellingItselfOrAnotherDuringDelivery)
{
    StreamController<int> controller;
    QStringList seen;
    // The handles are declared before the callbacks that capture them by reference, since the
    // first callback cancels both itself and the third.
    Subscription first;
    Subscription second;
    Subscription third;
    first = controller.stream().subscribe([&](int v) {
        seen << "first " + QString::number(v);
        first.cancel(); // itself
        third.cancel(); // a listener not yet told of this event
    });
    second = controller.stream().subscribe([&](int v) { seen << "second " + QString::number(v); });
    third = controller.stream().subscribe([&](int v) { seen << "third " + QString::number(v); });
    controller.add(1);
    controller.add(2);
    // The third listener was subscribed when 1 was added but is cancelled before its turn, so it
    // never sees it. The second is neither skipped nor told twice although the listener before it
    // was removed mid-round.
    EXPECT_EQ(seen, (QStringList{"first 1", "second 1", "second 2"}));
    EXPECT_EQ(controller.listenerCount(), 1);
}

TEST(StreamReentrancy, ListenerDroppingItsOwnHandleDuringDeliveryIsSafe)
{
    StreamController<int> controller;
    // The handle lives on the heap so that the callback can destroy it while it runs. The callable
    // and its captures must stay alive until the call returns, even though their owner is gone.
    auto holder = std::make_unique<Subscription>();
    int calls = 0;
    *holder = controller.stream().subscribe([&](int) {
        ++calls;
        holder.reset(); // destroys the handle whose callback is running
    });
    controller.add(1);
    controller.add(2);
    EXPECT_EQ(calls, 1);
}

TEST(StreamReentrancy, SubscribingDuringDeliveryWaitsForTheNextEvent)
{
    StreamController<int> controller;
    QStringList seen;
    // Holds the inner subscription, which would be cancelled at once if the returned handle were
    // dropped. It also serves as the check that the inner listener is added only once.
    std::vector<Subscription> added;
    Subscription outer = controller.stream().subscribe([&](int v) {
        seen << "outer " + QString::number(v);
        if (added.empty())
            added.push_back(controller.stream().subscribe([&](int w) { seen << "inner " + QString::number(w); }));
    });
    controller.add(1);
    controller.add(2);
    // The inner listener joins while 1 is being delivered, so its first event is 2.
    EXPECT_EQ(seen, (QStringList{"outer 1", "outer 2", "inner 2"}));
}

TEST(StreamReentrancy, AddingDuringDeliveryKeepsTheOrderForEveryListener)
{
    StreamController<int> controller;
    QStringList seen;
    std::vector<Subscription> late;
    Subscription a = controller.stream().subscribe([&](int v) {
        seen << "a" + QString::number(v);
        if (v == 1) {
            // This nested add only queues the 2. Delivered at once, it would reach b before 1 did,
            // giving a1, a2, b2, b1; queued, the round of 1 finishes first and both listeners see
            // 1 and then 2.
            controller.add(2);
            // Subscribed after 2 was added (though before it is delivered): it gets neither 1 nor 2.
            late.push_back(controller.stream().subscribe([&](int w) { seen << "c" + QString::number(w); }));
        }
    });
    Subscription b = controller.stream().subscribe([&](int v) { seen << "b" + QString::number(v); });
    controller.add(1);
    controller.add(3);
    // The late listener c starts with 3, since membership is settled when an event is added and
    // not when it is delivered.
    EXPECT_EQ(seen, (QStringList{"a1", "b1", "a2", "b2", "a3", "b3", "c3"}));
}

TEST(StreamReentrancy, ProducerEmittingFromInsideTheListenerIsQueuedPerSubscriber)
{
    // A live query whose listener writes: the source emits again while the first result is being handled.
    StreamSink<int> held;
    Stream<int> stream([&](StreamSink<int> sink) {
        held = sink;
        return std::function<void()>();
    });
    QStringList seen;
    Subscription sub = stream.subscribe([&](int v) {
        seen << "begin " + QString::number(v);
        // Emitting from inside the callback must not call it again recursively: the order would be
        // "begin 1, begin 2, end 2, end 1". The 2 waits until the handling of 1 has returned.
        if (v == 1)
            held.add(2);
        seen << "end " + QString::number(v);
    });
    held.add(1);
    EXPECT_EQ(seen, (QStringList{"begin 1", "end 1", "begin 2", "end 2"}));
}

TEST(StreamReentrancy, ListenerDestroyingTheControllerDuringDelivery)
{
    auto controller = std::make_unique<StreamController<int>>();
    QStringList seen;
    Subscription a = controller->stream().subscribe([&](int v) {
        seen << "a" + QString::number(v);
        // Destroys the controller while its own add() is still on the stack. Delivery must not
        // depend on the controller object any more: b still gets the 1, and "done" comes after it.
        controller.reset();
    });
    Subscription b = controller->stream().subscribe([&](int v) { seen << "b" + QString::number(v); },
                                                    {}, [&] { seen << QStringLiteral("b done"); });
    controller->add(1);
    EXPECT_EQ(seen, (QStringList{"a1", "b1", "b done"}));
}

TEST(StreamOperators, MapTransformsAndTurnsExceptionsIntoErrors)
{
    StreamController<int> controller;
    Recorder<QString> r;
    r.listen(controller.stream().map([](int v) {
        if (v < 0)
            throw ArgumentError("negative");
        return QString("#%1").arg(v);
    }));
    controller.add(1);
    // The mapper throws for this value, which becomes one error event; the subscription lives on
    // and 2 is still mapped.
    controller.add(-1);
    controller.add(2);
    controller.close();
    EXPECT_EQ(r.events, (QStringList{"#1", "error: negative", "#2", "done"}));
}

TEST(StreamOperators, DistinctDropsRepeatsPerSubscriberAndForgetsAfterAnError)
{
    StreamController<int> controller;
    Recorder<int> plain;
    Recorder<int> distinct;
    plain.listen(controller.stream());
    // Each value is compared with the one before it, not with all seen so far: 1, 1, 2, 2, 1 gives
    // 1, 2, 1. The error clears the memory, so the first 1 after it passes although 1 was also the
    // last value before it.
    distinct.listen(controller.stream().distinct());
    for (int v : {1, 1, 2, 2, 1})
        controller.add(v);
    controller.addError(StateError("e"));
    controller.add(1);
    controller.add(1);
    EXPECT_EQ(plain.events, (QStringList{"1", "1", "2", "2", "1", "error: e", "1", "1"}));
    EXPECT_EQ(distinct.events, (QStringList{"1", "2", "1", "error: e", "1"}));

    Recorder<int> byParity;
    // With a custom comparison "equal" means the same parity: 3 is dropped after 1, 4 passes, 6 is
    // dropped after 4, and 7 passes.
    byParity.listen(controller.stream().distinct([](int a, int b) { return a % 2 == b % 2; }));
    for (int v : {1, 3, 4, 6, 7})
        controller.add(v);
    EXPECT_EQ(byParity.events, (QStringList{"1", "4", "7"}));
}

TEST(StreamOperators, LatestOfTwoWaitsForBothThenCombinesTheLatest)
{
    StreamController<int> numbers;
    StreamController<QString> names;
    Recorder<QString> r;
    r.listen(latestOfTwo(numbers.stream(), names.stream(), [](int n, const QString &s) {
        if (n < 0)
            throw StateError("combine failed");
        return s + QString::number(n);
    }));
    numbers.add(1);
    // Replaces the 1 before any name has come. Only the latest value of each side is kept, so "a"
    // later gives "a2" and nothing is ever combined with 1.
    numbers.add(2);
    EXPECT_TRUE(r.events.isEmpty());
    names.add("a");
    names.add("b");
    numbers.add(3);
    // An error from one side is passed on without clearing the stored values. The -1 then makes
    // the combiner throw, which is also just an event, and 4 is still paired with "b".
    names.addError(StateError("names failed"));
    numbers.add(-1);
    numbers.add(4);
    EXPECT_EQ(r.events,
              (QStringList{"a2", "b2", "b3", "error: names failed", "error: combine failed", "b4"}));

    // One side ending does not end the result while it has a value to offer: its last number, 4,
    // is combined with "c". Only when both sides have closed does "done" follow.
    numbers.close();
    names.add("c");
    EXPECT_EQ(r.events.last(), "c4");
    names.close();
    EXPECT_EQ(r.events.last(), "done");
}

TEST(StreamOperators, LatestOfTwoEndsWhenOneSideEndsEmptyAndCancelsBothSides)
{
    StreamController<int> a;
    StreamController<int> b;
    Recorder<int> r;
    r.listen(latestOfTwo(a.stream(), b.stream(), [](int x, int y) { return x + y; }));
    EXPECT_EQ(a.listenerCount(), 1);
    EXPECT_EQ(b.listenerCount(), 1);
    // This side ends without a value, so no pair can ever form. The result ends at once and lets
    // go of the other side too, instead of listening to it for nothing.
    b.close();
    EXPECT_EQ(r.events, QStringList{"done"});
    EXPECT_EQ(a.listenerCount(), 0);

    StreamController<int> c;
    StreamController<int> d;
    Recorder<int> s;
    s.listen(latestOfTwo(c.stream(), d.stream(), [](int x, int y) { return x * y; }));
    s.sub.cancel();
    EXPECT_EQ(c.listenerCount(), 0);
    EXPECT_EQ(d.listenerCount(), 0);

    // Sides that emit while subscribing (like live queries) combine at once.
    Recorder<int> t;
    // The first side emits and ends while it is being subscribed to, possibly before the other has
    // been heard. Its 2 must be kept for the 5, giving 10 and then "done".
    t.listen(latestOfTwo(Stream<int>::just(2), Stream<int>::just(5), [](int x, int y) { return x * y; }));
    EXPECT_EQ(t.events, (QStringList{"10", "done"}));
}
