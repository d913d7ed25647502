#pragma once

// The pages the areas bind to the routes of the application's table. Each feature binds its own pages with a
// register function of its own (for example `registerMyDayRoutes`); the application makes the registry of its route
// table, calls those functions and builds its router from the result.

#include "platform/router/router.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace zmk {

// The page builders of the areas, by route pattern. Routes without a builder stay unregistered, so their locations
// show the not-found page.
class RoutePageRegistry
{
public:
    using Builder = std::function<RoutePage(const RouteMatch &)>;
    // A registry of the routes `patterns` names (the application's route table).
    explicit RoutePageRegistry(QStringList patterns) : m_patterns(std::move(patterns)) {}
    // ArgumentError "No such route in the table: …" for a pattern the table does not have.
    void bind(const QString &pattern, Builder builder);
    // A page that takes no parameters and no data.
    void bindComponent(const QString &pattern, const QString &component);
    const Builder *builder(const QString &pattern) const;
    // The page shown for a location without a page; it gets "title", "text" and "location".
    void setNotFoundComponent(const QString &component) { m_notFound = component; }
    const QString &notFoundComponent() const { return m_notFound; }

private:
    QStringList m_patterns;
    QHash<QString, Builder> m_builders;
    QString m_notFound;
};

} // namespace zmk
