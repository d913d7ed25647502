/*
 * Holds the dialog's choice apart from the draft until confirm() writes it there. The choice
 * starts from the draft whenever the editor changes, while the category list comes on its own from
 * the scope, before or after that. The chosen category is kept by id and its place in the list is
 * worked out on demand, so the two may arrive in either order.
 */
#include "description_source_model.h"

#include "clipping/clipping_providers.h"
#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

DescriptionSourceModel::DescriptionSourceModel(QObject *parent) : PlanDraftBlock(parent)
{
    connect(this, &PlanDraftBlock::editorChanged, this, &DescriptionSourceModel::startFromDraft);
}

DescriptionSourceModel::~DescriptionSourceModel() = default;

void DescriptionSourceModel::startFromDraft()
{
    // Starting over drops the taps made so far; without a draft the choice goes back to its
    // defaults.
    if (const PlanModelDraftNotifier *holder = draft())
        m_choice = DescriptionSourceChoice::of(*holder);
    else
        m_choice = {};
    Q_EMIT choiceChanged();
}

void DescriptionSourceModel::setSource(const QString &source)
{
    // Every text other than "clipping" means internal. The chosen category is kept, so switching
    // back finds it again.
    const bool clipping = source == QLatin1String("clipping");
    if (clipping == m_choice.clipping)
        return;
    m_choice.clipping = clipping;
    Q_EMIT choiceChanged();
}

QStringList DescriptionSourceModel::categoryNames() const
{
    QStringList names;
    for (const auto &category : m_categories)
        names << category.name;
    return names;
}

int DescriptionSourceModel::selectedIndex() const
{
    if (!m_choice.category)
        return -1;
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].id == *m_choice.category)
            return int(i);
    return -1;
}

void DescriptionSourceModel::setSelectedIndex(int index)
{
    // An index outside the list is ignored, so a -1 from the view cannot clear the chosen
    // category.
    if (index < 0 || index >= m_categories.size() || index == selectedIndex())
        return;
    m_choice.category = m_categories[index].id;
    Q_EMIT choiceChanged();
}

void DescriptionSourceModel::setMultiLine(bool multiLine)
{
    if (multiLine == m_choice.multiLine)
        return;
    m_choice.multiLine = multiLine;
    Q_EMIT choiceChanged();
}

bool DescriptionSourceModel::confirm()
{
    PlanModelDraftNotifier *holder = draft();
    return holder && m_choice.confirm(*holder, m_categories);
}

void DescriptionSourceModel::componentComplete()
{
    // A scope already given through attach() is kept; the engine's scope is only the fallback.
    if (ProviderContainer *scope = m_attached ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void DescriptionSourceModel::attach(ProviderContainer &scope)
{
    m_attached = true;
    m_subscription = scope.listen(
        clippingCatgsProvider,
        [this](const AsyncValue<QList<ClippingCatg>> &value) {
            m_categories.clear();
            if (const QList<ClippingCatg> *list = value.valueOrNull())
                for (const ClippingCatg &category : *list)
                    // The list's own "Uncategorized" entry has no id: it is no source.
                    if (category.uuid)
                        m_categories << DescriptionSourceChoice::Category{*category.uuid, category.name};
            Q_EMIT categoriesChanged();
            // The choice itself is the same, but selectedIndex depends on the list too: it can go
            // from -1 to 2 once the categories are there. The names are announced first, so the
            // index finds its entry.
            Q_EMIT choiceChanged();
        },
        true);
}

} // namespace zmk
