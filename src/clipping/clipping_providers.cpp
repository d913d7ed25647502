#include "clipping/clipping_providers.h"

#include "clipping/clipping_store.h"
#include "platform/stream.h"
#include "state/list_filter.h"
#include "state/providers.h"

namespace zmk {

namespace {

// A run nobody waits for: it holds the fetcher and the logger until it ends.
QCoro::Task<> runLogged(std::shared_ptr<ClippingTitleFetcher> fetcher, TitlePassOptions options,
                        std::shared_ptr<Logger> logger)
{
    try {
        co_await fetcher->run(options);
    } catch (...) {
        logger->error(QStringLiteral("The clipping title fetch failed: ") + describeError(std::current_exception()),
                      QStringLiteral("clipping"));
    }
}

} // namespace

const Family<StreamProvider<QList<Clipping>>, std::optional<Uuid>>
    clippingsOfProvider(QStringLiteral("clippingsOfProvider"), [](Ref &ref, const std::optional<Uuid> &category) {
        const bool includeDeleted = ref.watch(filterProvider).includeDeleted;
        return ClippingRepository::of(*ref.read(appDatabaseProvider)).selectClippings(category, includeDeleted).watch();
    });

const StreamProvider<QList<ClippingCatg>> clippingCatgsProvider(QStringLiteral("clippingCatgsProvider"), [](Ref &ref) {
    return watchCatgsWithItemCounts(*ref.read(appDatabaseProvider));
});

const Provider<std::shared_ptr<ClippingTitleFetcher>> fetchClippingTitlesProvider(
    QStringLiteral("fetchClippingTitlesProvider"),
    [](Ref &ref) { return std::make_shared<ClippingTitleFetcher>(*ref.read(appDatabaseProvider)); }, Life::kept);

void startClippingTitleFetch(ProviderContainer &scope, TitlePassOptions options)
{
    // The task is dropped: the coroutine goes on by itself and ends with the run.
    runLogged(scope.read(fetchClippingTitlesProvider), std::move(options), scope.read(loggerProvider));
}

} // namespace zmk
