/*
 * Runs one generation for a day and publishes its course as state. Both entries go through run,
 * which announces loading, awaits the generation for stored or potential tasks, and then publishes
 * either the number built or the error text. A failure ends in the state and in the reportFailure
 * callback, so the awaiting caller sees a normal return. GenerationFailureNotifier turns a
 * reported exception into a log line and a numbered, classified state.
 */
#include "task/generation/today_generation.h"

#include "inference/plan_infer_service.h"
#include "model/date_helpers.h"
#include "platform/logger.h"
#include "platform/reactive/retry.h"
#include "platform/stream.h"
#include "task/generation/potential_tasks.h"

#include <QElapsedTimer>

namespace zmk {

std::optional<int> TodayGenerateState::resultFor(const DateTime &day) const
{
    // Only the calendar dates are compared, so a result stored for 08:00 also answers for 20:00 of
    // that day. Before the first run there is no date and so no result.
    if (!date || date->date() != day.date())
        return std::nullopt;
    return lastResult;
}

void GenerationFailureNotifier::report(const DateTime &date, const std::exception_ptr &failure)
{
    const QString message = describeError(failure);
    if (m_logger)
        m_logger->warning(
            QStringLiteral("Generating the tasks of %1 failed: %2").arg(formatLocalDate(date), message),
            QStringLiteral("generation"));
    GenerationFailureKind kind = GenerationFailureKind::other;
    if (isErrorOf<InferReplyError>(failure))
        kind = GenerationFailureKind::unreadableReply;
    else if (isStoppedWait(failure))
        kind = GenerationFailureKind::stopped;
    // The first report gets 1 and each later one the previous number plus 1, so two equal failures
    // still give different states.
    const quint64 number = state() ? state()->number + 1 : 1;
    setState(GenerationFailure{date, message, number, kind});
}

QCoro::Task<> TodayTaskGenerateNotifier::ensureTasksGenerated(DateTime date)
{
    return run(date, false);
}

QCoro::Task<> TodayTaskGenerateNotifier::ensurePTasksGenerated(DateTime date)
{
    return run(date, true);
}

// The date is taken by value because the coroutine uses it after its waits, when a caller's object
// may be gone.
QCoro::Task<> TodayTaskGenerateNotifier::run(DateTime date, bool potential)
{
    TodayGenerateState next = state();
    // Another day's result is forgotten as soon as a run for this day starts.
    if (!next.date || next.date->date() != date.date())
        next.lastResult.reset();
    next.loading = true;
    next.error.reset();
    next.date = date;
    // Published before the first wait, so that listeners see the loading state while the
    // generation is suspended.
    setState(next);
    try {
        // The shared pointer stays in the coroutine's frame: the generation gets only a raw
        // pointer, and this keeps the client alive until it finishes. Without a client the run
        // ends with no error, and an earlier result of the same day stays.
        const std::shared_ptr<PlanInferClient> client = m_sources.client ? m_sources.client() : nullptr;
        if (client) {
            QElapsedTimer timer;
            timer.start();
            const SettingsModel settings = m_sources.settings ? m_sources.settings() : SettingsModel{};
            int built = 0;
            if (potential) {
                // A named planner moved into the call: GCC 12 destroys a temporary inside a co_await expression
                // twice, which released the settings' texts once too often.
                DayPlanner planner{settings, client.get(), m_sources.bridge};
                built = co_await generatePTasksForDay(*m_sources.db, std::move(planner), date, m_sources.scope.logger);
            } else {
                GenerateOptions options;
                options.settings = settings;
                options.force = true;
                options.scope = m_sources.scope;
                options.bridge = m_sources.bridge;
                built = co_await generateTasksForDay(*m_sources.db, date, client.get(), options);
            }
            next.lastResult = built;
            if (Logger *logger = m_sources.scope.logger)
                logger->debug(QStringLiteral("%1 took %2ms for %3")
                                  .arg(potential ? QStringLiteral("ensurePTasksGenerated")
                                                 : QStringLiteral("ensureTasksGenerated"))
                                  .arg(timer.elapsed())
                                  .arg(formatLocalDate(date)));
        }
        next.loading = false;
        setState(next);
    } catch (const std::exception &) {
        const std::exception_ptr failure = std::current_exception();
        next.loading = false;
        // A failed run leaves no result, not even the one an earlier run of this day had.
        next.lastResult.reset();
        next.error = describeError(failure);
        setState(next);
        if (m_sources.reportFailure)
            m_sources.reportFailure(date, failure);
    }
}

} // namespace zmk
