#pragma once

#include "platform/pending.h"
#include "platform/router/route_pattern.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zmk {

// One location matched against the route table.
struct RouteMatch
{
    QString location;               // as navigated to, with its query
    QString path;                   // without the query and a trailing "/"
    QString pattern;                // the matched route's pattern; empty when no route matches
    QString name;                   // the matched route's name; may be empty
    RouteParameters pathParameters; // percent-decoded
    RouteParameters queryParameters;
    QVariant extra;                 // the value a navigation passes along (not part of the location)

    bool matched() const { return !pattern.isEmpty(); }
};

// What a route shows: a QML component and the properties it is created with.
struct RoutePage
{
    QString component;
    QVariantMap properties;
};

// A route of the table. `build` may throw (a malformed id, a missing extra value): the router then
// shows the not-found page with the route's own texts.
struct RouteDefinition
{
    QString pattern;
    QString name;
    std::function<RoutePage(const RouteMatch &)> build;
    QString notFoundTitle;
    QString notFoundText;
};

class Router;
// Given the target of a navigation, a new location, or no value to stay.
using RouteRedirect = std::function<std::optional<QString>(const Router &, const RouteMatch &)>;

// The pages of the router, bottom first. QML shows them in a StackView.
class PageStackModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, LocationRole, NameRole, ComponentRole, PropertiesRole };

    struct Entry
    {
        int key = 0; // unique per page, so that QML can tell a replaced page from the old one
        RouteMatch match;
        RoutePage page;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Entry> &entries() const { return m_entries; }
    void push(Entry entry);
    void pop();
    // Puts `entry` in the place of the top page (nothing on an empty stack); `topReplaced` tells the view.
    void replaceTop(Entry entry);
    void replaceAll(Entry entry);

    Q_INVOKABLE QString component(int row) const;
    Q_INVOKABLE QVariantMap properties(int row) const;
    Q_INVOKABLE int key(int row) const;

Q_SIGNALS:
    // The page in `row` (the top one) was replaced by another.
    void topReplaced(int row);

private:
    std::vector<Entry> m_entries;
};

// Our URL-style router: a route table of patterns with parameters and names, one redirect that runs
// before every navigation (at most `redirectLimit` times in a row), a refresh that re-runs it on the
// current location, and a page stack. A location that no route matches shows the not-found page.
// A page pushed with `pushForResult` answers the value it is closed with (`popWithResult`); a page left another
// way (a plain pop, a new stack) answers none.
class Router : public QObject
{
    Q_OBJECT
    // The location of the page on top.
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY currentLocationChanged)
    // The name of the route on top; empty for unnamed routes and the not-found page.
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentLocationChanged)
    // Whether a page lies below the top one.
    Q_PROPERTY(bool canPop READ canPop NOTIFY currentLocationChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentLocationChanged)
    Q_PROPERTY(zmk::PageStackModel *pages READ pages CONSTANT)

public:
    static constexpr int defaultRedirectLimit = 5;
    static inline const QString notFoundTitleDefault = QStringLiteral("Page Not Found");
    static inline const QString notFoundTextDefault = QStringLiteral("Page not found");

    explicit Router(QObject *parent = nullptr);
    ~Router() override;

    // ArgumentError for a second route of the same name.
    void addRoute(RouteDefinition route);
    // A route of the table that has no page yet: its name gives a location (`namedLocation`), which shows the
    // not-found page.
    void addUnboundRoute(const QString &pattern, const QString &name);
    void setRedirect(RouteRedirect redirect) { m_redirect = std::move(redirect); }
    void setRedirectLimit(int limit) { m_redirectLimit = limit; }
    // The component of the not-found page; it gets the properties "title", "text" and "location".
    void setNotFoundComponent(const QString &component) { m_notFoundComponent = component; }
    // Re-runs the redirect whenever `source` emits `signal`.
    void setRefreshSource(QObject *source, const char *signal);

    // The match of a location against the table (the first route in table order that matches).
    RouteMatch matchLocation(const QString &location, const QVariant &extra = {}) const;
    // Whether a registered route matches the location.
    Q_INVOKABLE bool hasRoute(const QString &location) const;
    Q_INVOKABLE bool hasRouteNamed(const QString &name) const;
    // The location of a named route; ArgumentError for an unknown name or a missing parameter.
    QString namedLocation(const QString &name, const RouteParameters &pathParameters = {},
                          const RouteParameters &query = {}) const;

    QString currentLocation() const;
    QString currentName() const;
    RouteMatch currentMatch() const;
    bool canPop() const { return m_pages.entries().size() > 1; }
    int depth() const { return int(m_pages.entries().size()); }
    PageStackModel *pages() { return &m_pages; }
    const PageStackModel &pageStack() const { return m_pages; }
    // Whether the page of `key` (PageStackModel::Entry::key) is still on the stack.
    Q_INVOKABLE bool hasPage(int key) const;
    // The key of the page on top; 0 for an empty stack.
    Q_INVOKABLE int topKey() const;

    // Pushes the location and answers the value its page is closed with: an invalid QVariant when it is left
    // another way.
    QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {});
    QCoro::Task<QVariant> pushNamedForResult(QString name, RouteParameters pathParameters, QVariant extra = {});

public Q_SLOTS:
    // Replaces the whole stack by the page of the location.
    void go(const QString &location, const QVariant &extra = {});
    // Puts the page of the location on top, so that back returns to the current one.
    void push(const QString &location, const QVariant &extra = {});
    // Puts the page of the location in the place of the top page, so that back does not return to the old one;
    // a page pushed for a result answers none. On an empty stack it is a `go`.
    void replace(const QString &location, const QVariant &extra = {});
    // Removes the top page; false when it is the only one. A page pushed for a result answers none.
    bool pop();
    // Removes the top page, which answers `value` to whoever pushed it for a result.
    bool popWithResult(const QVariant &value);
    // Re-runs the redirect on the current location and goes where it leads.
    void refresh();

public:
    Q_INVOKABLE void goNamed(const QString &name, const QVariantMap &pathParameters = {},
                             const QVariantMap &query = {}, const QVariant &extra = {});
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &pathParameters = {},
                               const QVariantMap &query = {}, const QVariant &extra = {});
    Q_INVOKABLE void replaceNamed(const QString &name, const QVariantMap &pathParameters = {},
                                  const QVariantMap &query = {}, const QVariant &extra = {});

Q_SIGNALS:
    void currentLocationChanged();

private:
    struct Route
    {
        RouteDefinition definition;
        RoutePattern pattern;
    };
    PageStackModel::Entry resolve(const QString &location, const QVariant &extra) const;
    PageStackModel::Entry notFound(RouteMatch match, const QString &title, const QString &text) const;
    const Route *findRoute(const QString &pattern) const;
    // Answers whoever waits for the page of `key`.
    void answerPage(int key, std::optional<QVariant> value);

    std::vector<Route> m_routes;
    std::vector<std::pair<QString, RoutePattern>> m_unbound; // name, pattern
    std::map<int, PendingPtr<QVariant>> m_waiting;
    RouteRedirect m_redirect;
    int m_redirectLimit = defaultRedirectLimit;
    QString m_notFoundComponent;
    PageStackModel m_pages;
    mutable int m_lastKey = 0;
};

} // namespace zmk
