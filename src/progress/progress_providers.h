#pragma once

// The providers of the progress screens.

#include "model/progress.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "platform/reactive/provider.h"
#include "progress/progress_changes.h"

#include <QList>

namespace zmk {

// The accounts by `seq`, live: those in the trash only while the list filter includes deleted items. Every
// progress screen and picker reads it.
extern const StreamProvider<QList<ProgressDebtModel>> pgrsProvider;

// The live plans linked to the account, in the plan lists' order; a new list whenever the plans or their
// categories change.
extern const Family<StreamProvider<QList<Plan>>, Uuid> plansOfProgressProvider;

// The daily clean-up of old progress logs on the scope's database and preferences, with the settings' log
// retention; made again when either changes, and disposed when nobody holds it.
extern const Provider<std::shared_ptr<ProgressLogCleanupService>> cleanupProgressLogsProvider;

} // namespace zmk
