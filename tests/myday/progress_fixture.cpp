#include "progress_fixture.h"

#include "progress/progress_accounts.h"
#include "progress/progress_repository.h"
#include "state/list_filter.h"
#include "state/providers.h"

#include <cmath>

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
    switch (account.mode) {
    case ProgressDebtMode::count:
        account.times = std::llround(balance);
        break;
    case ProgressDebtMode::time:
        account.duration = std::chrono::milliseconds(std::llround(balance * 60'000));
        break;
    case ProgressDebtMode::customInt:
        account.intValue = std::llround(balance);
        break;
    case ProgressDebtMode::customFloat:
        account.floatValue = balance;
        break;
    }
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
