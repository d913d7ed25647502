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

private:
    ProviderContainer &m_scope;
};

} // namespace zmk::testing
