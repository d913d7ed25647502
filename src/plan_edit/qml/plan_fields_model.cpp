/*
 * Turns the plan draft into the values of the edit page's fields and sends the user's edits back
 * to the draft. Most getters read the draft at each call and are announced by the base class's
 * change signal; without a draft they give neutral values and the setters do nothing. Two things
 * are kept here instead: the category list, delivered by a provider once a scope is attached, and
 * the detail rows, which are computed from the stored plan and rebuilt for another editor, a new
 * scope or a language change.
 */
#include "plan_fields_model.h"

#include "plan_edit/plan_reminder.h"
#include "service/sync/sync_providers.h"
#include "state/engine_scope.h"
#include "task/task_providers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <algorithm>

namespace zmk {

namespace {

std::optional<DateTime> localTime(const std::optional<DateTime> &time)
{
    return time ? std::optional<DateTime>(time->toLocal()) : std::nullopt;
}

} // namespace

PlanFieldsModel::PlanFieldsModel(QObject *parent) : PlanDraftBlock(parent)
{
    // The chosen category is part of the draft holder; the rows are the stored plan's, so they follow only another
    // editor (and the language).
    connect(this, &PlanDraftBlock::changed, this, &PlanFieldsModel::categoriesChanged);
    connect(this, &PlanDraftBlock::editorChanged, this, &PlanFieldsModel::showDetails);
}

bool PlanFieldsModel::eventFilter(QObject *watched, QEvent *event)
{
    // The rows hold text made when they were built, so a language change has to build them again.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        showDetails();
    return PlanDraftBlock::eventFilter(watched, event);
}

PlanFieldsModel::~PlanFieldsModel()
{
    // The subscription's callback uses this object, so it is dropped first, while the other
    // members still exist.
    m_categoryList = {};
}

void PlanFieldsModel::componentComplete()
{
    if (!m_scope) {
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
    }
}

void PlanFieldsModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    // The callback replaces the whole list and emits categoriesChanged, which also makes QML look
    // up the chosen category again: a choice that was not found while the list was loading appears
    // once it arrives.
    m_categoryList = m_scope->listen(
        planCatgProvider,
        [this](const AsyncValue<QList<PlanCatg>> &list) {
            // Loading and failing offer no category, only "Uncategorized".
            m_categories = list.hasData() ? list.requireValue() : QList<PlanCatg>{};
            Q_EMIT categoriesChanged();
        },
        true);
    showDetails();
}

QString PlanFieldsModel::match() const
{
    return draft() ? draft()->match() : QStringLiteral("any");
}

double PlanFieldsModel::timeTakenSeconds() const
{
    const std::optional<Duration> taken = draft() ? draft()->timeTaken() : std::nullopt;
    // Durations count microseconds: 2500000 becomes 2.5 seconds.
    return taken ? double(taken->count()) / 1e6 : 0;
}

bool PlanFieldsModel::canClearTimeTaken() const
{
    const std::optional<Duration> taken = draft() ? draft()->timeTaken() : std::nullopt;
    return taken && *taken >= Duration(1);
}

bool PlanFieldsModel::hasParent() const
{
    return draft() && draft()->hasParent();
}

QVariantList PlanFieldsModel::categories() const
{
    QVariantList list;
    for (const PlanCatg &c : m_categories)
        list.append(QVariantMap{{QStringLiteral("uuid"), c.uuid.toUrlText()}, {QStringLiteral("name"), c.name}});
    return list;
}

QVariant PlanFieldsModel::category() const
{
    const std::optional<Uuid> chosen = draft() ? idOrNone(draft()->category()) : std::nullopt;
    if (!chosen)
        return {};
    const auto found = std::find_if(m_categories.begin(), m_categories.end(),
                                    [&](const PlanCatg &c) { return c.uuid == *chosen; });
    // A chosen category missing from the list reads as none, but the draft keeps its id.
    if (found == m_categories.end())
        return {};
    return QVariantMap{{QStringLiteral("uuid"), found->uuid.toUrlText()}, {QStringLiteral("name"), found->name}};
}

QString PlanFieldsModel::reminderTitle() const
{
    const std::optional<ReminderWarning> warning = reminderWarning(model());
    return warning ? warning->title : QString();
}

QStringList PlanFieldsModel::reminderReasons() const
{
    const std::optional<ReminderWarning> warning = reminderWarning(model());
    return warning ? warning->reasons : QStringList();
}

QString PlanFieldsModel::packPlanPath() const
{
    return draft() ? draft()->plan().packPlanPath : QString();
}

void PlanFieldsModel::showDetails()
{
    // Without a draft both parts are emptied, so no rows of the former plan stay on the page.
    const PlanModelDraftNotifier *holder = draft();
    if (!holder) {
        m_detailsHead.setRows({});
        m_detailsTail.setRows({});
        return;
    }
    const Plan &plan = holder->plan();
    QList<SyncDevice> devices;
    if (m_scope)
        for (const sync::Client &client : knownSyncDevices(*m_scope))
            devices.append(SyncDevice{client.clientId, client.name});
    // The rows of the stored plan (not the draft); the pack origin row is the tile between the two parts.
    const QList<DetailRow> rows = planDetailsRows(plan.model.active, localTime(plan.updatedAt),
                                                  localTime(plan.createdAt), plan.packPlanPath,
                                                  syncInfoOf(plan.sync), devices);
    // The times come first, then (as the tile) the pack origin, then the sync rows.
    qsizetype split = 0;
    // The creation time is the last row of the head. With it at index 2 of five rows, split stops
    // at 2, the head takes rows 0 to 2 and the tail rows 3 and 4. If it is missing, split reaches
    // the end, the head takes every row and the tail is empty.
    while (split < rows.size() && qstrcmp(rows[split].label, "Create At") != 0)
        ++split;
    const QList<DetailRow> head = rows.mid(0, split + 1);
    QList<DetailRow> tail = rows.mid(split + 1);
    // The tile between the two parts shows the pack origin, so its row is taken out of the tail to
    // avoid showing it twice. Labels are compared untranslated, so this and the search above
    // depend on the exact texts planDetailsRows() uses.
    if (!tail.isEmpty() && qstrcmp(tail.first().label, "Plan Pack") == 0)
        tail.removeFirst();
    m_detailsHead.setRows(head);
    m_detailsTail.setRows(tail);
}

void PlanFieldsModel::setMatch(const QString &value)
{
    // Compared with match(), so choosing the value already shown does not touch the draft.
    if (draft() && value != match())
        draft()->setMatch(value);
}

void PlanFieldsModel::addTag(const QString &text)
{
    if (draft())
        draft()->addTag(text);
}

void PlanFieldsModel::removeTag(const QString &text)
{
    if (draft())
        draft()->removeTag(text);
}

void PlanFieldsModel::addExcept(const QString &text)
{
    if (draft())
        draft()->addExcept(text);
}

void PlanFieldsModel::removeExcept(const QString &text)
{
    if (draft())
        draft()->removeExcept(text);
}

void PlanFieldsModel::setTimeTakenSeconds(double seconds)
{
    // Negative values and NaN fail this test and leave the draft alone. 1.5 seconds is stored as
    // 1500000 microseconds, and fractions of a microsecond are cut off.
    if (draft() && seconds >= 0)
        draft()->setTimeTaken(Duration(qint64(seconds * 1e6)));
}

void PlanFieldsModel::clearTimeTaken()
{
    if (draft())
        draft()->setTimeTaken(std::nullopt);
}

void PlanFieldsModel::setComment(const QString &text)
{
    // A text field that sends back the comment it was just given causes no write, and so no
    // further change notice.
    if (draft() && text != model().comment)
        draft()->setComment(text);
}

void PlanFieldsModel::chooseCategory(const QString &uuid)
{
    if (!draft())
        return;
    std::optional<Uuid> chosen;
    if (!uuid.isEmpty()) {
        try {
            chosen = Uuid::fromUrlText(uuid);
        } catch (const std::exception &) {
            // A malformed id keeps the category chosen before; only an empty text clears it.
            return;
        }
    }
    draft()->setCategory(chosen);
}

} // namespace zmk
