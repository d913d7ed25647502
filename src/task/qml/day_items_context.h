#pragma once

#include "model/date_time.h"
#include "platform/reactive/provider.h"
#include "platform/stream.h"
#include "task/selection.h"
#include "task/task_actions.h"
#include "platform/router/router.h"
#include "task/task_providers.h"
#include "task/task_row.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace zmk {

class Logger;

// What every day item control shares (the QML singleton "DayItems"): the store operations they start, the
// day the view shows, the selection of the day items and the router that opens an item's editor. Start-up
// installs the parts it has; tests install fakes.
class DayItemsContext : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DayItems)
    QML_SINGLETON
    // The calendar day the view shows, "YYYY-MM-DD"; empty while none is known.
    Q_PROPERTY(QString shownDate READ shownDate WRITE setShownDate NOTIFY shownDayChanged)
    // The view lists the undated tasks.
    Q_PROPERTY(bool dateUnspecified READ dateUnspecified WRITE setDateUnspecified NOTIFY shownDayChanged)
    // Moves on whenever the selection changes, so that bindings that ask isSelected are re-evaluated.
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionChanged)
    // A desktop platform: rows keep an empty trailing area for the pointer.
    Q_PROPERTY(bool desktop READ desktop CONSTANT)
    // The message of the last step of a control that failed; empty while none did.
    Q_PROPERTY(QString lastFailure READ lastFailure NOTIFY failureReported)

public:
    // No default: QML would make its own instance with it instead of asking create().
    explicit DayItemsContext(QObject *parent);
    ~DayItemsContext() override;

    // The instance QML gets; made on first use.
    static DayItemsContext *instance();
    static DayItemsContext *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The store operations; without them an action is logged and nothing happens.
    void setActions(std::shared_ptr<TaskActions> actions) { m_actions = std::move(actions); }
    TaskActions *actions() const { return m_actions.get(); }
    void setRouter(Router *router) { m_router = router; }
    void setLogger(std::shared_ptr<Logger> logger) { m_logger = std::move(logger); }
    // Follows the application's day view (`selectedDateProvider`, `dateIsUnspecifiedProvider`) and selection
    // (`selectedTasksProvider`) in `scope`, which outlives the context's use of it (until detachScope). Without a
    // scope the context keeps its own day and selection (tests).
    void attachScope(ProviderContainer &scope);
    void detachScope();
    // Rows in selection mode hold the selection: the context listens to the shared selection only while one does,
    // so that the selection ends with the last list that selects.
    void retainSelection();
    void releaseSelection();

    QString shownDate() const;
    void setShownDate(const QString &date);
    bool dateUnspecified() const { return m_shown.unspecified; }
    void setDateUnspecified(bool unspecified);
    const ShownDay &shownDay() const { return m_shown; }
    int selectionRevision() const { return m_selectionRevision; }
    bool desktop() const { return true; }

    Q_INVOKABLE bool isSelected(const QString &uuidText) const;
    Q_INVOKABLE void toggleSelected(const QString &uuidText);
    // Puts the page of `location` over the current one.
    Q_INVOKABLE void open(const QString &location);

    // The system's message of a failure (an Error's own text, else what()).
    static QString messageOf(const std::exception &error);
    // Reports the failure of a control's step: logged, never shown by the control (the lists show what the
    // store did).
    void reportFailure(const QString &step, const std::exception &error);
    QString lastFailure() const { return m_lastFailure; }

Q_SIGNALS:
    void shownDayChanged();
    void selectionChanged();
    void failureReported();

private:
    void showDay(const ShownDay &day);
    void selectionMoved();
    QSet<Uuid> selected() const;

    std::shared_ptr<TaskActions> m_actions;
    QPointer<Router> m_router;
    ShownDay m_shown;
    SelectionNotifier m_ownSelection;
    Subscription m_ownSelectionChanges;
    ProviderContainer *m_scope = nullptr;
    ProviderSubscription<DateTime> m_dateChanges;
    ProviderSubscription<bool> m_unspecifiedChanges;
    ProviderSubscription<QSet<Uuid>> m_selectionChanges;
    int m_selectionHolders = 0;
    int m_selectionRevision = 0;
    std::shared_ptr<Logger> m_logger;
    QString m_lastFailure;
};

} // namespace zmk
