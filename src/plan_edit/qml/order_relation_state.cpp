/*
 * Keeps the dialog's relation and tag and decides whether it may close. passes() builds a start
 * time from the two and puts it through the form's own check, so the dialog and the form apply one
 * rule. The scope is used only for the language, which sets the order of the row.
 */
#include "order_relation_state.h"

#include "plan_edit/at_form.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

OrderRelationState::OrderRelationState(QObject *parent) : QObject(parent) {}

void OrderRelationState::setRelation(const QString &relation)
{
    // Anything but "before", the empty text included, counts as "after".
    const QString next = relation == QLatin1String("before") ? relation : QStringLiteral("after");
    if (next == m_relation)
        return;
    m_relation = next;
    Q_EMIT formChanged();
}

void OrderRelationState::setTag(const QString &tag)
{
    if (tag == m_tag)
        return;
    m_tag = tag;
    Q_EMIT formChanged();
}

bool OrderRelationState::passes() const
{
    TimeSpec spec;
    spec.kind = TimeSpecKind::order;
    spec.relation = m_relation == QLatin1String("before") ? OrderRelation::before : OrderRelation::after;
    spec.tag = m_tag;
    return AtForm::validate(spec).isEmpty();
}

bool OrderRelationState::errorVisible() const
{
    // The flag is never taken back, so after one refused Confirm the error follows passes() alone,
    // with each change of the tag.
    return m_confirmFailed && !passes();
}

bool OrderRelationState::confirm()
{
    if (passes())
        return true;
    m_confirmFailed = true;
    Q_EMIT formChanged();
    return false;
}

void OrderRelationState::componentComplete()
{
    if (ProviderContainer *scope = m_attached ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void OrderRelationState::attach(ProviderContainer &scope)
{
    m_attached = true;
    m_languageSub = scope.listen(
        appLanguageProvider,
        [this](const QString &language) {
            // Only a change of order is announced: "en" to "ja" emits the signal, "zh" to "ja"
            // does not.
            const bool tagFirst = language == QLatin1String("zh") || language == QLatin1String("ja");
            if (tagFirst == m_tagFirst)
                return;
            m_tagFirst = tagFirst;
            Q_EMIT tagFirstChanged();
        },
        true);
}

} // namespace zmk
