/*
 * Shows one category's clippings as rows that follow the database, and turns page actions into
 * database calls. Three subscriptions feed it: the clippings fill the rows through show(), the
 * categories give the title, and the filter tells whether deleted clippings are listed. The slide
 * actions and the drag write to the database, and the changed list comes back through the
 * clippings subscription. A change of category attaches the model again, so that the subscriptions
 * match the new id.
 */
#include "clipping/qml/clipping_category_page_model.h"

#include "clipping/clipping_actions.h"
#include "clipping/clipping_page_actions.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "state/list_filter.h"
#include "state/providers.h"

namespace zmk {

ClippingCategoryPageModel::ClippingCategoryPageModel(QObject *parent)
    : ProviderListModel(parent), m_openedAtMicros(appClock().nowMicros())
{}

ClippingCategoryPageModel::~ClippingCategoryPageModel() = default;

QString ClippingCategoryPageModel::catId() const
{
    return m_category ? m_category->toUrlText() : QString();
}

void ClippingCategoryPageModel::setCatId(const QString &id)
{
    std::optional<Uuid> category;
    if (!id.isEmpty()) {
        try {
            category = idOrNone(Uuid::fromUrlText(id));
        } catch (const Error &) {
            // The route reads its id before the page is made; a text that is no id is no category.
            category.reset();
        }
    }
    // Parsed ids are compared, not texts: "" and an unreadable text both mean no category, so
    // going from one to the other emits nothing and keeps the subscriptions.
    if (category == m_category)
        return;
    m_category = category;
    Q_EMIT catIdChanged();
    Q_EMIT titleChanged();
    // The clippings provider is picked by m_category at subscription, so without attaching again
    // the rows would stay those of the former category. Before there is a scope, the id is only
    // stored.
    if (scope())
        attach(*scope());
}

void ClippingCategoryPageModel::subscribe(ProviderContainer &scope)
{
    m_filterSub = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            if (filter.includeDeleted == m_includeDeleted)
                return;
            m_includeDeleted = filter.includeDeleted;
            Q_EMIT stateChanged();
        },
        true);
    m_clippingsSub = scope.listen(
        clippingsOfProvider(m_category),
        [this](const AsyncValue<QList<Clipping>> &value) {
            // The error is asked for first, so an error that still carries an earlier list empties
            // the rows too. A value with neither error nor list leaves the rows as they are.
            const QList<Clipping> *list = showState(value);
            if (value.hasError())
                show({});
            else if (list)
                show(*list);
            Q_EMIT stateChanged();
        },
        true);
    m_categoriesSub = scope.listen(
        clippingCatgsProvider,
        [this](const AsyncValue<QList<ClippingCatg>> &value) {
            const QList<ClippingCatg> *list = value.valueOrNull();
            if (!list)
                return;
            // The name stays none when no entry matches, so a category that is gone loses its
            // title. Testing m_category keeps an entry without a uuid from matching a page without
            // a category, as two empty optionals compare equal.
            std::optional<QString> name;
            for (const ClippingCatg &category : *list)
                if (m_category && category.uuid == m_category)
                    name = category.name;
            if (name == m_name)
                return;
            m_name = name;
            Q_EMIT titleChanged();
        },
        true);
}

// Turns the shown rows into the list step by step, telling the views of each step. Rows A B C D
// and the list C A E: D and B leave, A C remain; place 0 finds C at row 1 and moves it up, place 1
// already holds A, place 2 finds nothing and inserts E. Counts on a uuid standing only once in the
// list; then no row is left over after the last place.
void ClippingCategoryPageModel::show(const QList<Clipping> &list)
{
    // Rows gone from the list leave, last first.
    QSet<Uuid> wanted;
    for (const Clipping &c : list)
        if (c.uuid)
            wanted.insert(*c.uuid);
    // Counting down keeps the numbers of the rows still to be checked valid. A row without a uuid
    // cannot be followed, so it leaves here and is inserted anew below.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (!m_rows[row].uuid || !wanted.contains(*m_rows[row].uuid)) {
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    // Then each place takes its clipping: the row already there, a row moved up from further down, or a new row.
    for (int place = 0; place < list.size(); ++place) {
        const Clipping &next = list[place];
        int found = -1;
        // The rows before this place are settled already, so the search starts at the place
        // itself.
        for (int row = place; row < m_rows.size(); ++row)
            if (m_rows[row].uuid == next.uuid) {
                found = row;
                break;
            }
        if (found < 0) {
            beginInsertRows({}, place, place);
            m_rows.insert(place, next);
            endInsertRows();
            continue;
        }
        if (found != place) {
            // The row found is always further down, and for a move up Qt's destination row equals
            // the target index of QList::move. A move down would need one more.
            beginMoveRows({}, found, found, {}, place);
            m_rows.move(found, place);
            endMoveRows();
        }
        if (!(m_rows[place] == next)) {
            m_rows[place] = next;
            Q_EMIT dataChanged(index(place), index(place));
        }
    }
}

// Decides on the entrance animation. With the page opened at 5000, a clipping created at 5000 is
// not new and one at 5001 is. An empty lastModifiedBy marks a clipping as made on this device, and
// one whose entrance has played is no longer new.
bool ClippingCategoryPageModel::isNewHere(const Clipping &clipping) const
{
    return clipping.createdAt && clipping.createdAt->epochMicros() > m_openedAtMicros &&
           clipping.sync.lastModifiedBy.isEmpty() && clipping.uuid && !m_entered.contains(*clipping.uuid);
}

QVariant ClippingCategoryPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Clipping &c = m_rows[index.row()];
    switch (role) {
    case UuidRole:
        return c.uuid ? c.uuid->toUrlText() : QString();
    case ContentRole:
        return c.content;
    case PageTitleRole:
        return c.info.title.value_or(QString());
    case NumberRole:
        return c.number;
    case UsedRole:
        return c.used;
    case DeletedRole:
        return c.deleted;
    case EntranceRole:
        return isNewHere(c);
    }
    return {};
}

QHash<int, QByteArray> ClippingCategoryPageModel::roleNames() const
{
    return {{UuidRole, "uuid"},         {ContentRole, "content"}, {PageTitleRole, "pageTitle"},
            {NumberRole, "number"},     {UsedRole, "used"}, {DeletedRole, "deleted"}, {EntranceRole, "entrance"}};
}

void ClippingCategoryPageModel::menu(const QString &value)
{
    if (!scope() || !screenPort())
        return;
    db::AppDatabase &database = *scope()->read(appDatabaseProvider);
    // A guarded pointer, because the dialogs can still be open when the page goes: it then turns
    // null instead of dangling.
    const QPointer<ScreenPort> port(screenPort());
    if (value == QLatin1String("edit_category")) {
        if (m_category)
            showClippingCatgDialog(port, *m_category);
    } else if (value == QLatin1String("copy")) {
        copyClippingsToClipboard(port, database, m_category);
    } else if (value == QLatin1String("fetch_titles")) {
        startFetchTitles();
    } else if (value == QLatin1String("clear")) {
        // Only a category that is listed has a name; the uncategorised clippings show "Uncategorized".
        confirmClearClippings(port, database, m_category, m_category ? m_name : std::nullopt);
    }
}

void ClippingCategoryPageModel::startFetchTitles()
{
    if (!scope())
        return;
    TitlePassOptions options;
    // The category alone could not tell "only the uncategorised clippings" from "no restriction",
    // as both would be none; hence the flag beside it.
    options.restrictToCategory = true;
    options.category = m_category;
    options.retryFailed = true;
    startClippingTitleFetch(*scope(), options);
    if (screenPort() && screenPort()->isShown())
        screenPort()->showMessage(tr("Started fetching titles."));
}

// The common check of the row actions: a row number out of range, or a row without a uuid, gives
// none, and the callers then do nothing.
std::optional<Uuid> ClippingCategoryPageModel::uuidAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows[row].uuid;
}

// The row itself is not touched here: it changes or leaves when the database's new list reaches
// show().
void ClippingCategoryPageModel::trash(int row)
{
    if (const std::optional<Uuid> id = uuidAt(row); id && scope())
        ClippingRepository::of(*scope()->read(appDatabaseProvider)).moveToTrash(*id);
}

void ClippingCategoryPageModel::restore(int row)
{
    if (const std::optional<Uuid> id = uuidAt(row); id && scope())
        ClippingRepository::of(*scope()->read(appDatabaseProvider)).restore(*id);
}

// Asks no question of its own; the call acts at once.
void ClippingCategoryPageModel::deleteForever(int row)
{
    if (const std::optional<Uuid> id = uuidAt(row); id && scope())
        ClippingRepository::of(*scope()->read(appDatabaseProvider)).deleteForever(*id);
}

void ClippingCategoryPageModel::move(int from, int to)
{
    if (!scope())
        return;
    try {
        // The rows are passed in the order before the drag, with the category and whether deleted
        // clippings are among them. A failure is caught here, since an exception must not pass
        // into the QML engine that made the call.
        reorderClipping(*scope()->read(appDatabaseProvider), m_rows, from, to, {m_category, m_includeDeleted});
    } catch (...) {
        if (screenPort() && screenPort()->isShown())
            screenPort()->showMessage(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
    }
}

void ClippingCategoryPageModel::openClipping(int row)
{
    const std::optional<Uuid> id = uuidAt(row);
    if (!id || !screenPort() || !screenPort()->isShown())
        return;
    // The editor's answer is not used: the list follows the database.
    screenPort()->openPage(clippingEditPage, {{QStringLiteral("clipping"), id->toUrlText()}});
}

// Remembers the uuid, not the row, so the mark survives moves and later lists. No dataChanged
// follows: a delegate built later for this clipping reads false. A text that is no uuid is
// ignored.
void ClippingCategoryPageModel::entered(const QString &uuid)
{
    try {
        m_entered.insert(Uuid::fromUrlText(uuid));
    } catch (const Error &) {
    }
}

// Compares texts, so the uuid must be written as UuidRole gives it; another spelling of the same
// id is not found.
int ClippingCategoryPageModel::rowOf(const QString &uuid) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].uuid && m_rows[row].uuid->toUrlText() == uuid)
            return row;
    return -1;
}

} // namespace zmk
