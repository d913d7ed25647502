/*
 * Offers the progress accounts as list rows that follow a shared provider, and lets the page move,
 * open and add accounts. The listener set up in subscribe() hands each list it receives to
 * setAccounts(), which chooses between updating the rows in place and a full reset. Moving and
 * adding go through a repository on the scope's database, so both need an attached scope, while
 * opening a row needs the screen port.
 */
#include "progress/qml/progress_accounts_model.h"

#include "platform/errors.h"
#include "progress/progress_accounts.h"
#include "progress/progress_display.h"
#include "progress/progress_providers.h"
#include "progress/progress_repository.h"
#include "state/providers.h"

#include <QScopeGuard>

namespace zmk {

ProgressAccountsModel::ProgressAccountsModel(QObject *parent) : ProviderListModel(parent)
{
    // Of the rows' texts only the subtitle is announced here, as it holds the status word. Without
    // rows the range would run from 0 to -1, so the signal is left out.
    connect(this, &ProgressAccountsModel::languageChanged, this, [this] {
        if (!m_accounts.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_accounts.size()) - 1), {SubtitleRole});
        Q_EMIT rowsTextChanged();
    });
}

ProgressAccountsModel::~ProgressAccountsModel() = default;

void ProgressAccountsModel::subscribe(ProviderContainer &scope)
{
    m_accountsSub = scope.listen(
        pgrsProvider,
        [this](const AsyncValue<QList<ProgressDebtModel>> &value) {
            showState(value);
            // The accounts as read last, also while a later read fails.
            const QList<ProgressDebtModel> *accounts = value.valueOrNull();
            m_loaded = accounts != nullptr;
            if (accounts)
                setAccounts(*accounts);
            // Sent after the rows are in place, so a listener that sees the loaded state also
            // finds the rows that belong to it.
            Q_EMIT stateChanged();
        },
        true);
}

void ProgressAccountsModel::setAccounts(const QList<ProgressDebtModel> &accounts)
{
    // Two empty lists are equal and end here, so the in-place branch below always has at least one
    // row and a valid last index.
    if (accounts == m_accounts)
        return;
    // The same ids in the same order. Renaming B in A, B keeps the shape, and views keep their
    // rows; B, A or an added C leads to a reset.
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
        // The list must change between the two reset calls, since views may not rely on old
        // indexes or row counts across them.
        beginResetModel();
        m_accounts = accounts;
        endResetModel();
    }
    Q_EMIT rowsTextChanged();
}

QVariant ProgressAccountsModel::data(const QModelIndex &index, int role) const
{
    // A valid index has no negative row, so only the upper end is left to test.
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

QString ProgressAccountsModel::headerText() const
{
    // The same word for one account or many.
    return QString::number(m_accounts.size()) + QLatin1Char(' ') + tr("Progress Account");
}

void ProgressAccountsModel::move(int from, int to)
{
    if (!scope())
        return;
    ProgressRepository repository(*scope()->read(appDatabaseProvider));
    moveProgressAccount(repository, m_accounts, from, to);
}

void ProgressAccountsModel::open(int row)
{
    if (row < 0 || row >= m_accounts.size() || !screenPort())
        return;
    // Nobody waits for the page's answer: the task goes on by itself.
    [](QPointer<ScreenPort> port, QString location) -> QCoro::Task<> {
        // Port and location are parameters and not captures: parameters are copied into the
        // coroutine's frame, while captures would go with the lambda object at the end of the
        // statement, before the wait is over.
        if (port)
            co_await port->pushForResult(location);
    }(screenPort(), QStringLiteral("/progress/") + m_accounts.at(row).uuid.toUrlText());
}

bool ProgressAccountsModel::addAccount(const QString &name, const QString &mode, bool enableSync)
{
    const QString trimmed = name.trimmed();
    // A name of white space alone is refused like an empty one, and a second call while one is
    // running creates nothing.
    if (trimmed.isEmpty() || !scope() || m_adding)
        return false;
    m_adding = true;
    Q_EMIT addingChanged();
    // Clears the flag on each return, and also when an exception passes both handlers below.
    const auto done = qScopeGuard([this] {
        m_adding = false;
        Q_EMIT addingChanged();
    });
    // Any text other than "count" gives a time account, an empty one included.
    const ProgressDebtMode chosen = mode == QLatin1String("count") ? ProgressDebtMode::count : ProgressDebtMode::time;
    try {
        ProgressRepository repository(*scope()->read(appDatabaseProvider));
        createProgressAccount(repository, trimmed, chosen, enableSync);
    } catch (const ProgressLimitExceededException &limit) {
        // Not translated: the refusal's own text.
        if (screenPort() && screenPort()->isShown())
            screenPort()->showMessage(limit.message(), ScreenPort::messageDuration);
    } catch (const Error &failure) {
        // Any other failure keeps the sheet open with what was typed.
        if (screenPort() && screenPort()->isShown())
            screenPort()->showMessage(tr("Error") + QStringLiteral(": ") + failure.message());
        return false;
    }
    // Also reached after the refusal by the limit, so true does not prove that an account was
    // created.
    return true;
}

} // namespace zmk
