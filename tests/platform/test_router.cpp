/*
 * Drives the route pattern matcher, the location parser and the router with plain paths and reads
 * back the resulting page stack. The helpers build routes whose page component is the pattern text
 * itself, so the top entry tells which route was taken without any QML being loaded. Router tests
 * register routes, navigate, and then look at the top of the stack, which must hold a page by
 * then. Signal spies count what a listening view would be told about each navigation.
 */
#include "platform/errors.h"
#include "platform/router/router.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

RoutePage page(const QString &component)
{
    return RoutePage{component, {}};
}

// An empty name leaves the route unnamed. Several unnamed routes may share a router, whereas a
// repeated real name is refused.
RouteDefinition route(const char *pattern, const char *name = "")
{
    const QString component = QString::fromLatin1(pattern);
    // The builder captures the string by copy because the router calls it after this function has
    // returned. The two trailing fields are the title and text shown when a builder fails; these
    // builders never throw, so both stay empty.
    return RouteDefinition{component, QString::fromLatin1(name), [component](const RouteMatch &) { return page(component); },
                           {}, {}};
}

// Needs at least one page on the stack, so navigate before calling it.
QString topComponent(const Router &router)
{
    return router.pageStack().entries().back().page.component;
}

// Pages made by the helper above carry no properties and give an empty string here; the not-found
// page fills this one in.
QString topText(const Router &router)
{
    return router.pageStack().entries().back().page.properties.value(QStringLiteral("text")).toString();
}

} // namespace

TEST(RoutePattern, MatchesSegmentsAndParameters)
{
    const RoutePattern pattern(QStringLiteral("/me/sync-resolve/:type/:uuid"));
    EXPECT_EQ(pattern.parameterNames(), (QStringList{QStringLiteral("type"), QStringLiteral("uuid")}));

    // The trailing slash is ignored and the captured segment is percent-decoded, so "a%20b" comes
    // back as "a b".
    const auto match = pattern.match(QStringLiteral("/me/sync-resolve/task/a%20b/"));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->value(QStringLiteral("type")), QStringLiteral("task"));
    EXPECT_EQ(match->value(QStringLiteral("uuid")), QStringLiteral("a b"));

    // A parameter takes exactly one non-empty segment. One segment short, one too many, an empty
    // one between two slashes and a differing literal each fail.
    EXPECT_FALSE(pattern.match(QStringLiteral("/me/sync-resolve/task")));
    EXPECT_FALSE(pattern.match(QStringLiteral("/me/sync-resolve/task/x/y")));
    EXPECT_FALSE(pattern.match(QStringLiteral("/me/sync-resolve//x")));
    EXPECT_FALSE(pattern.match(QStringLiteral("/me/other/task/x")));

    // The root pattern matches only the root; it is not a prefix of everything.
    EXPECT_TRUE(RoutePattern(QStringLiteral("/")).match(QStringLiteral("/")));
    EXPECT_FALSE(RoutePattern(QStringLiteral("/")).match(QStringLiteral("/plans")));
}

TEST(RoutePattern, BuildsLocationsAndRejectsBadPatterns)
{
    const RoutePattern pattern(QStringLiteral("/plan/:planPk/edit"));
    // The slash inside the value must be encoded. Left bare, it would give /plan/a/b/edit, four
    // segments that no longer match the three-segment pattern.
    EXPECT_EQ(pattern.location({{QStringLiteral("planPk"), QStringLiteral("a/b")}}), QStringLiteral("/plan/a%2Fb/edit"));
    EXPECT_THROW(pattern.location({}), ArgumentError);

    // Bad patterns throw on construction: no leading slash, an empty segment, a parameter name
    // used twice, and a parameter with no name.
    EXPECT_THROW(RoutePattern(QStringLiteral("plans")), ArgumentError);
    EXPECT_THROW(RoutePattern(QStringLiteral("/a//b")), ArgumentError);
    EXPECT_THROW(RoutePattern(QStringLiteral("/:id/:id")), ArgumentError);
    EXPECT_THROW(RoutePattern(QStringLiteral("/:")), ArgumentError);
}

TEST(RoutePattern, ParsesLocations)
{
    const ParsedLocation parsed = parseLocation(QStringLiteral("/search/?q=a%20b&x=1"));
    EXPECT_EQ(parsed.path, QStringLiteral("/search"));
    EXPECT_EQ(parsed.query.value(QStringLiteral("q")), QStringLiteral("a b"));
    EXPECT_EQ(parsed.query.value(QStringLiteral("x")), QStringLiteral("1"));
    // A null string counts as the root, so a caller need not test for it first.
    EXPECT_EQ(parseLocation(QString()).path, QStringLiteral("/"));
}

TEST(Router, GoPushPopAndNamedRoutes)
{
    Router router;
    router.addRoute(route("/", "home"));
    router.addRoute(route("/plans", "plans"));
    router.addRoute(route("/plan/:planPk/edit", "planEdit"));
    // The pattern is new but the name is taken. Names must be unique because a location is looked
    // up by name alone.
    EXPECT_THROW(router.addRoute(route("/other", "plans")), ArgumentError);

    QSignalSpy changed(&router, &Router::currentLocationChanged);
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/plans"));
    router.pushNamed(QStringLiteral("planEdit"), {{QStringLiteral("planPk"), QStringLiteral("p1")}},
                     {{QStringLiteral("tab"), QStringLiteral("more")}});
    // One signal for each of the three navigations; pushNamed does not announce itself twice.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(router.depth(), 3);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/plan/p1/edit?tab=more"));
    EXPECT_EQ(router.currentName(), QStringLiteral("planEdit"));
    EXPECT_EQ(router.currentMatch().pathParameters.value(QStringLiteral("planPk")), QStringLiteral("p1"));
    EXPECT_EQ(router.currentMatch().queryParameters.value(QStringLiteral("tab")), QStringLiteral("more"));

    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/plans"));
    // Two pages are left after the pop, and go drops both for a single new one, hence the depth of
    // 1.
    router.go(QStringLiteral("/plan/p2/edit"));
    EXPECT_EQ(router.depth(), 1);
    EXPECT_FALSE(router.canPop());
    // The last page cannot be popped: the call returns false.
    EXPECT_FALSE(router.pop());

    // An unknown name throws, and so does a known one whose planPk value is missing.
    EXPECT_THROW(router.namedLocation(QStringLiteral("nowhere")), ArgumentError);
    EXPECT_THROW(router.namedLocation(QStringLiteral("planEdit")), ArgumentError);
    // Each page has its own key, also when the same location is shown again.
    const int key = router.pageStack().entries().back().key;
    router.go(QStringLiteral("/plan/p2/edit"));
    EXPECT_NE(router.pageStack().entries().back().key, key);
}

TEST(Router, FirstMatchingRouteInTableOrderWins)
{
    Router router;
    // The parameter route comes first and takes "new" as its progressId. A literal segment gets no
    // preference, so a literal route has to be registered before a parameter route that also fits.
    router.addRoute(route("/progress/:progressId", "progressEdit"));
    router.addRoute(route("/progress/new", "never"));
    router.go(QStringLiteral("/progress/new"));
    EXPECT_EQ(router.currentName(), QStringLiteral("progressEdit"));
}

TEST(Router, UnregisteredLocationAndFailingBuilderShowNotFound)
{
    Router router;
    router.setNotFoundComponent(QStringLiteral("NotFound.qml"));
    router.addRoute({QStringLiteral("/task/:taskPk/edit"), QStringLiteral("taskEdit"),
                     [](const RouteMatch &) -> RoutePage { throw ArgumentError(QStringLiteral("bad id")); },
                     QStringLiteral("Task Not Found"), QStringLiteral("Task not found")});

    // No route fits, so the default text appears. The location asked for is still kept as the
    // current one, while the name is empty.
    router.go(QStringLiteral("/nowhere"));
    EXPECT_EQ(topComponent(router), QStringLiteral("NotFound.qml"));
    EXPECT_EQ(topText(router), Router::notFoundTextDefault);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/nowhere"));
    EXPECT_EQ(router.currentName(), QString());
    EXPECT_FALSE(router.hasRoute(QStringLiteral("/nowhere")));

    // Here the pattern does match and the builder throws. The router turns the ArgumentError into
    // the not-found page, using the title and text given with the route.
    router.go(QStringLiteral("/task/xyz/edit"));
    EXPECT_EQ(topComponent(router), QStringLiteral("NotFound.qml"));
    EXPECT_EQ(router.pageStack().entries().back().page.properties.value(QStringLiteral("title")).toString(),
              QStringLiteral("Task Not Found"));
    EXPECT_EQ(topText(router), QStringLiteral("Task not found"));
}

TEST(Router, RedirectsAreBoundedAndLoopsStop)
{
    Router router;
    router.setNotFoundComponent(QStringLiteral("NotFound.qml"));
    // Eight routes, /r0 to /r7, cover each redirect target below, so a not-found page can only
    // come from the redirect limit and not from a missing route.
    for (int i = 0; i <= 7; ++i)
        router.addRoute(route(qPrintable(QStringLiteral("/r%1").arg(i))));
    // /r0 → /r1 → … → /rN: N redirects in a row.
    int last = 0;
    router.setRedirect([&last](const Router &, const RouteMatch &m) -> std::optional<QString> {
        // Dropping the two characters "/r" leaves the number: "/r3" gives 3 and, while last is
        // greater, leads to /r4.
        const int n = m.path.mid(2).toInt();
        if (n < last)
            return QStringLiteral("/r%1").arg(n + 1);
        return std::nullopt;
    });

    // Five redirects in a row, /r0 to /r5, are still followed to the end.
    last = 5;
    router.go(QStringLiteral("/r0"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/r5"));
    EXPECT_EQ(topComponent(router), QStringLiteral("/r5"));

    // The lambda holds last by reference, so this alone lengthens the chain. The sixth redirect is
    // over the limit, and the not-found page replaces the target although /r6 exists.
    last = 6;
    router.go(QStringLiteral("/r0"));
    EXPECT_EQ(topComponent(router), QStringLiteral("NotFound.qml"));
    EXPECT_EQ(topText(router), QStringLiteral("Too many redirects"));

    // Each of the two paths sends to the other, so this never settles and ends with the same text
    // as an overlong chain.
    router.setRedirect([](const Router &, const RouteMatch &m) -> std::optional<QString> {
        return m.path == QStringLiteral("/r1") ? QStringLiteral("/r2") : QStringLiteral("/r1");
    });
    router.go(QStringLiteral("/r1"));
    EXPECT_EQ(topText(router), QStringLiteral("Too many redirects"));
}

TEST(Router, RefreshReRunsTheRedirectOnTheCurrentLocation)
{
    Router router;
    router.addRoute(route("/", "home"));
    router.addRoute(route("/gate", "gate"));
    bool open = false;
    // Each condition leaves out its own target, otherwise the redirect would loop: closed,
    // everything but /gate goes to /gate; open, only /gate goes to the root.
    router.setRedirect([&open](const Router &, const RouteMatch &m) -> std::optional<QString> {
        if (!open && m.path != QStringLiteral("/gate"))
            return QStringLiteral("/gate");
        if (open && m.path == QStringLiteral("/gate"))
            return QStringLiteral("/");
        return std::nullopt;
    });
    router.go(QStringLiteral("/"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/gate"));
    router.refresh();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/gate"));
    // The router cannot see the flag change. The location moves only when refresh runs the
    // redirect again, and the new page takes the place of the old one, so the depth stays 1.
    open = true;
    router.refresh();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/"));
    EXPECT_EQ(router.depth(), 1);
}

TEST(Router, PageStackModelFollowsNavigation)
{
    Router router;
    router.addRoute(route("/", "home"));
    router.addRoute(route("/b", "b"));
    PageStackModel *model = router.pages();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/b"));
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(1), PageStackModel::LocationRole).toString(), QStringLiteral("/b"));
    EXPECT_EQ(model->component(1), QStringLiteral("/b"));
    router.pop();
    // Each kind of navigation shows up differently in the model: go resets it, push inserts a row
    // and pop removes one.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
}

TEST(Router, ReplaceTakesTheTopPagesPlace)
{
    Router router;
    router.addRoute(route("/", "home"));
    router.addRoute(route("/progress/:progressId", "progressEdit"));
    PageStackModel *model = router.pages();
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/progress/a"));
    const int oldKey = router.topKey();
    // The spies are created after the first two navigations, so their counts cover the replacement
    // alone.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy replaced(model, &PageStackModel::topReplaced);
    QSignalSpy changed(&router, &Router::currentLocationChanged);

    router.replaceNamed(QStringLiteral("progressEdit"), {{QStringLiteral("progressId"), QStringLiteral("b")}});
    EXPECT_EQ(router.depth(), 2);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/progress/b"));
    EXPECT_FALSE(router.hasPage(oldKey));
    EXPECT_NE(router.topKey(), oldKey);
    EXPECT_EQ(replaced.count(), 1);
    // With two pages on the stack the top one is row 1.
    EXPECT_EQ(replaced.first().first().toInt(), 1);
    // The sum is zero only if both counts are. A replacement reported as a removal plus an
    // insertion would fail here.
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    // Back leads below the replaced page, not to it.
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/"));

    // On an empty stack it shows the page alone.
    Router empty;
    empty.addRoute(route("/", "home"));
    empty.replace(QStringLiteral("/"));
    EXPECT_EQ(empty.depth(), 1);
}
