#pragma once

#include "model/uuid.h"
#include "platform/router/router.h"

#include <QHash>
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

// The page builders of the areas, by route pattern. Each area adds its pages at start-up; routes
// without a builder stay unregistered, so their locations show the not-found page.
class RoutePageRegistry
{
public:
    using Builder = std::function<RoutePage(const RouteMatch &)>;
    void bind(const QString &pattern, Builder builder);
    // A page that takes no parameters and no data.
    void bindComponent(const QString &pattern, const QString &component);
    const Builder *builder(const QString &pattern) const;
    // The page shown for a location without a page; it gets "title", "text" and "location".
    void setNotFoundComponent(const QString &component) { m_notFound = component; }
    const QString &notFoundComponent() const { return m_notFound; }

private:
    QHash<QString, Builder> m_builders;
    QString m_notFound;
};

// The id parameter of a route as a Uuid; FormatError when it is not the URL text of an id, so
// that the route shows its not-found page.
Uuid uuidParameter(const RouteMatch &match, const QString &name);

// The intro redirect: while the intro is not done every location but "/intro" goes to "/intro";
// once it is done "/intro" goes home. Nothing is redirected before the state is loaded, nor while
// no intro page is registered.
std::optional<QString> introRedirect(const IntroState &intro, const Router &router, const RouteMatch &target);

// The router of the main window: the registered routes in table order, the intro redirect, the intro
// state as refresh source, the not-found page, starting at `initialLocation` ("/" when empty).
std::unique_ptr<Router> buildAppRouter(IntroState &intro, const RoutePageRegistry &pages,
                                       const QString &initialLocation);

} // namespace zmk
