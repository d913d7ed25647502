#include "platform/router/route_pages.h"

#include "platform/errors.h"

namespace zmk {

void RoutePageRegistry::bind(const QString &pattern, Builder builder)
{
    if (!m_patterns.contains(pattern))
        throw ArgumentError(QStringLiteral("No such route in the table: %1").arg(pattern));
    m_builders.insert(pattern, std::move(builder));
}

void RoutePageRegistry::bindComponent(const QString &pattern, const QString &component)
{
    bind(pattern, [component](const RouteMatch &) { return RoutePage{component, {}}; });
}

const RoutePageRegistry::Builder *RoutePageRegistry::builder(const QString &pattern) const
{
    const auto it = m_builders.constFind(pattern);
    return it == m_builders.constEnd() ? nullptr : &it.value();
}

Uuid uuidParameter(const RouteMatch &match, const QString &name)
{
    const QString text = match.pathParameters.value(name);
    // Uuid::fromUrlText is strict about the length and the alphabet and raises for anything else.
    return Uuid::fromUrlText(text);
}

} // namespace zmk
