#pragma once

// The plan lists of the plans page and the parent choice: the list filter as it applies to plans.

#include "model/search_model.h"
#include "plan/plan.h"

#include <QList>

namespace zmk {

// The plans the filter keeps, in order: of its progress record; whose description (a list description's texts
// joined by line breaks) holds every word of its keyword, or else whose comment does (keywordMatch, lower-cased);
// that carry one of its tags; and, unless it includes children, only those without a parent. The filter's plan,
// includeDeleted (the query's part) and showHidden do not act here.
QList<Plan> filterPlans(const QList<Plan> &plans, const SearchModel &filter);

} // namespace zmk
