/*
 * Stores progress accounts, their logs and plans linked to them for QML tests, in the database
 * that the scope provides, and reads them back as texts and maps. An amount arrives as one number
 * whose meaning follows the account's mode: minutes for a time account, the plain value otherwise.
 * The id that addAccount returns is what the account, log and plan methods take, while the filter
 * setters touch nothing but the scope's state.
 */
#include "progress_fixture.h"

#include "database/plan_repository.h"
#include "platform/json.h"
#include "progress/progress_changes.h"

#include "progress/progress_accounts.h"
#include "progress/progress_repository.h"
#include "progress/progress_values.h"
#include "state/list_filter.h"
#include "state/providers.h"


namespace zmk::testing {

// Empties these two tables and nothing else: plans from addLinkedPlan and the scope's filters stay
// as they are.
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
    // Trashed accounts are passed along too when the next seq is worked out.
    ProgressDebtModel account = newProgressAccount(name, enumFromName<ProgressDebtMode>(mode), true,
                                                   nextAccountSeq(repository.accounts(true)));
    account.direction = forward ? ProgressDebtDirection::forward : ProgressDebtDirection::reverse;
    // The factor turns minutes into milliseconds, so a balance of 1.5 on a time account becomes
    // 90,000. The result comes back as four separate amounts, copied one by one below.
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

QVariantMap ProgressFixture::account(const QString &id) const
{
    const std::optional<ProgressDebtModel> a =
        ProgressRepository(*m_scope.read(appDatabaseProvider)).findByUuid(Uuid::fromUrlText(id));
    if (!a)
        return {};
    // Numbers are handed over as double, the number type of QML's JavaScript, which holds whole
    // numbers exactly up to 2^53. "duration" is in milliseconds, and an unset "floatValue" arrives
    // as undefined, distinct from 0.
    return {{"name", a->name},
            {"desc", a->desc},
            {"mode", enumName(a->mode)},
            {"direction", enumName(a->direction)},
            {"times", double(a->times)},
            {"duration", double(std::chrono::duration_cast<std::chrono::milliseconds>(a->duration).count())},
            {"intValue", double(a->intValue)},
            {"floatValue", a->floatValue ? QVariant(*a->floatValue) : QVariant()},
            {"timesSum", double(a->timesSum)},
            {"durationSum", double(a->durationSum)},
            {"intSum", double(a->intSum)},
            {"floatSum", a->floatSum},
            {"deleted", a->deleted}};
}

QStringList ProgressFixture::logs(const QString &id) const
{
    QStringList out;
    // One text per log: reason, change in times, change in milliseconds. A change of 3 times and 2
    // minutes ends in "3 120000"; the whole-number and decimal amounts are not shown.
    for (const TaskPgrLogModel &log :
         ProgressRepository(*m_scope.read(appDatabaseProvider)).logsOfAccount(Uuid::fromUrlText(id)))
        out << enumName(log.reason) + QLatin1Char(' ') + QString::number(log.delta4times) + QLatin1Char(' ') +
                   QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(log.delta4duration).count());
    return out;
}

QString ProgressFixture::unknownId() const
{
    // A random id, so in practice it matches no stored account.
    return Uuid::randomV4().toUrlText();
}

void ProgressFixture::setIncludeDeleted(bool include)
{
    // Changes one flag on a copy of the current filter and writes it back, so the other fields
    // survive; setShowHidden works alike, and the two can be combined in either order.
    SearchModel filter = m_scope.read(filterProvider);
    filter.includeDeleted = include;
    m_scope.notifier(filterProvider)->plain().update(filter);
}

void ProgressFixture::setShowHidden(bool show)
{
    SearchModel filter = m_scope.read(filterProvider);
    filter.showHidden = show;
    m_scope.notifier(filterProvider)->plain().update(filter);
}

void ProgressFixture::addLog(const QString &id, const QString &reason, double amount)
{
    db::AppDatabase &db = *m_scope.read(appDatabaseProvider);
    const Uuid uuid = Uuid::fromUrlText(id);
    // The account is read first because its mode decides how the amount converts; with an unknown
    // id nothing is recorded.
    const std::optional<ProgressDebtModel> account = ProgressRepository(db).findByUuid(uuid);
    if (!account)
        return;
    // The sign is kept: -5 on a time account becomes -300,000 milliseconds.
    const ProgressAmount change = ProgressAmount::fromValue(
        account->mode, account->mode == ProgressDebtMode::time ? amount * 60'000 : amount);
    recordProgressChange(db, uuid, change.duration, change.times, enumFromName<ProgressLogReason>(reason),
                         change.floatAmount, change.intAmount);
}

QString ProgressFixture::searchProgress() const
{
    // Read from the search's own filter, not from the list filter that the two setters above
    // change.
    const std::optional<Uuid> id = m_scope.read(searchProvider).pgrId;
    return id ? id->toUrlText() : QString();
}

void ProgressFixture::purge(const QString &id)
{
    // Goes further than addAccount's `deleted`, which leaves a row that stored() still lists with
    // "!".
    ProgressRepository(*m_scope.read(appDatabaseProvider)).purgeAccount(Uuid::fromUrlText(id));
}

void ProgressFixture::addLinkedPlan(const QString &desc, const QString &id, const QString &reason, int minutes,
                                    bool hidden)
{
    // The trigger makes the plan due every day, so a test need not pick a date.
    PlanModel model = PlanModel::fromJson(
        parseJson(QStringLiteral(R"({"desc":"","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false})")));
    model.desc = toJson(desc);
    // The style is set when at least one of the two is wanted; 0 or negative minutes leave the
    // time taken unset.
    if (minutes > 0 || hidden) {
        StyleModel style;
        if (minutes > 0)
            style.timeTaken = std::chrono::minutes(minutes);
        if (hidden)
            style.hide = true;
        model.style = style;
    }
    db::PlanRepository &plans = db::PlanRepository::of(*m_scope.read(appDatabaseProvider));
    // The seq follows the number of live plans: 1024 for the first, 3072 when two are already
    // there.
    plans.addPlan(Plan::create(model, PlanCreateOptions{.seq = 1024LL * (plans.countLivePlans() + 1),
                                                        .progressId = Uuid::fromUrlText(id),
                                                        .pgReason = enumFromName<PgReason>(reason)}));
}

} // namespace zmk::testing
