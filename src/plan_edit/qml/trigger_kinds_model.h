#pragma once

#include "plan_edit/default_triggers.h"
#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The options of the "Add Trigger" kind chooser (TriggerKindSheet.qml): the five repeat kinds in their order, each
// with the sentences of its default trigger and of its example for today (`triggerExamplesProvider` of the
// interface's language), followed in the scope of its engine.
class TriggerKindsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "daily", "weekly", "monthly", "yearly", "whatIf".
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
    // Per kind, in that order: its two example sentences (empty lists without a scope or while they fail).
    Q_PROPERTY(QVariantList examples READ examples NOTIFY examplesChanged)

public:
    explicit TriggerKindsModel(QObject *parent = nullptr);

    QStringList kinds() const;
    QVariantList examples() const;
    // The option's line: "Weekly — e.g., every week on Friday, every 2 weeks on Friday" (`joinWithExamples`).
    Q_INVOKABLE QString optionText(const QString &label, const QString &prefix, int kindIndex) const;

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void examplesChanged();

private:
    void follow(const QString &language);

    ProviderContainer *m_scope = nullptr;
    std::optional<TriggerExamples> m_examples;
    ProviderSubscription<QString> m_languageSub;
    ProviderSubscription<TriggerExamples> m_examplesSub;
};

} // namespace zmk
