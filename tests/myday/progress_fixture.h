#pragma once

// What the Qt Quick tests of the progress pages arrange through QML ("ProgressFixture"): accounts in the shell's
// database, the list filter's include-deleted switch, and what is stored.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace zmk::testing {

class ProgressFixture : public QObject
{
    Q_OBJECT
public:
    explicit ProgressFixture(ProviderContainer &scope, QObject *parent = nullptr) : QObject(parent), m_scope(scope) {}

    // Removes every account and log.
    Q_INVOKABLE void clear();
    // A stored account after the others: `mode` "count", "time", "customInt" or "customFloat"; `balance` its balance
    // (minutes in time mode); `forward` counts up; `deleted` puts it in the trash afterwards. Returns its id (URL text).
    Q_INVOKABLE QString addAccount(const QString &name, const QString &mode, double balance = 0, bool forward = false,
                                   bool deleted = false);
    // The stored accounts by seq, in the trash or not: "name:mode" with ":nosync" when sync is off and "!" after one in
    // the trash.
    Q_INVOKABLE QStringList stored() const;
    // The stored account of `id`: name, desc, mode, direction, times, duration (ms), intValue, floatValue, timesSum,
    // durationSum, intSum, floatSum and deleted; empty when there is none.
    Q_INVOKABLE QVariantMap account(const QString &id) const;
    // The account's logs, newest first: "reason times duration(ms)" each.
    Q_INVOKABLE QStringList logs(const QString &id) const;
    // An id no account has.
    Q_INVOKABLE QString unknownId() const;
    // The list filter's include-deleted switch.
    Q_INVOKABLE void setIncludeDeleted(bool include);
    // The list filter's show-hidden switch.
    Q_INVOKABLE void setShowHidden(bool show);
    // A change of `amount` (count and whole number accounts; minutes in time mode) logged now (the fake clock) for
    // `reason`, moving what the reason moves.
    Q_INVOKABLE void addLog(const QString &id, const QString &reason, double amount);
    // The account the search page's query is set to (URL text; empty for none).
    Q_INVOKABLE QString searchProgress() const;
    // Deletes the account and its logs for good.
    Q_INVOKABLE void purge(const QString &id);
    // A daily plan linked to the account for `reason` ("planned", "proposed") taking `minutes` (0: none), hidden
    // from the lists when asked.
    Q_INVOKABLE void addLinkedPlan(const QString &desc, const QString &id, const QString &reason, int minutes,
                                   bool hidden = false);

private:
    ProviderContainer &m_scope;
};

} // namespace zmk::testing
