/*
 * Supplies the five options of the kind chooser with two example sentences each and renews them
 * when the language changes. componentComplete looks up the engine's scope, attach listens to the
 * language there, and each language it reports leads to follow, which listens for that language's
 * examples. The result lands in m_examples, which examples() lays out in the order of kinds().
 */
#include "trigger_kinds_model.h"

#include "plan_edit/plan_edit_providers.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

TriggerKindsModel::TriggerKindsModel(QObject *parent) : QObject(parent) {}

QStringList TriggerKindsModel::kinds() const
{
    return {QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly"), QStringLiteral("yearly"),
            QStringLiteral("whatIf")};
}

QVariantList TriggerKindsModel::examples() const
{
    QVariantList out;
    const auto pair = [](const QString &a, const QString &b) { return QVariant(QStringList{a, b}); };
    // Five empty lists keep one entry per kind, so that an index into kinds() also fits here while
    // there are no examples.
    if (!m_examples) {
        for (int i = 0; i < 5; ++i)
            out << QVariant(QStringList());
        return out;
    }
    const TriggerExamples &e = *m_examples;
    out << pair(e.dailyDefault, e.dailyExample) << pair(e.weeklyDefault, e.weeklyExample)
        << pair(e.monthlyDefault, e.monthlyExample) << pair(e.yearlyDefault, e.yearlyExample)
        << pair(e.whatIfDefault, e.whatIfExample);
    return out;
}

QString TriggerKindsModel::optionText(const QString &label, const QString &prefix, int kindIndex) const
{
    return joinWithExamples(label, prefix, examples().value(kindIndex).toStringList());
}

void TriggerKindsModel::componentComplete()
{
    // A scope already given through attach is kept; the engine's is looked up only without one.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void TriggerKindsModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_languageSub = scope.listen(appLanguageProvider, [this](const QString &language) { follow(language); }, true);
}

void TriggerKindsModel::follow(const QString &language)
{
    // The single member holds one examples subscription, so a new language takes the previous
    // one's place. m_examples keeps the former sentences until the new provider delivers or fails.
    m_examplesSub = m_scope->listen(
        triggerExamplesProvider(language),
        [this](const TriggerExamples &examples) {
            m_examples = examples;
            Q_EMIT examplesChanged();
        },
        true, [this](const std::exception_ptr &) {
            m_examples.reset();
            Q_EMIT examplesChanged();
        });
}

} // namespace zmk
