#pragma once

// The view model of the plan packs page ("/plan-packs"): the stored packs in their order (`planPacksProvider`: by
// seq, those in the trash only while the list filter includes deleted items), the list's loading state and failure,
// opening a pack's editor, and the "New Plan Pack" sheet's store (saveNewPlanPack).

#include "pack/plan_pack.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its port: opening a pack pushes its route there; a failed store shows there.
class PlanPacksModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role
    {
        // The manifest's name as stored ("" possible).
        NameRole = Qt::UserRole + 1,
        // The row's title: the name, or "New Plan Pack" when it is exactly empty.
        TitleRole,
        // The trimmed description ("" for none).
        DescriptionRole,
        IdempotentRole,
        DeletedRole,
        // "/plan-packs/" and the pack's uuid in URL text; "" for a pack without uuid.
        LocationRole,
    };

    explicit PlanPacksModel(QObject *parent = nullptr);
    ~PlanPacksModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Pushes the pack's editor over this page; nothing for a pack without uuid.
    Q_INVOKABLE void openPack(int row);
    // The sheet's store: a new pack of the trimmed name. True when stored; false for a blank name, and on a
    // failure, which the port shows as "Error: " and its text.
    Q_INVOKABLE bool createPack(const QString &name, bool enableSync);

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_packs.size()); }

private:
    ProviderSubscription<AsyncValue<QList<PlanPack>>> m_subscription;
    QList<PlanPack> m_packs;
};

} // namespace zmk
