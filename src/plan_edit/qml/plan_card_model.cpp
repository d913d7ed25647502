/*
 * Presents one plan as a card and runs the card's actions. The getters work everything out from
 * the held plan on each call, so a new plan needs only the change signals, and without a plan they
 * give empty or neutral values. The scope supplies the selection, the date settings and the
 * database. Actions go through trigger(), which accepts only what the card offers at that moment,
 * and act(), which does the write and shows a failure on the port.
 */
#include "plan_card_model.h"

#include "database/plan_repository.h"
#include "model/date_helpers.h"
#include "plan_edit/trigger_sentence.h"
#include "plan_value.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/action_failure.h"
#include "task/task_providers.h"

#include <QQmlEngine>

namespace zmk {

namespace {

QColor colorOf(quint32 argb)
{
    // fromRgba() keeps the alpha byte, which building a QColor straight from the number would
    // drop: 0x80ff0000 stays a half-transparent red.
    return QColor::fromRgba(argb);
}

quint32 argbOf(const QColor &color)
{
    return color.rgba();
}

} // namespace

PlanCardModel::PlanCardModel(QObject *parent) : QObject(parent) {}

PlanCardModel::~PlanCardModel() = default;

void PlanCardModel::componentComplete()
{
    // A scope set earlier through attach() wins over the engine's.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void PlanCardModel::attach(ProviderContainer &scope)
{
    // Only the address is kept, so the scope must outlive its use by the card.
    m_scope = &scope;
    followSelection();
    // The summary and the details read the scope, so their text can change although the plan did
    // not.
    Q_EMIT planChanged();
}

QVariant PlanCardModel::plan() const
{
    return m_plan ? PlanValue::wrap(*m_plan) : QVariant();
}

void PlanCardModel::setPlan(const QVariant &plan)
{
    const std::optional<Plan> next = PlanValue::from(plan);
    if (next == m_plan)
        return;
    m_plan = next;
    Q_EMIT planChanged();
    // The selection did not change, but selected looks up this plan's id in it, so the answer may
    // differ for the new plan.
    Q_EMIT selectionChanged();
}

void PlanCardModel::setSelectionMode(bool on)
{
    if (on == m_selectionMode)
        return;
    m_selectionMode = on;
    // Entering the mode subscribes to the selection, leaving it drops the subscription.
    followSelection();
    Q_EMIT planChanged();
}

void PlanCardModel::setPort(QObject *port)
{
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    Q_EMIT portChanged();
}

void PlanCardModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PlanCardModel::followSelection()
{
    // The selection ends with the last card that selects: it is followed only in selection mode.
    m_selectionSub = {};
    // Without this the card would still count as selected after the mode ends, as selected() looks
    // only at this copy.
    m_selection.clear();
    if (m_scope && m_selectionMode)
        m_selectionSub = m_scope->listen(
            selectedPlansProvider,
            [this](const QSet<Uuid> &selection) {
                m_selection = selection;
                Q_EMIT selectionChanged();
            },
            true);
    Q_EMIT selectionChanged();
}

// ---- what the card shows ----

PlanCardTexts PlanCardModel::texts() const
{
    PlanCardTexts t;
    t.closed = tr("the plan is closed");
    // The %1 must survive translation: it is the place of the number of runs.
    t.skipNext = tr("skip next %1 runs");
    t.moreTriggers = tr("…");
    t.bySubPlans = tr("Triggered by sub-plans");
    t.missingTrigger = tr("Missing trigger");
    t.whenParent = tr("when parent plan is triggered");
    t.except = tr("Except");
    t.tags = tr("tags");
    return t;
}

QString PlanCardModel::uuid() const
{
    return m_plan ? m_plan->uuid.toUrlText() : QString();
}

QString PlanCardModel::title() const
{
    return m_plan ? planCardTitle(*m_plan) : QString();
}

bool PlanCardModel::deleted() const
{
    return m_plan && m_plan->deleted;
}

// Composes the trigger line; planTriggerSummary() gets a callback that words a single trigger.
// Language, date names and today are read once before it, so all triggers of the plan are worded
// against the same day.
QString PlanCardModel::summary() const
{
    if (!m_plan)
        return {};
    const SentenceLanguage language = sentenceLanguageOf(m_language);
    const DateLocaleNames names = m_scope ? m_scope->read(dateLocaleNamesProvider) : DateLocaleNames{};
    // Without a scope the day comes from the local clock.
    const CivilDate today = (m_scope ? m_scope->read(todayProvider) : DateTime::now(Zone::local())).date();
    return planTriggerSummary(
        *m_plan,
        [&](const TriggerModel &trigger) { return readableTriggerText(trigger, language, names, today); }, texts());
}

// Gathers the second part of the card. The getters below each call this anew and pick one field,
// turning an absent one into an empty text.
PlanCardDetails PlanCardModel::details() const
{
    if (!m_plan)
        return {};
    const std::optional<QString> zone = m_scope ? m_scope->read(settingsProvider).timezone : std::nullopt;
    return planCardDetails(*m_plan, summary(), nowInZone(zone.value_or(QString())), zone, texts());
}

bool PlanCardModel::showDetails() const
{
    return m_plan && details().shown();
}

QString PlanCardModel::timeTakenText() const
{
    return details().timeTaken.value_or(QString());
}

QString PlanCardModel::timeText() const
{
    return details().time.value_or(QString());
}

bool PlanCardModel::alarm() const
{
    return details().alarm;
}

QString PlanCardModel::tagsText() const
{
    return details().tags.value_or(QString());
}

int PlanCardModel::subCount() const
{
    return m_plan ? planSubCount(*m_plan) : 0;
}

PlanCardColors PlanCardModel::colors() const
{
    // With no plan the card takes the colours it stands on, at full opacity.
    if (!m_plan)
        return PlanCardColors{argbOf(m_surface), argbOf(m_text), 1};
    return planCardColors(*m_plan, m_ignoreColor, argbOf(m_surface), argbOf(m_text));
}

QColor PlanCardModel::background() const
{
    return colorOf(colors().background);
}

QColor PlanCardModel::foreground() const
{
    return colorOf(colors().foreground);
}

double PlanCardModel::contentOpacity() const
{
    return colors().opacity;
}

bool PlanCardModel::inConflict() const
{
    return m_plan && m_plan->sync.syncStatus == SyncStatus::conflict;
}

bool PlanCardModel::hidden() const
{
    // A plan without a style, or with hide unset, counts as not hidden.
    return m_plan && m_plan->model.style && m_plan->model.style->hide.value_or(false);
}

bool PlanCardModel::hasParent() const
{
    return m_plan && m_plan->link.hasParent();
}

QStringList PlanCardModel::actions() const
{
    return m_plan ? planCardActions(*m_plan, m_selectionMode, m_ignoreColor) : QStringList();
}

double PlanCardModel::paneFactor() const
{
    return m_plan ? planCardPaneFactor(*m_plan) : 0;
}

bool PlanCardModel::selected() const
{
    return m_plan && m_selection.contains(m_plan->uuid);
}

// ---- the actions ----

void PlanCardModel::open()
{
    if (!m_plan || !m_port || !m_port->isShown())
        return;
    QPointer<ScreenPort> port(m_port);
    const QString location = QStringLiteral("/plan/") + m_plan->uuid.toUrlText() + QStringLiteral("/edit");
    // The port and the location are parameters, not captures: a coroutine copies its parameters
    // into its own frame, while captures would vanish with the temporary lambda at the end of this
    // statement. The card itself may go while the page is open.
    [](QPointer<ScreenPort> port, QString location) -> QCoro::Task<void> {
        if (!port)
            co_return;
        QCoro::Task<QVariant> pushing = port->pushForResult(std::move(location));
        co_await pushing;
    }(port, location);
}

void PlanCardModel::toggleSelected()
{
    // Only the shared selection is changed; the card's own copy follows through its subscription.
    if (m_plan && m_scope && m_selectionMode)
        m_scope->notifier(selectedPlansProvider)->plain().toggle(m_plan->uuid);
}

// Runs one database write for the held plan, before returning. Whatever it throws ends here and
// becomes a message, which is dropped when the port is no longer shown.
void PlanCardModel::act(const std::function<void(db::AppDatabase &, const Uuid &)> &write)
{
    if (!m_plan || !m_scope)
        return;
    try {
        write(*m_scope->read(appDatabaseProvider), m_plan->uuid);
    } catch (...) {
        if (m_port && m_port->isShown())
            m_port->showMessage(actionFailureMessage(std::current_exception()));
    }
}

void PlanCardModel::trigger(const QString &action)
{
    // The offered actions are worked out again at the tap, so a name that no longer fits the
    // plan's state does nothing. While the confirmation is open, every action is refused.
    if (m_busy || !actions().contains(action))
        return;
    if (action == QLatin1String("delete"))
        act([](db::AppDatabase &db, const Uuid &plan) { db::PlanRepository::of(db).deletePlans({plan}); });
    else if (action == QLatin1String("copy"))
        act([](db::AppDatabase &db, const Uuid &plan) { clonePlanOnCard(db, plan); });
    else if (action == QLatin1String("restore"))
        act([](db::AppDatabase &db, const Uuid &plan) { db::PlanRepository::of(db).restorePlan(plan); });
    else if (action == QLatin1String("deleteForever"))
        runDeleteForever();
}

// Asks before the deletion that cannot be restored, with the plan's description as the question's
// text.
QCoro::Task<void> PlanCardModel::runDeleteForever()
{
    QPointer<PlanCardModel> self(this);
    QPointer<ScreenPort> port(m_port);
    if (!port || !m_plan)
        co_return;
    setBusy(true);
    ConfirmQuestion question{tr("Del Forever"), m_plan->model.descText(), tr("Del Forever")};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // The card may be destroyed while the question is open, so this comes before any use of a
    // member.
    if (!self)
        co_return;
    setBusy(false);
    // The answer is optional: a dismissed question holds no value and, like a plain no, differs
    // from true.
    if (answer != true || !port || !port->isShown())
        co_return;
    act([](db::AppDatabase &db, const Uuid &plan) { db::PlanRepository::of(db).deletePlanForever(plan); });
}

} // namespace zmk
