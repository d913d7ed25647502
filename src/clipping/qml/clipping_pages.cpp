/*
 * Binds the clippings home and the category page to their QML files; the category route first
 * turns its path parameter into the page's catId property, where an empty string stands for no
 * category.
 */
#include "clipping/qml/clipping_pages.h"

#include "platform/router/route_pages.h"
#include "state/route_ids.h"

namespace zmk {

void registerClippingRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/clippings"), QStringLiteral("qrc:/Zelmarik/Clipping/ClippingsPage.qml"));
    pages.bind(QStringLiteral("/clippings/category/:catId"), [](const RouteMatch &match) {
        // "/clippings/category/uncategorized" gives the page an empty catId, while an id is parsed
        // and written back in its URL form.
        const QString text = match.pathParameters.value(QStringLiteral("catId"));
        // A missing id and "uncategorized" are the clippings without a category.
        const QString category = text.isEmpty() || text == QLatin1String("uncategorized")
                                     ? QString()
                                     : uuidParameter(match, QStringLiteral("catId")).toUrlText();
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Clipping/ClippingCategoryPage.qml"),
                         {{QStringLiteral("catId"), category}}};
    });
}

} // namespace zmk
