/*
 * Builds a DrawerModel over a real router and a provider container, then checks which rows it
 * shows and what taps on them do. Rows depend on the pages bound in the registry, so the pages are
 * bound before the router is built, and the model comes last. A tap goes through activate(), and
 * its effects are read back from the router's location and depth, from the model and from the
 * container's providers.
 */
#include "app/shell/app_routes.h"
#include "state/intro_state.h"
#include "app/ui/drawer_model.h"
#include "platform/preferences.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A router with a page for every drawer entry.
std::unique_ptr<Router> routerWithEveryPage(IntroState &intro)
{
    // One page name serves every path, because the tests look at locations and depth and not at
    // what a page shows.
    RoutePageRegistry pages = appRoutePages();
    for (const char *path : {"/", "/my-task", "/progress", "/plans", "/category/:categoryId", "/plan-packs",
                             "/clippings", "/clippings/category/:catId", "/search", "/settings"})
        pages.bindComponent(QString::fromLatin1(path), QStringLiteral("Page.qml"));
    return buildAppRouter(intro, pages, QString());
}

QStringList paths(const DrawerModel &model)
{
    // The paths are collected in row order, so comparing the list checks the order and the number
    // of rows as well.
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.pathAt(row);
    return list;
}

PlanCatg category(const Uuid &id, const QString &name)
{
    PlanCatg c;
    c.uuid = id;
    c.name = name;
    return c;
}

bool selected(const DrawerModel &model, int row)
{
    return model.data(model.index(row), DrawerModel::SelectedRole).toBool();
}

} // namespace

TEST(DrawerModel, EntriesInOrderWithTheCategoriesAfterThePlans)
{
    IntroState intro;
    intro.load(MemoryPreferences());
    auto router = routerWithEveryPage(intro);
    ProviderContainer scope;
    DrawerModel model(*router, scope);
    const Uuid work = Uuid::random();
    // The one category takes row 4, which moves Plan Packs to 5, Clippings to 6, Search to 7 and
    // Settings to 8.
    model.setCategories({category(work, QStringLiteral("Work"))});
    EXPECT_EQ(paths(model), (QStringList{"/", "/my-task", "/progress", "/plans", "/category/" + work.toUrlText(),
                                         "/plan-packs", "/clippings", "/search", "/settings"}));
    EXPECT_EQ(model.data(model.index(5), DrawerModel::TitleRole).toString(), QStringLiteral("Plan Packs"));
    EXPECT_EQ(model.data(model.index(4), DrawerModel::TitleRole).toString(), QStringLiteral("Work"));
    EXPECT_EQ(model.data(model.index(0), DrawerModel::TitleRole).toString(), QStringLiteral("My Day"));
}

TEST(DrawerModel, HidesEntriesWithoutAPage)
{
    IntroState intro;
    intro.load(MemoryPreferences());
    RoutePageRegistry pages = appRoutePages();
    pages.bindComponent(QStringLiteral("/"), QStringLiteral("Home.qml"));
    pages.bindComponent(QStringLiteral("/settings"), QStringLiteral("Settings.qml"));
    auto router = buildAppRouter(intro, pages, QString());
    ProviderContainer scope;
    DrawerModel model(*router, scope);
    EXPECT_EQ(paths(model), (QStringList{"/", "/settings"}));
}

TEST(DrawerModel, TapsNavigateByTheirRules)
{
    IntroState intro;
    intro.load(MemoryPreferences());
    auto router = routerWithEveryPage(intro);
    ProviderContainer scope;
    DrawerModel model(*router, scope);
    const Uuid work = Uuid::random();
    model.setCategories({category(work, QStringLiteral("Work"))});

    // The entry of the current location only closes the drawer.
    EXPECT_FALSE(model.activate(0));
    EXPECT_EQ(router->depth(), 1);
    EXPECT_TRUE(selected(model, 0));

    EXPECT_TRUE(model.activate(1)); // My Task
    EXPECT_TRUE(model.dateIsUnspecified());
    // The choice is kept in the container too, where code without the model can read it.
    EXPECT_TRUE(scope.read(dateIsUnspecifiedProvider));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/my-task"));
    EXPECT_TRUE(selected(model, 1));
    EXPECT_FALSE(selected(model, 0));

    EXPECT_TRUE(model.activate(4)); // a category
    EXPECT_EQ(model.selectedCategory(), work.toUrlText());
    // This must be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(scope.read(selectedCatgProvider));
    EXPECT_EQ(scope.read(selectedCatgProvider)->name, QStringLiteral("Work"));
    EXPECT_EQ(router->currentLocation(), "/category/" + work.toUrlText());
    EXPECT_TRUE(model.activate(3)); // My Plans clears the category
    EXPECT_EQ(model.selectedCategory(), QString());
    EXPECT_EQ(scope.read(selectedCatgProvider), std::nullopt);

    EXPECT_TRUE(model.activate(0)); // My Day
    // Row 1 had set this flag, and My Day has to clear it again in both places.
    EXPECT_FALSE(model.dateIsUnspecified());
    EXPECT_FALSE(scope.read(dateIsUnspecifiedProvider));
    EXPECT_EQ(router->depth(), 1);

    EXPECT_TRUE(model.activate(5)); // Plan Packs replaces the page
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/plan-packs"));
    EXPECT_EQ(router->depth(), 1);
    EXPECT_TRUE(selected(model, 5));

    EXPECT_TRUE(model.activate(7)); // Search is pushed on top
    EXPECT_EQ(router->depth(), 2);
    // Search is taken off again, so that the last check starts from a stack of one page.
    router->pop();

    // Clippings stays selected on its sub-pages.
    router->go(QStringLiteral("/clippings/category/uncategorized"));
    // The row's path is /clippings and the location is longer, so equality of the two would not be
    // enough to select it.
    EXPECT_TRUE(selected(model, 6));
}
