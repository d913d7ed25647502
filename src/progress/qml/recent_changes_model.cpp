/*
 * Takes one snapshot of an account's recent history and builds the section's texts, chart points
 * and log maps from it. Component completion, a new account and the account's loadedChanged each
 * call load(), which returns early until its conditions hold, so they may come in any order.
 * m_detail is both the result and the mark that loading is done; while it is empty, the getters
 * that read it fall back to neutral values.
 */
#include "progress/qml/recent_changes_model.h"

#include "progress/progress_values.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/store/task_store.h"

#include <QQmlEngine>

namespace zmk {

RecentChangesModel::RecentChangesModel(QObject *parent) : QObject(parent) {}

void RecentChangesModel::componentComplete()
{
    m_complete = true;
    load();
}

void RecentChangesModel::setAccount(QObject *account)
{
    auto *model = qobject_cast<ProgressAccountModel *>(account);
    if (model == m_account)
        return;
    // The old account must stop calling load(), or its later loadedChanged would act on the new
    // one.
    if (m_account)
        disconnect(m_account, nullptr, this, nullptr);
    m_account = model;
    if (m_account)
        connect(m_account, &ProgressAccountModel::loadedChanged, this, &RecentChangesModel::load);
    Q_EMIT changed();
    load();
}

void RecentChangesModel::load()
{
    // Once per section: saving on the page does not reload it.
    if (m_detail || !m_complete || !m_account || !m_account->found())
        return;
    ProviderContainer *scope = engineScope(qmlEngine(this));
    if (!scope)
        return;
    try {
        db::AppDatabase *db = scope->read(appDatabaseProvider);
        if (!db)
            return;
        const QString zone = scope->read(settingsProvider).timezone.value_or(QString());
        // The stored account is paired with the draft's mode, so an unsaved change of mode already
        // decides how the history is summarised.
        m_loadedAccount = m_account->state().initial();
        const ProgressDebtMode mode = m_account->state().draft().mode;
        TaskStore tasks(*db);
        m_detail = loadProgressDetail(*db, m_loadedAccount, mode, zone, tasks);
        m_points.clear();
        if (m_detail->history.account) {
            // Six days back plus today makes seven dates: when today is 10 March, the start passed
            // to the series is 4 March.
            const CivilDate today = progressToday(zone);
            ProgressDebtModel shown = *m_detail->history.account;
            shown.mode = mode;
            for (const ChartPoint &p :
                 progressSeries(today, m_detail->history.logs, shown, today.addDays(-6), zone, SeriesKind::value))
                m_points.append(QVariantMap{{QStringLiteral("date"), p.date.toText()},
                                            {QStringLiteral("value"), p.value},
                                            {QStringLiteral("showDot"), p.showDot}});
        }
    } catch (const std::exception &) {
        // The exception may come after m_detail was filled, while the points are being built.
        // Clearing both keeps a half-loaded section from showing and lets a later load() try
        // again.
        m_detail.reset();
        m_points.clear();
    }
    Q_EMIT changed();
}

QString RecentChangesModel::mode() const
{
    return m_detail ? enumName(m_detail->summary.mode) : QStringLiteral("time");
}

QString RecentChangesModel::unit() const
{
    return m_account ? m_account->state().draft().unit.value_or(QString()) : QString();
}

QString RecentChangesModel::initialText() const
{
    return m_detail ? formatProgressAmount(m_detail->summary.initial, m_detail->summary.mode, std::nullopt) : QString();
}

QString RecentChangesModel::changeText() const
{
    return m_detail ? formatProgressChange(m_detail->summary.change, m_detail->summary.mode, std::nullopt) : QString();
}

bool RecentChangesModel::changeNegative() const
{
    // The sign is taken in the summary's own mode; zero and an unloaded section both count as not
    // negative.
    return m_detail && m_detail->summary.change.valueFor(m_detail->summary.mode) < 0;
}

QVariantList RecentChangesModel::logs() const
{
    QVariantList out;
    if (m_detail)
        for (const TaskPgrLogModel &log : m_detail->recentLogs)
            out.append(logToMap(log));
    return out;
}

QString RecentChangesModel::progressId() const
{
    return m_detail ? m_loadedAccount.uuid.toUrlText() : QString();
}

QVariantMap RecentChangesModel::logToMap(const TaskPgrLogModel &log)
{
    // The duration goes out as a count of whole milliseconds: 1h30m becomes 5400000.
    QVariantMap map{{QStringLiteral("reason"), enumName(log.reason)},
                    {QStringLiteral("delta4duration"),
                     qint64(std::chrono::duration_cast<std::chrono::milliseconds>(log.delta4duration).count())},
                    {QStringLiteral("delta4times"), log.delta4times},
                    {QStringLiteral("createdAt"), log.createdAt}};
    // An absent amount leaves its key out, so a reader can tell it from a recorded zero.
    if (log.delta4int)
        map.insert(QStringLiteral("delta4int"), *log.delta4int);
    if (log.delta4float)
        map.insert(QStringLiteral("delta4float"), *log.delta4float);
    return map;
}

} // namespace zmk
