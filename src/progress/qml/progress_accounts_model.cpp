#include "progress/qml/progress_accounts_model.h"

#include "platform/errors.h"
#include "progress/progress_accounts.h"
#include "progress/progress_display.h"
#include "progress/progress_providers.h"
#include "progress/progress_repository.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>
#include <QScopeGuard>

namespace zmk {

ProgressAccountsModel::ProgressAccountsModel(QObject *parent) : QAbstractListModel(parent) {}

ProgressAccountsModel::~ProgressAccountsModel() = default;

void ProgressAccountsModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ProgressAccountsModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_accountsSub = scope.listen(
        pgrsProvider,
        [this](const AsyncValue<QList<ProgressDebtModel>> &value) {
            const QString failure =
                value.hasError() ? tr("Error") + QStringLiteral(": ") + describeError(value.error()) : QString();
            const bool loaded = value.valueOrNull() != nullptr;
            if (const QList<ProgressDebtModel> *accounts = value.valueOrNull())
                setAccounts(*accounts);
            if (failure != m_failure || loaded != m_loaded) {
                m_failure = failure;
                m_loaded = loaded;
                Q_EMIT stateChanged();
            }
        },
        true);
}

void ProgressAccountsModel::setAccounts(const QList<ProgressDebtModel> &accounts)
{
    if (accounts == m_accounts)
        return;
    const bool sameShape = accounts.size() == m_accounts.size() && [&] {
        for (qsizetype i = 0; i < accounts.size(); ++i)
            if (accounts[i].uuid != m_accounts[i].uuid)
                return false;
        return true;
    }();
    if (sameShape) {
        m_accounts = accounts;
        Q_EMIT dataChanged(index(0), index(int(m_accounts.size()) - 1));
    } else {
        beginResetModel();
        m_accounts = accounts;
        endResetModel();
    }
    Q_EMIT rowsTextChanged();
}

int ProgressAccountsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_accounts.size());
}

QVariant ProgressAccountsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_accounts.size())
        return {};
    const ProgressDebtModel &account = m_accounts.at(index.row());
    switch (role) {
    case UuidRole:
        return account.uuid.toUrlText();
    case NameRole:
    case Qt::DisplayRole:
        return account.name;
    case WarningRole:
        return progressIsWarning(account);
    case DeletedRole:
        return account.deleted;
    case SubtitleRole:
        return progressStatusText(account) + QLatin1Char(' ') + progressUnsignedValueText(account);
    case ValueRole:
        return progressValueText(account);
    default:
        return {};
    }
}

QHash<int, QByteArray> ProgressAccountsModel::roleNames() const
{
    return {{UuidRole, "uuid"},         {NameRole, "name"},      {WarningRole, "warning"},
            {DeletedRole, "deleted"},   {SubtitleRole, "subtitle"}, {ValueRole, "value"}};
}

void ProgressAccountsModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (!m_accounts.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_accounts.size()) - 1), {SubtitleRole});
    Q_EMIT rowsTextChanged();
}

void ProgressAccountsModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

QString ProgressAccountsModel::headerText() const
{
    // The same word for one account or many.
    return QString::number(m_accounts.size()) + QLatin1Char(' ') + tr("Progress Account");
}

void ProgressAccountsModel::move(int from, int to)
{
    if (!m_scope)
        return;
    ProgressRepository repository(*m_scope->read(appDatabaseProvider));
    moveProgressAccount(repository, m_accounts, from, to);
}

void ProgressAccountsModel::open(int row)
{
    if (row < 0 || row >= m_accounts.size() || !m_port)
        return;
    // Nobody waits for the page's answer: the task goes on by itself.
    [](QPointer<ScreenPort> port, QString location) -> QCoro::Task<> {
        if (port)
            co_await port->pushForResult(location);
    }(m_port, QStringLiteral("/progress/") + m_accounts.at(row).uuid.toUrlText());
}

bool ProgressAccountsModel::addAccount(const QString &name, const QString &mode, bool enableSync)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_scope || m_adding)
        return false;
    m_adding = true;
    Q_EMIT addingChanged();
    const auto done = qScopeGuard([this] {
        m_adding = false;
        Q_EMIT addingChanged();
    });
    const ProgressDebtMode chosen = mode == QLatin1String("count") ? ProgressDebtMode::count : ProgressDebtMode::time;
    try {
        ProgressRepository repository(*m_scope->read(appDatabaseProvider));
        createProgressAccount(repository, trimmed, chosen, enableSync);
    } catch (const ProgressLimitExceededException &limit) {
        // Not translated: the refusal's own text.
        if (m_port && m_port->isShown())
            m_port->showMessage(limit.message(), ScreenPort::messageDuration);
    } catch (const Error &failure) {
        // Any other failure keeps the sheet open with what was typed.
        if (m_port && m_port->isShown())
            m_port->showMessage(tr("Error") + QStringLiteral(": ") + failure.message());
        return false;
    }
    return true;
}

} // namespace zmk
