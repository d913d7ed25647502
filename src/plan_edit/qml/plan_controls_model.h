#pragma once

// The view model of the "Plan Controls" section (`PlanControlsSection.qml`): whether the plan runs, its two counters
// ("Max Count", "Sleep") and its four condition lists, read from the plan draft and changed through the draft's own
// operations (PlanModelDraftNotifier), so an edit that changes nothing tells nobody.

#include "plan_draft_block.h"

#include <QStringList>
#include <QVariant>

namespace zmk {

class PlanControlsModel : public PlanDraftBlock
{
    Q_OBJECT
    QML_ELEMENT
    // The plan will not execute (the switch shows not off).
    Q_PROPERTY(bool off READ off NOTIFY changed)
    // The counters: a number, or undefined for none ("No limit", "No sleep").
    Q_PROPERTY(QVariant maxCount READ maxCount NOTIFY changed)
    Q_PROPERTY(QVariant sleep READ sleep NOTIFY changed)
    // The condition lists, empty when the draft has none.
    Q_PROPERTY(QStringList delayIf READ delayIf NOTIFY changed)
    Q_PROPERTY(QStringList startIf READ startIf NOTIFY changed)
    Q_PROPERTY(QStringList stopIf READ stopIf NOTIFY changed)
    Q_PROPERTY(QStringList delIf READ delIf NOTIFY changed)

public:
    using PlanDraftBlock::PlanDraftBlock;

    bool off() const { return model().off; }
    QVariant maxCount() const;
    QVariant sleep() const;
    QStringList delayIf() const;
    QStringList startIf() const;
    QStringList stopIf() const;
    QStringList delIf() const;

    // The switch: off becomes the negation of the draft's off (the switch's own value is not used).
    Q_INVOKABLE void toggleOff();
    // A counter row's change: a number steps the value, null or undefined resets it to none.
    Q_INVOKABLE void stepMaxCount(const QVariant &step);
    Q_INVOKABLE void stepSleep(const QVariant &step);
    // The chip lists' add and remove, by the list's JSON key ("delay_if", "start_if", "stop_if", "del_if").
    Q_INVOKABLE void addCondition(const QString &list, const QString &text);
    Q_INVOKABLE void removeCondition(const QString &list, const QString &text);
};

// A counter value for QML: the number, or undefined for none.
QVariant counterValue(const std::optional<qint64> &value);
// A counter row's change from QML: none for null or undefined, else the number.
std::optional<qint64> counterStep(const QVariant &step);

} // namespace zmk
