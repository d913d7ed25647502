/*
 * Collects the records in sync conflict from four repositories and hands them to QML as lists of
 * maps. A database comes from the engine's scope on completion or from a caller's attach;
 * loadLocalData then fills one optional list after another, and refresh empties them and starts
 * the reading again. The getters build their maps anew on each call, so a bound view sees new data
 * only after a change signal. Until attach has set the database, loadLocalData ends without
 * reading.
 */
#include "account/qml/conflict_lists_model.h"

#include "database/day_repositories.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "platform/reactive/delay.h"
#include "platform/screen_port.h"
#include "platform/stream.h"
#include "plan_edit/qml/category_values.h"
#include "plan_edit/qml/plan_value.h"
#include "progress/progress_display.h"
#include "progress/progress_repository.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/qml/day_item_value.h"

#include <QQmlEngine>
#include <functional>

namespace zmk {

namespace {

// An `item` left out travels as an invalid QVariant, which QML sees as undefined; the progress
// entries use this.
QVariantMap entry(const QString &type, const Uuid &uuid, const QString &title, const QVariant &item = {})
{
    return QVariantMap{{QStringLiteral("type"), type},
                       {QStringLiteral("uuid"), uuid.toUrlText()},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("item"), item}};
}

// A list not yet loaded and a loaded one without records both come out empty here; only the
// matching `…Loaded` property tells them apart.
template <typename T, typename ToEntry>
QVariantList entriesOf(const std::optional<QList<T>> &list, ToEntry toEntry)
{
    QVariantList out;
    if (list)
        for (const T &record : *list)
            out << toEntry(record);
    return out;
}

} // namespace

ConflictListsModel::ConflictListsModel(QObject *parent) : QObject(parent) {}

ConflictListsModel::~ConflictListsModel() = default;

void ConflictListsModel::componentComplete()
{
    // A database attached earlier wins over the engine's, and no loading starts here then: whoever
    // attached it also calls loadLocalData or refresh.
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
    // m_scheduler is a plain pointer: the model owns the scheduler only when it made one itself,
    // and a scheduler passed in has to outlive the loading.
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
    // An object of another type casts to null and so counts as no port: shown() turns false and a
    // running load stops at its next step.
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    emit portChanged();
}

QVariantList ConflictListsModel::tasks() const
{
    // A task without a uuid is listed under the zero uuid.
    return entriesOf(m_tasks, [](const Task &task) {
        // The row of the day view's lists: the task with its own order number, no sub-items, no inferred time.
        return entry(QStringLiteral("task"), task.uuid.value_or(Uuid()), task.content,
                     DayItemValue::wrap(TaskWrapper::task(task.seq, task)));
    });
}

QVariantList ConflictListsModel::plans() const
{
    return entriesOf(m_plans, [](const Plan &plan) {
        return entry(QStringLiteral("plan"), plan.uuid, plan.model.descText(), PlanValue::wrap(plan));
    });
}

QVariantList ConflictListsModel::progress() const
{
    return entriesOf(m_progress, [](const ProgressDebtModel &account) {
        QVariantMap out = entry(QStringLiteral("progress"), account.uuid, account.name);
        out.insert(QStringLiteral("name"), account.name);
        out.insert(QStringLiteral("subtitle"),
                   progressStatusText(account) + QLatin1Char(' ') + progressUnsignedValueText(account));
        out.insert(QStringLiteral("value"), progressValueText(account));
        out.insert(QStringLiteral("warning"), progressIsWarning(account));
        out.insert(QStringLiteral("deleted"), account.deleted);
        return out;
    });
}

QVariantList ConflictListsModel::categories() const
{
    return entriesOf(m_categories, [](const PlanCatg &category) {
        return entry(QStringLiteral("catg"), category.uuid, category.name, QVariant::fromValue(category));
    });
}

void ConflictListsModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
    // The status words are made in the getter, so the signals are enough to have them rebuilt. A
    // list that is not loaded or has no accounts shows no words, and nothing is told.
    if (m_progress && !m_progress->isEmpty()) {
        emit progressChanged();
        emit listsChanged();
    }
}

void ConflictListsModel::openProgress(const QString &uuid)
{
    const Uuid id = Uuid::fromUrlText(uuid);
    // shown() also proves that m_port is not null, which the push below relies on.
    if (uuid.isEmpty() || id.isZero() || !shown())
        return;
    // Nobody waits for the account page's answer: the push runs on by itself.
    m_port->pushNamedForResult(QStringLiteral("progressEdit"), {{QStringLiteral("progressId"), id.toUrlText()}});
}

bool ConflictListsModel::shown() const
{
    return m_port && m_port->isShown();
}

void ConflictListsModel::refresh()
{
    // All four lists are emptied before the first signal, so a handler that looks at several of
    // them finds none still holding old records.
    m_tasks.reset();
    m_plans.reset();
    m_progress.reset();
    m_categories.reset();
    emit tasksChanged();
    emit plansChanged();
    emit progressChanged();
    emit categoriesChanged();
    emit listsChanged();
    loadLocalData();
}

QCoro::Task<void> ConflictListsModel::loadLocalData()
{
    if (!m_db)
        co_return;
    // The model may be deleted while the coroutine waits. The guard and the two references live in
    // the coroutine's own frame, so they can be used without going through `this`.
    const QPointer<ConflictListsModel> self(this);
    db::AppDatabase &database = *m_db;
    Scheduler &scheduler = *m_scheduler;
    // The reads, in their order, each storing its list and telling its change; each on a later turn of the event
    // loop than the one before.
    const std::function<void()> reads[4] = {
        [&] {
            m_tasks = db::TaskRepository::of(database).listConflicted();
            emit tasksChanged();
        },
        [&] {
            m_plans = db::PlanRepository::of(database).listConflicted();
            emit plansChanged();
        },
        [&] {
            m_progress = ProgressRepository(database).listConflicted();
            emit progressChanged();
        },
        [&] {
            m_categories = db::PlanCategoryRepository::of(database).listConflicted();
            emit categoriesChanged();
        },
    };
    for (const std::function<void()> &read : reads) {
        // The delay of 0 ms still gives up the turn, before the first read too: the caller gets
        // control back before any table is read, and the interface can draw between two reads.
        co_await delayFor(scheduler, std::chrono::milliseconds(0));
        // `self` is tested first because shown() and the read itself use members of the model.
        if (!self || !shown())
            co_return;
        // A failing read raises out of here: this list and the later ones stay not loaded.
        read();
        emit listsChanged();
    }
}

} // namespace zmk
