#include "progress/progress_providers.h"

#include "database/plan_repository.h"
#include "progress/progress_repository.h"
#include "state/list_filter.h"
#include "state/providers.h"

namespace zmk {

const StreamProvider<QList<ProgressDebtModel>> pgrsProvider(QStringLiteral("pgrsProvider"), [](Ref &ref) {
    const bool includeDeleted = ref.watch(filterProvider).includeDeleted;
    return ProgressRepository(*ref.read(appDatabaseProvider)).watchAccounts(includeDeleted);
});

const Family<StreamProvider<QList<Plan>>, Uuid> plansOfProgressProvider(
    QStringLiteral("plansOfProgressProvider"),
    [](Ref &ref, const Uuid &progressId) {
        return db::PlanRepository::of(*ref.read(appDatabaseProvider)).watchPlansOfProgress(progressId);
    },
    Life::autoDispose);

} // namespace zmk
