#pragma once

#include "model/record.h"
#include "model/sync_model.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QMap>
#include <QString>
#include <optional>

namespace zmk {

// What a new category is made of (PlanCatg::create).
struct PlanCatgCreateArgs
{
    QString name;
    QMap<QString, QString> variables;
    std::optional<Uuid> planPack;
    bool enableSync = true;
};

// A plan category, possibly made from a plan pack whose variables it fills in.
struct PlanCatg
{
    Uuid uuid;
    QString name;
    QString desc;
    qint64 seq = 0;
    bool closed = false;
    bool deleted = false;
    // The plan pack the category came from.
    std::optional<Uuid> planPack;
    // The values of the pack's variables, by variable name.
    QMap<QString, QString> variables;
    SyncModel sync;
    ZMK_RECORD(PlanCatg, uuid, name, desc, seq, closed, deleted, planPack, variables, sync)

    // A new category: the zero uuid (inserting it gives the row its own), no description, seq 1, open,
    // not deleted, sync version 0, pending, no last modifier.
    static PlanCatg create(PlanCatgCreateArgs args = {});

    // "variables_json" holds the variables map encoded as one JSON text.
    Json toJson() const;
    // The variables map as the JSON text its column holds.
    QString variablesJsonText() const;
};

inline void to_json(Json &j, const PlanCatg &v)
{
    j = v.toJson();
}

} // namespace zmk
