#pragma once

// The providers of the progress screens.

#include "model/progress.h"
#include "platform/reactive/provider.h"

#include <QList>

namespace zmk {

// The accounts by `seq`, live: those in the trash only while the list filter includes deleted items. Every
// progress screen and picker reads it.
extern const StreamProvider<QList<ProgressDebtModel>> pgrsProvider;

} // namespace zmk
