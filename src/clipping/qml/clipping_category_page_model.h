#pragma once

// The view model of a clipping category's page ("/clippings/category/:catId"): the clippings of the category (none:
// the uncategorised ones) by seq, deleted ones too when the list filter includes them (`clippingsOfProvider`), the
// page's title from `clippingCatgsProvider`, the menu ("Edit Category", "Export to Clipboard", "Fetch title",
// "Clear"), the rows' slide actions, the drag that stores a new order, and which rows enter with the animation of
// new clippings: those made on this device after the page was opened.
//
// The rows follow the list by their uuid: a stored list that differs from the shown one moves, inserts and removes
// rows instead of rebuilding them, so a row that stays is never built again (and never enters a second time).

#include "clipping/clipping.h"
#include "model/search_model.h"
#include "ui/controls/provider_list_model.h"

#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

class ClippingCategoryPageModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The route's category: its id (Uuid::toUrlText), "" for the uncategorised clippings. Set before the component
    // completes.
    Q_PROPERTY(QString catId READ catId WRITE setCatId NOTIFY catIdChanged)
    // The category's name; "" without a category, before the categories are read, or when it is gone (the page's
    // title is then "Uncategorized" or "Clippings").
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY titleChanged)
    // "Edit Category" is offered (the page has a category).
    Q_PROPERTY(bool canEditCategory READ canEditCategory NOTIFY catIdChanged)
    // The list filter lists deleted clippings too (the empty list then says nothing).
    Q_PROPERTY(bool includeDeleted READ includeDeleted NOTIFY stateChanged)

public:
    enum Role
    {
        UuidRole = Qt::UserRole + 1,
        ContentRole,
        // The fetched page title, "" without one.
        PageTitleRole,
        NumberRole,
        UsedRole,
        DeletedRole,
        // The row enters with the animation of new clippings.
        EntranceRole,
    };

    explicit ClippingCategoryPageModel(QObject *parent = nullptr);
    ~ClippingCategoryPageModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString catId() const;
    void setCatId(const QString &id);
    QString categoryName() const { return m_name.value_or(QString()); }
    bool canEditCategory() const { return m_category.has_value(); }
    bool includeDeleted() const { return m_includeDeleted; }

    // The menu: "edit_category", "copy", "fetch_titles" or "clear"; another value does nothing.
    Q_INVOKABLE void menu(const QString &value);
    // "Fetch title": a pass over this category only that retries failed clippings, and "Started fetching titles.".
    Q_INVOKABLE void startFetchTitles();
    // The slide actions of a row: "Delete" moves it to the trash, "Restore" takes it out, "Del Forever" removes it.
    Q_INVOKABLE void trash(int row);
    Q_INVOKABLE void restore(int row);
    Q_INVOKABLE void deleteForever(int row);
    // A drag from `from` to `to`: the order is stored (reorderClipping) and the list follows the database.
    Q_INVOKABLE void move(int from, int to);
    // Opens the clipping editor for the row.
    Q_INVOKABLE void openClipping(int row);
    // The row's entrance has played.
    Q_INVOKABLE void entered(const QString &uuid);
    // The row of a clipping, -1 when not listed.
    Q_INVOKABLE int rowOf(const QString &uuid) const;

Q_SIGNALS:
    void catIdChanged();
    void titleChanged();

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_rows.size()); }

private:
    void show(const QList<Clipping> &list);
    bool isNewHere(const Clipping &clipping) const;
    std::optional<Uuid> uuidAt(int row) const;

    std::optional<Uuid> m_category;
    // When the page's state was made: clippings created after it on this device enter animated.
    qint64 m_openedAtMicros = 0;
    ProviderSubscription<AsyncValue<QList<Clipping>>> m_clippingsSub;
    ProviderSubscription<AsyncValue<QList<ClippingCatg>>> m_categoriesSub;
    ProviderSubscription<SearchModel> m_filterSub;
    QList<Clipping> m_rows;
    QSet<Uuid> m_entered;
    bool m_includeDeleted = false;
    // The category's name once the categories were read; none before, or when it is not listed.
    std::optional<QString> m_name;
};

} // namespace zmk
