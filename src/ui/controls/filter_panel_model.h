#pragma once

// The list filter panel's view model (`FilterPanel.qml`): the working copy of a filter, read once from its source when
// the panel is made, and the panel's "Confirm" and "Clear" on it. Two sources exist in every scope: the list filter
// of the lists (`filterProvider`, stored) and the search page's own query (`searchProvider`).
//
// "Confirm" of the full form takes the keyword as typed (none when empty, spaces kept), the tags of the tag selector
// when one is shown (none when it holds none) or else the working filter's, and carries the plan and the progress
// account along; the short form (`deletedOnly`) hands the working filter on as it is. The result becomes the
// source's filter: stored for the list filter, the search page's query for the search. "Clear" of the full form puts
// back the default filter at once (the list filter stored; the search's query without searching); in the short form
// it only turns "Show Deleted" off and hands the filter on like "Confirm".

#include "model/search_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

class FilterPanelModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "filter" (the list filter) or "search" (the search page's query); set before the component completes.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // The short form: only "Show Deleted".
    Q_PROPERTY(bool deletedOnly MEMBER m_deletedOnly NOTIFY formChanged)
    // A tag selector is shown, whose set "Confirm" takes.
    Q_PROPERTY(bool tagSelectorShown MEMBER m_tagSelectorShown NOTIFY formChanged)
    // The working filter's keyword as the field starts with it ("" for none).
    Q_PROPERTY(QString keyword READ keyword NOTIFY workingChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY workingChanged)
    Q_PROPERTY(bool includeDeleted READ includeDeleted WRITE setIncludeDeleted NOTIFY workingChanged)
    Q_PROPERTY(bool includeChildren READ includeChildren WRITE setIncludeChildren NOTIFY workingChanged)
    Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden NOTIFY workingChanged)

public:
    explicit FilterPanelModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Reads the source's filter from `scope` (done by componentComplete with the engine's scope).
    void attach(ProviderContainer &scope);

    QString source() const { return m_search ? QStringLiteral("search") : QStringLiteral("filter"); }
    void setSource(const QString &source);
    QString keyword() const { return m_working.keyword.value_or(QString()); }
    QStringList tags() const { return m_working.tags.value_or(QStringList()); }
    void setTags(const QStringList &tags);
    bool includeDeleted() const { return m_working.includeDeleted; }
    void setIncludeDeleted(bool on);
    bool includeChildren() const { return m_working.includeChildren; }
    void setIncludeChildren(bool on);
    bool showHidden() const { return m_working.showHidden; }
    void setShowHidden(bool on);

    const SearchModel &working() const { return m_working; }

    // "Confirm" with the keyword field's text.
    Q_INVOKABLE void confirm(const QString &keywordText);
    // "Clear".
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void sourceChanged();
    void formChanged();
    void workingChanged();
    // The source took a filter ("Confirm", or "Clear" of the short form): a dialog closes.
    void confirmed();
    // "Clear" of the full form put back the default filter.
    void cleared();

private:
    void hand(const SearchModel &filter);
    void setWorking(SearchModel working);

    ProviderContainer *m_scope = nullptr;
    bool m_search = false;
    bool m_deletedOnly = false;
    bool m_tagSelectorShown = false;
    SearchModel m_working;
};

} // namespace zmk
