/*
 * Defines two keyed providers that differ in what makes them run again. The examples watch today
 * and the date names and are rebuilt when either changes, while the logger and the database are
 * only read and cause no rebuild.
 */
#include "plan_edit/plan_edit_providers.h"

#include "database/plan_repository.h"
#include "state/providers.h"

namespace zmk {

const Family<Provider<TriggerExamples>, QString> triggerExamplesProvider(
    QStringLiteral("triggerExamplesProvider"),
    [](Ref &ref, const QString &locale) {
        const CivilDate today = ref.watch(todayProvider).date();
        const DateLocaleNames names = ref.watch(dateLocaleNamesProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        return buildTriggerExamples(locale, today, names, *logger);
    },
    Life::kept);

const Family<StreamProvider<QList<Plan>>, Uuid> subPlansProvider(
    QStringLiteral("subPlansProvider"),
    [](Ref &ref, const Uuid &plan) { return db::PlanRepository::of(*ref.read(appDatabaseProvider)).watchSubPlans(plan); },
    Life::autoDispose);

} // namespace zmk
