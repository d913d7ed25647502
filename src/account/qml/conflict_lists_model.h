#pragma once

// The sync dashboard's lists of records in conflict (sync status conflict, not deleted), whose rows open their
// records' own pages (where the editor offers "Resolve Conflict"): the tasks, the plans, the progress accounts and
// the plan categories, read one after the other in that order, each list set (and shown) right after its own read.
// A dashboard that is no longer shown reads no further list. Until its read completes a list is not loaded
// (`…Loaded` false); a failed read leaves it and the later ones so, until the next refresh. The lists are read
// when the dashboard opens and on its refresh only: later changes of the tables do not reach them.
//
// Each entry is { type: the conflict page's route type, uuid: Uuid::toUrlText, title: the record's name, item: the
// value its ordinary list row takes } where item is, by list: a DayItemValue of the task with its own order number
// (TaskListRow), a PlanValue (PlanCard), none for a progress account, whose entry holds the card's texts instead
// (name, subtitle, value, warning, deleted: ProgressAccountCard), and the PlanCatg (PlanCatgTile).

#include "model/plan_catg.h"
#include "model/progress.h"
#include "model/task.h"
#include "plan/plan.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include <optional>

namespace zmk {

class ProviderContainer;
class Scheduler;
class ScreenPort;

namespace db {
class AppDatabase;
}

class ConflictListsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The dashboard's screen port (a ScreenPort): the lists stop loading once its page is gone.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // Each list tells its own change, so that the rows of the others stay as they are; listsChanged follows
    // every change of any of them.
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY tasksChanged)
    Q_PROPERTY(QVariantList plans READ plans NOTIFY plansChanged)
    Q_PROPERTY(QVariantList progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(bool tasksLoaded READ tasksLoaded NOTIFY tasksChanged)
    Q_PROPERTY(bool plansLoaded READ plansLoaded NOTIFY plansChanged)
    Q_PROPERTY(bool progressLoaded READ progressLoaded NOTIFY progressChanged)
    Q_PROPERTY(bool categoriesLoaded READ categoriesLoaded NOTIFY categoriesChanged)
    // The UI language ("en", "es", "ja", "zh"): the progress accounts' status words follow it.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    explicit ConflictListsModel(QObject *parent = nullptr);
    ~ConflictListsModel() override;

    void classBegin() override {}
    // Loads the lists when the dashboard is first shown.
    void componentComplete() override;
    // Reads from `database`, stepping between the reads on `scheduler` (the event loop when none).
    void attach(db::AppDatabase &database, Scheduler *scheduler = nullptr);

    QObject *port() const;
    void setPort(QObject *port);
    QVariantList tasks() const;
    QVariantList plans() const;
    QVariantList progress() const;
    QVariantList categories() const;
    bool tasksLoaded() const { return m_tasks.has_value(); }
    bool plansLoaded() const { return m_plans.has_value(); }
    bool progressLoaded() const { return m_progress.has_value(); }
    bool categoriesLoaded() const { return m_categories.has_value(); }
    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    // The dashboard's refresh: every list back to not loaded, then loaded again.
    Q_INVOKABLE void refresh();
    // A tap on a progress account's card: its page (route "progressEdit") over the dashboard. Nothing for an
    // account without id or once the dashboard is gone.
    Q_INVOKABLE void openProgress(const QString &uuid);
    // Reads the four lists in order; completes when the loading stops (all read, the page gone, or a read failed,
    // which then raises).
    QCoro::Task<void> loadLocalData();

signals:
    void portChanged();
    void tasksChanged();
    void plansChanged();
    void progressChanged();
    void categoriesChanged();
    void listsChanged();
    void languageChanged();

private:
    bool shown() const;

    QPointer<ScreenPort> m_port;
    db::AppDatabase *m_db = nullptr;
    Scheduler *m_scheduler = nullptr;
    std::unique_ptr<Scheduler> m_ownScheduler;
    std::optional<QList<Task>> m_tasks;
    std::optional<QList<Plan>> m_plans;
    std::optional<QList<ProgressDebtModel>> m_progress;
    std::optional<QList<PlanCatg>> m_categories;
    QString m_language = QStringLiteral("en");
};

} // namespace zmk
