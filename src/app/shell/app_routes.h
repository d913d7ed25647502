#pragma once

#include "platform/router/route_pages.h"
#include "platform/router/router.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

class IntroState;

// Paths of the routes the shell itself refers to.
namespace routes {
inline const QString home = QStringLiteral("/");
inline const QString intro = QStringLiteral("/intro");
inline const QString introView = QStringLiteral("/intro/view");
inline const QString logViewer = QStringLiteral("/logs");
inline const QString widgetAddTask = QStringLiteral("/widget-add-task");
// A task's editor, which a tapped task notification opens, is at taskEditLocation (notification_payload.h).
} // namespace routes

// One entry of the application's route table: where it sits, its name and the texts of its
// not-found page. A route is registered only once an area has bound its page.
struct AppRoute
{
    QString pattern;
    QString name; // empty for the log viewer
    QString notFoundTitle;
    QString notFoundText;
};

// The application's routes in table order (the order decides which of two patterns matches first).
const std::vector<AppRoute> &appRouteTable();

// An empty registry of the route table's patterns, for the areas' register functions.
RoutePageRegistry appRoutePages();

// The intro redirect: while the intro is not done every location but "/intro" goes to "/intro";
// once it is done "/intro" goes home. Nothing is redirected before the state is loaded, nor while
// no intro page is registered.
std::optional<QString> introRedirect(const IntroState &intro, const Router &router, const RouteMatch &target);

// The router of the main window: the registered routes in table order, the intro redirect, the intro
// state as refresh source, the not-found page, starting at `initialLocation` ("/" when empty).
std::unique_ptr<Router> buildAppRouter(IntroState &intro, const RoutePageRegistry &pages,
                                       const QString &initialLocation);

} // namespace zmk
