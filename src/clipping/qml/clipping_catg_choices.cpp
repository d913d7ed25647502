/*
 * Turns the values of the category provider into chooser entries, where entry 0 stands for no
 * category and entry n for m_categories[n - 1].
 */
#include "clipping/qml/clipping_catg_choices.h"

#include "clipping/clipping_providers.h"
#include "platform/errors.h"

#include <QCoreApplication>

namespace zmk {

void ClippingCatgChoices::attach(ProviderContainer &scope, std::function<void()> changed)
{
    // The listener keeps `this`, so the object must stay at its address once attached.
    m_subscription = scope.listen(
        clippingCatgsProvider,
        [this, changed = std::move(changed)](const AsyncValue<QList<ClippingCatg>> &value) {
            // A reload that still carries the earlier list does not count as loading, so the
            // chooser stays usable.
            m_loading = value.isLoading() && !value.valueOrNull();
            m_error.clear();
            if (value.hasError())
                m_error = QCoreApplication::translate("ClippingCatgChoices", "Error") + QStringLiteral(": ") +
                          describeError(value.error());
            m_categories.clear();
            if (const QList<ClippingCatg> *list = value.valueOrNull())
                for (const ClippingCatg &category : *list)
                    // The list's own "Uncategorized" entry has no uuid: the chooser has its own.
                    if (category.uuid)
                        m_categories << category;
            changed();
        },
        true);
}

QStringList ClippingCatgChoices::names() const
{
    QStringList names;
    for (const ClippingCatg &category : m_categories)
        names << category.name;
    return names;
}

// With the categories A and B, A is entry 1 and B entry 2; a category not listed gives -1, which
// `valid` refuses.
int ClippingCatgChoices::indexOf(const std::optional<Uuid> &category) const
{
    if (!category)
        return 0;
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].uuid == category)
            return int(i) + 1;
    return -1;
}

std::optional<Uuid> ClippingCatgChoices::categoryAt(int index) const
{
    // Entry 3 of two categories gives none just as entry 0 does, so a caller has to ask `valid`
    // first to tell them apart.
    if (index <= 0 || index > m_categories.size())
        return std::nullopt;
    return m_categories[index - 1].uuid;
}

} // namespace zmk
