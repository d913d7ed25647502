/*
 * Feeds the search page's rows from two nested listeners: the outer one watches the query, the
 * inner one the results of the query last followed. A changed query replaces the inner listener,
 * whose values go to show() and whose failures go to fail(). Rows, status and total time are all
 * worked out from m_state and m_error, and both handlers end with stateChanged so that QML rereads
 * them.
 */
#include "search_page_model.h"

#include "day_item_value.h"
#include "model/duration.h"
#include "platform/stream.h"
#include "state/list_filter.h"

namespace zmk {

SearchPageModel::SearchPageModel(QObject *parent) : ProviderListModel(parent)
{
    setState(false);
}

SearchPageModel::~SearchPageModel() = default;

void SearchPageModel::subscribe(ProviderContainer &scope)
{
    m_querySub = scope.listen(searchProvider, [this](const SearchModel &query) { follow(query); });
    follow(scope.read(searchProvider));
}

void SearchPageModel::follow(const SearchModel &query)
{
    // An equal query keeps the running subscription. The isActive() test lets the very first call
    // through even when the query equals the default-made m_query.
    if (m_searchSub.isActive() && query == m_query)
        return;
    m_query = query;
    // The new search is made (and the old one let go) before anything is shown.
    m_searchSub = scope()->listen(
        advancedSearchProvider(query), [this](const SearchState &state) { show(state); }, true,
        [this](const std::exception_ptr &error) { fail(error); });
}

void SearchPageModel::show(const SearchState &state)
{
    const qsizetype before = m_state.items.size();
    // The old list must be an unchanged prefix of the new one: with 20 rows shown and 30 received,
    // rows 20 to 29 are inserted and the view keeps its delegates. After an error, or when an old
    // item differs, the model resets.
    const bool appended = m_error.isEmpty() && state.items.size() >= before &&
                          state.items.mid(0, before) == m_state.items;
    m_error.clear();
    setState(false);
    if (appended) {
        if (state.items.size() > before) {
            beginInsertRows({}, int(before), int(state.items.size() - 1));
            m_state = state;
            endInsertRows();
        } else {
            // The rows are the same here, so no row signal is due; only flags such as
            // isLoadingMore can differ.
            m_state = state;
        }
    } else {
        beginResetModel();
        m_state = state;
        endResetModel();
    }
    Q_EMIT stateChanged();
}

void SearchPageModel::fail(const std::exception_ptr &error)
{
    beginResetModel();
    m_state = SearchState();
    m_error = describeError(error);
    setState(false, QStringLiteral("error: ") + m_error);
    endResetModel();
    Q_EMIT stateChanged();
}

QVariant SearchPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_state.items.size())
        return {};
    const TaskWrapper &item = m_state.items.at(index.row());
    switch (role) {
    case ItemRole:
        return DayItemValue::wrap(item);
    case UuidRole:
        return item.uuid().toUrlText();
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchPageModel::roleNames() const
{
    return {{ItemRole, "item"}, {UuidRole, "uuid"}};
}

QString SearchPageModel::status() const
{
    if (!m_error.isEmpty())
        return QStringLiteral("error");
    if (m_state.notInSearch)
        return QStringLiteral("idle");
    return m_state.items.isEmpty() ? QStringLiteral("empty") : QStringLiteral("results");
}

QString SearchPageModel::totalTimeText() const
{
    const Duration total = m_state.totalTimeTaken();
    return total.count() > 0 ? formatDurationCompact(total) : QString();
}

void SearchPageModel::loadMore()
{
    if (!scope() || !m_error.isEmpty())
        return;
    scope()->notifier(advancedSearchProvider(m_query))->plain().loadMore();
}

} // namespace zmk
