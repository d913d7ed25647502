#pragma once

// The tags the plans use, for every field that offers a plan's tag (the tag picker of the plan editor, the start
// time's order relation, the list filter's tag selector).

#include "plan/plan.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <QStringList>

namespace zmk {

// Every distinct tag of the plans that are not deleted, each once, in ascending text order. Read again whenever the
// plans table changes, so a tag just given to one plan is offered for the next; kept while the application runs.
extern const StreamProvider<QStringList> planTagsProvider;

// The distinct tags of the plans, in ascending text order (plain comparison of the texts).
QStringList planTagsOf(const QList<Plan> &plans);

} // namespace zmk
