/*
 * Checks that a scoped fake clock gives way to the real one again, and that random sources repeat
 * or vary as needed.
 */
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>

using namespace zmk;

TEST(Clock, ScopedFakeClockReplacesAndRestores)
{
    const qint64 before = appClock().nowMicros();
    {
        FakeClock fake(5'000'123);
        ScopedClock scope(fake);
        EXPECT_EQ(appClock().nowMicros(), 5'000'123);
        EXPECT_EQ(appClock().nowMillis(), 5'000);
        fake.advanceMicros(1'000);
        EXPECT_EQ(appClock().nowMillis(), 5'001);
    }
    // Equality is allowed, as both readings may fall within one microsecond.
    EXPECT_GE(appClock().nowMicros(), before);
}

TEST(Clock, MillisRoundDownBeforeEpoch)
{
    FakeClock fake(-1);
    // Flooring -0.001 gives -1, where plain integer division would give 0.
    EXPECT_EQ(fake.nowMillis(), -1);
}

TEST(Random, SeededSourceIsReproducibleAndSecureSourceVaries)
{
    SeededRandom a(42);
    SeededRandom b(42);
    EXPECT_EQ(a.bytes(32), b.bytes(32));
    EXPECT_NE(secureRandom().bytes(16), secureRandom().bytes(16));
}
