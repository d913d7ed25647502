/*
 * Checks how a progress account and its log entries become words, numbers, warnings and icons, how
 * accounts are reordered by hand, and what a live list of them delivers. The text tests build
 * models in memory and pass them to free functions; the later ones run on a database through the
 * ProgressTest fixture. The order rests on one number per account, seq: a move gives the moved
 * account a number between its new neighbours, and the list is then read again. The provider tests
 * process Qt events after each change before they look at the lists received.
 */
#include "progress/progress_display.h"
#include "progress/progress_providers.h"
#include "progress_fixture.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "support/qt_app_environment.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

using namespace zmk;
using namespace std::chrono;

namespace {

// The balances keep the model's defaults, so a test sets only the one it is about. With the
// default direction a negative balance is the bad case; forward turns that round.
ProgressDebtModel account(ProgressDebtMode mode, ProgressDebtDirection direction = ProgressDebtDirection::reverse)
{
    ProgressDebtModel a;
    a.mode = mode;
    a.direction = direction;
    return a;
}

// The deltas stay at their defaults, which the zero case of LinesInTheGivenZone relies on.
TaskPgrLogModel logOf(ProgressLogReason reason, qint64 createdAt)
{
    TaskPgrLogModel log;
    log.reason = reason;
    log.createdAt = createdAt;
    return log;
}

} // namespace

TEST(ProgressStatus, ZeroIsAheadOrOverBudgetAndNegativesBehindOrSaved)
{
    struct Case
    {
        ProgressDebtDirection direction;
        qint64 times;
        bool warning;
        const char *status;
    };
    // Zero belongs with the positive side in both directions, so only values strictly below zero
    // count as negative. Whether that side is good depends on the direction: 0 is Ahead without a
    // warning for reverse, but Over Budget with one for forward.
    const Case cases[] = {
        {ProgressDebtDirection::reverse, -1, true, "Behind"},
        {ProgressDebtDirection::reverse, 0, false, "Ahead"},
        {ProgressDebtDirection::reverse, 4, false, "Ahead"},
        {ProgressDebtDirection::forward, -1, false, "Saved"},
        {ProgressDebtDirection::forward, 0, true, "Over Budget"},
        {ProgressDebtDirection::forward, 4, true, "Over Budget"},
    };
    for (const Case &c : cases) {
        ProgressDebtModel a = account(ProgressDebtMode::count, c.direction);
        a.times = c.times;
        // The status alone would not identify a failing row, as Ahead and Over Budget stand in two
        // rows each; the balance is printed with it.
        EXPECT_EQ(progressIsWarning(a), c.warning) << c.status << " " << c.times;
        EXPECT_EQ(progressStatusText(a), QString::fromUtf8(c.status)) << c.times;
    }
}

TEST(ProgressStatus, NegativeFollowsTheModesOwnBalance)
{
    ProgressDebtModel a = account(ProgressDebtMode::time);
    a.times = -5; // another mode's balance does not count
    a.duration = microseconds(-999); // less than a millisecond below zero truncates to 0
    EXPECT_FALSE(progressIsNegative(a));
    // One whole millisecond is the smallest time debt that counts.
    a.duration = milliseconds(-1);
    EXPECT_TRUE(progressIsNegative(a));

    a.mode = ProgressDebtMode::customFloat;
    EXPECT_FALSE(progressIsNegative(a)); // no decimal counts as 0.0
    // An ordered comparison with NaN is false, so a check for a value below zero does not report
    // it as negative.
    a.floatValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(progressIsNegative(a));
    a.floatValue = -0.1;
    EXPECT_TRUE(progressIsNegative(a));

    // floatValue still holds -0.1 here, so a false result shows that the decimal is not consulted
    // in this mode and that an absent whole number counts as 0.
    a.mode = ProgressDebtMode::customInt;
    EXPECT_FALSE(progressIsNegative(a));
    a.intValue = -2;
    EXPECT_TRUE(progressIsNegative(a));
}

TEST(ProgressTexts, ValueAndTotalPerMode)
{
    // The value keeps its sign, the unsigned value drops it, and the total comes from the sum
    // field of the same mode, not from the balance.
    struct Case
    {
        ProgressDebtModel account;
        const char *value;
        const char *unsignedValue;
        const char *total;
    };
    ProgressDebtModel behind = account(ProgressDebtMode::count);
    behind.times = -3;
    behind.timesSum = 12;
    ProgressDebtModel saved = account(ProgressDebtMode::time, ProgressDebtDirection::forward);
    // Ninety minutes split into 1h30m, with one sign in front of the whole text. The total below
    // is a number of milliseconds, 45 * 60'000 = 2'700'000, and shows as 45min without an hour
    // part.
    saved.duration = minutes(-90);
    saved.durationSum = 45 * 60'000;
    ProgressDebtModel noDecimal = account(ProgressDebtMode::customFloat);
    // 2.25 is exact in binary and so a true tie between 2.2 and 2.3. The expected 2.3 fixes
    // rounding upwards; rounding half to even would print 2.2.
    noDecimal.floatSum = 2.25;
    ProgressDebtModel decimal = account(ProgressDebtMode::customFloat);
    decimal.floatValue = -1.26;
    decimal.unit = QStringLiteral("km"); // never shown here
    ProgressDebtModel noWhole = account(ProgressDebtMode::customInt);
    noWhole.intSum = 7;
    const Case cases[] = {
        {behind, "-3", "3", "12"},
        {saved, "-1h30m", "1h30m", "45min"},
        {noDecimal, "0.0", "0.0", "2.3"},
        {decimal, "-1.3", "1.3", "0.0"},
        {noWhole, "0", "0", "7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(progressValueText(c.account), QString::fromUtf8(c.value));
        EXPECT_EQ(progressUnsignedValueText(c.account), QString::fromUtf8(c.unsignedValue));
        EXPECT_EQ(progressTotalText(c.account), QString::fromUtf8(c.total));
    }
    // The status word already carries the sign, so it is joined with the unsigned text: a balance
    // of -3 reads "Behind 3", not "Behind -3".
    EXPECT_EQ(progressStatusText(behind) + " " + progressUnsignedValueText(behind), "Behind 3");
    EXPECT_EQ(progressStatusText(saved) + " " + progressUnsignedValueText(saved), "Saved 1h30m");
    // Both balances are below zero, yet only the reverse account warns.
    EXPECT_TRUE(progressIsWarning(behind));
    EXPECT_FALSE(progressIsWarning(saved));
}

TEST(ProgressLogTexts, LinesInTheGivenZone)
{
    const Zone shanghai = Zone::named(QStringLiteral("Asia/Shanghai"));
    // 2025-03-07 13:15:00 UTC is 21:15:00 in Shanghai.
    const qint64 at = 1741353300000;

    // The extra 250 ms must not show up in the line, which ends in whole seconds.
    TaskPgrLogModel adjust = logOf(ProgressLogReason::manualAdjust, at + 250);
    adjust.delta4duration = minutes(30);
    EXPECT_EQ(progressLogLine(adjust, ProgressDebtMode::time, std::nullopt, shanghai),
              "Manual Adjust: +30min (2025-03-07 21:15:00)");
    EXPECT_EQ(progressLogTimeText(adjust, Zone::utc()), "2025-03-07 13:15:00");

    TaskPgrLogModel deleted = logOf(ProgressLogReason::taskDeleted, at);
    // Both deltas are set, so the line shows that the mode passed in picks the one to print: -1
    // for count, with the -20 minutes left out.
    deleted.delta4times = -1;
    deleted.delta4duration = minutes(-20);
    EXPECT_EQ(progressLogLine(deleted, ProgressDebtMode::count, std::nullopt, shanghai),
              "Task Deleted: -1 (2025-03-07 21:15:00)");

    const TaskPgrLogModel zero = logOf(ProgressLogReason::revert, at);
    // A zero delta gets no plus sign and takes the form of its mode: 0, 0s or 0.0.
    EXPECT_EQ(progressLogDeltaText(zero, ProgressDebtMode::count, std::nullopt), "0");
    EXPECT_EQ(progressLogDeltaText(zero, ProgressDebtMode::time, std::nullopt), "0s");
    EXPECT_EQ(progressLogDeltaText(zero, ProgressDebtMode::customFloat, std::nullopt), "0.0");

    TaskPgrLogModel distance = logOf(ProgressLogReason::transfer, at);
    distance.delta4float = 2.5;
    // A positive delta starts with a plus, and the unit follows the number without a space.
    EXPECT_EQ(progressLogDeltaText(distance, ProgressDebtMode::customFloat, QStringLiteral("km")), "+2.5km");
    // Shown in the account's current mode: no whole number was logged.
    EXPECT_EQ(progressLogDeltaText(distance, ProgressDebtMode::customInt, QStringLiteral("km")), "0km");

    // Five seconds after midnight in the zone, without the milliseconds.
    const qint64 midnight = DateTime::fromCivil(shanghai, 2025, 3, 8).epochMillis();
    // 5'999 ms is cut to 5 seconds; rounding to the nearest second would print 00:00:06.
    EXPECT_EQ(progressLogTimeText(logOf(ProgressLogReason::planned, midnight + 5'999), shanghai),
              "2025-03-08 00:00:05");
}

TEST(ProgressLogTexts, EveryReasonHasAWordAndAnIcon)
{
    QStringList words;
    QStringList icons;
    // Walking the enum itself means that a newly added reason lengthens the list of words and
    // fails the comparison below until its word is added there too. The expected words stand in
    // the order of enumValues.
    for (const ProgressLogReason reason : enumValues<ProgressLogReason>()) {
        words << progressLogReasonText(reason);
        icons << progressLogReasonIcon(reason);
    }
    EXPECT_EQ(words, (QStringList{"Task Duration Changed", "Task Deleted", "Task Copied", "Task Restored",
                                  "Task Linked", "Task Unlinked", "Manual Adjust", "Revert", "Balance Transfer",
                                  "Planned", "Proposed"}));
    // A set drops duplicates, so equal sizes mean that no two reasons share an icon.
    EXPECT_EQ(QSet<QString>(icons.begin(), icons.end()).size(), icons.size());
}

// --- the order of the account list -----------------------------------------------------------------

class ProgressMoves : public ProgressTest
{
protected:
    // The names in the order the repository returns them, read afresh on each call, so a check
    // sees what was stored and not a list held from before the move.
    QStringList order(bool includeDeleted = false)
    {
        QStringList names;
        for (const ProgressDebtModel &a : repo().accounts(includeDeleted))
            names << a.name;
        return names;
    }
    // Writes the number directly, without a move, to set up spacings that adding accounts would
    // not give.
    void setSeq(const ProgressDebtModel &a, qint64 seq) { repo().setAccountSeq(a.uuid, seq); }
};

TEST_F(ProgressMoves, GapIndexOfMovesDownAndUp)
{
    // A gap is counted in the list that still contains the moved card: gap i lies before item i.
    // Moving down must pass the card now at the target, so 0 to 1 gives gap 2; moving up stops in
    // front of it, so 2 to 0 gives gap 0.
    EXPECT_EQ(progressMoveGap(0, 1), 2);
    EXPECT_EQ(progressMoveGap(0, 2), 3);
    EXPECT_EQ(progressMoveGap(2, 0), 0);
    EXPECT_EQ(progressMoveGap(2, 1), 1);
}

TEST_F(ProgressMoves, TheMovedAccountLandsWhereItWasDropped)
{
    const ProgressDebtModel a = addAccount("A"); // 1025
    const ProgressDebtModel b = addAccount("B"); // 2049
    const ProgressDebtModel c = addAccount("C"); // 3073
    ProgressRepository r = repo();

    // The first of three to the middle: between the second and the third.
    moveProgressAccount(r, r.listAccounts(), 0, 1);
    EXPECT_EQ(order(), (QStringList{"B", "A", "C"}));
    // (2049 + 3073) / 2 = 2561. The list is read again for each move, because the indexes refer to
    // the order of the list passed in.
    EXPECT_EQ(stored(a.uuid).seq, (2049 + 3073) / 2);

    // The last to the top: between the start value 0 and the first.
    moveProgressAccount(r, r.listAccounts(), 2, 0);
    EXPECT_EQ(order(), (QStringList{"C", "B", "A"}));
    // Integer division: 2049 / 2 = 1024, still above 0 and below B.
    EXPECT_EQ(stored(c.uuid).seq, 2049 / 2);

    // The top one to the end: after the last.
    moveProgressAccount(r, r.listAccounts(), 0, 2);
    EXPECT_EQ(order(), (QStringList{"B", "A", "C"}));
    // 2561 + 1024 = 3585: past the last card there is no upper neighbour, so a fixed step is added
    // to A's number.
    EXPECT_EQ(stored(c.uuid).seq, (2049 + 3073) / 2 + 1024);
    // B was never moved itself and keeps its first number; a move with room in the gap rewrites
    // only the moved account.
    EXPECT_EQ(stored(b.uuid).seq, 2049);

    // Nothing for an unmoved card or an index outside the list.
    moveProgressAccount(r, r.listAccounts(), 1, 1);
    // With three accounts the last valid index is 2, so 3 is the first one outside.
    moveProgressAccount(r, r.listAccounts(), 3, 0);
    EXPECT_EQ(order(), (QStringList{"B", "A", "C"}));
}

TEST_F(ProgressMoves, NoGapLeftRenumbersEveryAccountTrashIncluded)
{
    const ProgressDebtModel a = addAccount("A");
    const ProgressDebtModel b = addAccount("B");
    const ProgressDebtModel trashed = addAccount("Trashed");
    const ProgressDebtModel c = addAccount("C");
    // Between 10 and 11 the midpoint is (10 + 11) / 2 = 10, which is A's own number, so no place
    // is free. The trashed account sits at 50, between B and C, to show where it ends up.
    setSeq(a, 10);
    setSeq(b, 11);
    setSeq(trashed, 50);
    setSeq(c, 100);
    repo().deleteAccount(trashed.uuid);
    ProgressRepository r = repo();

    // C between A and B, whose numbers differ by 1.
    moveProgressAccount(r, r.listAccounts(), 2, 1);
    // The trashed account keeps its place after B although the list passed to the move did not
    // contain it. Had it kept its old 50 while the others got large numbers, it would now come
    // first.
    EXPECT_EQ(order(true), (QStringList{"A", "C", "B", "Trashed"}));
    QList<qint64> seqs;
    for (const ProgressDebtModel &account : repo().accounts(true))
        seqs << account.seq;
    EXPECT_GT(seqs.first(), 100); // spread numbers, far from the old ones
    // Wide gaps leave room for later moves to halve them again. Only a lower bound is checked, not
    // the exact step.
    for (qsizetype i = 1; i < seqs.size(); ++i)
        EXPECT_GT(seqs[i] - seqs[i - 1], 1000) << i;
}

TEST_F(ProgressMoves, AccountsInTheTrashTakePartWhenShown)
{
    const ProgressDebtModel a = addAccount("A");
    const ProgressDebtModel trashed = addAccount("Trashed");
    addAccount("B");
    repo().deleteAccount(trashed.uuid);
    ProgressRepository r = repo();
    // The indexes count the list that is passed in. Here it includes the trash, so index 1 is the
    // trashed account; in listAccounts it would be B.
    moveProgressAccount(r, r.accounts(true), 1, 0);
    EXPECT_EQ(order(true), (QStringList{"Trashed", "A", "B"}));
    EXPECT_EQ(stored(trashed.uuid).seq, a.seq / 2);
}

// --- the live account list -------------------------------------------------------------------------

class ProgressProvider : public ProgressTest
{
protected:
    void SetUp() override
    {
        // The override below takes a pointer to the base fixture's database, so the base set-up
        // comes first.
        ProgressTest::SetUp();
        // The provider must read the very database that the tests write to, and the in-memory
        // preferences keep stored settings of the machine out of the result.
        m_scope = std::make_unique<ProviderContainer>(ContainerOptions{
            .overrides = {appDatabaseProvider.overrideWithValue(m_db.get()),
                          sharedPreferencesProvider.overrideWithValue(m_preferences)}});
        m_sub = m_scope->listen(
            pgrsProvider,
            [this](const AsyncValue<QList<ProgressDebtModel>> &value) {
                // States that carry no value are skipped, so m_seen holds delivered lists only.
                // Each becomes one string: names joined by commas, with "!" after an account in
                // the trash. An empty list is recorded as an empty string.
                if (const QList<ProgressDebtModel> *list = value.valueOrNull()) {
                    QStringList names;
                    for (const ProgressDebtModel &a : *list)
                        names << a.name + (a.deleted ? "!" : "");
                    m_seen << names.join(",");
                }
            },
            true);
        settle();
    }
    void TearDown() override
    {
        // The subscription goes before the container it listens on, and the container before the
        // database it points to.
        m_sub = {};
        m_scope.reset();
    }
    void settle()
    {
        // Handling one event can post another, so a single round might stop before the new list
        // has arrived.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void includeDeleted(bool include)
    {
        // Starting from the current filter changes this one flag and leaves the rest of the filter
        // as it was.
        SearchModel filter = m_scope->read(filterProvider);
        filter.includeDeleted = include;
        m_scope->notifier(filterProvider)->plain().update(filter);
        settle();
    }

    std::shared_ptr<PreferencesStore> m_preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<ProviderContainer> m_scope;
    ProviderSubscription<AsyncValue<QList<ProgressDebtModel>>> m_sub;
    QStringList m_seen;
};

TEST_F(ProgressProvider, OneListPerCommitAndTheTrashOnlyWithIncludeDeleted)
{
    // One entry that is empty, not an empty m_seen: the first list was delivered and had no
    // accounts.
    EXPECT_EQ(m_seen, QStringList{""});
    const ProgressDebtModel a = addAccount("A");
    settle();
    EXPECT_EQ(m_seen, (QStringList{"", "A"}));
    repo().deleteAccount(a.uuid);
    settle();
    EXPECT_EQ(m_seen, (QStringList{"", "A", ""}));
    includeDeleted(true);
    // From here only the last list is compared, which leaves open how many lists a filter change
    // produces.
    EXPECT_EQ(m_seen.last(), "A!");
    repo().restoreAccount(a.uuid);
    settle();
    EXPECT_EQ(m_seen.last(), "A");
    includeDeleted(false);
    EXPECT_EQ(m_seen.last(), "A");
    // A write in one transaction reaches the list once.
    const qsizetype before = m_seen.size();
    m_db->transaction([&] {
        addAccount("B");
        addAccount("C");
    });
    settle();
    // mid(before) holds just the lists received since the transaction. Two entries such as "A,B"
    // and "A,B,C" would mean that the half-finished state had been delivered.
    EXPECT_EQ(m_seen.mid(before), QStringList{"A,B,C"});
}
