#pragma once

// The category chooser of the clipping dialogs and editors: "Uncategorized" (no category) first, then every live
// category of `clippingCatgsProvider` by name (the provider's own uncategorised entry is left out), with the
// loading state and the loading failure. The owner is told after every change of the list.

#include "clipping/clipping.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zmk {

class ClippingCatgChoices
{
public:
    // Listens to the scope's categories; `changed` runs after each new list, failure or loading state.
    void attach(ProviderContainer &scope, std::function<void()> changed);

    bool loading() const { return m_loading; }
    // "Error: …" while the categories cannot be read; empty otherwise.
    const QString &error() const { return m_error; }
    // The names of the live categories, in their order (the chooser puts "Uncategorized" before them).
    QStringList names() const;
    // The chooser's entry of a category: 0 for none, 1 + its place among the names, -1 for one not listed.
    int indexOf(const std::optional<Uuid> &category) const;
    // The category of a chooser entry: none for 0 (and for an entry out of range, see `valid`).
    std::optional<Uuid> categoryAt(int index) const;
    bool valid(int index) const { return index >= 0 && index <= m_categories.size(); }

private:
    ProviderSubscription<AsyncValue<QList<ClippingCatg>>> m_subscription;
    QList<ClippingCatg> m_categories;
    bool m_loading = true;
    QString m_error;
};

} // namespace zmk
