/*
 * Loads a stored plan by its id, or takes a copy's edit state handed in, and gives QML one editor
 * over its draft. The inputs may arrive in any order: load() does nothing until the component is
 * complete and a scope is attached, then it replaces the editor, hands its draft to the trigger
 * list and emits the change signals. The trigger list keeps a plain pointer to that draft, so it
 * is detached before an editor is replaced and told when one is destroyed. Saving passes on the
 * draft, while deleting, restoring and exporting go by the stored plan's id.
 */
#include "plan_edit/qml/plan_edit_page_model.h"

#include "database/plan_repository.h"
#include "plan_edit/plan_save.h"
#include "plan_edit/qml/plan_value.h"
#include "platform/errors.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace zmk {

PlanEditModel::PlanEditModel(PlanModelDraftNotifier state, ProviderContainer *scope, QObject *parent)
    : EntityEditModel(std::make_unique<PlanModelDraftNotifier>(std::move(state)), parent), m_scope(scope)
{
}

db::AppDatabase &PlanEditModel::database() const
{
    if (!m_scope)
        throw StateError(QStringLiteral("The plan editor has no database"));
    return *m_scope->read(appDatabaseProvider);
}

// A draft without an id stops here with an error, before delete, restore, export or copy can reach
// the repository or the router.
Uuid PlanEditModel::storedUuid() const
{
    const std::optional<Uuid> id = state().uuid();
    if (!id)
        throw StateError(QStringLiteral("Plan not found"));
    return *id;
}

// Nothing is awaited inside, so the write has ended when the call returns; an exception is kept in
// the task and reaches whoever awaits it. The other record actions that only write work the same
// way.
QCoro::Task<void> PlanEditModel::saveRecord()
{
    savePlanEdits(database(), state());
    co_return;
}

QCoro::Task<void> PlanEditModel::deleteRecord()
{
    db::PlanRepository::of(database()).deletePlans({storedUuid()});
    co_return;
}

QCoro::Task<void> PlanEditModel::restoreRecord()
{
    db::PlanRepository::of(database()).restorePlan(storedUuid());
    co_return;
}

QCoro::Task<void> PlanEditModel::deleteRecordForever()
{
    db::PlanRepository::of(database()).deletePlanForever(storedUuid());
    co_return;
}

QCoro::Task<bool> PlanEditModel::copyRecord(ScreenPort &port)
{
    if (copyMode() || !m_scope)
        co_return false;
    // The copy is a child of this editor and can die with it while the pushed page is open, hence
    // the guarded pointer. After the wait only locals are used, since this editor may be gone too.
    QPointer<PlanEditModel> copy = new PlanEditModel(PlanModelDraftNotifier::copyOf(state()), m_scope, this);
    const QString name = QStringLiteral("planEdit");
    const QVariantMap parameters{{QStringLiteral("planPk"), storedUuid().toUrlText()}};
    const QVariant extra = QVariant::fromValue<QObject *>(copy.data());
    const QVariant result = co_await port.pushNamedForResult(name, parameters, extra);
    if (copy)
        copy->deleteLater();
    // Only a real boolean true counts as saved: a page closed without a result, or with the text
    // "true", gives false.
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

void PlanEditModel::exportToClipboard(ScreenPort &port)
{
    try {
        // The JSON is built before the clipboard is written, so a failed export leaves the
        // clipboard as it was.
        port.clipboard().setText(db::exportPlanJson(database(), storedUuid()));
        port.showMessage(tr("Copied to clipboard"));
    } catch (const Error &e) {
        port.showMessage(tr("Error: ") + e.message());
    }
}

PlanEditPageModel::PlanEditPageModel(QObject *parent) : QObject(parent), m_triggers(new PlanTriggersModel(this)) {}

PlanEditPageModel::~PlanEditPageModel()
{
    // The list takes its listener off while the draft still exists, whatever the order in which
    // the child objects are deleted afterwards.
    m_triggers->attach(nullptr);
}

void PlanEditPageModel::componentComplete()
{
    m_complete = true;
    if (!m_scope) {
        if (ProviderContainer *scope = engineScope(qmlEngine(this))) {
            // attach() already loads, so returning here avoids reading the plan twice.
            attach(*scope); // loads
            return;
        }
    }
    load();
}

void PlanEditPageModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_triggers->attachScope(scope);
    load();
}

void PlanEditPageModel::setPlanId(const QString &id)
{
    if (id == m_planId)
        return;
    m_planId = id;
    load();
}

void PlanEditPageModel::setEditState(PlanEditModel *state)
{
    if (state == m_given)
        return;
    m_given = state;
    load();
}

QObject *PlanEditPageModel::port() const
{
    return m_port;
}

void PlanEditPageModel::setPort(QObject *port)
{
    if (port == m_port)
        return;
    m_port = port;
    m_triggers->setPort(port);
    Q_EMIT portChanged();
}

PlanEditModel *PlanEditPageModel::editor() const
{
    // While a given state is set, load() keeps no editor of its own, so once that state is
    // destroyed this answers null until the next load.
    return m_given ? m_given.data() : m_owned;
}

void PlanEditPageModel::load()
{
    if (!m_complete || !m_scope)
        return;
    // This must come before the old editor is dropped, because detaching calls into the old draft
    // to remove the listener.
    m_triggers->attach(nullptr);
    QObject::disconnect(m_draftConnection);
    // An editor replaced here goes later: its end must not take the trigger list's new draft away.
    QObject::disconnect(m_destroyedConnection);
    if (m_owned) {
        // Deletion is deferred because QML may still hold the old editor until loadedChanged makes
        // it read the new one.
        m_owned->deleteLater();
        m_owned = nullptr;
    }
    if (!m_given && !m_planId.isEmpty()) {
        std::optional<Plan> plan;
        try {
            plan = db::PlanRepository::of(*m_scope->read(appDatabaseProvider)).findPlan(Uuid::fromUrlText(m_planId));
        } catch (const Error &) {
            // An id that is not one, or a failed read: the page shows that the plan was not found.
        }
        if (plan)
            m_owned = new PlanEditModel(PlanModelDraftNotifier::fromPlan(*plan), m_scope, this);
    }
    if (PlanEditModel *model = editor()) {
        m_triggers->attach(&model->state());
        m_draftConnection =
            connect(model, &EntityEditModel::editStateChanged, this, &PlanEditPageModel::draftChanged);
        // A copy's state belongs to the page below, which can go first: the trigger list lets go of its draft.
        // `destroyed` comes after the editor's members, the draft among them, are gone, so the list must not
        // touch it any more.
        m_destroyedConnection =
            connect(model, &QObject::destroyed, this, [this] { m_triggers->draftDestroyed(); });
    }
    Q_EMIT loadedChanged();
    Q_EMIT draftChanged();
}

bool PlanEditPageModel::hasParent() const
{
    return editor() && editor()->state().hasParent();
}

bool PlanEditPageModel::unreadable() const
{
    return editor() && editor()->state().plan().isUnreadable();
}

QString PlanEditPageModel::descText() const
{
    return editor() ? editor()->state().currentDescText() : QString();
}

QVariant PlanEditPageModel::planValue() const
{
    if (!editor() || editor()->copyMode())
        return {};
    return PlanValue::wrap(editor()->state().plan());
}

QVariant PlanEditPageModel::at() const
{
    const std::optional<QString> text = editor() ? editor()->state().draft().at : std::nullopt;
    // QML gets null for no start time, which setAt() turns back into none.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

void PlanEditPageModel::setAt(const QVariant &text)
{
    if (!editor())
        return;
    // Null and undefined both clear the start time; an empty string is still a text and is passed
    // on as one.
    editor()->state().setAt(text.isNull() || !text.isValid() ? std::nullopt : std::optional<QString>(text.toString()));
}

void PlanEditPageModel::menuSelected(const QString &value)
{
    auto *port = qobject_cast<ScreenPort *>(m_port.data());
    if (!editor() || !port)
        return;
    if (value == QLatin1String("export"))
        editor()->exportToClipboard(*port);
}

} // namespace zmk
