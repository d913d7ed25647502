/*
 * Checks how the range of days the journal can show is worked out. A JournalDays value gives
 * clampedRange() its days, and journalDateRange() falls back to fixed bounds while there is no
 * such value.
 */
#include "task/journal_bounds.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

CivilDate d(const char *text)
{
    // The parsed date is dereferenced unchecked, so the text must be a valid date.
    return *CivilDate::fromText(QString::fromLatin1(text));
}

DayRange range(const char *start, const char *end)
{
    return {d(start), d(end)};
}

} // namespace

TEST(JournalBounds, TheRangeAlwaysHoldsTheReferenceDay)
{
    struct Case
    {
        const char *name;
        JournalDays days;
        DayRange expected;
    };
    // The task days run from 2025-03-01 to 2026-01-20; the cases below move only the reference
    // day, which stretches the range when it falls outside.
    const JournalDays busy{d("2026-01-10"), d("2025-03-01"), {d("2026-01-10"), d("2026-01-20")}, d("2026-01-10")};
    const Case cases[] = {
        {"no tasks, opened for today",
         {d("2026-01-10"), std::nullopt, {}, d("2026-01-10")},
         range("2026-01-10", "2026-01-10")},
        {"no tasks, opened for a past day",
         {d("2026-01-10"), std::nullopt, {}, d("2025-12-24")},
         range("2025-12-24", "2026-01-10")},
        {"after the last task day", busy.copyWith([](JournalDays &j) { j.referenceDay = d("2026-02-10"); }),
         range("2025-03-01", "2026-02-10")},
        {"before the earliest task day", busy.copyWith([](JournalDays &j) { j.referenceDay = d("2025-01-01"); }),
         range("2025-01-01", "2026-01-20")},
        {"inside", busy.copyWith([](JournalDays &j) { j.referenceDay = d("2025-06-01"); }),
         range("2025-03-01", "2026-01-20")},
        {"on the earliest task day", busy.copyWith([](JournalDays &j) { j.referenceDay = d("2025-03-01"); }),
         range("2025-03-01", "2026-01-20")},
        {"on the last task day", busy.copyWith([](JournalDays &j) { j.referenceDay = d("2026-01-20"); }),
         range("2025-03-01", "2026-01-20")},
    };
    for (const Case &c : cases) {
        const DayRange r = c.days.clampedRange();
        EXPECT_EQ(r, c.expected) << c.name << ": " << r.toString().toStdString();
        // Checked apart from the equality, so a wrong expected value in the table cannot hide a
        // reversed range.
        EXPECT_LE(r.start, r.end) << c.name;
    }
}

TEST(JournalBounds, BeforeTheJournalHasLoadedTheFixedBoundsApply)
{
    EXPECT_EQ(journalDateRange(std::nullopt), range("2020-01-01", "2050-01-01"));
    EXPECT_EQ(defaultDatePickerRange(), range("2020-01-01", "2050-01-01"));
    const JournalDays loaded{d("2026-01-10"), std::nullopt, {}, d("2026-01-10")};
    // With no tasks and the same day given twice, the range shrinks to that single day.
    EXPECT_EQ(journalDateRange(loaded), range("2026-01-10", "2026-01-10"));
}
