/*
 * Fills and reads the clipping tables for UI tests through the same database instance and
 * repositories as the program's own code. Ids pass to and from QML as the URL text of a Uuid, and
 * an empty category id stands for no category. New rows go through the repositories; the marks
 * that sync would leave are then written over them with a direct update. The readers return plain
 * lists and maps, with an empty map for an unknown id.
 */
#include "clipping_fixture.h"

#include "clipping/clipping_store.h"
#include "database/app_database.h"
#include "database/row_filters.h"
#include "database/row_records.h"
#include "day_fixture.h"
#include "state/list_filter.h"

#include <QDesktopServices>

namespace zmk::testing {

namespace {

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

// A text that is not empty must be an id in URL form, such as addCategory() returns.
std::optional<Uuid> categoryOf(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(id));
}

} // namespace

// An empty condition matches every row. Clippings go before the categories they refer to, so none
// is left pointing at a missing category in between.
void ClippingFixture::clear()
{
    database().deleteWhere<db::ClippingItem>({});
    database().deleteWhere<db::ClippingCategory>({});
}

QString ClippingFixture::addCategory(const QString &name, const QStringList &rules, bool dedup)
{
    ClippingCatg category = ClippingCatg::create(name, dedup);
    category.rules = rules;
    return saveClippingCatg(ClippingCatgRepository::of(database()), category).toUrlText();
}

QString ClippingFixture::addClipping(const QString &content, const QString &category)
{
    return ClippingRepository::of(database()).insertAtEnd(Clipping::create(categoryOf(category), content)).toUrlText();
}

// Keys that are absent take the defaults of an ordinary new clipping: number 1, unused, not
// deleted.
QString ClippingFixture::addClippingWith(const QString &content, const QString &category, const QVariantMap &fields)
{
    Clipping c = Clipping::create(categoryOf(category), content, fields.value(QStringLiteral("number"), 1).toLongLong());
    c.used = fields.value(QStringLiteral("used"), 0).toLongLong();
    c.deleted = fields.value(QStringLiteral("deleted"), false).toBool();
    // The title decides: with it the row counts as processed and takes the url along, while a url
    // on its own is ignored.
    if (fields.contains(QStringLiteral("title"))) {
        c.processedStatus = ProcessedStatus::processed;
        c.info = ClippingTitleInfo{fields.value(QStringLiteral("url")).toString(),
                                   fields.value(QStringLiteral("title")).toString()};
    }
    // Inserted before the sync marks are set, since the update below finds the row by this id.
    const Uuid id = ClippingRepository::of(database()).insertAtEnd(c);
    // What sync leaves on a row: applied, changed by another device.
    if (fields.contains(QStringLiteral("from")) || fields.value(QStringLiteral("conflict")).toBool()) {
        db::ClippingItemsCompanion values;
        // A conflict wins over applied: "from" alone gives applied, while "from" with a true
        // "conflict" gives conflict and still records the device.
        values.syncStatus =
            fields.value(QStringLiteral("conflict")).toBool() ? SyncStatus::conflict : SyncStatus::applied;
        if (fields.contains(QStringLiteral("from")))
            values.lastModifiedBy = fields.value(QStringLiteral("from")).toString();
        database().update(values, db::Where::equals("uuid", id.toBytes()));
    }
    return id.toUrlText();
}

// The optional category and title become empty texts, so QML does not have to tell null from
// missing.
QVariantMap ClippingFixture::clipping(const QString &id) const
{
    const std::optional<Clipping> c = ClippingRepository::of(database()).findByUuid(Uuid::fromUrlText(id));
    if (!c)
        return {};
    return {{QStringLiteral("content"), c->content},
            {QStringLiteral("category"), c->categoryId ? c->categoryId->toUrlText() : QString()},
            {QStringLiteral("number"), c->number},
            {QStringLiteral("used"), c->used},
            {QStringLiteral("seq"), c->seq},
            {QStringLiteral("deleted"), c->deleted},
            {QStringLiteral("processed"), enumName(c->processedStatus)},
            {QStringLiteral("title"), c->info.title.value_or(QString())},
            {QStringLiteral("syncStatus"), enumName(c->sync.syncStatus)}};
}

// Returns just the texts, in the order the query yields them, so one list comparison checks both
// content and order.
QStringList ClippingFixture::contentsOf(const QString &category, bool includeDeleted) const
{
    QStringList out;
    for (const Clipping &c :
         ClippingRepository::of(database()).selectClippings(categoryOf(category), includeDeleted).get())
        out << c.content;
    return out;
}

QVariantMap ClippingFixture::category(const QString &id) const
{
    const std::optional<ClippingCatg> g = ClippingCatgRepository::of(database()).findByUuid(Uuid::fromUrlText(id));
    if (!g)
        return {};
    return {{QStringLiteral("name"), g->name},           {QStringLiteral("seq"), g->seq},
            {QStringLiteral("rules"), g->rules},         {QStringLiteral("dedup"), g->dedup},
            {QStringLiteral("shouldProcess"), g->shouldProcess}, {QStringLiteral("enableSync"), g->sync.enableSync},
            {QStringLiteral("deleted"), g->deleted}};
}

QStringList ClippingFixture::categoryNames() const
{
    QStringList out;
    for (const ClippingCatg &g : ClippingCatgRepository::of(database()).listCatgs())
        out << g.name;
    return out;
}

void ClippingFixture::deleteCategory(const QString &id)
{
    ClippingCatgRepository::of(database()).deleteCatg(Uuid::fromUrlText(id));
}

void ClippingFixture::moveToTrash(const QString &id)
{
    ClippingRepository::of(database()).moveToTrash(Uuid::fromUrlText(id));
}

// Reads the whole filter, changes one field and writes it back, so other criteria set in the page
// scope stay as they are.
void ClippingFixture::setIncludeDeleted(bool include)
{
    ProviderContainer &scope = setUpDayViewProcess().pageScope();
    SearchModel filter = scope.read(filterProvider);
    filter.includeDeleted = include;
    scope.notifier(filterProvider)->plain().update(filter);
}

// Sends web links opened through QDesktopServices to this object's "open" instead of a browser. Qt
// finds the method by name at run time, so renaming it would not be caught by the compiler.
void ClippingFixture::recordOpenedUrls()
{
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

// A well-formed id that matches no generated one: its version digit is 5, where Uuid::random()
// puts 7 and Uuid::randomV4() puts 4.
QString ClippingFixture::unknownId() const
{
    return Uuid::fromBytes(QByteArray(16, '\x5a')).toUrlText();
}

// Gives one line per clipping, leaving out what is ordinary: "milk" with number 3 in category Shop
// reads "milk×3@Shop", and with number 1 and no category just "milk". A status other than
// unprocessed follows in parentheses.
QStringList ClippingFixture::stored() const
{
    // Starts with the empty category, so clippings without one are listed first, followed by the
    // categories in repository order.
    QList<std::optional<Uuid>> categories{std::nullopt};
    QMap<std::optional<Uuid>, QString> names;
    for (const ClippingCatg &category : ClippingCatgRepository::of(database()).listCatgs()) {
        categories << category.uuid;
        names.insert(category.uuid, category.name);
    }
    QStringList out;
    for (const std::optional<Uuid> &category : categories) {
        for (const Clipping &c : ClippingRepository::of(database()).listClippings(category)) {
            QString line = c.content;
            if (c.number > 1)
                line += QStringLiteral("×") + QString::number(c.number);
            if (category)
                line += QLatin1Char('@') + names.value(category);
            if (c.processedStatus != ProcessedStatus::unprocessed)
                line += QStringLiteral(" (") + enumName(c.processedStatus) + QLatin1Char(')');
            out << line;
        }
    }
    return out;
}

} // namespace zmk::testing
