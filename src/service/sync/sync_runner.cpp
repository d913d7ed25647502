/*
 * Runs the sync cycles of one engine. Requests only raise a flag, which a single background loop
 * turns into debounced, spaced cycles. A cycle may also be run directly, so the checks for pause,
 * a busy guard, spacing and an unreachable server are made in the cycle itself. Each cycle uploads
 * first and downloads only after a successful upload. Its outcome goes to the connection state and
 * to the stored reachability mark, which the next cycle reads. The in-flight guard may be shared
 * with other engines, so whoever takes it must release it on every path.
 */
#include "service/sync/sync_engine.h"

#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/reactive/delay.h"
#include "platform/stream.h"

#include <QAbstractSocket>
#include <QCoreApplication>

namespace zmk::sync {

namespace {

const QString logKey = QStringLiteral("sync");

// An `unknown` failure counts as well, so a cycle that ends with one marks the server unreachable
// instead of raising.
bool isNetworkKind(net::HttpErrorKind kind)
{
    return kind == net::HttpErrorKind::connectionError || kind == net::HttpErrorKind::connectionTimeout ||
           kind == net::HttpErrorKind::unknown;
}

} // namespace

QString unreadableKeyUploadMessage()
{
    return QCoreApplication::translate("SyncEngine", "The stored encryption key could not be read. Nothing is "
                                                     "uploaded until you enter the key again.");
}

// The exception is rethrown here only to learn its type, so the pointer must hold one. Anything
// other than an HttpError is no network failure.
bool isNetworkFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const net::HttpError &e) {
        return isNetworkKind(e.kind());
    } catch (...) {
        return false;
    }
}

// The last initialiser tests the member m_encryptionHelper because the parameter has been moved
// from by then; the member must therefore be declared before m_keyUnreadable. A helper that is
// given outweighs the unreadable mark. Without a guard in the options the engine makes its own and
// excludes only its own cycles.
SyncEngine::SyncEngine(std::shared_ptr<PreferencesStore> preferences, db::AppDatabase &database,
                       SyncConnectionState &connectionState, std::shared_ptr<const EncryptionHelper> encryptionHelper,
                       std::shared_ptr<Logger> logger, Scheduler &scheduler, Options options)
    : m_preferences(std::move(preferences)),
      m_database(database),
      m_connectionState(connectionState),
      m_encryptionHelper(std::move(encryptionHelper)),
      m_logger(std::move(logger)),
      m_scheduler(scheduler),
      m_guard(options.guard ? std::move(options.guard) : std::make_shared<SyncCycleGuard>()),
      m_keyUnreadable(options.keyUnreadable && !m_encryptionHelper)
{
}

void SyncEngine::logInfo(const QString &message) const
{
    if (m_logger)
        m_logger->info(message, logKey);
}

void SyncEngine::requestSync(std::shared_ptr<SyncApiClient> client)
{
    // Raised before the check for a runner, so that a request made during a cycle gives the
    // running loop another pass.
    m_syncWanted = true;
    if (m_runnerActive)
        return;
    // Not awaited: the runner goes on by itself; an error that ends it is logged there.
    runSyncLoop(std::move(client));
}

QCoro::Task<void> SyncEngine::runSyncLoop(std::shared_ptr<SyncApiClient> client)
{
    const auto self = shared_from_this();
    if (m_runnerActive)
        co_return;
    // Set before the first suspension, so that a request arriving during the debounce finds the
    // runner and starts no second one.
    m_runnerActive = true;
    try {
        while (m_syncWanted) {
            if (m_connectionState.isPausedOrClosed())
                break; // the request stays wanted for a later runner
            // Lowered before the wait and the cycle, not after them: a request that arrives
            // meanwhile raises it again and is not lost.
            m_syncWanted = false;
            co_await delayFor(m_scheduler, syncDebounce);
            if (m_connectionState.isPausedOrClosed())
                break;
            co_await runCycle(client);
            // The spacing counts from the start of the last cycle, not its end. With a spacing of
            // 5000 ms, a start at 1000 and the clock at 4000, the loop waits 2000 ms. Without this
            // wait the next runCycle would be skipped as too frequent, although its request had
            // already been taken off the flag.
            const qint64 wait = m_lastStartMs + syncSpacing.count() - appClock().nowMillis();
            if (wait > 0)
                co_await delayFor(m_scheduler, std::chrono::milliseconds(wait));
        }
    } catch (...) {
        // Without this reset no later request could start a runner again.
        m_runnerActive = false;
        if (m_logger)
            m_logger->error(QStringLiteral("Sync runner stopped: ") + describeError(std::current_exception()), logKey);
        co_return;
    }
    m_runnerActive = false;
}

// Waits until nobody holds the guard, then takes it for the caller, who must call releaseInFlight
// on success and failure alike; otherwise each engine that shares the guard skips its cycles from
// then on.
QCoro::Task<void> SyncEngine::holdInFlight()
{
    const auto self = shared_from_this();
    const std::shared_ptr<SyncCycleGuard> guard = m_guard;
    while (guard->inFlight) {
        const PendingPtr<bool> released = makePending<bool>();
        guard->waiters.push_back(released);
        auto waiting = awaitPending(released);
        co_await waiting;
    }
    // Nothing suspends between the last look at the flag and this line, so of several woken
    // waiters only one gets here at a time.
    guard->inFlight = true;
}

void SyncEngine::releaseInFlight()
{
    // The flag falls before the waiters are woken, so that one resumed at once finds the guard
    // free. The list is emptied before the loop, so a waiter that queues again joins a new list
    // and not the one being walked.
    m_guard->inFlight = false;
    // Each waiter looks again on its turn: the first takes the guard, the others wait on.
    for (const PendingPtr<bool> &waiter : std::exchange(m_guard->waiters, {}))
        waiter->resolve(true);
}

// Answering true also stores the time and so uses up the attempt: ask only when a cycle will
// really follow. Without a stored time a check is due at once; at exactly the retry interval it is
// not yet due.
bool SyncEngine::reachabilityCheckDue()
{
    const qint64 now = appClock().nowMillis();
    const std::optional<qint64> last = m_preferences->getInt(reachkeys::lastCheckAt);
    if (last && now - *last <= unreachableRetryAfter.count())
        return false;
    m_preferences->setInt(reachkeys::lastCheckAt, now);
    return true;
}

// None means that the cycle was skipped or ended in a raised network failure. Failed replies come
// back as a result, and other errors are raised to the caller after the guard is released.
QCoro::Task<std::optional<SyncCycleResult>> SyncEngine::runCycle(std::shared_ptr<SyncApiClient> client)
{
    const auto self = shared_from_this();
    if (m_connectionState.isPausedOrClosed())
        co_return std::nullopt;
    if (m_guard->inFlight) {
        logInfo(QStringLiteral("Skip sync: in flight"));
        co_return std::nullopt;
    }
    if (appClock().nowMillis() - m_lastStartMs < syncSpacing.count()) {
        logInfo(QStringLiteral("Skip sync: too frequent"));
        co_return std::nullopt;
    }
    const bool wasReachable = m_preferences->getBool(reachkeys::reachable).value_or(true);
    // This check stands last because a true answer consumes the retry slot, which a cycle skipped
    // for another reason must not do.
    if (!wasReachable && !reachabilityCheckDue()) {
        logInfo(QStringLiteral("Skip sync: server unreachable"));
        co_return std::nullopt;
    }

    m_guard->inFlight = true;
    if (m_logger)
        m_logger->debug(QStringLiteral("Sync start"), logKey);
    // Stored at the start, so a cycle that fails counts towards the spacing too.
    m_lastStartMs = appClock().nowMillis();
    m_connectionState.startUpload();
    std::exception_ptr failure;
    try {
        std::optional<SyncCycleResult> result = co_await runCycleSteps(client, wasReachable);
        releaseInFlight();
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_logger)
        m_logger->error(QStringLiteral("Sync failed: ") + describeError(failure), logKey);
    m_connectionState.fail();
    // The state and the guard are settled before the error can leave, so that a raised failure
    // does not block later cycles.
    releaseInFlight();
    if (!isNetworkFailure(failure))
        std::rethrow_exception(failure);
    m_connectionState.markDisconnected();
    m_preferences->setBool(reachkeys::reachable, false);
    co_return std::nullopt;
}

QCoro::Task<std::optional<SyncCycleResult>> SyncEngine::runCycleSteps(std::shared_ptr<SyncApiClient> client,
                                                                      bool wasReachable)
{
    // A failed reply of a call that found no server counts as a network failure: the server is marked unreachable,
    // so that a device without network does not try it every few seconds.
    const auto failedCall = [&](const char *what) {
        if (m_logger)
            m_logger->error(QString::fromLatin1(what), logKey);
        m_connectionState.fail();
        // A call that fails with a reply raises nothing, so runCycle's handler does not see it;
        // the kind of failure is asked of the client instead.
        if (client->lastFailureKind() && isNetworkKind(*client->lastFailureKind())) {
            m_connectionState.markDisconnected();
            m_preferences->setBool(reachkeys::reachable, false);
        }
    };
    if (m_keyUnreadable) {
        // Never in plain text for a user who had a key: nothing goes up until it is entered again.
        if (m_logger)
            m_logger->error(QStringLiteral("upload refused: the stored encryption key cannot be read"), logKey);
        m_connectionState.fail();
        co_return SyncCycleResult{DownloadResponse::failed(QStringLiteral("Because upload failed, download won't start.")),
                                  UploadResponse::failed(unreadableKeyUploadMessage())};
    }
    const UploadResponse uploaded = co_await upload(m_database, client, m_logger, m_encryptionHelper);
    if (!uploaded.success) {
        failedCall("upload failed");
        co_return SyncCycleResult{DownloadResponse::failed(QStringLiteral("Because upload failed, download won't start.")),
                                  uploaded};
    }
    m_connectionState.startDownload();
    QList<UnreadableChange> unreadable;
    const DownloadResponse downloaded =
        co_await download(m_database, client, m_logger, m_encryptionHelper, &unreadable);
    if (!downloaded.success) {
        failedCall("download failed");
        co_return SyncCycleResult{downloaded, uploaded};
    }
    // Written only after an unreachable spell: it ends the limit on attempts that
    // reachabilityCheckDue sets.
    if (!wasReachable) {
        m_preferences->setBool(reachkeys::reachable, true);
        m_connectionState.markConnected();
    }
    // Changes that could not be read do not fail the cycle; only their number goes to the state.
    m_connectionState.complete(int(unreadable.size()));
    if (m_logger) {
        m_logger->debug(QStringLiteral("Sync success"), logKey);
        if (!unreadable.isEmpty()) {
            // The skipped changes are gone from this device for good: the log names each of them.
            QStringList names;
            for (const UnreadableChange &change : unreadable)
                names << change.entity + QLatin1Char(' ') + change.uuid.toCanonicalText();
            m_logger->warning(QStringLiteral("Synced, %1 downloaded changes could not be read and were skipped: %2")
                                  .arg(unreadable.size())
                                  .arg(names.join(QStringLiteral(", "))),
                              logKey);
        }
    }
    co_return SyncCycleResult{downloaded, uploaded, unreadable};
}

} // namespace zmk::sync
