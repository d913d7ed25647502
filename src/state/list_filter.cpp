#include "state/list_filter.h"

#include <exception>

namespace zmk {

SearchModel FilterRepository::loadFilter() const
{
    const std::optional<QString> text = m_store.getString(QString::fromLatin1(filterPreferenceKey));
    if (!text || text->isEmpty())
        return SearchModel();
    try {
        return SearchModel::fromJson(parseJson(*text));
    } catch (const std::exception &) {
        return SearchModel();
    }
}

void FilterRepository::saveFilter(const SearchModel &filter) const
{
    m_store.setString(QString::fromLatin1(filterPreferenceKey), dumpJson(filter.toJson()));
}

void SearchFilterNotifier::update(const SearchModel &filter)
{
    setState(filter);
    m_repository.saveFilter(state());
}

void SearchQueryNotifier::setPlan(const std::optional<Uuid> &planPk)
{
    setState(state().copyWith([&](SearchModel &m) { m.planPk = planPk; }));
}

void SearchQueryNotifier::setProgress(const std::optional<Uuid> &pgrId)
{
    setState(state().copyWith([&](SearchModel &m) { m.pgrId = pgrId; }));
}

const Provider<std::shared_ptr<FilterRepository>>
    filterRepositoryProvider(QStringLiteral("filterRepositoryProvider"), [](Ref &ref) {
        const std::shared_ptr<PreferencesStore> store = ref.read(sharedPreferencesProvider);
        return makeKeeping<FilterRepository>({store}, *store);
    });

const PlainNotifierProvider<SearchFilterNotifier> filterProvider =
    plainNotifierProvider<SearchFilterNotifier>(QStringLiteral("filterProvider"), Life::kept, [](const Ref &ref) {
        const std::shared_ptr<FilterRepository> repository = ref.read(filterRepositoryProvider);
        return makeKeeping<SearchFilterNotifier>({repository}, *repository);
    });

const PlainNotifierProvider<SearchQueryNotifier> searchProvider =
    plainNotifierProvider<SearchQueryNotifier>(QStringLiteral("searchProvider"));

} // namespace zmk
