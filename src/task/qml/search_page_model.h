#pragma once

#include "task/task_providers.h"
#include "task/task_search.h"
#include "ui/controls/provider_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The view model of the search page's results (`SearchResultsList`): the search of the search page's query
// (`advancedSearchProvider` of `searchProvider`'s model, followed as the query changes), its items as rows (role
// "item", a DayItemValue, and "uuid"), its state and "Load more". Leaving the page ends the model's listening, so
// the searches end with it; the query stays.
// Its errorText is the first page's failure, told as "error: " and its text; it never loads without rows (the
// search's own state tells), and it opens nothing.
class SearchPageModel : public ProviderListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "idle" (the query asks for nothing), "error" (the first page failed), "empty" (no results) or "results".
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    // The message of the last failed "Load more" (the items stay); empty without one.
    Q_PROPERTY(QString loadMoreError READ loadMoreError NOTIFY stateChanged)
    // The total time of the items received so far, compact ("1h30m"); empty when it is zero.
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY stateChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, UuidRole };

    explicit SearchPageModel(QObject *parent = nullptr);
    ~SearchPageModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString status() const;
    bool hasMore() const { return m_state.hasMore; }
    bool isLoadingMore() const { return m_state.isLoadingMore; }
    QString loadMoreError() const { return m_state.loadMoreError.value_or(QString()); }
    QString totalTimeText() const;

    // Appends the next page; nothing without more results or while one loads.
    Q_INVOKABLE void loadMore();

protected:
    void subscribe(ProviderContainer &scope) override;
    int rows() const override { return int(m_state.items.size()); }

private:
    // Follows the search of `query`.
    void follow(const SearchModel &query);
    void show(const SearchState &state);
    void fail(const std::exception_ptr &error);

    SearchModel m_query;
    SearchState m_state;
    QString m_error;
    ProviderSubscription<SearchModel> m_querySub;
    ProviderSubscription<SearchState> m_searchSub;
};

} // namespace zmk
