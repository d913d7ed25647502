/*
 * Builds the drawer's rows from a fixed list of entries and the plan categories, and turns a tap
 * on a row into provider state and navigation. The rows are made in rebuild(), at construction and
 * whenever setCategories() brings a new list. Selection is not stored: data() works it out from
 * the router, so a change of location needs just a dataChanged for that role. The day-list flag
 * and the chosen category live in the scope's providers; activate() writes them there, and the
 * constructor's subscriptions turn their changes into this model's signals.
 */
#include "app/ui/drawer_model.h"

#include "platform/router/router.h"

#include <QCoreApplication>

namespace zmk {

namespace {

// The day view's entries share their texts with the page's titles.
const char *titleContext(DrawerModel::Kind kind)
{
    // Must agree with the context each title is marked with in rebuild(); under another context
    // the lookup finds no translation and returns the English source.
    return kind == DrawerModel::Kind::myDay || kind == DrawerModel::Kind::myTask ? "PageTitle" : "DrawerModel";
}

} // namespace

DrawerModel::DrawerModel(Router &router, ProviderContainer &scope, QObject *parent)
    : QAbstractListModel(parent), m_router(&router), m_scope(scope)
{
    // Puts the fixed entries in place without waiting for the categories to load.
    rebuild();
    m_dateIsUnspecified =
        m_scope.listen(dateIsUnspecifiedProvider, [this](bool) { Q_EMIT dateIsUnspecifiedChanged(); });
    m_selectedCategory = m_scope.listen(selectedCatgProvider,
                                        [this](const std::optional<PlanCatg> &) { Q_EMIT selectedCategoryChanged(); });
    // One entry per live category, in the list's order, as the categories change.
    m_categoriesSub = m_scope.listen(
        planCatgProvider,
        [this](const AsyncValue<QList<PlanCatg>> &value) {
            // A value without data, such as one still loading, leaves the present category entries
            // as they are.
            if (value.hasData())
                setCategories(value.requireValue());
        },
        true);
    connect(&router, &Router::currentLocationChanged, this, [this] {
        if (!m_entries.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
    });
}

// With two categories and a page for each route the result is ten rows: the categories at 4 and 5,
// Plan Packs at 6, Settings at 9.
void DrawerModel::rebuild()
{
    // The title stays an untranslated literal that data() translates at each read, so a new
    // language needs no rebuild.
    auto fixed = [](Kind kind, const char *path, const char *title) {
        return Entry{kind, QString::fromLatin1(path), title, {}, std::nullopt};
    };
    std::vector<Entry> all{
        // The day view's titles, one translation each for the entry and the page.
        fixed(Kind::myDay, "/", QT_TRANSLATE_NOOP("PageTitle", "My Day")),
        fixed(Kind::myTask, "/my-task", QT_TRANSLATE_NOOP("PageTitle", "My Task")),
        fixed(Kind::progress, "/progress", QT_TRANSLATE_NOOP("DrawerModel", "Progress Tracking")),
        fixed(Kind::plans, "/plans", QT_TRANSLATE_NOOP("DrawerModel", "My Plans")),
    };
    for (const PlanCatg &c : std::as_const(m_categories))
        all.push_back(Entry{Kind::category, QStringLiteral("/category/") + c.uuid.toUrlText(), nullptr, c.name, c});
    all.push_back(fixed(Kind::planPacks, "/plan-packs", QT_TRANSLATE_NOOP("DrawerModel", "Plan Packs")));
    all.push_back(fixed(Kind::clippings, "/clippings", QT_TRANSLATE_NOOP("DrawerModel", "Clippings")));
    all.push_back(fixed(Kind::search, "/search", QT_TRANSLATE_NOOP("DrawerModel", "Search")));
    all.push_back(fixed(Kind::settings, "/settings", QT_TRANSLATE_NOOP("DrawerModel", "Settings")));

    beginResetModel();
    m_entries.clear();
    for (Entry &entry : all)
        if (m_router && m_router->hasRoute(entry.path))
            m_entries.push_back(std::move(entry));
    endResetModel();
}

int DrawerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

bool DrawerModel::isSelected(const Entry &entry) const
{
    if (!m_router)
        return false;
    const QString current = m_router->currentMatch().path;
    // The slash limits the match to sub-pages: "/clippings/7" selects the entry, "/clippingsold"
    // does not.
    if (entry.kind == Kind::clippings)
        return current == entry.path || current.startsWith(entry.path + QLatin1Char('/'));
    return current == entry.path;
}

QVariant DrawerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    const Entry &entry = m_entries[size_t(index.row())];
    switch (role) {
    case TitleRole:
        // A null title marks a category, whose own name is shown untranslated.
        return entry.title ? QCoreApplication::translate(titleContext(entry.kind), entry.title) : entry.name;
    case PathRole:
        return entry.path;
    case SelectedRole:
        return isSelected(entry);
    case KindRole:
        return QVariant::fromValue(entry.kind);
    default:
        return {};
    }
}

QHash<int, QByteArray> DrawerModel::roleNames() const
{
    return {{TitleRole, "title"}, {PathRole, "path"}, {SelectedRole, "selected"}, {KindRole, "kind"}};
}

void DrawerModel::setCategories(const QList<PlanCatg> &categories)
{
    m_categories = categories;
    rebuild();
}

void DrawerModel::retranslate()
{
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {TitleRole});
}

QString DrawerModel::pathAt(int row) const
{
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].path : QString();
}

bool DrawerModel::dateIsUnspecified() const
{
    return m_dateIsUnspecified.read();
}

QString DrawerModel::selectedCategory() const
{
    const std::optional<PlanCatg> category = m_selectedCategory.read();
    return category ? category->uuid.toUrlText() : QString();
}

void DrawerModel::setDateIsUnspecified(bool value)
{
    // No signal is sent here; it comes from the subscription once the provider changes.
    m_scope.notifier(dateIsUnspecifiedProvider)->plain().setState(value);
}

bool DrawerModel::activate(int row)
{
    if (!m_router || row < 0 || row >= int(m_entries.size()))
        return false;
    // A copy, because the state change and navigation below can run listeners that rebuild
    // m_entries, which would leave a reference dangling.
    const Entry entry = m_entries[size_t(row)];
    if (m_router->currentLocation() == entry.path)
        return false;
    switch (entry.kind) {
    case Kind::myDay:
        // The state is set before go(), so that the page finds the right list when it opens.
        setDateIsUnspecified(false);
        m_router->go(entry.path);
        break;
    case Kind::myTask:
        setDateIsUnspecified(true);
        m_router->go(entry.path);
        break;
    case Kind::plans:
        // Drops the category an earlier tap has set, so that the page does not open on it.
        m_scope.invalidate(selectedCatgProvider);
        m_router->go(entry.path);
        break;
    case Kind::category:
        m_scope.notifier(selectedCatgProvider)->plain().setState(entry.category);
        m_router->go(entry.path);
        break;
    case Kind::progress:
    case Kind::planPacks:
    case Kind::clippings:
        m_router->go(entry.path);
        break;
    case Kind::search:
    case Kind::settings:
        m_router->push(entry.path);
        break;
    }
    return true;
}

} // namespace zmk
