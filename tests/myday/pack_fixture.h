#pragma once

// What the Qt Quick tests of the plan packs page and of the category pieces arrange through QML ("PackFixture"):
// plan packs, plan categories and plans in the shell's database, the list filter, and what is stored.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zmk::testing {

class PackFixture : public QObject
{
    Q_OBJECT
public:
    explicit PackFixture(ProviderContainer &scope, QObject *parent = nullptr) : QObject(parent), m_scope(scope) {}

    // Removes every plan pack, plan category and plan; the list filter back to the default; no category selected.
    Q_INVOKABLE void clear();
    // A stored pack at the end of the list; returns its id (Uuid::toUrlText). Options: "description", "idempotent"
    // (true when absent), "deleted", "fixedDate" (one plan on a listed day), "plans" (a number of plain plans).
    Q_INVOKABLE QString addPack(const QString &name, const QVariantMap &options = {});
    // A stored pack at the end of the list read from manifest text (JSON or YAML); returns its id.
    Q_INVOKABLE QString addManifest(const QString &text);
    // The stored manifest of the pack with that id as compact JSON text; "" when there is none.
    Q_INVOKABLE QString manifest(const QString &id) const;
    // Marks the stored pack as last changed by the device `clientId` (as a downloaded change leaves it).
    Q_INVOKABLE void setLastModifiedBy(const QString &id, const QString &clientId);
    // The stored packs by seq, trashed ones too: { name, description, enableSync, deleted, seq, plans }.
    Q_INVOKABLE QVariantList packs() const;
    // A stored category; returns its id. Options: "pack" (a pack's id), "desc", "closed", "deleted".
    Q_INVOKABLE QString addCategory(const QString &name, const QVariantMap &options = {});
    // The stored category of that id as a PlanCatg (for a tile); undefined when there is none.
    Q_INVOKABLE QVariant category(const QString &id) const;
    // The stored categories by seq: { name, pack (its id or ""), enableSync, plans (its live plans' count), id, seq,
    // closed, variables (a map of varName to value) }.
    Q_INVOKABLE QVariantList categories() const;
    // A stored plan at the end of the category ("" for none); returns its id. Options: "parent" (a plan's id),
    // "hidden".
    Q_INVOKABLE QString addPlan(const QString &category, const QString &desc, const QVariantMap &options = {});
    // The live plans' descriptions of the category ("" for none) by seq.
    Q_INVOKABLE QStringList planOrder(const QString &category) const;
    // The list filter: "keyword", "includeDeleted", "includeChildren", "showHidden".
    Q_INVOKABLE void setFilter(const QVariantMap &filter);
    // While broken, every query of the packs fails (their table is renamed away); the list notices at its next read.
    Q_INVOKABLE void setPacksBroken(bool broken);
    // The category the plans page shows (`selectedCatgProvider`): its id, "" for none.
    Q_INVOKABLE QString selectedCategory() const;
    // Selects the live category `id` as the drawer's entry does; none for an unknown or deleted one.
    Q_INVOKABLE void selectCategory(const QString &id);

private:
    ProviderContainer &m_scope;
    bool m_broken = false;
};

} // namespace zmk::testing
