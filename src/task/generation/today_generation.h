#pragma once

// The two entries behind the day list's "generate" actions: today's tasks stored from the plans, or a later
// day's potential tasks. Each is timed and logged, and keeps its last result for the day it ran for.

#include "model/date_time.h"
#include "model/record.h"
#include "model/state_notifier.h"
#include "settings/settings_model.h"
#include "task/generation/day_generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

class PlanInferClient;

// What the day list shows of the entries: a run in progress, the last failure's message, and the result of
// the last run with the day it ran for.
struct TodayGenerateState
{
    bool loading = false;
    std::optional<QString> error;
    std::optional<DateTime> date;
    std::optional<int> lastResult;
    ZMK_RECORD(TodayGenerateState, loading, error, date, lastResult)

    // The last result, only while the remembered day is the calendar date of `day`.
    std::optional<int> resultFor(const DateTime &day) const;
};

// How a generation failed, as the day view tells it: any failure by its message; an answer of the inference server
// that could not be read by a sentence of its own (its detail goes to the log); a wait the user stopped not at all.
ZMK_ENUM(GenerationFailureKind, other, unreadableReply, stopped)

// A generation that failed: the day it was for, the failure's message, and a number that grows with every report,
// so that the same failure twice is told twice.
struct GenerationFailure
{
    DateTime date;
    QString message;
    quint64 number = 0;
    GenerationFailureKind kind = GenerationFailureKind::other;
    ZMK_RECORD(GenerationFailure, date, message, number, kind)
};

// Where the failures of a day's generation go (the day list's and the generate entries'): each is logged at
// warning level ("Generating the tasks of <date> failed: <message>") and becomes the state, which the day view
// tells the user. What was stored before stays as it is.
class GenerationFailureNotifier : public StateNotifier<std::optional<GenerationFailure>>
{
public:
    explicit GenerationFailureNotifier(Logger *logger = nullptr) : StateNotifier(std::nullopt), m_logger(logger) {}

    void report(const DateTime &date, const std::exception_ptr &failure);

private:
    Logger *m_logger;
};

// What the entries read when they run: the database, the inference client of the moment (none: nothing is
// generated), the settings in force, the scope's logger and where a failure is reported.
struct TodayGenerateSources
{
    db::AppDatabase *db = nullptr;
    std::function<std::shared_ptr<PlanInferClient>()> client;
    std::function<SettingsModel()> settings;
    GenerationScope scope;
    NativeBridge *bridge = nullptr;
    std::function<void(const DateTime &date, const std::exception_ptr &failure)> reportFailure;
};

class TodayTaskGenerateNotifier : public StateNotifier<TodayGenerateState>
{
public:
    explicit TodayTaskGenerateNotifier(TodayGenerateSources sources)
        : StateNotifier(TodayGenerateState{}), m_sources(std::move(sources))
    {}

    // Generates the day's tasks, forced (generateTasksForDay); logs "ensureTasksGenerated took <ms>ms for
    // <date>" at debug level. A failure becomes the state's error and is reported; it is not raised.
    QCoro::Task<> ensureTasksGenerated(DateTime date);
    // The same for the day's potential tasks (generatePTasksForDay), logged as "ensurePTasksGenerated took".
    QCoro::Task<> ensurePTasksGenerated(DateTime date);

private:
    QCoro::Task<> run(DateTime date, bool potential);

    TodayGenerateSources m_sources;
};

} // namespace zmk
