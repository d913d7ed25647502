#include "clipping_fixture.h"

#include "clipping/clipping_store.h"
#include "database/app_database.h"
#include "database/row_records.h"

namespace zmk::testing {

namespace {

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

std::optional<Uuid> categoryOf(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(id));
}

} // namespace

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

void ClippingFixture::addClipping(const QString &content, const QString &category)
{
    ClippingRepository::of(database()).insertAtEnd(Clipping::create(categoryOf(category), content));
}

QStringList ClippingFixture::stored() const
{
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
