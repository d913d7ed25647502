/*
 * Derives both the page registry and the router from one static table, so the two use the same
 * patterns in the same order. Pages are bound to the registry between the two steps, and the
 * router then takes its page builders from it. The redirect reads the intro state at each
 * navigation it is asked about, and a change of that state makes the router ask again.
 */
#include "app/shell/app_routes.h"

#include "state/intro_state.h"

namespace zmk {

const std::vector<AppRoute> &appRouteTable()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<AppRoute> table = [] {
        auto r = [](const char *pattern, const char *name, const char *title = "", const char *text = "") {
            return AppRoute{QString::fromLatin1(pattern), QString::fromLatin1(name), QString::fromLatin1(title),
                            QString::fromLatin1(text)};
        };
        return std::vector<AppRoute>{
            r("/", "home"),
            r("/my-task", "myTask"),
            r("/search", "search"),
            r("/plans", "plans"),
            r("/plan-packs", "planPacks"),
            r("/plan-packs/:packId", "planPackDetail", "Plan Pack Not Found", "Plan pack not found"),
            r("/category/:categoryId", "category", "Category Not Found", "Category not found"),
            r("/clippings", "clippings"),
            r("/clippings/category/:catId", "clippingsCategory"),
            r("/plan/:planPk/edit", "planEdit", "Plan Not Found", "Plan not found"),
            r("/task/:taskPk/edit", "taskEdit", "Task Not Found", "Task not found"),
            r("/ptask/:ptaskPk/edit", "ptaskEdit", "PTask Not Found", "PTask not found"),
            r("/progress", "progress"),
            r("/progress/:progressId", "progressEdit", "Progress Debt Not Found", "Progress debt not found"),
            r("/progress/:progressId/logs", "progressLogs"),
            r("/progress/:progressId/plans", "progressPlans"),
            r("/intro", "intro"),
            r("/intro/view", "introView"),
            r("/settings", "settings"),
            r("/settings/license", "license"),
            r("/me/email-login", "emailLogin"),
            r("/me", "me"),
            r("/me/sync-dashboard", "syncDashboard"),
            r("/me/sync-resolve/:type/:uuid", "syncResolve"),
            r("/logs", ""),
        };
    }();
    return table;
}

RoutePageRegistry appRoutePages()
{
    QStringList patterns;
    for (const AppRoute &route : appRouteTable())
        patterns.append(route.pattern);
    return RoutePageRegistry(std::move(patterns));
}

std::optional<QString> introRedirect(const IntroState &intro, const Router &router, const RouteMatch &target)
{
    // Before loading, introDone() is still false and would send a user who has finished the intro
    // back to it.
    if (!intro.loaded() || !router.hasRoute(routes::intro))
        return std::nullopt;
    // The whole path is compared: "/intro/view" does not count as the intro, so it is redirected
    // while the intro is not done and stays reachable afterwards.
    const bool atIntro = target.path == routes::intro;
    // Once done, "/intro" gives "/", while "/plans" gives no redirect.
    if (intro.introDone())
        return atIntro ? std::optional<QString>(routes::home) : std::nullopt;
    // No redirect at "/intro" itself, or it would keep pointing at its own location.
    return atIntro ? std::nullopt : std::optional<QString>(routes::intro);
}

std::unique_ptr<Router> buildAppRouter(IntroState &intro, const RoutePageRegistry &pages,
                                       const QString &initialLocation)
{
    auto router = std::make_unique<Router>();
    for (const AppRoute &route : appRouteTable()) {
        // A pattern whose page no area has bound is handed over with its pattern and name alone.
        if (const auto *build = pages.builder(route.pattern))
            router->addRoute({route.pattern, route.name, *build, route.notFoundTitle, route.notFoundText});
        else
            router->addUnboundRoute(route.pattern, route.name);
    }
    router->setNotFoundComponent(pages.notFoundComponent());
    // The state is captured by reference, so it must outlive the router.
    router->setRedirect(
        [&intro](const Router &r, const RouteMatch &target) { return introRedirect(intro, r, target); });
    router->setRefreshSource(&intro, SIGNAL(changed()));
    // Comes last, so that the routes, the redirect and the not-found page already apply to the
    // first location.
    router->go(initialLocation.isEmpty() ? routes::home : initialLocation);
    return router;
}

} // namespace zmk
