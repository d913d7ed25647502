/*
 * Connects the new item sheet's rows to the draft kept in a provider. Setters write to the
 * provider's notifier, and the subscription made by listen() copies the new state into m_draft,
 * which the getters read. The choices for accounts, shortcuts and categories are read from storage
 * at set moments and kept as lists, so that rows can refer to them by index. Nothing is written
 * before a scope is attached.
 */
#include "task/qml/new_item_draft.h"

#include "database/plan_categories.h"
#include "platform/errors.h"
#include "progress/progress_repository.h"
#include "state/engine_scope.h"
#include "task/shortcuts/task_shortcuts.h"
#include "task/store/task_store.h"

#include <QQmlEngine>

namespace zmk {

namespace {

// The text each item shows in a row's choices.
template<typename T, typename F> QStringList textsOf(const QList<T> &items, F text)
{
    QStringList texts;
    for (const T &item : items)
        texts << text(item);
    return texts;
}

} // namespace

NewItemDraft::NewItemDraft(QObject *parent) : QObject(parent) {}

NewItemDraft::~NewItemDraft() = default;

void NewItemDraft::componentComplete()
{
    // The scope of the engine that made this object (an entry point gives its engine one).
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

// Accounts are read once here and not watched afterwards. The categories come last: the
// draftChanged sent by loadCategories also makes QML read accountIndex and accountName again, now
// against the loaded accounts.
void NewItemDraft::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    listen();
    try {
        m_accounts = ProgressRepository(*scope.read(appDatabaseProvider)).listAccounts();
    } catch (const std::exception &) {
        // Without readable accounts the account row stays away.
        m_accounts.clear();
    }
    Q_EMIT accountsChanged();
    loadShortcuts();
    loadCategories();
}

// A task draft ends with no categories and no opening category. A sub-plan keeps the opening
// category but gets an empty list, so categoryIndex gives -1 for it.
void NewItemDraft::loadCategories()
{
    m_categories.clear();
    m_openingCategory.reset();
    if (m_scope && m_plan) {
        if (const std::optional<PlanCatg> selected = m_scope->read(selectedCatgProvider))
            m_openingCategory = selected->uuid;
        if (!m_asChild) {
            try {
                m_categories = db::PlanCategoryRepository(*m_scope->read(appDatabaseProvider)).listCategories();
            } catch (const std::exception &) {
                // Unreadable categories leave only "Uncategorized" to choose.
            }
        }
    }
    Q_EMIT categoriesChanged();
    Q_EMIT draftChanged();
}

QStringList NewItemDraft::categoryNames() const
{
    return textsOf(m_categories, [](const PlanCatg &category) { return category.name; });
}

// The draft's own category wins over the opening one. With categories A, B, C, an opening category
// B and no choice in the draft, the index is 1; once the draft names C it is 2. An id that is not
// in the list gives -1.
int NewItemDraft::categoryIndex() const
{
    const std::optional<Uuid> shown = m_draft.categoryUuid ? m_draft.categoryUuid : m_openingCategory;
    if (!shown)
        return -1;
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].uuid == *shown)
            return int(i);
    return -1;
}

// An index outside the list clears the draft's category, after which categoryIndex falls back to
// the opening one.
void NewItemDraft::setCategory(int index)
{
    if (m_scope)
        notifier().setCategoryUuid(index >= 0 && index < m_categories.size() ? m_categories[index].uuid
                                                                             : std::optional<Uuid>());
}

// Clears first, so that a plan draft, a missing scope or a failed read leaves no old entries
// behind.
void NewItemDraft::loadShortcuts()
{
    m_shortcuts.clear();
    if (m_scope && !m_plan) {
        try {
            TaskStore store(*m_scope->read(appDatabaseProvider));
            m_shortcuts = TaskShortcutRepository(*m_scope->read(sharedPreferencesProvider), store).loadTasks();
        } catch (const std::exception &) {
            // Unreadable shortcuts leave the header without its menu.
        }
    }
    Q_EMIT shortcutsChanged();
}

QStringList NewItemDraft::shortcutNames() const
{
    return textsOf(m_shortcuts, [](const Task &task) { return task.content; });
}

QString NewItemDraft::chooseShortcut(int index)
{
    // An entry without an id cannot be looked up again, so choosing it changes nothing.
    if (!m_scope || index < 0 || index >= m_shortcuts.size() || !m_shortcuts[index].uuid)
        return {};
    TaskStore store(*m_scope->read(appDatabaseProvider));
    TaskShortcutRepository shortcuts(*m_scope->read(sharedPreferencesProvider), store);
    // Looks the task up again instead of using the copy in m_shortcuts, which dates from the last
    // load.
    const std::optional<Task> task = shortcuts.findShortcutTask(*m_shortcuts[index].uuid);
    if (!task) {
        // The listed entry no longer has a task, so the list is read again and the menu is told.
        loadShortcuts();
        return {};
    }
    TempItemNotifier &draft = notifier();
    draft.setContent(task->content);
    // A shortcut without a duration writes zero rather than none; timeTakenSeconds gives 0 for
    // both.
    draft.setTimeTaken(task->style && task->style->timeTaken ? *task->style->timeTaken : Duration(0));
    draft.setSelectedTime(task->startTime);
    draft.setReminder(task->style && task->style->reminder.value_or(false));
    draft.setProgressId(task->link.progressId);
    draft.setTimezone(task->timezone);
    draft.setEnableSync(task->sync.enableSync);
    return task->content;
}

// The settings are read at each call but not listened to; QML asks again on accountsChanged, which
// attach emits.
QString NewItemDraft::timezone() const
{
    return m_scope ? m_scope->read(settingsProvider).timezone.value_or(QString()) : QString();
}

QString NewItemDraft::shortcutLocation(int index) const
{
    if (index < 0 || index >= m_shortcuts.size() || !m_shortcuts[index].uuid)
        return {};
    return QStringLiteral("/task/") + m_shortcuts[index].uuid->toUrlText() + QStringLiteral("/edit");
}

// Assigning to m_draftSub replaces the subscription to the other kind's draft, so m_draft follows
// just the provider that notifier() writes to. Both must choose the provider by m_plan in the same
// way.
void NewItemDraft::listen()
{
    if (!m_scope)
        return;
    m_draftSub = m_scope->listen(
        m_plan ? tempPlanProvider : tempTaskProvider,
        [this](const TempItemState &draft) {
            m_draft = draft;
            Q_EMIT draftChanged();
        },
        true);
}

// Uses m_scope without a check, so a caller has to test it first, as the setters here do.
TempItemNotifier &NewItemDraft::notifier() const
{
    return m_scope->notifier(m_plan ? tempPlanProvider : tempTaskProvider)->plain();
}

// Anything other than "plan" means a task. Before a scope is attached this just sets the kind and
// clears the lists; attach then subscribes and loads for the kind set by then.
void NewItemDraft::setKind(const QString &kind)
{
    const bool plan = kind == QLatin1String("plan");
    if (plan == m_plan)
        return;
    m_plan = plan;
    Q_EMIT kindChanged();
    listen();
    // The header's shortcuts are tasks: a plan draft has none; the categories are a plan's.
    loadShortcuts();
    loadCategories();
}

void NewItemDraft::setSheetDate(const QString &date)
{
    if (date == m_sheetDate)
        return;
    m_sheetDate = date;
    Q_EMIT kindChanged();
    // dateText may show the sheet's day, so the draft's properties have to be read again too.
    Q_EMIT draftChanged();
}

void NewItemDraft::setAsChild(bool asChild)
{
    if (asChild == m_asChild)
        return;
    m_asChild = asChild;
    Q_EMIT kindChanged();
    // A sub-plan offers no categories, so the list depends on this flag.
    loadCategories();
}

void NewItemDraft::setReminder(bool on)
{
    if (m_scope)
        notifier().setReminder(on);
}

QString NewItemDraft::startTime() const
{
    return m_draft.selectedTime ? m_draft.selectedTime->toIsoString() : QString();
}

int NewItemDraft::timeTakenSeconds() const
{
    return m_draft.timeTaken ? int(std::chrono::duration_cast<std::chrono::seconds>(*m_draft.timeTaken).count()) : 0;
}

void NewItemDraft::setTimeTakenSeconds(int seconds)
{
    // Zero and negative values are stored as no duration, not as a duration of length zero.
    if (m_scope)
        notifier().setTimeTaken(seconds > 0 ? std::optional<Duration>(std::chrono::seconds(seconds)) : std::nullopt);
}

// Tells three states apart. On a sheet for 2024-03-05, the unset marker gives "2024-03-05", a
// picked 2024-03-09 gives "2024-03-09", and a cleared date gives an empty text.
QString NewItemDraft::dateText() const
{
    if (!m_draft.selectedDate)
        return {};
    if (*m_draft.selectedDate == TempItemState::unsetDateMarker())
        return m_sheetDate;
    return m_draft.selectedDate->date().toText();
}

void NewItemDraft::setEnableSync(bool on)
{
    if (m_scope)
        notifier().setEnableSync(on);
}

QStringList NewItemDraft::accountNames() const
{
    return textsOf(m_accounts, [](const ProgressDebtModel &account) { return account.name; });
}

// Gives -1 also when the linked account is not in the loaded list; the draft keeps its link all
// the same.
int NewItemDraft::accountIndex() const
{
    if (!m_draft.progressId)
        return -1;
    for (qsizetype i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].uuid == *m_draft.progressId)
            return int(i);
    return -1;
}

QString NewItemDraft::accountName() const
{
    const int i = accountIndex();
    return i < 0 ? QString() : m_accounts[i].name;
}

QString NewItemDraft::reason() const
{
    return m_draft.pgReason ? enumName(*m_draft.pgReason) : QString();
}

void NewItemDraft::setContent(const QString &content)
{
    // Text equal to the draft's is not written, so a field that merely echoes the draft causes no
    // further change.
    if (m_scope && content != m_draft.content)
        notifier().setContent(content);
}

void NewItemDraft::reset()
{
    if (m_scope)
        notifier().reset();
}

// An empty text clears the time, but an unreadable one keeps it, unlike setDate, where both clear.
void NewItemDraft::setStartTime(const QString &time)
{
    if (!m_scope)
        return;
    try {
        notifier().setSelectedTime(time.isEmpty() ? std::nullopt : std::optional<DateTime>(DateTime::parseIso(time)));
    } catch (const FormatError &) {
        // A text the tile did not make leaves the time as it was.
    }
}

void NewItemDraft::setDate(const QString &day)
{
    if (!m_scope)
        return;
    const std::optional<CivilDate> date = CivilDate::fromText(day);
    // Stores no date rather than the unset marker, so dateText turns empty instead of showing the
    // sheet's day again.
    notifier().setSelectedDate(date ? std::optional<DateTime>(DateTime::fromCivil(Zone::local(), *date)) : std::nullopt);
}

void NewItemDraft::setAccount(int index)
{
    if (!m_scope)
        return;
    // The index refers to the list as loaded by attach; a value outside it removes the link.
    notifier().setProgressId(index >= 0 && index < m_accounts.size() ? std::optional<Uuid>(m_accounts[index].uuid)
                                                                     : std::nullopt);
}

void NewItemDraft::setReason(const QString &reason)
{
    if (m_scope)
        notifier().setPgReason(tryEnumFromName<PgReason>(reason));
}

} // namespace zmk
