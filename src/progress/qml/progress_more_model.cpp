/*
 * Fills the detail rows of an account and opens the search for things linked to it. setAccount()
 * connects two signals of the account to showRows(), which rebuilds all rows each time, or empties
 * them when no account is found. componentComplete() supplies the scope, from which the zone and
 * the device names are read at each rebuild.
 */
#include "progress/qml/progress_more_model.h"

#include "platform/screen_port.h"
#include "service/sync/sync_providers.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"

#include <QQmlEngine>

namespace zmk {

namespace {

QString timeOrNull(const std::optional<DateTime> &at, const QString &zoneName)
{
    // The page shows times in the settings' zone, as the log rows do.
    return at ? plainDateTimeText(at->inZone(Zone::fromSetting(zoneName))) : QStringLiteral("null");
}

} // namespace

QList<DetailRow> progressDetailsRows(const ProgressDebtModel &account, const QString &zoneName,
                                     const QList<SyncDevice> &devices)
{
    SyncInfo sync;
    sync.version = account.sync.version;
    sync.syncStatus = enumName(account.sync.syncStatus);
    sync.lastModifiedBy = account.sync.lastModifiedBy;
    sync.enableSync = account.sync.enableSync;
    QList<DetailRow> rows{
        {QT_TRANSLATE_NOOP("DetailsSection", "Create At"), timeOrNull(account.createdAt, zoneName)},
        {QT_TRANSLATE_NOOP("DetailsSection", "Update At"), timeOrNull(account.updatedAt, zoneName)},
    };
    rows.append(syncInfoRows(sync, devices));
    return rows;
}

ProgressMoreModel::ProgressMoreModel(QObject *parent) : QObject(parent) {}

void ProgressMoreModel::componentComplete()
{
    m_scope = engineScope(qmlEngine(this));
    // An account may be set before this step, and its rows then lack the settings' zone and the
    // device names; with the scope known they are built again.
    showRows();
}

void ProgressMoreModel::setAccount(QObject *account)
{
    // A null or an object of another class gives null here, which detaches the former account and
    // empties the rows.
    auto *model = qobject_cast<ProgressAccountModel *>(account);
    if (model == m_account)
        return;
    // Otherwise changes of the former account would go on triggering rebuilds here.
    if (m_account)
        disconnect(m_account, nullptr, this, nullptr);
    m_account = model;
    if (m_account) {
        connect(m_account, &ProgressAccountModel::editStateChanged, this, &ProgressMoreModel::showRows);
        connect(m_account, &ProgressAccountModel::loadedChanged, this, &ProgressMoreModel::showRows);
    }
    Q_EMIT accountChanged();
    showRows();
}

void ProgressMoreModel::showRows()
{
    if (!m_account || !m_account->found()) {
        m_rows.setRows({});
        return;
    }
    const QString zone = m_scope ? m_scope->read(settingsProvider).timezone.value_or(QString()) : QString();
    QList<SyncDevice> devices;
    if (m_scope)
        for (const sync::Client &client : knownSyncDevices(*m_scope))
            devices.append(SyncDevice{client.clientId, client.name});
    // The rows show the draft, while viewRelatedThings() searches by the uuid of the initial
    // state.
    m_rows.setRows(progressDetailsRows(m_account->state().draft(), zone, devices));
}

void ProgressMoreModel::viewRelatedThings()
{
    if (!m_scope || !m_account || !m_account->found())
        return;
    // Set before the page is replaced, so the filter is in place when the search page opens.
    // Without a port the filter is still set but no page opens.
    m_scope->notifier(searchProvider)->plain().setProgress(m_account->state().initial().uuid);
    if (auto *port = qobject_cast<ScreenPort *>(m_account->port()))
        port->replaceWithNamed(QStringLiteral("search"), {});
}

} // namespace zmk
