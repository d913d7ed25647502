/*
 * Edits a private copy of a filter and gives it back to its source only on confirm or clear. The
 * copy is read when a scope is attached, and each setter replaces it as a whole through one
 * function that signals real changes only. Without a scope the panel still works on its copy and
 * emits its signals, but no source is written.
 */
#include "filter_panel_model.h"

#include "state/engine_scope.h"
#include "state/list_filter.h"

#include <QQmlEngine>

namespace zmk {

FilterPanelModel::FilterPanelModel(QObject *parent) : QObject(parent) {}

void FilterPanelModel::componentComplete()
{
    // A scope attached earlier stays: the engine is then not asked, and the working copy is not
    // read again.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void FilterPanelModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    setWorking(m_search ? scope.read(searchProvider) : scope.read(filterProvider));
}

void FilterPanelModel::setSource(const QString &source)
{
    const bool search = source == QLatin1String("search");
    if (search == m_search)
        return;
    m_search = search;
    // The working copy is not read again here, so a source set after attaching changes only where
    // the filter goes.
    Q_EMIT sourceChanged();
}

void FilterPanelModel::setWorking(SearchModel working)
{
    if (working == m_working)
        return;
    m_working = std::move(working);
    Q_EMIT workingChanged();
}

void FilterPanelModel::setTags(const QStringList &tags)
{
    setWorking(m_working.copyWith([&](SearchModel &m) { m.tags = tags; }));
}

void FilterPanelModel::setIncludeDeleted(bool on)
{
    setWorking(m_working.copyWith([&](SearchModel &m) { m.includeDeleted = on; }));
}

void FilterPanelModel::setIncludeChildren(bool on)
{
    setWorking(m_working.copyWith([&](SearchModel &m) { m.includeChildren = on; }));
}

void FilterPanelModel::setShowHidden(bool on)
{
    setWorking(m_working.copyWith([&](SearchModel &m) { m.showHidden = on; }));
}

void FilterPanelModel::hand(const SearchModel &filter)
{
    if (m_scope) {
        if (m_search)
            m_scope->notifier(searchProvider)->plain().setQuery(filter);
        else
            m_scope->notifier(filterProvider)->plain().update(filter);
    }
    Q_EMIT confirmed();
}

void FilterPanelModel::confirm(const QString &keywordText)
{
    if (m_deletedOnly) {
        hand(m_working);
        return;
    }
    // The panel stays in the search page and keeps what it confirmed.
    setWorking(m_working.copyWith([&](SearchModel &m) {
        m.keyword = keywordText.isEmpty() ? std::nullopt : std::optional<QString>(keywordText);
        // The tags setter stores even an empty list as a set value; with a selector shown, that
        // becomes none here. Without one, the tags pass unchanged.
        if (m_tagSelectorShown)
            m.tags = m.tags && !m.tags->isEmpty() ? m.tags : std::nullopt;
    }));
    hand(m_working);
}

void FilterPanelModel::clear()
{
    if (m_deletedOnly) {
        setIncludeDeleted(false);
        hand(m_working);
        return;
    }
    // Replaced before the source is reset, so the panel shows the defaults even without a scope.
    // This path ends in `cleared`, not `confirmed`.
    setWorking(SearchModel());
    if (m_scope) {
        if (m_search)
            m_scope->notifier(searchProvider)->plain().clearState();
        else
            m_scope->notifier(filterProvider)->plain().reset();
    }
    Q_EMIT cleared();
}

} // namespace zmk
