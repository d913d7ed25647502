#pragma once

// The view model of the clippings home ("/clippings"): the list of clipping categories with their counts of live
// clippings (`clippingCatgsProvider`: the uncategorised entry first when there are uncategorised clippings, then
// the live categories by seq), its loading state and failure, opening a category's page, and the "Add Category"
// sheet's submit (createClippingCatg).

#include "clipping/clipping.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace zmk {

// Its port: opening a category pushes its route there.
class ClippingsHomeModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role
    {
        // The category's id (Uuid::toUrlText); empty for the uncategorised entry.
        CategoryIdRole = Qt::UserRole + 1,
        // The name shown: the category's, or "Uncategorized".
        NameRole,
        // The number of its live clippings.
        ItemCountRole,
        UncategorizedRole,
    };

    explicit ClippingsHomeModel(QObject *parent = nullptr);
    ~ClippingsHomeModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The route of an entry's page: "/clippings/category/uncategorized" or "/clippings/category/" + its id.
    Q_INVOKABLE QString locationOf(int row) const;
    // Pushes the entry's page over this one.
    Q_INVOKABLE void openCategory(int row);
    // The "Add Category" sheet's submit: stores the category; "" when stored, else the failure's text.
    Q_INVOKABLE QString createCategory(const QString &name, bool dedup, bool fetchTitle, bool sync);

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_categories.size()); }

private:
    ProviderSubscription<AsyncValue<QList<ClippingCatg>>> m_subscription;
    QList<ClippingCatg> m_categories;
};

} // namespace zmk
