/*
 * Turns the reactive state of a provider scope into a Qt list model for one day's tasks. attach()
 * subscribes to the scope; the callbacks copy new values into members and emit change signals, and
 * the getters answer from those copies or read the settings afresh. A changed day must pass
 * through readDay() before listenToFooter(), because the footer's providers are keyed by the
 * stored date. A new list goes from setList() to relayout(), which works out the rows and reports
 * the difference to the views. User actions write to providers, the day store or the database, not
 * to the rows, so their effect comes back through the subscriptions.
 */
#include "task/myday/my_day_model.h"

#include "database/dao.h"
#include "model/date_helpers.h"
#include "settings/today.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"
#include "task/countdown/countdown_service.h"
#include "task/day_list.h"
#include "task/day_summary.h"
#include "task/generation/task_import.h"
#include "task/journal_bounds.h"
#include "task/myday/day_view_store.h"
#include "task/qml/day_item_value.h"
#include "task/qml/day_items_context.h"
#include "task/selection.h"
#include "task/task_providers.h"
#include "task/task_row.h"

#include <QPointer>
#include <QQmlEngine>

namespace zmk {

MyDayModel::MyDayModel(QObject *parent) : QAbstractListModel(parent) {}

MyDayModel::~MyDayModel() = default;

// A scope given earlier through attach() wins, since the engine is then not asked. An engine
// without a scope leaves the model unattached, with its default values.
void MyDayModel::componentComplete()
{
    // The scope of the engine that made this object (an entry point gives its engine one).
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

// Listeners registered with a trailing true also get the current value at once; the others hear
// only later changes. That is why the day is read explicitly at the end.
void MyDayModel::attach(ProviderContainer &scope)
{
    // Set before the first subscription: the filter callback already runs during attach() and
    // calls relayout(), which does nothing without a scope.
    m_scope = &scope;
    // The settings hold the timezone, which is part of the footer's key, and the options of the
    // layout, so a change renews both.
    m_settingsSub = scope.listen(settingsProvider, [this](const SettingsModel &) {
        readDay();
        listenToFooter();
        relayout();
    });
    // The order matters here and in the date listener below: listenToFooter() decides by m_undated
    // and m_date, which readDay() has just refreshed. Swapped, the footer would follow the
    // previous day or mode.
    m_undatedSub = scope.listen(dateIsUnspecifiedProvider, [this](bool) {
        readDay();
        listenToFooter();
    });
    m_dateSub = scope.listen(selectedDateProvider, [this](const DateTime &) {
        readDay();
        listenToFooter();
    });
    // Only the change to true is passed on. takeFirstViewScroll() lowers the flag later, and that
    // change emits nothing.
    m_firstViewSub = scope.listen(isFirstViewMyDayProvider, [this](bool armed) {
        if (armed)
            Q_EMIT firstViewArmed();
    });
    m_filterSub = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            // Stored before relayout(), which reads m_filter.
            m_filter = filter;
            Q_EMIT filterChanged();
            relayout();
        },
        true);
    m_draftSub = scope.listen(
        tempTaskProvider,
        [this](const TempItemState &draft) {
            // Compared while m_draft still holds the old content. Changes to other parts of the
            // draft are stored without a signal, because only the content is exposed as a
            // property.
            const bool contentChanged = draft.content != m_draft.content;
            m_draft = draft;
            if (contentChanged)
                Q_EMIT draftChanged();
        },
        true);
    m_selectionSub = scope.listen(
        selectedTasksProvider,
        [this](const QSet<Uuid> &selection) {
            m_selection = selection;
            Q_EMIT selectionChanged();
            // An empty list has no row 0 to build a valid index from. Naming SelectedRole spares
            // the views from refreshing the other roles of each row.
            if (!m_rows.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
        },
        true);
    m_generateSub = scope.listen(
        todayTaskGenerateProvider,
        [this](const TodayGenerateState &state) {
            m_generate = state;
            Q_EMIT footerChanged();
        },
        true);
    // Only failures from now on: one told before this view existed is not told again.
    m_failureSub = scope.listen(dayGenerationFailureProvider, [this](const std::optional<GenerationFailure> &failure) {
        // The mode is tested when the failure arrives, so switching it needs no new subscription.
        // An empty value means there is no failure to tell.
        if (failure && !m_selectionMode)
            Q_EMIT generationFailed(tr("Error") + QStringLiteral(": ") + failure->message);
    });
    // The reset made by reportYesterday() comes back here as an empty value and stops at the test,
    // so the report does not repeat itself. As this is the context object, Qt drops the queued
    // call if the model is destroyed first.
    m_yesterdaySub = scope.listen(
        yesterdayUncompletedCountProvider,
        [this](const std::optional<qint64> &count) {
            if (count && *count > 0)
                // Told once: the count goes back to none first, after the listeners of this change.
                QMetaObject::invokeMethod(this, [this, n = *count] { reportYesterday(n); }, Qt::QueuedConnection);
        },
        true);
    // Read before the two subscriptions below, since listenToFooter() builds its key from the
    // stored day.
    readDay();
    listenToList();
    listenToFooter();
}

// Runs later from the event loop, so the mode may have changed since the call was queued and is
// tested again. In selection mode the count is left as it is, not consumed.
void MyDayModel::reportYesterday(qint64 count)
{
    if (!m_scope || m_selectionMode)
        return;
    m_scope->notifier(yesterdayUncompletedCountProvider)->plain().setState(std::nullopt);
    const QString text = count == 1 ? tr("You have %1 uncompleted task from yesterday").arg(count)
                                    : tr("You have %1 uncompleted tasks from yesterday").arg(count);
    Q_EMIT yesterdayReported(text);
}

void MyDayModel::listenToList()
{
    // QML sets properties before the component is complete, so setSelectionMode() can come here
    // without a scope. attach() subscribes later with the mode set by then.
    if (!m_scope)
        return;
    // The provider is keyed by the mode, so a mode change needs a new subscription. The current
    // value reaches setList() at once.
    m_listSub = m_scope->listen(
        tasksProvider(m_selectionMode), [this](const AsyncValue<QList<TaskWrapper>> &value) { setList(value); },
        true);
    // The selection page's "all selected" is the provider's: the whole day list (no filter) against the selection.
    m_allSelected = false;
    // Cancelled explicitly, because outside selection mode no new subscription takes its place and
    // the old one would go on changing m_allSelected.
    m_allSelectedSub.cancel();
    if (m_selectionMode)
        m_allSelectedSub = m_scope->listen(
            isAllSelectedProvider,
            [this](bool all) {
                // The member starts as false, so a first value of false emits nothing.
                if (all == m_allSelected)
                    return;
                m_allSelected = all;
                Q_EMIT selectionChanged();
            },
            true);
}

// Drops both answers before asking for the new day, so that an answer for one day is not combined
// with the date of another. An empty optional means not known yet: generateEntry() tests for true
// and hasPotential() for false, so an unknown answer offers neither entry.
void MyDayModel::listenToFooter()
{
    m_notGeneratedSub.cancel();
    m_pTasksEmptySub.cancel();
    m_notGenerated.reset();
    m_pTasksEmpty.reset();
    // These modes have no footer answers. The signal is still needed, because the answers have
    // just been cleared.
    if (!m_scope || m_undated || m_selectionMode) {
        Q_EMIT footerChanged();
        return;
    }
    // Both providers share this key of day and timezone. An unset timezone becomes an empty
    // string, the same replacement that now() makes.
    const std::pair<DateTime, QString> key{m_date, settings().timezone.value_or(QString())};
    // The footer's answer once it is known; none while it loads or failed.
    const auto keep = [this](std::optional<bool> &answer) {
        // The reference is bound to the member passed to keep(), not to a local, so it stays valid
        // after keep() has returned and for as long as the model lives.
        return [this, &answer](const AsyncValue<bool> &value) {
            answer = value.hasData() ? std::optional<bool>(value.requireValue()) : std::nullopt;
            Q_EMIT footerChanged();
        };
    };
    m_notGeneratedSub = m_scope->listen(notGenTasksProvider(key), keep(m_notGenerated), true);
    m_pTasksEmptySub = m_scope->listen(pTasksIsEmptyProvider(key), keep(m_pTasksEmpty), true);
    Q_EMIT footerChanged();
}

// Copies the mode and the date together. Both signals are needed, because dateText() notifies
// through textsChanged and the other day properties through dayChanged.
void MyDayModel::readDay()
{
    if (!m_scope)
        return;
    m_undated = m_scope->read(dateIsUnspecifiedProvider);
    m_date = m_scope->read(selectedDateProvider);
    Q_EMIT dayChanged();
    Q_EMIT textsChanged();
}

// Read anew on each call, so no copy can go stale. Without a scope it gives default settings, so
// bindings evaluated before attach() still get a value.
SettingsModel MyDayModel::settings() const
{
    return m_scope ? m_scope->read(settingsProvider) : SettingsModel();
}

DateTime MyDayModel::now() const
{
    return nowInZone(settings().timezone.value_or(QString()));
}

// m_date keeps the chosen day even in the undated mode, so code that must tell the two apart has
// to ask here instead of reading m_date.
std::optional<DateTime> MyDayModel::shownDay() const
{
    if (m_undated)
        return std::nullopt;
    return m_date;
}

// The list provider is keyed by the mode and the footer exists only outside selection mode, so
// both are subscribed again. An unchanged value returns early and keeps the subscriptions.
void MyDayModel::setSelectionMode(bool on)
{
    if (m_selectionMode == on)
        return;
    m_selectionMode = on;
    Q_EMIT selectionModeChanged();
    listenToList();
    listenToFooter();
}

void MyDayModel::setLanguage(const QString &language)
{
    if (m_language == language)
        return;
    m_language = language;
    Q_EMIT textsChanged();
    // errorText() and countText() are translated too, but their properties notify through
    // listChanged.
    Q_EMIT listChanged();
}

void MyDayModel::setPort(QObject *port)
{
    // The cast gives null for an object of another type, so such an object clears the port.
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    Q_EMIT portChanged();
}

// ---- the list ----

void MyDayModel::setList(const AsyncValue<QList<TaskWrapper>> &value)
{
    // An error wins over items: the list is emptied even if the value still carries an earlier
    // one. Loading counts only while there are no items, so a reload that keeps its old list
    // leaves the rows standing and shows no loading state.
    m_error = value.hasError() ? value.error() : nullptr;
    const QList<TaskWrapper> *items = value.valueOrNull();
    m_loading = value.isLoading() && !items;
    m_items = items && !value.hasError() ? *items : QList<TaskWrapper>();
    relayout();
}

// Replaces the rows with the fewest notices the common ends allow. Example: from A B C D to A X D,
// head is 1 and tail is 1, so rows 1 to 2 are removed and row 1 is inserted, while A and D keep
// their delegates.
void MyDayModel::relayout()
{
    if (!m_scope)
        return;
    m_layout = m_selectionMode ? DayListLayout::forSelection(m_items)
                               : DayListLayout::of(m_items, m_filter, settings(), !m_undated);
    const QList<TaskWrapper> rows = m_layout.rowItems();
    // The rows that kept their place at both ends stay; the middle is removed and inserted anew, so that the views
    // keep the delegates of the rows that did not move.
    const auto same = [&](qsizetype oldRow, qsizetype newRow) { return m_rows[oldRow].uuid() == rows[newRow].uuid(); };
    qsizetype head = 0;
    while (head < m_rows.size() && head < rows.size() && same(head, head))
        ++head;
    // Both bounds leave out the head, so no row is counted at both ends. From A A to A, head is 1
    // and no new row is left to compare, so tail stays 0 and one row is removed.
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < rows.size() - head &&
           same(m_rows.size() - 1 - tail, rows.size() - 1 - tail))
        ++tail;
    // With nothing to remove, this falls just below head and the block is skipped, because Qt does
    // not accept a range whose last row lies before its first. The insertion below works the same
    // way.
    const int removedLast = int(m_rows.size() - tail) - 1;
    if (removedLast >= head) {
        beginRemoveRows({}, int(head), removedLast);
        // m_rows must change between the begin and end calls by exactly the announced range,
        // because views ask rowCount() and data() in response.
        m_rows.remove(head, removedLast - head + 1);
        endRemoveRows();
    }
    const int insertedLast = int(rows.size() - tail) - 1;
    if (insertedLast >= head) {
        beginInsertRows({}, int(head), insertedLast);
        // Opens the whole gap at once with copies of one item; the loop then puts the right item
        // in each place.
        m_rows.insert(head, insertedLast - head + 1, rows[head]);
        for (qsizetype i = head; i <= insertedLast; ++i)
            m_rows[i] = rows[i];
        endInsertRows();
    }
    // Rows matched by uuid may still carry a new title, time or done state. All items are
    // therefore replaced and all rows reported, with no role named so that each role is refreshed.
    m_rows = rows;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    Q_EMIT listChanged();
}

int MyDayModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MyDayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const TaskWrapper &item = m_rows[index.row()];
    switch (role) {
    case UuidRole:
        return item.uuid().toCanonicalText();
    case Qt::DisplayRole:
    case TitleRole:
        return rowTitle(summaryLine(item));
    case DoneRole:
        return isDoneItem(item);
    case ProposalRole:
        return item.isPTask();
    case TimeTextRole: {
        // The text is empty when the item has neither a time of its own nor an inferred one.
        const std::optional<DateTime> time = item.timeOrInferred();
        return time ? formatHourMinute(*time) : QString();
    }
    case SelectedRole:
        return m_selection.contains(item.uuid());
    case HiddenRole:
        return !isShownItem(item);
    case ItemRole:
        return DayItemValue::wrap(item);
    case RegularIndexRole:
        // relayout() replaces m_layout before it edits the rows, so a view asking in between may
        // find no entry for its row. It then gets -1, and the dataChanged() at the end makes it
        // ask again.
        return int(m_layout.rows.value(index.row(), -1));
    default:
        return {};
    }
}

QHash<int, QByteArray> MyDayModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error.
    return {{UuidRole, "uuid"},         {TitleRole, "title"},       {DoneRole, "done"},
            {ProposalRole, "proposal"}, {TimeTextRole, "timeText"}, {SelectedRole, "selected"},
            {HiddenRole, "hidden"},     {ItemRole, "item"},         {RegularIndexRole, "regularIndex"}};
}

QString MyDayModel::errorText() const
{
    if (!m_error)
        return {};
    // Timeouts and network failures get fixed, translated sentences; any other failure leaves the
    // switch and shows its own text.
    const DayListError error = classifyDayListError(m_error);
    switch (error.kind) {
    case DayListErrorKind::timeout:
        return tr("Connection timeout. Please try again.");
    case DayListErrorKind::network:
        return tr("Network error. Please check your connection.");
    case DayListErrorKind::other:
        break;
    }
    return tr("Error") + QStringLiteral(": ") + error.text;
}

bool MyDayModel::timelineRight() const
{
    return settings().timelinePosition == TimelinePosition::right;
}

QVariantList MyDayModel::regularItems() const
{
    QVariantList items;
    items.reserve(m_layout.regular.size());
    for (const TaskWrapper &item : m_layout.regular)
        items << DayItemValue::wrap(item);
    return items;
}

QVariantList MyDayModel::bannerLines() const
{
    QVariantList lines;
    lines.reserve(m_layout.banner.size());
    for (const TaskWrapper &item : m_layout.banner)
        lines << QVariantMap{{QStringLiteral("text"), summaryLine(item)},
                             {QStringLiteral("proposal"), item.isPTask()}};
    return lines;
}

QString MyDayModel::countWord() const
{
    return tr("Task");
}

QString MyDayModel::countText() const
{
    // Counted from the regular items, not from m_rows, so the number can differ from the rows on
    // screen.
    if (m_layout.regular.isEmpty())
        return tr("No tasks for today");
    return QString::number(m_layout.regular.size()) + QLatin1Char(' ') + countWord();
}

QString MyDayModel::taskCount(int n) const
{
    // The one-form and the other-form by the language's plural rule: every language served here takes the
    // one-form for 1 only (Chinese reads the same in both; Japanese gives the number alone).
    //: the count of selected tasks inside a question
    return n == 1 ? tr("1 task") : tr("%1 tasks").arg(n);
}

// ---- the day ----

QString MyDayModel::shownDate() const
{
    const auto day = shownDay();
    return day ? day->date().toText() : QString();
}

QString MyDayModel::dayKind() const
{
    // Without a scope the answer is the same as for the undated mode.
    if (!m_scope)
        return QStringLiteral("unspecified");
    switch (dayKindOf(shownDay(), settings(), now())) {
    case DayKind::undated:
        return QStringLiteral("unspecified");
    case DayKind::past:
        return QStringLiteral("past");
    case DayKind::today:
        return QStringLiteral("today");
    case DayKind::future:
        return QStringLiteral("future");
    }
    return {};
}

QString MyDayModel::dateText() const
{
    const auto day = shownDay();
    if (!day)
        return {};
    const CivilDate date = day->date();
    const DateLocaleNames names = buildDateLocaleNames(m_language);
    // Weekdays and months count from 1 and the name lists from 0, so December, month 12, is read
    // at index 11. value() gives an empty string if a list is too short.
    return names.fullWeekdays.value(date.weekday() - 1) + QStringLiteral(", ") +
           names.fullMonths.value(date.month - 1) + QLatin1Char(' ') + QString::number(date.day);
}

// Only the provider is written; m_date follows through the date subscription.
void MyDayModel::chooseRelativeDay(int offset)
{
    if (m_scope)
        m_scope->notifier(selectedDateProvider)->plain().setDate(now().addDays(offset));
}

bool MyDayModel::isRelativeDayChosen(int offset) const
{
    // Compares calendar dates, not moments: pickDay() stores midnight while chooseRelativeDay()
    // keeps the time of day, and both must match the same chip.
    return !m_undated && m_date.date() == now().addDays(offset).date();
}

bool MyDayModel::pickDay(const QString &day)
{
    const std::optional<CivilDate> date = CivilDate::fromText(day);
    const DayRange bounds = defaultDatePickerRange();
    // Both ends of the range are allowed. The text is tested for a readable date before the
    // comparisons dereference it.
    if (!m_scope || !date || *date < bounds.start || bounds.end < *date)
        return false;
    m_scope->notifier(selectedDateProvider)->plain().setDay(DateTime::fromCivil(settings().zone(), *date));
    return true;
}

QString MyDayModel::shiftQuestion(int offset) const
{
    // In Chinese "查看 2027-01-01 的任务？"; the other languages ask the same in their own words.
    return tr("View the tasks of %1?").arg(formatLocalDate(m_date.addDays(offset)));
}

void MyDayModel::setUndated(bool undated)
{
    // Compares with the provider itself, so repeating the current mode writes nothing.
    if (m_scope && m_scope->read(dateIsUnspecifiedProvider) != undated)
        m_scope->notifier(dateIsUnspecifiedProvider)->plain().setState(undated);
}

void MyDayModel::shiftDay(int offset)
{
    // Counts from the shown day, whereas chooseRelativeDay() counts from now.
    if (m_scope)
        m_scope->notifier(selectedDateProvider)->plain().setDate(m_date.addDays(offset));
}

QVariant MyDayModel::takeFirstViewScroll()
{
    // While the list loads, the flag is left raised, so the page can ask again once the items are
    // there.
    if (!m_scope || m_selectionMode || m_loading || !m_scope->read(isFirstViewMyDayProvider))
        return {};
    const FirstViewScroll scroll = firstViewScroll(dayKindOf(shownDay(), settings(), now()), m_layout.regular);
    // Once the flag is lowered, further calls give nothing until it is raised again. If it is
    // kept, the next call works out the position anew.
    if (scroll.clearsFlag)
        m_scope->notifier(isFirstViewMyDayProvider)->plain().setState(false);
    switch (scroll.kind) {
    case FirstViewScroll::Kind::none:
        return {};
    case FirstViewScroll::Kind::end:
        return QStringLiteral("end");
    case FirstViewScroll::Kind::offset:
        return scroll.offset;
    }
    return {};
}

// ---- the add bar ----

void MyDayModel::setDraftContent(const QString &content)
{
    if (m_scope)
        m_scope->notifier(tempTaskProvider)->plain().setContent(content);
}

QString MyDayModel::addDraft(const QString &text)
{
    if (!m_scope || !TempItemState::isAddable(text))
        return {};
    auto &draft = m_scope->notifier(tempTaskProvider)->plain();
    // Copied before the reset below, which would otherwise lose what the draft holds besides its
    // content.
    const TempItemState request = draft.state().copyWith([&](TempItemState &s) { s.content = text.trimmed(); });
    // The draft is cleared before the store is called, so it is gone even when addTask() throws
    // and only the failure's text is returned.
    draft.reset();
    try {
        m_scope->read(dayViewStoreProvider)->addTask(request, settings().timezone, shownDay());
    } catch (const std::exception &e) {
        return DayItemsContext::messageOf(e);
    }
    return {};
}

void MyDayModel::cancelDraft()
{
    if (m_scope)
        m_scope->notifier(tempTaskProvider)->plain().reset();
}

// ---- rows ----

void MyDayModel::moveRow(int from, int to)
{
    if (!m_scope || !reorderable())
        return;
    // The store is given a copy of the rows: its write makes the day's list arrive anew, and the listener replaces
    // m_rows (and m_layout) while the store still reads them.
    const QList<TaskWrapper> rows = m_rows;
    const qint64 start = m_layout.reorderStart();
    m_scope->read(dayViewStoreProvider)->reorder(rows, from, to, settings().timezone, start);
}

// ---- the filter ----

// ---- the selection ----

QList<Uuid> MyDayModel::listedUuids() const
{
    // Taken from m_items instead of m_rows, so toggleAll() covers the whole delivered list,
    // whatever the layout shows.
    QList<Uuid> listed;
    listed.reserve(m_items.size());
    for (const TaskWrapper &item : m_items)
        listed << item.uuid();
    return listed;
}

bool MyDayModel::allSelected() const
{
    return m_allSelected;
}

void MyDayModel::toggleSelected(int row)
{
    // The row comes from QML and is checked at both ends. The selection keeps uuids, not row
    // numbers, so it stays right when rows move.
    if (m_scope && row >= 0 && row < m_rows.size())
        m_scope->notifier(selectedTasksProvider)->plain().toggle(m_rows[row].uuid());
}

void MyDayModel::toggleAll()
{
    if (m_scope)
        m_scope->notifier(selectedTasksProvider)->plain().toggleAll(listedUuids());
}

void MyDayModel::clearSelection()
{
    if (m_scope)
        m_scope->notifier(selectedTasksProvider)->plain().clear();
}

QString MyDayModel::deleteQuestion() const
{
    //: %1 is the count of selected tasks ("3 tasks"; in Japanese the number alone)
    return tr("Are you sure you want to delete %1?").arg(taskCount(selectedCount()));
}

QString MyDayModel::noDateQuestion() const
{
    //: %1 is the count of selected tasks ("3 tasks"; in Japanese the number alone)
    return tr("Are you sure you want to set %1 to no date?").arg(taskCount(selectedCount()));
}

QString MyDayModel::deleteSelected()
{
    if (!m_scope)
        return {};
    // A copy of its own, so the set passed to the store stays fixed whatever happens to the
    // provider meanwhile.
    const QSet<Uuid> selection = m_scope->read(selectedTasksProvider);
    QString failure;
    try {
        m_scope->read(dayViewStoreProvider)->deleteItems(selection);
    } catch (const std::exception &e) {
        failure = DayItemsContext::messageOf(e);
    }
    clearSelection();
    return failure;
}

QString MyDayModel::moveSelectedTo(const QString &day)
{
    if (!m_scope)
        return {};
    std::optional<DateTime> date;
    // An empty day asks for no date, so date stays unset and the store is given nullopt. Otherwise
    // the picked day is placed in the settings' timezone.
    if (!day.isEmpty()) {
        const std::optional<CivilDate> civil = CivilDate::fromText(day);
        if (!civil)
            return {};
        date = DateTime::fromCivil(settings().zone(), *civil);
    }
    const QSet<Uuid> selection = m_scope->read(selectedTasksProvider);
    QString failure;
    try {
        m_scope->read(dayViewStoreProvider)
            ->moveTasks(QList<Uuid>(selection.begin(), selection.end()), date, settings().timezone);
    } catch (const std::exception &e) {
        failure = DayItemsContext::messageOf(e);
    }
    clearSelection();
    return failure;
}

// ---- the More menu and the footer ----

QStringList MyDayModel::menuEntries() const
{
    QStringList entries{QStringLiteral("import")};
    if (hasItems() && !m_undated)
        entries << QStringLiteral("export");
    if (hasItems())
        entries << QStringLiteral("multi-select");
    // Needs a known answer: while it loads or after it failed, hasPotential() is false and the
    // entry is left out.
    if (!m_undated && hasPotential())
        entries << QStringLiteral("delete_ptasks");
    if (!m_undated)
        entries << QStringLiteral("journal");
    return entries;
}

void MyDayModel::copySummary()
{
    if (!m_scope || m_undated)
        return;
    db::AppDatabase *database = m_scope->read(appDatabaseProvider);
    const SettingsModel fresh = m_scope->read(settingsRepositoryProvider)->load();
    // Copied now, because the filter may change before the asynchronous read finishes.
    const bool showHidden = m_filter.showHidden;
    // Shared with the continuation below, which keeps the service alive until its task is done; a
    // local object would be destroyed when this method returns.
    auto service = std::make_shared<DayTasksService>(*database, fresh);
    // Guarded pointers turn null when the model or the port is destroyed, and the continuation
    // tests both before using them.
    QPointer<MyDayModel> self(this);
    QPointer<ScreenPort> port(m_port);
    QCoro::connect(service->tasksOfDay(m_date), this, [self, port, service, fresh, showHidden](const QList<TaskWrapper> &items) {
        if (!self || !port)
            return;
        // The summary reaches the clipboard even when the page has gone meanwhile; only the notice needs the page.
        const QString text = buildTaskSummaryText(items, fresh, showHidden);
        // An empty summary leaves the clipboard's present content alone.
        if (!text.isEmpty())
            port->clipboard().setText(text);
        if (port->isShown())
            port->showMessage(text.isEmpty() ? tr("No tasks to export") : tr("Tasks copied to clipboard"));
    });
}

void MyDayModel::clearVirtualTasks()
{
    if (!m_scope || m_undated)
        return;
    m_scope->read(appDatabaseProvider)->potentialTaskDao().deleteForDay(m_date, settings().timezone);
}

QString MyDayModel::importTasks(const QString &text)
{
    if (!m_scope)
        return {};
    try {
        // The undated mode shows no day, so the imported tasks are given the current moment
        // instead.
        const DateTime day = m_undated ? now() : m_date;
        const std::optional<QString> failure =
            importTasksFromText(*m_scope->read(appDatabaseProvider), text, day, settings().timezone);
        // Success is an empty optional, replaced here by the fixed word that the caller compares
        // with.
        return failure.value_or(QStringLiteral("success"));
    } catch (const std::exception &e) {
        return DayItemsContext::messageOf(e);
    }
}

QString MyDayModel::generateEntry() const
{
    if (m_undated || m_selectionMode || !m_scope)
        return {};
    // m_date can be used directly, as the undated mode has already returned. A past day matches
    // neither case below and gets no entry; a future day gets one only once its potential tasks
    // are known to be empty.
    const DayKind kind = dayKindOf(m_date, settings(), now());
    const bool today = kind == DayKind::today && m_notGenerated == true;
    if (today)
        return QStringLiteral("today");
    if (kind == DayKind::future && m_pTasksEmpty == true)
        return QStringLiteral("planned");
    return {};
}

bool MyDayModel::nothingGenerated() const
{
    return m_generate.resultFor(m_date) == 0;
}

void MyDayModel::generate()
{
    // Worked out again at the press, so a button that is out of date starts nothing. A non-empty
    // entry also proves that m_scope is set, so it needs no test of its own.
    const QString entry = generateEntry();
    if (entry.isEmpty())
        return;
    auto notifier = m_scope->notifier(todayTaskGenerateProvider);
    auto run = entry == QLatin1String("today") ? notifier->plain().ensureTasksGenerated(m_date)
                                               : notifier->plain().ensurePTasksGenerated(m_date);
    // The empty continuation holds the notifier's handle until the run ends. Progress and result
    // reach the model through m_generateSub.
    QCoro::connect(std::move(run), this, [notifier] {});
}

QStringList MyDayModel::takeExpiredCountdowns()
{
    // Not a plain getter: the call itself handles the expired countdowns, so it should be called
    // deliberately, not used in a binding.
    QStringList names;
    if (!m_scope)
        return names;
    try {
        for (const CountdownPtr &countdown : m_scope->read(handleExpiredCountdownsProvider)->handleExpiredCountdowns())
            names << countdown->values().name;
    } catch (const StateError &) {
        // No countdown service in this context: nothing ran out.
    }
    return names;
}

} // namespace zmk
