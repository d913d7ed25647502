#include "task/myday/startup_duties.h"

#include "account/user_state.h"
#include "clipping/clipping_providers.h"
#include "pack/pack_providers.h"
#include "platform/errors.h"
#include "progress/progress_providers.h"
#include "service/sync/sync_providers.h"
#include "task/countdown/countdown_service.h"
#include "task/task_providers.h"

namespace zmk {

namespace {

const QString dutiesTag = QStringLiteral("startup");

} // namespace

void StartupDuties::schedule(const std::function<void(std::function<void()>)> &afterFrame)
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    afterFrame([this] { run(); });
}

void StartupDuties::run()
{
    const std::shared_ptr<Logger> logger = m_scope.read(loggerProvider);
    const auto attempt = [&](const char *what, const std::function<void()> &duty) {
        try {
            duty();
        } catch (...) {
            logger->error(QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(what), describeError(std::current_exception())),
                          dutiesTag);
        }
    };
    attempt("The progress log clean-up", [&] { m_scope.read(cleanupProgressLogsProvider)->cleanupProgressLogs(); });
    attempt("The trash clean-up", [&] { m_scope.read(cleanupTrashProvider)->cleanupTrash(); });
    // Reading the kept list starts loading the packs, so the packs page opens on them.
    attempt("The plan packs' load", [&] { m_scope.read(planPacksProvider); });
    // Not awaited: the pass works through the clippings in the background.
    attempt("The clipping title fetch", [&] { startClippingTitleFetch(m_scope); });
    try {
        CountdownService::instance().purgeEnded();
    } catch (const StateError &e) {
        // Without the countdown service the context is not set up for the rest either.
        logger->error(e.message(), dutiesTag);
        return;
    }
    attempt("The check of yesterday's tasks", [&] {
        if (const std::optional<qint64> count = m_scope.read(checkYesterdayTasksProvider)->checkYesterdayTasks())
            m_scope.notifier(yesterdayUncompletedCountProvider)->plain().setState(count);
    });
    // Not awaited: the user state follows the token repository once it is loaded, and the account server's answer.
    attempt("The signed-in user's check", [&] { checkSignedInUser(m_scope); });
}

} // namespace zmk
