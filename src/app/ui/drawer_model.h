#pragma once

#include "app/state/catalogue.h"
#include "model/plan_catg.h"
#include "model/uuid.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class Router;

// The entries of the navigation drawer, in their fixed order, with one entry per plan category
// after "My Plans", and "Plan Packs" after them. Entries whose route has no page are left out. A tap sets the day view's list
// (`dateIsUnspecifiedProvider`) and the plans page's category (`selectedCatgProvider`) of the scope.
class DrawerModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The drawer belongs to the shell")
    // Which list the day view shows: the undated tasks ("My Task") or the day ("My Day").
    Q_PROPERTY(bool dateIsUnspecified READ dateIsUnspecified NOTIFY dateIsUnspecifiedChanged)
    // The plan category the plans page shows (URL text of its id); empty for all plans.
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)

public:
    enum class Kind { myDay, myTask, progress, plans, category, clippings, search, settings, planPacks };
    Q_ENUM(Kind)
    enum Role { TitleRole = Qt::UserRole + 1, PathRole, SelectedRole, KindRole };

    // The scope outlives the model.
    DrawerModel(Router &router, ProviderContainer &scope, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCategories(const QList<PlanCatg> &categories);
    // Tells the views that the titles are to be read again in the new language.
    void retranslate();

    // What a tap does (the drawer closes itself): nothing when the entry's location is already shown;
    // otherwise the entry's state change and navigation. Returns whether it navigated.
    Q_INVOKABLE bool activate(int row);
    Q_INVOKABLE QString pathAt(int row) const;

    bool dateIsUnspecified() const;
    QString selectedCategory() const;

Q_SIGNALS:
    void dateIsUnspecifiedChanged();
    void selectedCategoryChanged();

private:
    struct Entry
    {
        Kind kind;
        QString path;
        const char *title = nullptr;      // untranslated, for the fixed entries
        QString name;                     // a category's own name
        std::optional<PlanCatg> category; // a category's entry
    };
    void rebuild();
    bool isSelected(const Entry &entry) const;
    void setDateIsUnspecified(bool value);

    QPointer<Router> m_router;
    ProviderContainer &m_scope;
    QList<PlanCatg> m_categories;
    std::vector<Entry> m_entries;
    ProviderSubscription<bool> m_dateIsUnspecified;
    ProviderSubscription<std::optional<PlanCatg>> m_selectedCategory;
    ProviderSubscription<AsyncValue<QList<PlanCatg>>> m_categoriesSub;
};

} // namespace zmk
