/*
 * Arranges plan packs, categories and plans in the process-wide database for QML tests and answers
 * what is stored as strings, lists and maps. Ids cross to QML as URL text and are parsed back to a
 * Uuid on the way in, so the text an adding method returns can be handed to the later calls. The
 * list filter and the selected category live in the provider scope instead, which is why clear()
 * has to reset both sides.
 */
#include "pack_fixture.h"

#include "database/app_database.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/row_records.h"
#include "pack/pack_store.h"
#include "plan_edit/qml/category_values.h"
#include "platform/json.h"
#include "state/list_filter.h"
#include "task/task_providers.h"

namespace zmk::testing {

namespace {

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

} // namespace

// Call setPacksBroken(false) before this when the packs are broken: the renamed table cannot be
// emptied under its usual name, and m_broken is not reset here.
void PackFixture::clear()
{
    database().deleteWhere<db::PlanInfo>({});
    database().deleteWhere<db::PlanCategory>({});
    database().deleteWhere<db::PlanPackage>({});
    // These two are held in the scope, so emptying the tables alone would let a filter or a
    // selected category of one test reach the next.
    m_scope.notifier(filterProvider)->plain().reset();
    m_scope.notifier(selectedCatgProvider)->plain().setState(std::nullopt);
}

// An option left out reads as an invalid QVariant, hence as false, 0 or an empty text;
// "idempotent" alone names its own default.
QString PackFixture::addPack(const QString &name, const QVariantMap &options)
{
    PlanPackModel model = newPlanPackModel(name);
    model.description = options.value(QStringLiteral("description")).toString();
    model.idempotent = options.value(QStringLiteral("idempotent"), true).toBool();
    const int plans = options.value(QStringLiteral("plans")).toInt();
    // The ids count from 1: "plans" = 2 gives "plan 1" and "plan 2", and 0 or less gives none.
    for (int id = 1; id <= plans; ++id)
        model.plans << PlanTemplate{Json{{"id", id}, {"desc", "plan " + std::to_string(id)}}};
    // Comes after the plain plans; its id 99 stays unique as long as fewer than 99 of those are
    // asked for.
    if (options.value(QStringLiteral("fixedDate")).toBool())
        model.plans << PlanTemplate{Json::parse(
            R"({"id":99,"desc":"on a day","trigger":[{"pattern":"DateRP","on":["2026-05-06"]}]})")};
    PlanPack pack = newPlanPack(model, true);
    // Set before the pack is stored, so the row is written as trashed at once, unlike a category,
    // which is stored live and deleted afterwards.
    pack.deleted = options.value(QStringLiteral("deleted")).toBool();
    return addPlanPack(database(), pack).toUrlText();
}

QString PackFixture::addManifest(const QString &text)
{
    return addPlanPack(database(), newPlanPack(parsePlanPackText(text), true)).toUrlText();
}

// The text is written anew from the stored model, so compare its content and not the layout of the
// text given to addManifest.
QString PackFixture::manifest(const QString &id) const
{
    const std::optional<PlanPack> pack = findPlanPack(database(), Uuid::fromUrlText(id));
    return pack ? pack->model.toJsonText() : QString();
}

void PackFixture::setLastModifiedBy(const QString &id, const QString &clientId)
{
    db::PlanPackagesCompanion values;
    values.lastModifiedBy = clientId;
    // The update answers the number of rows it changed. An id that matches no pack gives 0 and
    // ends the test program here, so a mistyped id cannot pass unnoticed.
    if (database().update(values, db::Where::equals(QStringLiteral("uuid"), Uuid::fromUrlText(id).toBytes())) != 1)
        qFatal("No pack to mark");
}

QVariantList PackFixture::packs() const
{
    QVariantList out;
    // "plans" below counts the templates inside the pack's model, not rows of the plan table.
    for (const PlanPack &pack : PlanPackRepository::of(database()).listPacks(true))
        out << QVariantMap{{QStringLiteral("name"), pack.model.name},
                           {QStringLiteral("description"), pack.model.description},
                           {QStringLiteral("enableSync"), pack.sync.enableSync},
                           {QStringLiteral("deleted"), pack.deleted},
                           {QStringLiteral("seq"), pack.seq},
                           {QStringLiteral("plans"), int(pack.model.plans.size())}};
    return out;
}

QString PackFixture::addCategory(const QString &name, const QVariantMap &options)
{
    PlanCatgCreateArgs args;
    args.name = name;
    const QString pack = options.value(QStringLiteral("pack")).toString();
    // Without a pack the field stays unset, which categories() shows as "".
    if (!pack.isEmpty())
        args.planPack = Uuid::fromUrlText(pack);
    PlanCatg category = PlanCatg::create(args);
    category.desc = options.value(QStringLiteral("desc")).toString();
    category.closed = options.value(QStringLiteral("closed")).toBool();
    db::PlanCategoryRepository &categories = db::PlanCategoryRepository::of(database());
    const Uuid uuid = categories.insertCategory(category);
    // The deletion works by uuid on a stored row, so it must follow the insertion. The id is
    // returned in either case.
    if (options.value(QStringLiteral("deleted")).toBool())
        categories.deleteCategoryWithPlans(uuid);
    return uuid.toUrlText();
}

QVariant PackFixture::category(const QString &id) const
{
    const std::optional<PlanCatg> found = db::PlanCategoryRepository::of(database()).findByUuid(Uuid::fromUrlText(id));
    return found ? QVariant::fromValue(*found) : QVariant();
}

QVariantList PackFixture::categories() const
{
    QVariantList out;
    for (const PlanCatg &c : db::PlanCategoryRepository::of(database()).listCategories()) {
        QVariantMap variables;
        // Copied entry by entry into a QVariantMap, the form that QML reads as an object.
        for (auto it = c.variables.cbegin(); it != c.variables.cend(); ++it)
            variables.insert(it.key(), it.value());
        out << QVariantMap{
            {QStringLiteral("name"), c.name},
            {QStringLiteral("pack"), c.planPack ? c.planPack->toUrlText() : QString()},
            {QStringLiteral("enableSync"), c.sync.enableSync},
            {QStringLiteral("id"), c.uuid.toUrlText()},
            {QStringLiteral("seq"), c.seq},
            {QStringLiteral("closed"), c.closed},
            {QStringLiteral("variables"), variables},
            {QStringLiteral("plans"), int(db::PlanRepository::of(database()).plansOfCategory(c.uuid).size())}};
    }
    return out;
}

QString PackFixture::addPlan(const QString &category, const QString &desc, const QVariantMap &options)
{
    PlanCreateArgs args;
    args.desc = toJson(desc);
    PlanModel model = PlanModel::create(args);
    // A plan that is not hidden gets no style at all, rather than a style with the flag off.
    if (options.value(QStringLiteral("hidden")).toBool()) {
        StyleModel style;
        style.hide = true;
        model.style = style;
    }
    PlanCreateOptions create;
    if (!category.isEmpty())
        create.category = Uuid::fromUrlText(category);
    const QString parent = options.value(QStringLiteral("parent")).toString();
    if (!parent.isEmpty())
        create.parentId = Uuid::fromUrlText(parent);
    db::PlanRepository &plans = db::PlanRepository::of(database());
    // With no category given, create.category is unset and the plans without a category are the
    // ones asked for.
    const QList<Plan> stored = plans.plansOfCategory(create.category, true);
    // Takes the last plan's seq as the highest, so it relies on the list being ordered by seq. The
    // first plan gets 1024; after a last one of 2048 the next gets 3072, which leaves whole
    // numbers free between neighbours.
    create.seq = stored.isEmpty() ? 1024 : stored.last().seq + 1024;
    return plans.addPlan(Plan::create(model, create)).toUrlText();
}

QStringList PackFixture::planOrder(const QString &category) const
{
    QStringList out;
    // The empty text is sorted out first, since it stands for no category and is not an id to
    // parse.
    const std::optional<Uuid> id = category.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(category));
    for (const Plan &plan : db::PlanRepository::of(database()).plansOfCategory(id))
        out << plan.model.descText();
    return out;
}

void PackFixture::setFilter(const QVariantMap &filter)
{
    // Starts from a fresh model, so an option left out falls back to false or to no keyword
    // instead of keeping its earlier value.
    SearchModel model;
    const QString keyword = filter.value(QStringLiteral("keyword")).toString();
    if (!keyword.isEmpty())
        model.keyword = keyword;
    model.includeDeleted = filter.value(QStringLiteral("includeDeleted")).toBool();
    model.includeChildren = filter.value(QStringLiteral("includeChildren")).toBool();
    model.showHidden = filter.value(QStringLiteral("showHidden")).toBool();
    m_scope.notifier(filterProvider)->plain().update(model);
}

void PackFixture::setPacksBroken(bool broken)
{
    // Asking twice for the same state must do nothing: a second rename would look for a table name
    // that is already gone.
    if (broken == m_broken)
        return;
    m_broken = broken;
    database().runStatement(broken ? QStringLiteral("ALTER TABLE plan_packages RENAME TO plan_packages_away")
                                   : QStringLiteral("ALTER TABLE plan_packages_away RENAME TO plan_packages"));
}

QString PackFixture::selectedCategory() const
{
    const std::optional<PlanCatg> selected = m_scope.read(selectedCatgProvider);
    return selected ? selected->uuid.toUrlText() : QString();
}

void PackFixture::selectCategory(const QString &id)
{
    std::optional<PlanCatg> found;
    if (!id.isEmpty())
        found = db::PlanCategoryRepository::of(database()).findByUuid(Uuid::fromUrlText(id));
    // A deleted category can still be found by its uuid, so it is dropped here. The state is then
    // set in all cases, and an unknown, deleted or empty id thus clears an earlier selection.
    if (found && found->deleted)
        found.reset();
    m_scope.notifier(selectedCatgProvider)->plain().setState(found);
}

} // namespace zmk::testing
