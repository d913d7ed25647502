/*
 * Ties page builders to route patterns and accepts only patterns from the table given at
 * construction; binding a pattern again replaces its builder.
 */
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

// Null when nothing is bound; the pointer leads into m_builders, so a later bind() can invalidate
// it.
const RoutePageRegistry::Builder *RoutePageRegistry::builder(const QString &pattern) const
{
    const auto it = m_builders.constFind(pattern);
    return it == m_builders.constEnd() ? nullptr : &it.value();
}

} // namespace zmk
