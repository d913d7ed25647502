/*
 * Starts one delayed coroutine on a hand-driven scheduler and has several coroutines wait for its
 * single outcome, once with a value and once with a thrown error. Nothing completes until the test
 * runs the pending delay, so the states before and after completion are checked without real time
 * passing.
 */
#include "platform/errors.h"
#include "platform/reactive/delay.h"
#include "platform/reactive/shared_task.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

QCoro::Task<QString> afterDelay(Scheduler &scheduler, QString value, bool fail)
{
    co_await delayFor(scheduler, std::chrono::milliseconds(250));
    if (fail)
        throw StateError(QStringLiteral("refused"));
    co_return value;
}

QCoro::Task<void> wait(SharedTask<QString> shared, std::vector<QString> *outcomes)
{
    try {
        outcomes->push_back(co_await shared.result());
    } catch (const Error &e) {
        outcomes->push_back(e.message());
    }
}

} // namespace

TEST(SharedTask, EveryWaiterGetsTheOneOutcome)
{
    for (const bool fail : {false, true}) {
        ManualScheduler scheduler;
        // A value that a move would empty: every waiter must get all of it.
        const SharedTask<QString> shared =
            SharedTask<QString>::start(afterDelay(scheduler, QStringLiteral("seven"), fail));
        EXPECT_TRUE(shared.isRunning());
        std::vector<QString> outcomes;
        // Both waiters suspend in result(), which is why outcomes is still empty below. They write
        // through a pointer, so outcomes is declared before them and outlives them.
        auto a = wait(shared, &outcomes);
        auto b = wait(shared, &outcomes);
        EXPECT_TRUE(outcomes.empty());
        // One delay for two waiters: the work ran once, not once per waiter.
        EXPECT_EQ(scheduler.delays(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(250)});

        ASSERT_TRUE(scheduler.runNext());
        EXPECT_FALSE(shared.isRunning());
        const QString expected = fail ? QStringLiteral("refused") : QStringLiteral("seven");
        EXPECT_EQ(outcomes, (std::vector<QString>{expected, expected}));
        // A waiter after the end gets the same outcome at once.
        auto c = wait(shared, &outcomes);
        EXPECT_EQ(outcomes.size(), 3u);
        EXPECT_EQ(outcomes.back(), expected);
    }
    // A default-constructed handle has no work behind it and counts as not running.
    EXPECT_FALSE(SharedTask<QString>().isRunning());
}
