#pragma once

// What the Qt Quick tests of the plan editor's blocks (chip lists, "Plan Controls", "Description") arrange through
// QML (module "Zelmarik.Test"): `TestPlanEditor`, the editor of a plan not stored yet whose edit state is a real
// plan draft (PlanModelDraftNotifier), started from a few keys of a plan's JSON and read back as the stored JSON.

#include "ui/controls/entity_edit_model.h"

#include <QString>
#include <QVariantMap>

namespace zmk::testing {

class TestPlanEditor : public EntityEditModel
{
    Q_OBJECT
    // The draft's definition as its stored JSON text.
    Q_PROPERTY(QString planJson READ planJson NOTIFY editStateChanged)

public:
    explicit TestPlanEditor(QObject *parent = nullptr);

    QString planJson() const;
    // The draft's definition as a map (the stored JSON).
    Q_INVOKABLE QVariantMap plan() const;
    // A new draft of a fresh rule with these keys of the stored JSON replaced ("desc", "index", "off", …).
    Q_INVOKABLE void start(const QVariantMap &keys);
};

void registerPlanBlocksTestTypes();

} // namespace zmk::testing
