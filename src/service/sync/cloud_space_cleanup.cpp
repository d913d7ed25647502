/*
 * Asks the sync server to clean up the space of deleted records and tells the page how that went.
 * requestCloudSpaceCleanup lets one run through at a time and wraps runCleanup, which stops at the
 * first obstacle: no repository, no API client or no deleted record on this device. An exception
 * during the run becomes the failed outcome.
 */
#include "service/sync/cloud_space_cleanup.h"

#include "database/dao.h"
#include "service/sync/provider_wait.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace zmk {

namespace {

using RepositoryPtr = std::shared_ptr<sync::SyncRepository>;

// The repository once its provider settled, none when it failed or took longer than `limit`.
QCoro::Task<std::optional<RepositoryPtr>> repositoryWithin(ProviderContainer &scope, std::chrono::milliseconds limit)
{
    try {
        RepositoryPtr repository = co_await futureWithin(scope, syncRepositoryProvider, limit);
        co_return repository;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<CloudCleanupOutcome> runCleanup(ProviderContainer &scope)
{
    const std::optional<RepositoryPtr> found = co_await repositoryWithin(scope, cloudCleanupWaitLimit);
    // The repository can be absent in two ways: no value when the provider failed or ran out of
    // time, or a null pointer that it settled on.
    if (!found || !*found)
        co_return CloudCleanupOutcome::failed;
    const RepositoryPtr repository = *found;
    // Tested before the local records, so an unconnected device is told so even when it has
    // nothing to clean.
    if (!repository->apiClient())
        co_return CloudCleanupOutcome::notConnected;
    db::AppDatabase &database = *scope.read(appDatabaseProvider);
    if (!database.taskDao().earliestDeletedRecord())
        co_return CloudCleanupOutcome::nothingToClean;
    const bool taken = co_await repository->reportEarliestDeleted();
    co_return taken ? CloudCleanupOutcome::requested : CloudCleanupOutcome::failed;
}

} // namespace

QString cloudCleanupMessage(CloudCleanupOutcome outcome)
{
    switch (outcome) {
    case CloudCleanupOutcome::notConnected:
        return QCoreApplication::translate("CloudSpaceCleanup", "Not connected to sync server");
    case CloudCleanupOutcome::nothingToClean:
        return QCoreApplication::translate("CloudSpaceCleanup", "No deleted data on this device to clean up.");
    case CloudCleanupOutcome::requested:
        return QCoreApplication::translate("CloudSpaceCleanup", "Cloud sync space cleanup requested");
    case CloudCleanupOutcome::failed:
        break;
    }
    return QCoreApplication::translate("CloudSpaceCleanup", "Request failed. Check your network and try again.");
}

CloudSpaceCleanup::CloudSpaceCleanup(ProviderContainer &scope) : m_scope(scope) {}

QCoro::Task<std::optional<CloudCleanupOutcome>> CloudSpaceCleanup::requestCloudSpaceCleanup(ScreenPort *port)
{
    // This copy keeps the busy flag alive if the object is destroyed while the request is awaited.
    const std::shared_ptr<State> state = m_state;
    // A second call during a run returns no outcome and shows no message.
    if (state->busy)
        co_return std::nullopt;
    state->busy = true;
    const QPointer<ScreenPort> page(port);
    CloudCleanupOutcome outcome = CloudCleanupOutcome::failed;
    try {
        outcome = co_await runCleanup(m_scope);
    } catch (...) {
        outcome = CloudCleanupOutcome::failed;
    }
    // A page left during the wait gets no message, but the outcome is still returned.
    if (page && page->isShown())
        page->showMessage(cloudCleanupMessage(outcome), ScreenPort::messageDuration, true);
    state->busy = false;
    co_return outcome;
}

} // namespace zmk
