#pragma once

// A plan category and a plan pack as they travel through QML (a tile's `category`, the category editor's loaded
// values): QVariant needs types it can make empty.

#include "model/plan_catg.h"
#include "pack/plan_pack.h"

#include <QMetaType>

Q_DECLARE_METATYPE(zmk::PlanCatg)
Q_DECLARE_METATYPE(zmk::PlanPack)
