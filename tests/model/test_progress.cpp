/*
 * Checks the records of tracked progress and of its log entries: their JSON and text forms, their
 * equality and hash, and the filter that picks entries by kind of value. situation() and entry()
 * build the samples, and copyWith() varies them so that only the named fields differ. The long
 * expected strings fix the order of the fields as well as their spelling, so a field that is added
 * or moved changes them too.
 */
#include "model/progress.h"
#include "record_test_helpers.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;
using namespace std::chrono_literals;

namespace {

ProgressDebtModel situation()
{
    ProgressDebtModel p;
    p.uuid = idOf(1);
    p.name = QStringLiteral("Reading");
    p.desc = QStringLiteral("Pages and minutes");
    p.duration = 90s;
    p.unit = QStringLiteral("min");
    p.mode = ProgressDebtMode::customInt;
    p.intValue = 12;
    p.floatValue = 2.5;
    p.direction = ProgressDebtDirection::forward;
    p.seq = 1024;
    p.times = 3;
    p.createdAt = DateTime::fromCivil(Zone::utc(), 2024, 1, 2, 3, 4, 5);
    p.intSum = 40;
    p.floatSum = 7.25;
    p.durationSum = 5400000;
    p.timesSum = 9;
    return p;
}

// The id byte is 40 + times, so entries with equal times share a uuid and are told apart by their
// deltas. The cast to uint8_t wraps once times exceeds 215.
TaskPgrLogModel entry(qint64 times, Duration duration, std::optional<qint64> i, std::optional<double> f)
{
    TaskPgrLogModel log;
    log.uuid = idOf(uint8_t(40 + times));
    log.progressId = idOf(1);
    log.delta4times = times;
    log.delta4duration = duration;
    log.delta4int = i;
    log.delta4float = f;
    return log;
}

} // namespace

TEST(ProgressJson, SituationForm)
{
    // Ids are written as the base64 of their 16 bytes, absent values as null, and the duration in
    // milliseconds: 90 s give 90000.
    EXPECT_EQ(dumpJson(situation().toJson()),
              QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAAAQ==","name":"Reading","desc":"Pages and minutes",)"
                             R"("duration":90000,"unit":"min","mode":"customInt","intValue":12,"floatValue":2.5,)"
                             R"("direction":"forward","seq":1024,"deleted":false,"times":3,)"
                             R"("createdAt":"2024-01-02T03:04:05.000Z","updatedAt":null,)"
                             R"("sync":{"version":0,"syncStatus":"pending","lastModifiedBy":"","enableSync":true},)"
                             R"("intSum":40,"floatSum":7.25,"durationSum":5400000,"timesSum":9})"));
    // Whole milliseconds: sub-millisecond parts are dropped.
    EXPECT_EQ(situation().copyWith([](ProgressDebtModel &p) { p.duration = 1500us; }).toJson()["duration"], 1);
}

TEST(ProgressJson, LogEntryForm)
{
    TaskPgrLogModel log = entry(0, 90s, std::nullopt, -0.5);
    log.reason = ProgressLogReason::taskDurationChanged;
    log.relatedTaskId = idOf(7);
    // This is 2^53 + 1; a reader that holds numbers as doubles would get 9007199254740992, while
    // the quoted digits expected below keep the exact value.
    log.createdAt = 9007199254740993; // beyond the exact range of a double
    // Unlike the situation, an entry writes its duration in microseconds, 90 s being 90000000. Its
    // id byte is 40 + 0 = 0x28, which base64 ends as KA==.
    EXPECT_EQ(dumpJson(log.toJson()),
              QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAAKA==","progressId":"AAAAAAAAAAAAAAAAAAAAAQ==",)"
                             R"("delta4duration":90000000,"delta4int":null,"delta4float":-0.5,"delta4times":0,)"
                             R"("reason":"taskDurationChanged","revertedLogId":null,)"
                             R"("relatedTaskId":"AAAAAAAAAAAAAAAAAAAABw==","createdAt":"9007199254740993"})"));
}

TEST(ProgressRecords, TextForms)
{
    // A default entry shows the starting values: nil ids, manualAdjust as the reason and null for
    // what is optional. The six decimals of the duration have room for single microseconds.
    EXPECT_EQ(TaskPgrLogModel{}.toString(),
              QStringLiteral("TaskPgrLogModel(uuid: 00000000-0000-0000-0000-000000000000, progressId: "
                             "00000000-0000-0000-0000-000000000000, delta4duration: 0:00:00.000000, delta4int: null, "
                             "delta4float: null, delta4times: 0, reason: ProgressLogReason.manualAdjust, "
                             "revertedLogId: null, relatedTaskId: null, createdAt: 0)"));
    EXPECT_EQ(situation().toString(),
              QStringLiteral("ProgressDebtModel(uuid: 00000000-0000-0000-0000-000000000001, name: Reading, "
                             "desc: Pages and minutes, duration: 0:01:30.000000, unit: min, "
                             "mode: ProgressDebtMode.customInt, intValue: 12, floatValue: 2.5, "
                             "direction: ProgressDebtDirection.forward, seq: 1024, deleted: false, times: 3, "
                             "createdAt: 2024-01-02T03:04:05.000Z, updatedAt: null, sync: SyncModel(version: 0, "
                             "syncStatus: SyncStatus.pending, lastModifiedBy: , enableSync: true), intSum: 40, "
                             "floatSum: 7.25, durationSum: 5400000, timesSum: 9)"));
}

TEST(ProgressRecords, RealFieldsCompareByValue)
{
    // By plain comparison NaN differs even from itself. The record still has to equal its copy, or
    // a set could not find it again.
    const ProgressDebtModel nan = situation().copyWith([](ProgressDebtModel &p) { p.floatSum = std::nan(""); });
    EXPECT_EQ(nan, nan.copyWith());
    EXPECT_EQ(qHash(nan), qHash(nan.copyWith()));

    const ProgressDebtModel zero = situation().copyWith([](ProgressDebtModel &p) {
        p.floatSum = 0.0;
        p.floatValue = 0.0;
    });
    const ProgressDebtModel negativeZero = situation().copyWith([](ProgressDebtModel &p) {
        p.floatSum = -0.0;
        p.floatValue = -0.0;
    });
    EXPECT_EQ(zero, negativeZero);
    // 0.0 and -0.0 differ in their bits, so a hash over the raw bits would split two records that
    // compare equal.
    EXPECT_EQ(qHash(zero), qHash(negativeZero));
    // The two zeros fall together and the NaN record stays apart, hence 2.
    EXPECT_EQ((QSet<ProgressDebtModel>{zero, negativeZero, nan}).size(), 2);

    EXPECT_NE(zero, zero.copyWith([](ProgressDebtModel &p) { p.floatValue = absent; }));
    EXPECT_NE(situation(), situation().copyWith([](ProgressDebtModel &p) { p.timesSum += 1; }));
    // The nested sync record takes part in the comparison as well.
    EXPECT_NE(situation(), situation().copyWith([](ProgressDebtModel &p) { p.sync.lastModifiedBy = "x"; }));
}

TEST(ProgressLogs, FilterByValueKind)
{
    struct Case
    {
        TaskPgrLogModel log;
        bool times, duration, integer, decimal;
    };
    // An entry has a kind when that value is present and not zero, whatever its sign: -1
    // microsecond and -3 count, while 0, 0.0 and -0.0 do not. One entry can have several kinds, as
    // the seventh shows.
    const Case cases[] = {
        {entry(1, 0s, 0, std::nullopt), true, false, false, false},
        {entry(0, 90s, std::nullopt, std::nullopt), false, true, false, false},
        {entry(0, -1us, std::nullopt, std::nullopt), false, true, false, false},
        {entry(0, 0s, -3, std::nullopt), false, false, true, false},
        {entry(0, 0s, std::nullopt, 0.25), false, false, false, true},
        {entry(0, 0s, std::nullopt, -0.0), false, false, false, false},
        {entry(2, 60s, 5, 1.5), true, true, true, true},
        {entry(0, 0s, 0, 0.0), false, false, false, false},
    };
    QList<TaskPgrLogModel> logs;
    for (const Case &c : cases) {
        logs << c.log;
        EXPECT_EQ(logHasValueKind(c.log, ProgressValueKind::times), c.times) << c.log.toString().toStdString();
        EXPECT_EQ(logHasValueKind(c.log, ProgressValueKind::duration), c.duration) << c.log.toString().toStdString();
        EXPECT_EQ(logHasValueKind(c.log, ProgressValueKind::integer), c.integer) << c.log.toString().toStdString();
        EXPECT_EQ(logHasValueKind(c.log, ProgressValueKind::decimal), c.decimal) << c.log.toString().toStdString();
    }
    const QList<TaskPgrLogModel> durations = filterLogsByValueKind(logs, ProgressValueKind::duration);
    // A wrong size has to end the test here, since the lines below index the list. The matches
    // keep the order they had in logs.
    ASSERT_EQ(durations.size(), 3);
    EXPECT_EQ(durations[0], logs[1]);
    EXPECT_EQ(durations[1], logs[2]);
    EXPECT_EQ(durations[2], logs[6]);
    EXPECT_TRUE(filterLogsByValueKind({}, ProgressValueKind::times).isEmpty());
    EXPECT_EQ(zmkEnumNames(ProgressValueKind{}).join(','), QStringLiteral("times,duration,integer,decimal"));
}
