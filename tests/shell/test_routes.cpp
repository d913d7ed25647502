/*
 * Tests how the shell finds its page: the route table, the redirect to and from the intro, the
 * not-found page and the opening of a task from a notification. buildAppRouter() joins an
 * IntroState with a page registry, and the router looks at the state again whenever it changes. A
 * route in the table without a bound page is not found, and an intro without a page redirects
 * nothing, so testPages() can leave the intro out. For task links the NotificationService holds
 * the task until a TaskLinkOpener is attached, and the opening step then waits for the frame.
 */
#include "app/shell/app_routes.h"
#include "state/intro_state.h"
#include "app/shell/task_link_opener.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "state/route_ids.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString notFound = QStringLiteral("NotFound.qml");

// The pages the shell has today plus a test-only intro page and a task edit page that reads its id.
RoutePageRegistry testPages(bool withIntro)
{
    RoutePageRegistry pages = appRoutePages();
    pages.setNotFoundComponent(notFound);
    pages.bindComponent(QStringLiteral("/"), QStringLiteral("Home.qml"));
    pages.bindComponent(QStringLiteral("/plans"), QStringLiteral("Plans.qml"));
    if (withIntro) {
        pages.bindComponent(QStringLiteral("/intro"), QStringLiteral("Intro.qml"));
        pages.bindComponent(QStringLiteral("/intro/view"), QStringLiteral("IntroView.qml"));
    }
    // The id is parsed while the page is being chosen, so a bad one never reaches TaskEdit.qml;
    // the router shows the not-found page with the id's own title and text.
    pages.bind(QStringLiteral("/task/:taskPk/edit"), [](const RouteMatch &m) {
        return RoutePage{QStringLiteral("TaskEdit.qml"),
                         {{QStringLiteral("task"), uuidParameter(m, QStringLiteral("taskPk")).toCanonicalText()}}};
    });
    return pages;
}

// The last entry of the stack is the page on top. The stack must not be empty, as back() has no
// answer for that.
QString topComponent(const Router &router)
{
    return router.pageStack().entries().back().page.component;
}

QString topProperty(const Router &router, const char *name)
{
    return router.pageStack().entries().back().page.properties.value(QString::fromLatin1(name)).toString();
}

} // namespace

TEST(AppRoutes, TableHoldsTheNamedRoutesInOrder)
{
    const auto &table = appRouteTable();
    ASSERT_EQ(table.size(), 25u);
    EXPECT_EQ(table.front().pattern, QStringLiteral("/"));
    EXPECT_EQ(table.back().pattern, routes::logViewer);
    // One of the 25 routes has no name, which leaves 24.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const AppRoute &r) { return !r.name.isEmpty(); }), 24);
    RoutePageRegistry pages = appRoutePages();
    // Pages can be bound only to patterns that the table holds, so a mistyped pattern fails at
    // once and not when a user goes there.
    EXPECT_ANY_THROW(pages.bindComponent(QStringLiteral("/not-in-table"), QStringLiteral("X.qml")));
}

TEST(IntroState, LoadsTheStoredFlag)
{
    MemoryPreferences prefs;
    IntroState intro;
    EXPECT_FALSE(intro.loaded());
    // A store without the flag still counts as loaded, with the intro not done. Loading again
    // picks up what was written in between.
    intro.load(prefs);
    EXPECT_TRUE(intro.loaded());
    EXPECT_FALSE(intro.introDone());
    prefs.setBool(IntroState::introDoneKey, true);
    intro.load(prefs);
    EXPECT_TRUE(intro.introDone());
}

namespace {

// A store on a disk that refuses every write.
class FullDiskPreferences final : public PreferencesStore
{
public:
    bool contains(const QString &) const override { return false; }
    void remove(const QString &) override {}
    QStringList keys() const override { return {}; }
    void reload() override {}

protected:
    // Finds nothing for any key, so an intro loaded from this store is not done and the router
    // starts on it.
    std::optional<Value> readValue(const QString &) const override { return std::nullopt; }
    void writeValue(const QString &, const Value &) override { throw StateError(QStringLiteral("No space left")); }
};

} // namespace

TEST(IntroState, CompletingStoresTheFlagAndTakesTheRouterHome)
{
    MemoryPreferences prefs;
    IntroState intro;
    intro.load(prefs);
    const auto router = buildAppRouter(intro, testPages(true), QStringLiteral("/plans"));
    // The launch asked for /plans, but with the intro not done the router goes to the intro
    // instead.
    ASSERT_EQ(router->currentLocation(), QStringLiteral("/intro"));
    int changes = 0;
    QObject::connect(&intro, &IntroState::changed, [&changes] { ++changes; });

    intro.complete(prefs);
    EXPECT_EQ(prefs.getBool(IntroState::introDoneKey), std::optional<bool>(true));
    EXPECT_TRUE(intro.introDone());
    EXPECT_EQ(changes, 1);
    // No call to the router was made: the change signal of the state was enough to move it off the
    // intro.
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));

    // Both endings pressed quickly: written again, still done, nothing more to tell.
    prefs.remove(IntroState::introDoneKey);
    // The flag was removed by hand, so finding it again shows that a second call writes even
    // though the state is already done. The change count stays at 1, because the state itself did
    // not change.
    intro.complete(prefs);
    EXPECT_EQ(prefs.getBool(IntroState::introDoneKey), std::optional<bool>(true));
    EXPECT_TRUE(intro.introDone());
    EXPECT_EQ(changes, 1);
    // A later start opens on the home page.
    IntroState next;
    next.load(prefs);
    EXPECT_EQ(buildAppRouter(next, testPages(true), QString())->currentLocation(), QStringLiteral("/"));
}

TEST(IntroState, AFailedWriteKeepsTheIntroOnScreen)
{
    FullDiskPreferences prefs;
    IntroState intro;
    intro.load(prefs);
    const auto router = buildAppRouter(intro, testPages(true), QString());
    // The error reaches the caller and the state stays not done, so the router gets no reason to
    // leave the intro, and the flag in memory never runs ahead of the stored one.
    EXPECT_THROW(intro.complete(prefs), StateError);
    EXPECT_FALSE(intro.introDone());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/intro"));
}

TEST(IntroRedirect, Rules)
{
    struct Case
    {
        const char *label;
        std::optional<bool> introDone; // no value: not loaded yet
        bool introRegistered;
        const char *location;
        const char *shown;
    };
    // Each row builds a fresh state and router. With the intro not done, every location leads to
    // /intro, even an unknown one; once done, only /intro itself is sent home, while /intro/view
    // stays open.
    const Case cases[] = {
        {"not done, launch at /plans", false, true, "/plans", "/intro"},
        {"not done, /intro/view", false, true, "/intro/view", "/intro"},
        {"not done, unknown location", false, true, "/nowhere", "/intro"},
        {"not done, /intro stays", false, true, "/intro", "/intro"},
        {"done, /intro goes home", true, true, "/intro", "/"},
        {"done, /intro/view is shown", true, true, "/intro/view", "/intro/view"},
        {"done, /plans is shown", true, true, "/plans", "/plans"},
        {"not loaded, nothing redirected", std::nullopt, true, "/plans", "/plans"},
        {"no intro page yet, nothing redirected", false, false, "/plans", "/plans"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        IntroState intro;
        // Without a value load() is never called, which is the only way to get a state that is not
        // loaded; a false value is stored and loaded like a true one.
        if (c.introDone) {
            MemoryPreferences prefs;
            prefs.setBool(IntroState::introDoneKey, *c.introDone);
            intro.load(prefs);
        }
        const auto router = buildAppRouter(intro, testPages(c.introRegistered), QString::fromLatin1(c.location));
        EXPECT_EQ(router->currentLocation(), QString::fromLatin1(c.shown));
    }
}

TEST(IntroRedirect, IntroStateIsTheRefreshSource)
{
    IntroState intro;
    MemoryPreferences prefs;
    intro.load(prefs);
    const auto router = buildAppRouter(intro, testPages(true), QString());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/intro"));
    // Sets the flag in memory only, without a store, to show that the router follows the state and
    // not the preferences.
    intro.setIntroDone(true);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));
    EXPECT_EQ(topComponent(*router), QStringLiteral("Home.qml"));
}

TEST(AppRouter, UnregisteredRouteAndBadIdShowNotFound)
{
    IntroState intro;
    // The intro is not done here, yet the router stays at the home page because testPages(false)
    // binds no intro page.
    intro.load(MemoryPreferences());
    const auto router = buildAppRouter(intro, testPages(false), QString());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));

    // "/settings" is in the table, but no page is bound to it yet.
    router->push(QStringLiteral("/settings"));
    EXPECT_EQ(topComponent(*router), notFound);
    EXPECT_EQ(topProperty(*router, "title"), Router::notFoundTitleDefault);
    // hasRoute() asks for a bound page, not for a line in the table, so callers can tell
    // beforehand that this push would end at the not-found page.
    EXPECT_FALSE(router->hasRoute(QStringLiteral("/settings")));

    // The pattern matches and has a page, but the id cannot be read, so the texts speak of the
    // task and not of a missing page.
    router->go(QStringLiteral("/task/not-an-id/edit"));
    EXPECT_EQ(topComponent(*router), notFound);
    EXPECT_EQ(topProperty(*router, "title"), QStringLiteral("Task Not Found"));
    EXPECT_EQ(topProperty(*router, "text"), QStringLiteral("Task not found"));

    const Uuid id = Uuid::random();
    router->go(taskEditLocation(id));
    EXPECT_EQ(topComponent(*router), QStringLiteral("TaskEdit.qml"));
    EXPECT_EQ(topProperty(*router, "task"), id.toCanonicalText());
}

// The notification service decides what a tap opens and when; the shell's opener pushes it on the router.
class TaskLinks : public ::testing::Test
{
protected:
    TaskLinks() { NotificationService::configure(QStringLiteral("UTC"), false); }
    ~TaskLinks() override { NotificationService::reset(); }

    std::vector<std::function<void()>> frame;
    // Stands in for the wait for a frame: it only queues the step, and the test runs it by hand,
    // so the time before and after the frame can be checked apart.
    TaskLinkOpener::AfterFrame afterFrame = [this](std::function<void()> step) { frame.push_back(std::move(step)); };
};

TEST_F(TaskLinks, PendingTaskOpensAfterTheFirstFrameOnceTheRouterIsAttached)
{
    NotificationService &service = NotificationService::instance();
    const Uuid task = Uuid::random();
    service.openTaskLater(task);
    EXPECT_EQ(service.pendingTaskId(), task);

    IntroState intro;
    intro.load(MemoryPreferences());
    const auto router = buildAppRouter(intro, testPages(false), QString());
    TaskLinkOpener opener(*router, afterFrame);
    service.attachRouter(&opener);
    // Attaching hands the task over and clears it, so it cannot be opened a second time; the
    // router itself has not moved until the queued step runs.
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));
    ASSERT_EQ(frame.size(), 1u);
    frame.front()();
    EXPECT_EQ(router->currentLocation(), taskEditLocation(task));
    // The task is pushed on top of the home page and does not replace it, so going back leads
    // home.
    EXPECT_EQ(router->depth(), 2);
    // The opener and the router are locals, while the service lives until the fixture's
    // destructor, so it must let go of them here.
    service.attachRouter(nullptr);
}

TEST_F(TaskLinks, TapWhileRunningPushesAtOnce)
{
    NotificationService &service = NotificationService::instance();
    IntroState intro;
    intro.load(MemoryPreferences());
    const auto router = buildAppRouter(intro, testPages(false), QStringLiteral("/plans"));
    TaskLinkOpener opener(*router, afterFrame);
    service.attachRouter(&opener);
    EXPECT_TRUE(frame.empty());

    const Uuid task = Uuid::random();
    // With a router attached this goes straight to the task, without a queued step.
    service.openTaskRoute(task);
    EXPECT_EQ(router->currentLocation(), taskEditLocation(task));
    router->pop();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/plans"));

    // Even with the router attached, the later form waits for a frame: the location stays at
    // /plans until the step runs.
    service.openTaskLater(task);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/plans"));
    ASSERT_EQ(frame.size(), 1u);
    frame.front()();
    EXPECT_EQ(router->currentLocation(), taskEditLocation(task));
    service.attachRouter(nullptr);
}
