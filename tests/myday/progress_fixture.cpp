#include "progress_fixture.h"

#include "progress/progress_accounts.h"
#include "progress/progress_repository.h"
#include "progress/progress_values.h"
#include "state/list_filter.h"
#include "state/providers.h"


namespace zmk::testing {

void ProgressFixture::clear()
{
    db::AppDatabase &db = *m_scope.read(appDatabaseProvider);
    db.deleteWhere<db::TaskProgressLog>({});
    db.deleteWhere<db::TaskProgressSituation>({});
}

QString ProgressFixture::addAccount(const QString &name, const QString &mode, double balance, bool forward,
                                    bool deleted)
{
    ProgressRepository repository(*m_scope.read(appDatabaseProvider));
    ProgressDebtModel account = newProgressAccount(name, enumFromName<ProgressDebtMode>(mode), true,
                                                   nextAccountSeq(repository.accounts(true)));
    account.direction = forward ? ProgressDebtDirection::forward : ProgressDebtDirection::reverse;
    const ProgressAmount amount = ProgressAmount::fromValue(
        account.mode, account.mode == ProgressDebtMode::time ? balance * 60'000 : balance);
    account.duration = amount.duration;
    account.times = amount.times;
    account.intValue = amount.intAmount;
    account.floatValue = amount.floatAmount;
    // Stored live and then put in the trash, as the program does.
    const Uuid uuid = repository.addAccount(account);
    if (deleted)
        repository.deleteAccount(uuid);
    return uuid.toUrlText();
}

QStringList ProgressFixture::stored() const
{
    QStringList out;
    for (const ProgressDebtModel &account : ProgressRepository(*m_scope.read(appDatabaseProvider)).accounts(true))
        out << account.name + QLatin1Char(':') + enumName(account.mode) +
                   (account.sync.enableSync ? QString() : QStringLiteral(":nosync")) +
                   (account.deleted ? QStringLiteral("!") : QString());
    return out;
}

void ProgressFixture::setIncludeDeleted(bool include)
{
    SearchModel filter = m_scope.read(filterProvider);
    filter.includeDeleted = include;
    m_scope.notifier(filterProvider)->plain().update(filter);
}

} // namespace zmk::testing
