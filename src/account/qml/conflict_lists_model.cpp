#include "account/qml/conflict_lists_model.h"

#include "database/day_repositories.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "platform/reactive/delay.h"
#include "platform/screen_port.h"
#include "platform/stream.h"
#include "progress/progress_repository.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>
#include <functional>

namespace zmk {

namespace {

QVariantMap entry(const QString &type, const Uuid &uuid, const QString &title)
{
    return QVariantMap{
        {QStringLiteral("type"), type}, {QStringLiteral("uuid"), uuid.toUrlText()}, {QStringLiteral("title"), title}};
}

} // namespace

ConflictListsModel::ConflictListsModel(QObject *parent) : QObject(parent) {}

ConflictListsModel::~ConflictListsModel() = default;

void ConflictListsModel::componentComplete()
{
    if (m_db)
        return;
    if (ProviderContainer *scope = engineScope(qmlEngine(this))) {
        attach(*scope->read(appDatabaseProvider));
        loadLocalData();
    }
}

void ConflictListsModel::attach(db::AppDatabase &database, Scheduler *scheduler)
{
    m_db = &database;
    if (!scheduler) {
        m_ownScheduler = std::make_unique<EventLoopScheduler>();
        scheduler = m_ownScheduler.get();
    }
    m_scheduler = scheduler;
}

QObject *ConflictListsModel::port() const
{
    return m_port.data();
}

void ConflictListsModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    emit portChanged();
}

bool ConflictListsModel::shown() const
{
    return m_port && m_port->isShown();
}

void ConflictListsModel::refresh()
{
    for (std::optional<QVariantList> &list : m_lists)
        list.reset();
    emit listsChanged();
    loadLocalData();
}

QCoro::Task<void> ConflictListsModel::loadLocalData()
{
    if (!m_db)
        co_return;
    const QPointer<ConflictListsModel> self(this);
    db::AppDatabase &database = *m_db;
    Scheduler &scheduler = *m_scheduler;
    // The reads, in their order; each on a later turn of the event loop than the one before.
    const std::function<QVariantList()> reads[4] = {
        [&] {
            QVariantList out;
            for (const Task &t : db::TaskRepository::of(database).listConflicted())
                out << entry(QStringLiteral("task"), t.uuid.value_or(Uuid()), t.content);
            return out;
        },
        [&] {
            QVariantList out;
            for (const Plan &p : db::PlanRepository::of(database).listConflicted())
                out << entry(QStringLiteral("plan"), p.uuid, p.model.descText());
            return out;
        },
        [&] {
            QVariantList out;
            for (const ProgressDebtModel &m : ProgressRepository(database).listConflicted())
                out << entry(QStringLiteral("progress"), m.uuid, m.name);
            return out;
        },
        [&] {
            QVariantList out;
            for (const PlanCatg &c : db::PlanCategoryRepository::of(database).listConflicted())
                out << entry(QStringLiteral("catg"), c.uuid, c.name);
            return out;
        },
    };
    for (int i = 0; i < 4; ++i) {
        co_await delayFor(scheduler, std::chrono::milliseconds(0));
        if (!self || !shown())
            co_return;
        QVariantList list = reads[i]();
        if (!self || !shown())
            co_return;
        m_lists[i] = std::move(list);
        emit listsChanged();
    }
}

} // namespace zmk
