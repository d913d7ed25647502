#pragma once

// The filter that every list page reads (stored, so that it survives a restart) and the query of the search page,
// with their providers.

#include "model/search_model.h"
#include "model/state_notifier.h"
#include "platform/preferences.h"
#include "state/plain_notifier.h"
#include "state/providers.h"

#include <optional>

namespace zmk {

// The preference key of the stored list filter: the JSON text of `SearchModel::toJson`.
inline constexpr auto filterPreferenceKey = "zmk_filter";

// Keeps the list filter in the preferences store so that it survives a restart. Holds the store and nothing else.
class FilterRepository
{
public:
    explicit FilterRepository(PreferencesStore &store) : m_store(store) {}

    // The stored filter; the default filter when none is stored or the stored text cannot be read (bad JSON, not
    // a map, values of the wrong kind). A damaged text is left as it is and nothing is logged.
    SearchModel loadFilter() const;
    void saveFilter(const SearchModel &filter) const;

private:
    PreferencesStore &m_store;
};

// The list filter of the lists (`filterProvider`). It starts from the stored filter at once, and every `update`
// stores the new filter. The store is written with the notifier's state after the change, so that an update made
// by a listener while another update is being told wins over it: the older filter never overwrites the newer.
class SearchFilterNotifier : public StateNotifier<SearchModel>
{
public:
    explicit SearchFilterNotifier(const FilterRepository &repository)
        : StateNotifier(repository.loadFilter()), m_repository(repository)
    {}

    void update(const SearchModel &filter);
    // Back to the default filter, stored.
    void reset() { update(SearchModel()); }
    // Back to the default filter in memory only; the stored filter stays.
    void clearState() { setState(SearchModel()); }

private:
    const FilterRepository &m_repository;
};

// The query of the search page (`searchProvider`); it is not stored.
class SearchQueryNotifier : public StateNotifier<SearchModel>
{
public:
    SearchQueryNotifier() : StateNotifier(SearchModel()) {}

    void setPlan(const std::optional<Uuid> &planPk);
    void setProgress(const std::optional<Uuid> &pgrId);
};

// The stored list filter ("zmk_filter") on the preferences store.
extern const Provider<std::shared_ptr<FilterRepository>> filterRepositoryProvider;
// The filter of the lists, starting from the stored one; every update is stored.
extern const PlainNotifierProvider<SearchFilterNotifier> filterProvider;
// The query of the search page; not stored.
extern const PlainNotifierProvider<SearchQueryNotifier> searchProvider;

} // namespace zmk
