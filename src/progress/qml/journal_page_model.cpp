/*
 * Presents a journal of days as a flat list model for a QML page. attach() takes the settings and
 * weekday names from the scope and queues open(), which creates the journal and connects its
 * change signal to relayout(). From then on a change of the journal rebuilds the wanted rows, and
 * relayout() applies only the difference to the list. Rows hold an entry's position relative to
 * the page's day, and data() asks the journal for texts and summary states at that position.
 * Export and date choice go through the screen port and finish asynchronously.
 */
#include "progress/qml/journal_page_model.h"

#include "model/date_helpers.h"
#include "progress/journal_actions.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"
#include "state/providers.h"
#include "task/day_texts.h"
#include "task/task_providers.h"

#include <QQmlEngine>

namespace zmk {

const Provider<std::shared_ptr<Scheduler>> journalSchedulerProvider(
    QStringLiteral("journalSchedulerProvider"),
    [](Ref &) -> std::shared_ptr<Scheduler> { return std::make_shared<EventLoopScheduler>(); }, Life::kept);

namespace {

QString rangeSign(const QString &language)
{
    if (language == QLatin1String("zh") || language == QLatin1String("ja"))
        return QStringLiteral("～");
    if (language == QLatin1String("es"))
        return QStringLiteral("–");
    return QStringLiteral("~");
}

QString monthDayText(const CivilDate &day)
{
    return QStringLiteral("%1-%2").arg(day.month, 2, 10, QLatin1Char('0')).arg(day.day, 2, 10, QLatin1Char('0'));
}

} // namespace

JournalPageModel::JournalPageModel(QObject *parent) : QAbstractListModel(parent) {}

// The journal exists only once open() has succeeded, hence the null test.
JournalPageModel::~JournalPageModel()
{
    if (m_journal)
        m_journal->dispose();
}

// A scope already given through attach() wins over the engine's. Without either, the model stays
// unattached and open() does nothing.
void JournalPageModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void JournalPageModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_settings = scope.read(settingsProvider);
    // The names appear only in the headings, so a change refreshes that role alone. The test for
    // rows keeps the last index from becoming -1 on an empty list.
    m_namesSub = scope.listen(
        dateLocaleNamesProvider,
        [this](const DateLocaleNames &names) {
            m_names = names;
            if (!m_rows.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {HeadingRole});
        },
        true);
    // A day set before attaching is kept; otherwise today can be worked out only now, because it
    // needs the timezone from the settings.
    if (!m_dayGiven)
        m_day = currentDay();
    // The page shows its progress indicator first; the journal is made on the loop's next turn.
    QMetaObject::invokeMethod(this, &JournalPageModel::open, Qt::QueuedConnection);
}

void JournalPageModel::setDate(const QString &date)
{
    const std::optional<CivilDate> day = CivilDate::fromText(date);
    m_dayGiven = day.has_value();
    // Unreadable text selects today. Before attach() there is no timezone yet, so a default date
    // stands in, and attach() replaces it because m_dayGiven is false. The journal takes m_day
    // when open() creates it.
    m_day = day.value_or(m_scope ? currentDay() : CivilDate{});
    Q_EMIT dateChanged();
}

void JournalPageModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {HeadingRole});
    Q_EMIT rowsChanged();
}

CivilDate JournalPageModel::currentDay() const
{
    return nowInZone(m_settings.timezone.value_or(QString())).date();
}

QString JournalPageModel::today() const
{
    return currentDay().toText();
}

void JournalPageModel::open()
{
    // Keeps one journal per model: a second call while one exists returns at once. After a failed
    // load m_journal is still null, so a further call would try again.
    if (!m_scope || m_journal)
        return;
    JournalOptions options;
    options.scheduler = m_scope->read(journalSchedulerProvider);
    options.logger = m_scope->read(loggerProvider);
    try {
        m_journal = JournalModel::create(*m_scope->read(appDatabaseProvider), m_settings, m_scope->read(filterProvider),
                                         m_day, std::move(options));
    } catch (const std::exception &e) {
        m_failure = QString::fromUtf8(e.what());
        if (options.logger)
            options.logger->warning(QStringLiteral("The journal did not load: ") + m_failure,
                                    QStringLiteral("journal"));
        Q_EMIT stateChanged();
        return;
    }
    connect(m_journal.get(), &JournalModel::changed, this, &JournalPageModel::relayout);
    // Laid out directly as well, since a change signalled inside create() came before the
    // connection and would be missed.
    relayout();
}

// Builds the wanted rows without touching the model; relative 0 is the page's day. Once ready,
// with 3 rows before and 2 after, the rows run from -3 to 2, six in all, and the page's day is row
// 3. An empty list means nothing is loaded yet.
QList<JournalPageModel::Row> JournalPageModel::layoutRows() const
{
    QList<Row> rows;
    if (!m_journal || !m_journal->loaded())
        return rows;
    const JournalModel &journal = *m_journal;
    const auto entryRow = [&](int relative) {
        const JournalEntry entry = journal.entryAt(relative);
        return Row{false, relative, entry.kind, entry.date};
    };
    const int selected = journal.selectedIndex();
    const int after = journal.rowsAfter();
    if (!journal.ready()) {
        rows.append(Row{true, -1, JournalEntryKind::task, {}});
        // A page day before today waits for the past alone.
        if (selected >= 0)
            for (int r = 0; r <= after; ++r)
                rows.append(entryRow(r));
        return rows;
    }
    if (selected < 0) {
        // One start marker stands for every day before the first entry.
        rows.append(entryRow(0));
        // The first entry lies at relative -selected: with selected -2 and 5 rows after, the
        // marker is followed by relatives 2 to 5, and relative 1 is left to the marker.
        for (int r = -selected; r <= after; ++r)
            rows.append(entryRow(r));
        return rows;
    }
    for (int r = -journal.rowsBefore(); r <= after; ++r)
        rows.append(entryRow(r));
    return rows;
}

// Removes and inserts the changed middle, announces the texts, then updates the centre. The centre
// must come last because it indexes the new rows.
void JournalPageModel::relayout()
{
    const QList<Row> rows = layoutRows();
    const bool wasLoaded = m_centreRow >= 0;
    const Row oldCentre = wasLoaded ? m_rows.value(m_centreRow) : Row{};

    // The rows that kept their place at both ends stay; the middle is removed and inserted anew, so the list keeps
    // the delegates (and the places on screen) of the rows that did not move.
    qsizetype head = 0;
    while (head < m_rows.size() && head < rows.size() && m_rows[head] == rows[head])
        ++head;
    // The tail may not reach into the head, or a row would count twice. Old rows [loading, 0, 1]
    // and new rows [-2, -1, 0, 1] give head 0 and tail 2, so 1 row is removed and 2 are inserted.
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < rows.size() - head &&
           m_rows[m_rows.size() - 1 - tail] == rows[rows.size() - 1 - tail])
        ++tail;
    const qsizetype removed = m_rows.size() - head - tail;
    const qsizetype inserted = rows.size() - head - tail;
    if (removed > 0) {
        // Qt wants the begin call before the data changes and takes an inclusive last row, hence
        // the -1; an empty range has to be skipped.
        beginRemoveRows({}, int(head), int(head + removed - 1));
        m_rows.remove(head, removed);
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, int(head), int(head + inserted - 1));
        for (qsizetype i = 0; i < inserted; ++i)
            m_rows.insert(head + i, rows[head + i]);
        endInsertRows();
    }
    // Kept rows can still have new texts, because data() reads these roles from the journal rather
    // than from the stored row.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1),
                           {HeadingRole, SummaryRole, PendingRole, FailedRole});

    // Mirrors the layout of layoutRows() and must change with it: the loading row pushes the
    // page's day to 1, a start marker is itself the centre at 0, and otherwise rowsBefore() rows
    // precede it. Before loading it stays -1.
    int centre = -1;
    if (m_journal && m_journal->loaded()) {
        const int selected = m_journal->selectedIndex();
        if (!m_journal->ready())
            centre = selected >= 0 ? 1 : 0;
        else
            centre = selected < 0 ? 0 : m_journal->rowsBefore();
    }
    m_centreRow = centre;
    Q_EMIT stateChanged();
    // Compares the centre's content and not its number. When earlier days arrive above and the
    // page's day moves from row 1 to row 3 unchanged, the page is not asked to scroll.
    if (centre >= 0 && (!wasLoaded || !(m_rows[centre] == oldCentre)))
        Q_EMIT recentre();
}

int JournalPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> JournalPageModel::roleNames() const
{
    return {{KindRole, "kind"},     {HeadingRole, "heading"}, {SummaryRole, "summary"},  {PendingRole, "pending"},
            {FailedRole, "failed"}, {DateRole, "date"},       {RelativeRole, "relative"}};
}

QVariant JournalPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || !m_journal)
        return {};
    const Row &row = m_rows[index.row()];
    // The loading row stands for no entry, so it must return before its relative of -1 reaches the
    // journal.
    if (row.loading)
        return role == KindRole ? QVariant(QStringLiteral("loading")) : QVariant();
    switch (role) {
    case KindRole:
        return zmkEnumValueName(row.kind);
    case HeadingRole: {
        const JournalEntry entry = m_journal->entryAt(row.relative);
        if (entry.kind == JournalEntryKind::task || entry.kind == JournalEntryKind::emptyDay)
            return dayHeading(entry.date, currentDay());
        if (entry.kind == JournalEntryKind::emptyRange)
            return rangeHeading(entry.date, entry.lastDate.value_or(entry.date), currentDay());
        return QString();
    }
    case SummaryRole: {
        const std::optional<QString> summary = m_journal->entryAt(row.relative).summary;
        // A summary of nothing but white space counts as absent and gives an empty string.
        return summary && !summary->trimmed().isEmpty() ? withoutTrailingSpace(*summary) : QString();
    }
    case PendingRole:
        return m_journal->isSummaryPending(row.relative);
    case FailedRole:
        return m_journal->isSummaryFailed(row.relative);
    case DateRole:
        return row.date.toText();
    case RelativeRole:
        return row.relative;
    default:
        return {};
    }
}

QString JournalPageModel::dayHeading(const CivilDate &day, const CivilDate &today) const
{
    // Positive for past days: on 10 March, 9 March gives 1 and 11 March gives -1.
    const qint64 back = today.daysSinceEpoch() - day.daysSinceEpoch();
    QString label;
    if (back == 0)
        label = tr("Today");
    else if (back == 1)
        label = tr("Yesterday");
    else if (back == -1)
        label = tr("Tomorrow");
    else
        label = day.year == today.year ? monthDayText(day) : day.toText();
    // Weekdays count from 1 and the list from 0. value() yields an empty string when the name is
    // not in the list, and the heading then goes without a weekday.
    const QString weekday = m_names.shortWeekdays.value(day.weekday() - 1);
    return weekday.isEmpty() ? label : label + QLatin1Char(' ') + weekday;
}

QString JournalPageModel::rangeHeading(const CivilDate &first, const CivilDate &last, const CivilDate &today) const
{
    if (first == last)
        return dayHeading(first, today);
    // Both ends must lie in the current year to drop it. A range from 30 December to 2 January
    // therefore shows the year on both ends.
    const bool thisYear = first.year == today.year && last.year == today.year;
    const QString from = thisYear ? monthDayText(first) : first.toText();
    const QString to = thisYear ? monthDayText(last) : last.toText();
    return from + QLatin1Char(' ') + rangeSign(m_language) + QLatin1Char(' ') + to;
}

void JournalPageModel::requestSummary(int relative)
{
    if (m_journal && !m_journal->disposed())
        m_journal->requestSummary(relative);
}

void JournalPageModel::retrySummary(int relative)
{
    if (m_journal && !m_journal->disposed())
        m_journal->retrySummary(relative);
}

void JournalPageModel::setPort(QObject *port)
{
    // An object of another type casts to null and so clears the port, after which export and date
    // choice do nothing.
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    Q_EMIT portChanged();
}

void JournalPageModel::exportJournal()
{
    if (!m_scope || !m_port)
        return;
    // The settings callback captures the scope and not the model, so it does not depend on the
    // model still existing; the scope itself must outlive the export.
    ProviderContainer *scope = m_scope;
    const std::optional<JournalDays> days = m_journal ? m_journal->days() : std::nullopt;
    QCoro::connect(
        exportTasksToClipboard(
            m_port, *scope->read(appDatabaseProvider), [scope] { return scope->read(settingsProvider); }, days),
        this, [] {});
}

void JournalPageModel::selectDate()
{
    if (!m_port)
        return;
    const std::optional<JournalDays> days = m_journal ? m_journal->days() : std::nullopt;
    // The choice may end after the model is destroyed, when the guarded pointer is null. An absent
    // day emits nothing, and a chosen one is only reported, leaving m_day as it was.
    QPointer<JournalPageModel> self(this);
    QCoro::connect(selectJournalDate(m_port, days, m_day), this, [self](const std::optional<CivilDate> &day) {
        if (self && day)
            Q_EMIT self->dayChosen(day->toText());
    });
}

// Changes the shared selected date, not this page's own day. The date is turned into a time in the
// settings' zone; false means the model is unattached or the text is not a date.
bool JournalPageModel::goToDay(const QString &day)
{
    const std::optional<CivilDate> date = CivilDate::fromText(day);
    if (!m_scope || !date)
        return false;
    m_scope->notifier(selectedDateProvider)->plain().setDate(DateTime::fromCivil(m_settings.zone(), *date));
    return true;
}

} // namespace zmk
