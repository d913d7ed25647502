#pragma once

// The providers of the progress screens.

#include "model/progress.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "platform/reactive/provider.h"

#include <QList>

namespace zmk {

// The accounts by `seq`, live: those in the trash only while the list filter includes deleted items. Every
// progress screen and picker reads it.
extern const StreamProvider<QList<ProgressDebtModel>> pgrsProvider;

// The live plans linked to the account, in the plan lists' order; a new list whenever the plans or their
// categories change.
extern const Family<StreamProvider<QList<Plan>>, Uuid> plansOfProgressProvider;

} // namespace zmk
