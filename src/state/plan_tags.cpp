#include "state/plan_tags.h"

#include "database/plan_repository.h"
#include "state/providers.h"

#include <QSet>
#include <algorithm>

namespace zmk {

QStringList planTagsOf(const QList<Plan> &plans)
{
    QSet<QString> seen;
    QStringList tags;
    for (const Plan &plan : plans)
        for (const QString &tag : plan.model.tag)
            if (!seen.contains(tag)) {
                seen.insert(tag);
                tags << tag;
            }
    std::sort(tags.begin(), tags.end());
    return tags;
}

const StreamProvider<QStringList> planTagsProvider(
    QStringLiteral("planTagsProvider"),
    [](Ref &ref) {
        db::AppDatabase *database = ref.read(appDatabaseProvider);
        return database->watch<QStringList>(
            {QStringLiteral("plan_infos")},
            [database] { return planTagsOf(db::PlanRepository::of(*database).allPlans()); },
            db::WatchMode::DistinctResults);
    },
    Life::kept);

} // namespace zmk
