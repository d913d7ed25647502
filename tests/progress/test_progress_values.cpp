/*
 * Checks the value layer of progress tracking: which targets a log reason touches, how amounts add
 * and subtract, how a mode picks one number out of an amount or a log, and how that number becomes
 * text. Four parallel fields (duration, times, int, float) run through the tests, and the mode
 * selects which one counts. The tests are pure computations on values built in place, so they
 * share no state and can run in any order.
 */
#include "progress/progress_values.h"
#include "progress_fixture.h"

using namespace zmk;
using namespace std::chrono;

TEST(ProgressValues, ReasonTargetsTable)
{
    // Looping over the enum means a newly added reason is tested too, and is expected to hit both
    // targets until it gets a branch of its own here.
    for (const ProgressLogReason reason : enumValues<ProgressLogReason>()) {
        const ProgressTargets expected = reason == ProgressLogReason::planned    ? ProgressTargets{true, false}
                                         : reason == ProgressLogReason::transfer ? ProgressTargets{false, true}
                                                                                 : ProgressTargets{true, true};
        EXPECT_EQ(reasonTargets(reason), expected) << enumName(reason).toStdString();
    }
}

TEST(ProgressValues, AmountsCombineFieldByField)
{
    // The fields have mixed signs, so the sums show that nothing is clamped at zero: times 2 - 3
    // gives -1, and int 5 - (-7) gives 12. The floats are exact in binary, which makes plain
    // equality usable.
    const ProgressAmount a{minutes(30), 2, 5, 1.5};
    const ProgressAmount b{minutes(10), 3, -7, 0.25};
    EXPECT_EQ(a.plus(b), (ProgressAmount{minutes(40), 5, -2, 1.75}));
    EXPECT_EQ(a.minus(b), (ProgressAmount{minutes(20), -1, 12, 1.25}));
    EXPECT_EQ(ProgressAmount().plus(ProgressAmount()), ProgressAmount());

    ProgressDebtModel account;
    account.duration = seconds(90);
    account.times = 4;
    // The float is left unset for the first comparison and must come out as 0.0.
    account.intValue = 0;
    EXPECT_EQ(ProgressAmount::ofBalance(account), (ProgressAmount{seconds(90), 4, 0, 0.0}));
    account.floatValue = 2.5;
    EXPECT_EQ(ProgressAmount::ofBalance(account).floatAmount, 2.5);
}

TEST(ProgressValues, ValueForAndFromValueByMode)
{
    // Time is expressed in milliseconds, so 90.5 seconds reads as 90500.
    const ProgressAmount a{milliseconds(90500), 3, -4, 2.25};
    EXPECT_EQ(a.valueFor(ProgressDebtMode::count), 3);
    EXPECT_EQ(a.valueFor(ProgressDebtMode::time), 90500);
    EXPECT_EQ(a.valueFor(ProgressDebtMode::customInt), -4);
    EXPECT_EQ(a.valueFor(ProgressDebtMode::customFloat), 2.25);

    // Halves round away from zero; only the mode's field is set.
    EXPECT_EQ(ProgressAmount::fromValue(ProgressDebtMode::count, 2.5), (ProgressAmount{{}, 3, 0, 0}));
    EXPECT_EQ(ProgressAmount::fromValue(ProgressDebtMode::count, -2.5), (ProgressAmount{{}, -3, 0, 0}));
    EXPECT_EQ(ProgressAmount::fromValue(ProgressDebtMode::customInt, 1.4), (ProgressAmount{{}, 0, 1, 0}));
    // Time is rounded to whole milliseconds, 1500.5 becoming 1501, while customFloat below keeps
    // its fraction.
    EXPECT_EQ(ProgressAmount::fromValue(ProgressDebtMode::time, 1500.5), (ProgressAmount{milliseconds(1501), 0, 0, 0}));
    EXPECT_EQ(ProgressAmount::fromValue(ProgressDebtMode::customFloat, 0.3), (ProgressAmount{{}, 0, 0, 0.3}));
}

TEST(ProgressValues, LogsThatMatterForEachMode)
{
    struct Case
    {
        TaskPgrLogModel log;
        QList<ProgressDebtMode> modes;
    };
    // The arguments come in the order duration, int, float, times, which differs from the order of
    // the modes in the last case.
    auto log = [](Duration d, std::optional<qint64> i, std::optional<double> f, qint64 t) {
        TaskPgrLogModel l;
        l.delta4duration = d;
        l.delta4int = i;
        l.delta4float = f;
        l.delta4times = t;
        return l;
    };
    // A field matters when it is present and not zero: the second case holds an int of 0 and the
    // third a float of 0.0, and neither makes its mode match. A negative float such as -0.5 does
    // count.
    const QList<Case> cases{
        {log(minutes(5), std::nullopt, std::nullopt, 0), {ProgressDebtMode::time}},
        {log({}, 0, std::nullopt, 1), {ProgressDebtMode::count}},
        {log({}, 3, 0.0, 0), {ProgressDebtMode::customInt}},
        {log({}, std::nullopt, -0.5, 0), {ProgressDebtMode::customFloat}},
        {log({}, std::nullopt, std::nullopt, 0), {}},
        {log(seconds(1), 1, 1.0, 1),
         {ProgressDebtMode::count, ProgressDebtMode::time, ProgressDebtMode::customInt, ProgressDebtMode::customFloat}},
    };
    // Each case is tried against every mode, so a mode that matches wrongly fails as well as one
    // that is missed.
    for (qsizetype i = 0; i < cases.size(); ++i)
        for (const ProgressDebtMode mode : enumValues<ProgressDebtMode>())
            EXPECT_EQ(logMattersForMode(cases[i].log, mode), cases[i].modes.contains(mode))
                << "case " << i << " " << enumName(mode).toStdString();

    QList<TaskPgrLogModel> logs;
    for (const Case &c : cases)
        logs << c.log;
    // Cases 0 and 5 are the ones with a duration; the filter keeps them in their original order.
    EXPECT_EQ(logsMatteringForMode(logs, ProgressDebtMode::time), (QList<TaskPgrLogModel>{logs[0], logs[5]}));

    // An absent int reads as 0, and negative times pass through unchanged.
    const TaskPgrLogModel full = log(milliseconds(1500), std::nullopt, 2.5, -2);
    EXPECT_EQ(progressValueOf(full, ProgressDebtMode::count), -2);
    EXPECT_EQ(progressValueOf(full, ProgressDebtMode::time), 1500);
    EXPECT_EQ(progressValueOf(full, ProgressDebtMode::customInt), 0);
    EXPECT_EQ(progressValueOf(full, ProgressDebtMode::customFloat), 2.5);
}

TEST(ProgressValues, ValueTextsTable)
{
    struct Case
    {
        ProgressDebtMode mode;
        std::optional<QString> unit;
        double value;
        const char *text;
    };
    // Count and time ignore the unit, whereas the custom modes append it without a space. Floats
    // show one decimal, and the exact tie 2.25 goes up to 2.3. Time values are milliseconds:
    // 5400000 is 90 minutes, hence 1h30m, and minutes alone are written "min".
    const Case cases[] = {
        {ProgressDebtMode::count, QString("kg"), 3.0, "3"},
        {ProgressDebtMode::count, std::nullopt, 2.5, "3"},
        {ProgressDebtMode::customInt, std::nullopt, 12, "12"},
        {ProgressDebtMode::customInt, QString("pages"), 12.4, "12pages"},
        {ProgressDebtMode::customFloat, std::nullopt, 2, "2.0"},
        {ProgressDebtMode::customFloat, QString("km"), 2.25, "2.3km"},
        {ProgressDebtMode::time, QString("x"), 5400000, "1h30m"},
        {ProgressDebtMode::time, std::nullopt, 1800000.4, "30min"},
        {ProgressDebtMode::time, std::nullopt, 0, "0s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatProgressValue(c.mode, c.unit, c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(ProgressValues, ChangeTextsCarryTheirSign)
{
    // A gain gets a plus sign, a loss a minus, and zero neither. For a negative time the sign
    // stands once before the whole text, as in -1h30m.
    EXPECT_EQ(formatProgressChange(ProgressAmount{{}, 3, 0, 0}, ProgressDebtMode::count, QString("kg")), "+3");
    EXPECT_EQ(formatProgressChange(ProgressAmount{{}, 0, 0, -2.5}, ProgressDebtMode::customFloat, QString("kg")),
              "-2.5kg");
    EXPECT_EQ(formatProgressChange(ProgressAmount(), ProgressDebtMode::count, std::nullopt), "0");
    EXPECT_EQ(formatProgressChange(ProgressAmount(), ProgressDebtMode::customFloat, QString("kg")), "0.0kg");
    EXPECT_EQ(formatProgressChange(ProgressAmount{-minutes(90), 0, 0, 0}, ProgressDebtMode::time, std::nullopt),
              "-1h30m");
    // The 7 times are ignored in time mode, and an amount, unlike a change, carries no plus sign.
    EXPECT_EQ(formatProgressAmount(ProgressAmount{minutes(2), 7, 0, 0}, ProgressDebtMode::time, std::nullopt), "2min");
}

TEST(ProgressValues, MonthDayText)
{
    // The year is dropped, so even year 0 is accepted, and both parts are padded to two digits.
    EXPECT_EQ(formatMonthDay(CivilDate{2024, 3, 5}), "03-05");
    EXPECT_EQ(formatMonthDay(CivilDate{0, 12, 31}), "12-31");
}
