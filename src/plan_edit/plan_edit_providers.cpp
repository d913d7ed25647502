#include "plan_edit/plan_edit_providers.h"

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

} // namespace zmk
