#pragma once

// The providers of the application's services and signals: the sync trigger and the network connections.

#include "platform/connectivity.h"
#include "platform/reactive/provider.h"
#include "state/providers.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <variant>

namespace zmk {

// The tables whose rows are uploaded by sync, in the order the sync trigger reads them.
const QStringList &syncedTableNames();

// One signal each time a synced table changes while at least one of its rows, sync enabled, waits for upload
// (sync_status pending): every such change signals again. Nothing while every row is applied, or only rows with
// sync disabled are pending.
extern const StreamProvider<std::monostate> syncTriggerProvider;

// The machine's connection source: Qt's network information, made once for the process; tests give a fake.
extern const Provider<std::shared_ptr<const ConnectivitySource>> connectivitySourceProvider;
// The connection kinds present, now and at each change.
extern const StreamProvider<QList<ConnectionKind>> connectivityProvider;

} // namespace zmk
