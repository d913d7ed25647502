/*
 * Shows the triggers of a plan draft as list rows and runs the dialogs that add, replace or remove
 * one. Edits go to the draft, whose listener calls refresh() to rebuild the rows, so the flows
 * never change the rows themselves. A change in the sentence context refreshes them in the same
 * way. The draft is not owned: attach() moves the listener from one draft to the next, and
 * draftDestroyed() must be used instead once the draft is gone.
 */
#include "plan_triggers_model.h"

#include "state/engine_scope.h"
#include "trigger_flows.h"

#include <QQmlEngine>

namespace zmk {

PlanTriggersModel::PlanTriggersModel(QObject *parent) : QAbstractListModel(parent) {}

PlanTriggersModel::~PlanTriggersModel()
{
    // The draft may outlive this model, and its listener captures this, so it has to be removed
    // here.
    attach(nullptr);
}

int PlanTriggersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlanTriggersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case LabelRole:
        return row.label;
    case SentenceRole:
        return row.sentence;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanTriggersModel::roleNames() const
{
    return {{LabelRole, "label"}, {SentenceRole, "sentence"}};
}

void PlanTriggersModel::setPort(QObject *port)
{
    // An object of another kind becomes null and counts as no port, which blocks the dialogs.
    auto *next = qobject_cast<ScreenPort *>(port);
    if (next == m_port)
        return;
    m_port = next;
    Q_EMIT portChanged();
}

void PlanTriggersModel::attach(PlanModelDraftNotifier *draft)
{
    if (m_draft)
        m_draft->removeListener(m_listener);
    m_draft = draft;
    if (m_draft)
        m_listener = m_draft->addListener([this](const PlanModel &) { refresh(); });
    refresh();
}

void PlanTriggersModel::draftDestroyed()
{
    // Cleared before refresh(), which would otherwise read the triggers of the destroyed draft.
    m_draft = nullptr;
    m_listener = 0;
    refresh();
}

void PlanTriggersModel::attachScope(ProviderContainer &scope)
{
    m_context.attach(scope, [this] { refresh(); });
}

void PlanTriggersModel::componentComplete()
{
    if (!m_context.attached())
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attachScope(*scope);
}

void PlanTriggersModel::refresh()
{
    // The rows are read anew from the draft each time, as the list is rebuilt on every change of the draft.
    QList<Row> rows;
    if (m_draft) {
        for (const TriggerModel &trigger : m_draft->triggers()) {
            const std::optional<TriggerEditorKind> kind = editorKindOf(trigger);
            // A trigger that no simple form can show is labelled with its pattern instead of a
            // form name.
            rows.append(Row{kind ? enumName(*kind) : trigger.pattern(),
                            readableTriggerText(trigger, m_context.language(), m_context.names(),
                                                m_context.today())});
        }
    }
    // The same number of rows keeps the rows (and the delegates) and tells what changed.
    if (rows.size() == m_rows.size()) {
        m_rows = std::move(rows);
        // An empty list has no range to announce; with three rows the range is 0 to 2. The count
        // is unchanged here, so countChanged is not sent.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {LabelRole, SentenceRole});
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

void PlanTriggersModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

bool PlanTriggersModel::canWrite() const
{
    return m_port && m_port->isShown() && m_draft;
}

void PlanTriggersModel::addTrigger()
{
    // The returned task is dropped on purpose: the flow carries on by itself after its first wait.
    runAddTrigger();
}

void PlanTriggersModel::editTriggerAt(int index, bool simpleFormAllowed, bool deletable)
{
    runEditTriggerAt(index, simpleFormAllowed, deletable);
}

QCoro::Task<void> PlanTriggersModel::runAddTrigger()
{
    if (m_busy || !canWrite())
        co_return;
    QPointer<PlanTriggersModel> self(this);
    // Set before the wait, so a second tap while the dialog is open returns at the check above.
    setBusy(true);
    const std::optional<TriggerModel> trigger = co_await pickNewTrigger(*m_port);
    // The model can be destroyed during the wait; the local guard is tested before any member is
    // touched.
    if (!self)
        co_return;
    setBusy(false);
    // Checked again because the page may have been left, or the draft detached, while the dialog
    // was open.
    if (trigger && canWrite())
        m_draft->addTrigger(*trigger);
}

QCoro::Task<void> PlanTriggersModel::runEditTriggerAt(int index, bool simpleFormAllowed, bool deletable)
{
    if (m_busy || !canWrite() || index < 0 || index >= m_draft->triggers().size())
        co_return;
    QPointer<PlanTriggersModel> self(this);
    setBusy(true);
    // A fresh draft of the row's trigger: the list keeps its own until the dialog was saved.
    auto notifier = std::make_shared<TriggerDraftNotifier>(m_draft->triggers().at(index));
    const std::optional<bool> answer = co_await showTriggerEditorDialog(
        *m_port, notifier, {.deletable = deletable, .simpleFormAllowed = simpleFormAllowed});
    if (!self)
        co_return;
    setBusy(false);
    if (!answer || !canWrite())
        co_return;
    // The answer has three outcomes: none leaves the trigger as it was, true replaces it with the
    // dialog's draft, and false removes it.
    if (*answer)
        m_draft->replaceTriggerAt(index, notifier->draft());
    else
        m_draft->removeTriggerAt(index);
}

} // namespace zmk
