/*
 * Keeps a stack of pages and changes it by location. Navigation runs through resolve(), which
 * matches the location, follows the redirect function until it settles and builds either the
 * route's page or a not-found page. Then the page model changes, currentLocationChanged is
 * emitted, and callers waiting for a removed page are answered last. The key given to each entry
 * links a page in the model to its waiting caller in m_waiting.
 */
#include "platform/router/router.h"

#include "platform/errors.h"

#include <QUrl>

namespace zmk {

namespace {

// A value that QVariant cannot turn into text becomes an empty string. RoutePattern::location()
// refuses that for a path parameter, while a query keeps it as "key=".
RouteParameters toParameters(const QVariantMap &map)
{
    RouteParameters result;
    for (auto it = map.begin(); it != map.end(); ++it)
        result.insert(it.key(), it.value().toString());
    return result;
}

} // namespace

// ---- PageStackModel ------------------------------------------------------------------------------

int PageStackModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PageStackModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_entries.size()))
        return {};
    const Entry &entry = m_entries[size_t(index.row())];
    switch (role) {
    case KeyRole:
        return entry.key;
    case LocationRole:
        return entry.match.location;
    case NameRole:
        return entry.match.name;
    case ComponentRole:
        return entry.page.component;
    case PropertiesRole:
        return entry.page.properties;
    default:
        return {};
    }
}

QHash<int, QByteArray> PageStackModel::roleNames() const
{
    return {{KeyRole, "key"},
            {LocationRole, "location"},
            {NameRole, "name"},
            {ComponentRole, "component"},
            {PropertiesRole, "properties"}};
}

void PageStackModel::push(Entry entry)
{
    const int row = int(m_entries.size());
    // The size before the insertion is the new row's index, and the model has to announce it
    // before m_entries changes.
    beginInsertRows({}, row, row);
    m_entries.push_back(std::move(entry));
    endInsertRows();
}

void PageStackModel::pop()
{
    if (m_entries.empty())
        return;
    const int row = int(m_entries.size()) - 1;
    beginRemoveRows({}, row, row);
    m_entries.pop_back();
    endRemoveRows();
}

void PageStackModel::replaceTop(Entry entry)
{
    if (m_entries.empty())
        return;
    const int row = int(m_entries.size()) - 1;
    // The row stays in place, so views see changed data and no removal or insertion; topReplaced
    // tells listeners that the row now holds another page.
    m_entries.back() = std::move(entry);
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT topReplaced(row);
}

void PageStackModel::replaceAll(Entry entry)
{
    beginResetModel();
    m_entries.clear();
    m_entries.push_back(std::move(entry));
    endResetModel();
}

QString PageStackModel::component(int row) const
{
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].page.component : QString();
}

QVariantMap PageStackModel::properties(int row) const
{
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].page.properties : QVariantMap();
}

int PageStackModel::key(int row) const
{
    // 0 stands for no page, as in Router::topKey().
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].key : 0;
}

// ---- Router --------------------------------------------------------------------------------------

Router::Router(QObject *parent) : QObject(parent) {}

Router::~Router()
{
    // Whoever still waits for a page hears none and finds the router gone.
    for (auto &entry : m_waiting)
        entry.second->resolve(std::nullopt);
}

void Router::addRoute(RouteDefinition route)
{
    // Only non-empty names must be unique; several routes may go without one.
    if (!route.name.isEmpty() && hasRouteNamed(route.name))
        throw ArgumentError(QStringLiteral("Duplicate route name: %1").arg(route.name));
    // The pattern is parsed before `route` is moved from, and a malformed one throws while
    // m_routes is still unchanged.
    RoutePattern pattern(route.pattern);
    m_routes.push_back(Route{std::move(route), std::move(pattern)});
}

void Router::addUnboundRoute(const QString &pattern, const QString &name)
{
    // An unbound route can be named but not matched: namedLocation() builds its location, while
    // matchLocation() searches only m_routes. Without a name nothing could reach it, so it is
    // dropped.
    if (!name.isEmpty())
        m_unbound.emplace_back(name, RoutePattern(pattern));
}

void Router::setRefreshSource(QObject *source, const char *signal)
{
    // This is the text-based form of connect, so `signal` has to come from the SIGNAL() macro.
    connect(source, signal, this, SLOT(refresh()));
}

RouteMatch Router::matchLocation(const QString &location, const QVariant &extra) const
{
    const ParsedLocation parsed = parseLocation(location);
    RouteMatch match;
    // `location` keeps the text as given, with its query and any trailing "/", while `path` is the
    // trimmed form used for matching.
    match.location = location.isEmpty() ? QStringLiteral("/") : location;
    match.path = parsed.path;
    match.queryParameters = parsed.query;
    match.extra = extra;
    // The first route added wins, so "/plan/new" has to be added before "/plan/:planPk" or it is
    // taken for a plan called "new".
    for (const Route &route : m_routes) {
        if (auto parameters = route.pattern.match(parsed.path)) {
            match.pattern = route.definition.pattern;
            match.name = route.definition.name;
            match.pathParameters = *parameters;
            break;
        }
    }
    return match;
}

bool Router::hasRoute(const QString &location) const
{
    return matchLocation(location).matched();
}

bool Router::hasRouteNamed(const QString &name) const
{
    return std::any_of(m_routes.begin(), m_routes.end(), [&](const Route &r) { return r.definition.name == name; });
}

QString Router::namedLocation(const QString &name, const RouteParameters &pathParameters,
                              const RouteParameters &query) const
{
    for (const Route &route : m_routes) {
        if (route.definition.name != name)
            continue;
        QString location = route.pattern.location(pathParameters);
        QStringList pairs;
        // Keys and values are encoded separately, so "&" or "=" inside them cannot split a pair.
        // The map is sorted by key: b = "x y" and a = "1" give "?a=1&b=x%20y".
        for (auto it = query.begin(); it != query.end(); ++it)
            pairs.append(QString::fromUtf8(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=') +
                         QString::fromUtf8(QUrl::toPercentEncoding(it.value())));
        if (!pairs.isEmpty())
            location += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
        return location;
    }
    for (const auto &[unboundName, pattern] : m_unbound)
        if (unboundName == name)
            return pattern.location(pathParameters);
    throw ArgumentError(QStringLiteral("No route named %1").arg(name));
}

QString Router::currentLocation() const
{
    return m_pages.entries().empty() ? QString() : m_pages.entries().back().match.location;
}

QString Router::currentName() const
{
    return m_pages.entries().empty() ? QString() : m_pages.entries().back().match.name;
}

RouteMatch Router::currentMatch() const
{
    return m_pages.entries().empty() ? RouteMatch() : m_pages.entries().back().match;
}

// The pointer leads into m_routes and holds only until another route is added.
const Router::Route *Router::findRoute(const QString &pattern) const
{
    for (const Route &route : m_routes)
        if (route.definition.pattern == pattern)
            return &route;
    return nullptr;
}

PageStackModel::Entry Router::notFound(RouteMatch match, const QString &title, const QString &text) const
{
    PageStackModel::Entry entry;
    // A not-found page gets a key of its own, so it can be pushed, popped and waited for like
    // other pages.
    entry.key = ++m_lastKey;
    entry.page.component = m_notFoundComponent;
    entry.page.properties = {{QStringLiteral("title"), title.isEmpty() ? notFoundTitleDefault : title},
                             {QStringLiteral("text"), text.isEmpty() ? notFoundTextDefault : text},
                             {QStringLiteral("location"), match.location}};
    // The not-found page belongs to no route: nothing is selected for it.
    match.name.clear();
    entry.match = std::move(match);
    return entry;
}

PageStackModel::Entry Router::resolve(const QString &location, const QVariant &extra) const
{
    QString target = location.isEmpty() ? QStringLiteral("/") : location;
    RouteMatch match = matchLocation(target, extra);
    // `seen` starts with the first target, so a redirect from A to B and back to A is caught on
    // its second step. With a limit of 2, the chain A, B, C, D stops when D is asked for, and the
    // not-found page carries D as its location.
    QSet<QString> seen{target};
    for (int redirects = 0; m_redirect;) {
        const std::optional<QString> next = m_redirect(*this, match);
        // No answer, or the location already reached, means the redirects have settled.
        if (!next || *next == target)
            break;
        // A loop or a chain longer than the limit would never settle: show why instead of hanging.
        if (redirects == m_redirectLimit || seen.contains(*next))
            return notFound(matchLocation(*next, extra), notFoundTitleDefault, QStringLiteral("Too many redirects"));
        ++redirects;
        seen.insert(*next);
        target = *next;
        match = matchLocation(target, extra);
    }

    const Route *route = match.matched() ? findRoute(match.pattern) : nullptr;
    if (!route)
        return notFound(std::move(match), {}, {});
    try {
        PageStackModel::Entry entry;
        // The builder runs before `match` is moved into the entry, because the handler below still
        // needs it when the builder throws.
        entry.page = route->definition.build(match);
        entry.key = ++m_lastKey;
        entry.match = std::move(match);
        return entry;
    } catch (const std::exception &) {
        // A malformed id in the path or a missing extra value: the route's own not-found page.
        return notFound(std::move(match), route->definition.notFoundTitle, route->definition.notFoundText);
    }
}

bool Router::hasPage(int key) const
{
    const auto &entries = m_pages.entries();
    return std::any_of(entries.begin(), entries.end(), [key](const PageStackModel::Entry &e) { return e.key == key; });
}

int Router::topKey() const
{
    return m_pages.entries().empty() ? 0 : m_pages.entries().back().key;
}

void Router::answerPage(int key, std::optional<QVariant> value)
{
    const auto it = m_waiting.find(key);
    if (it == m_waiting.end())
        return;
    // The entry leaves m_waiting before resolve() is called, so code that runs from there and
    // navigates again cannot find this page still waiting or disturb the iterator.
    PendingPtr<QVariant> pending = it->second;
    m_waiting.erase(it);
    pending->resolve(std::move(value));
}

void Router::go(const QString &location, const QVariant &extra)
{
    // The keys are copied first because replaceAll() discards the entries that hold them. Their
    // callers are answered only once the new page is in place and announced.
    std::vector<int> left;
    for (const PageStackModel::Entry &entry : m_pages.entries())
        left.push_back(entry.key);
    m_pages.replaceAll(resolve(location, extra));
    Q_EMIT currentLocationChanged();
    for (int key : left)
        answerPage(key, std::nullopt);
}

void Router::push(const QString &location, const QVariant &extra)
{
    m_pages.push(resolve(location, extra));
    Q_EMIT currentLocationChanged();
}

void Router::replace(const QString &location, const QVariant &extra)
{
    // replaceTop() does nothing on an empty stack, so the first page has to be placed by go().
    if (m_pages.entries().empty()) {
        go(location, extra);
        return;
    }
    const int left = topKey();
    m_pages.replaceTop(resolve(location, extra));
    Q_EMIT currentLocationChanged();
    answerPage(left, std::nullopt);
}

bool Router::pop()
{
    return popWithResult(QVariant());
}

bool Router::popWithResult(const QVariant &value)
{
    if (!canPop())
        return false;
    const int key = topKey();
    m_pages.pop();
    Q_EMIT currentLocationChanged();
    // An invalid value counts as no answer; pushForResult() turns that back into an invalid
    // QVariant, so its caller cannot tell a plain pop() from a page that was replaced.
    answerPage(key, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
    return true;
}

// A QCoro task starts at once, so the page is already pushed when the caller receives the task.
// The wait is stored under the top page's key, where answerPage() looks when that page leaves.
QCoro::Task<QVariant> Router::pushForResult(QString location, QVariant extra)
{
    push(location, extra);
    PendingPtr<QVariant> pending = makePending<QVariant>();
    m_waiting.emplace(topKey(), pending);
    // `this` may be gone when this resumes; only the answer is read.
    std::optional<QVariant> value = co_await awaitPending(pending);
    co_return value.value_or(QVariant());
}

QCoro::Task<QVariant> Router::pushNamedForResult(QString name, RouteParameters pathParameters, QVariant extra)
{
    // An unknown name or a missing parameter throws inside the coroutine, so the ArgumentError
    // reaches the caller on awaiting the task and not from the call itself.
    QString location = namedLocation(name, pathParameters, {});
    co_return co_await pushForResult(location, extra);
}

// Asks the redirect function again about the top page only; pages beneath it are not checked. When
// it names another location, go() replaces the whole stack, and callers waiting for those pages
// get no answer.
void Router::refresh()
{
    if (m_pages.entries().empty() || !m_redirect)
        return;
    const RouteMatch current = currentMatch();
    const std::optional<QString> next = m_redirect(*this, current);
    if (next && *next != current.location)
        go(*next);
}

void Router::goNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &query,
                     const QVariant &extra)
{
    // The location is built before go() starts, so an unknown name or a missing parameter throws
    // with the stack untouched.
    go(namedLocation(name, toParameters(pathParameters), toParameters(query)), extra);
}

void Router::pushNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &query,
                       const QVariant &extra)
{
    push(namedLocation(name, toParameters(pathParameters), toParameters(query)), extra);
}

void Router::replaceNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &query,
                          const QVariant &extra)
{
    // On an empty stack this has the effect of goNamed().
    replace(namedLocation(name, toParameters(pathParameters), toParameters(query)), extra);
}

} // namespace zmk
