#pragma once

#include "plan/plan.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "plan_edit/plan_card.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

// The view model of one plan card (`PlanCard.qml`): what the card shows of its plan (plan_edit/plan_card.h) in the UI
// language, its selection circle (`selectedPlansProvider`, followed only in selection mode) and its actions: a tap
// opens the plan's editor; "Delete" moves the plan and its sub-plans to the trash, "Copy" stores a clone, "Restore"
// brings it back (the plan limit applies), "Del Forever" asks first. A failure is told on the page's port
// (actionFailureMessage) and nothing is opened.
class PlanCardModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The plan (a PlanValue).
    Q_PROPERTY(QVariant plan READ plan WRITE setPlan NOTIFY planChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY planChanged)
    // The plan's colour is not used (and the card offers no actions).
    Q_PROPERTY(bool ignoreColor MEMBER m_ignoreColor NOTIFY planChanged)
    // The page's screen port (a ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The UI language ("en", "zh", "ja", "es"): the trigger sentences follow it.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY planChanged)
    // The theme's surface and text colours, behind a card without a colour of its own.
    Q_PROPERTY(QColor surfaceColor MEMBER m_surface NOTIFY planChanged)
    Q_PROPERTY(QColor textColor MEMBER m_text NOTIFY planChanged)

    Q_PROPERTY(QString uuid READ uuid NOTIFY planChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(bool deleted READ deleted NOTIFY planChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY planChanged)
    Q_PROPERTY(bool showDetails READ showDetails NOTIFY planChanged)
    // Empty when there is none.
    Q_PROPERTY(QString timeTakenText READ timeTakenText NOTIFY planChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY planChanged)
    Q_PROPERTY(bool alarm READ alarm NOTIFY planChanged)
    Q_PROPERTY(QString tagsText READ tagsText NOTIFY planChanged)
    Q_PROPERTY(int subCount READ subCount NOTIFY planChanged)
    Q_PROPERTY(QColor background READ background NOTIFY planChanged)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY planChanged)
    // Half for a plan that is off.
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY planChanged)
    Q_PROPERTY(bool inConflict READ inConflict NOTIFY planChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY planChanged)
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY planChanged)
    // The slide actions by name ("delete", "copy", "deleteForever", "restore") and the share of the width they take.
    Q_PROPERTY(QStringList actions READ actions NOTIFY planChanged)
    Q_PROPERTY(double paneFactor READ paneFactor NOTIFY planChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PlanCardModel(QObject *parent = nullptr);
    ~PlanCardModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(ProviderContainer &scope);

    QVariant plan() const;
    void setPlan(const QVariant &plan);
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool on);
    QObject *port() const { return m_port; }
    void setPort(QObject *port);

    QString uuid() const;
    QString title() const;
    bool deleted() const;
    QString summary() const;
    bool showDetails() const;
    QString timeTakenText() const;
    QString timeText() const;
    bool alarm() const;
    QString tagsText() const;
    int subCount() const;
    QColor background() const;
    QColor foreground() const;
    double contentOpacity() const;
    bool inConflict() const;
    bool hidden() const;
    bool hasParent() const;
    QStringList actions() const;
    double paneFactor() const;
    bool selected() const;
    bool busy() const { return m_busy; }

    // A tap: the plan's editor.
    Q_INVOKABLE void open();
    Q_INVOKABLE void toggleSelected();
    // A slide action by its name.
    Q_INVOKABLE void trigger(const QString &action);

Q_SIGNALS:
    void planChanged();
    void portChanged();
    void selectionChanged();
    void busyChanged();

private:
    PlanCardTexts texts() const;
    PlanCardDetails details() const;
    PlanCardColors colors() const;
    void followSelection();
    void act(const std::function<void(db::AppDatabase &, const Uuid &)> &write);
    QCoro::Task<void> runDeleteForever();
    void setBusy(bool busy);

    ProviderContainer *m_scope = nullptr;
    std::optional<Plan> m_plan;
    bool m_selectionMode = false;
    bool m_ignoreColor = false;
    bool m_busy = false;
    QString m_language;
    QColor m_surface = Qt::white;
    QColor m_text = Qt::black;
    QPointer<ScreenPort> m_port;
    QSet<Uuid> m_selection;
    ProviderSubscription<QSet<Uuid>> m_selectionSub;
};

} // namespace zmk
