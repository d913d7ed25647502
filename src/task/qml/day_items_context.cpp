/*
 * Keeps one shared state for day item controls: the shown day, the selection and the route to an
 * item's editor. With a scope attached, provider changes arrive through subscriptions and end in
 * showDay or selectionMoved, which tell QML. Without one, the day and selection held here are
 * used. Failed steps are logged and kept as the last failure.
 */
#include "day_items_context.h"

#include "model/date_helpers.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/router/router.h"
#include "task/day_view_state.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtDebug>

namespace zmk {

namespace {

// Becomes null when the application object deletes its child, so a later instance() call makes a
// new context instead of returning a dangling pointer.
QPointer<DayItemsContext> g_instance;

// Turns the parser's exception into "no id", so a malformed text from QML counts as not selected
// and toggles nothing.
std::optional<Uuid> uuidOfText(const QString &text)
{
    try {
        return Uuid::fromUrlText(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

DayItemsContext::DayItemsContext(QObject *parent) : QObject(parent)
{
    m_ownSelectionChanges = m_ownSelection.changes().subscribe([this](const QSet<Uuid> &) { selectionMoved(); });
}

DayItemsContext::~DayItemsContext() = default;

DayItemsContext *DayItemsContext::instance()
{
    if (!g_instance)
        g_instance = new DayItemsContext(QCoreApplication::instance());
    return g_instance;
}

DayItemsContext *DayItemsContext::create(QQmlEngine *, QJSEngine *)
{
    DayItemsContext *context = instance();
    // The application object is the parent; without C++ ownership the QML engine would delete the
    // singleton along with itself.
    QQmlEngine::setObjectOwnership(context, QQmlEngine::CppOwnership);
    return context;
}

void DayItemsContext::attachScope(ProviderContainer &scope)
{
    detachScope();
    m_scope = &scope;
    // Each of the two listeners replaces one half of the shown day and takes the other half from
    // m_shown.
    m_dateChanges = scope.listen(
        selectedDateProvider, [this](const DateTime &day) { showDay(ShownDay{day, m_shown.unspecified}); }, true);
    m_unspecifiedChanges = scope.listen(
        dateIsUnspecifiedProvider, [this](bool value) { showDay(ShownDay{m_shown.date, value}); }, true);
    if (m_selectionHolders > 0)
        m_selectionChanges = scope.listen(selectedTasksProvider, [this](const QSet<Uuid> &) { selectionMoved(); });
    // Answers now come from the scope's selection instead of the context's own, so bindings must
    // ask again even while no row holds the selection.
    selectionMoved();
}

void DayItemsContext::detachScope()
{
    m_dateChanges.cancel();
    m_unspecifiedChanges.cancel();
    m_selectionChanges.cancel();
    m_scope = nullptr;
}

// Holders are counted even without a scope; attachScope then starts listening if the count is
// above zero. With two holders, only the first starts the subscription and only the second release
// ends it.
void DayItemsContext::retainSelection()
{
    if (m_selectionHolders++ == 0 && m_scope) {
        m_selectionChanges = m_scope->listen(selectedTasksProvider, [this](const QSet<Uuid> &) { selectionMoved(); });
        // Changes made while nothing listened were not announced, so the revision moves on once
        // here.
        selectionMoved();
    }
}

void DayItemsContext::releaseSelection()
{
    // The first test keeps a surplus release from taking the count below zero.
    if (m_selectionHolders > 0 && --m_selectionHolders == 0)
        m_selectionChanges.cancel();
}

void DayItemsContext::selectionMoved()
{
    ++m_selectionRevision;
    Q_EMIT selectionChanged();
}

QSet<Uuid> DayItemsContext::selected() const
{
    if (!m_scope)
        return m_ownSelection.state();
    return m_scope->read(selectedTasksProvider);
}

void DayItemsContext::showDay(const ShownDay &day)
{
    if (day == m_shown)
        return;
    m_shown = day;
    Q_EMIT shownDayChanged();
}

QString DayItemsContext::shownDate() const
{
    return m_shown.date ? formatLocalDate(*m_shown.date) : QString();
}

// Changes only the context's copy, not the provider; with a scope attached, the next change of the
// selected date replaces it. " 2024-03-05 " is trimmed and becomes that day in the local zone; a
// text that is no date leaves no known day.
void DayItemsContext::setShownDate(const QString &date)
{
    const std::optional<CivilDate> day = CivilDate::fromText(date.trimmed());
    showDay(ShownDay{day ? std::optional<DateTime>(DateTime::fromCivil(Zone::local(), *day)) : std::nullopt,
                     m_shown.unspecified});
}

void DayItemsContext::setDateUnspecified(bool unspecified)
{
    showDay(ShownDay{m_shown.date, unspecified});
}

bool DayItemsContext::isSelected(const QString &uuidText) const
{
    const std::optional<Uuid> id = uuidOfText(uuidText);
    return id && selected().contains(*id);
}

void DayItemsContext::toggleSelected(const QString &uuidText)
{
    const std::optional<Uuid> id = uuidOfText(uuidText);
    if (!id)
        return;
    if (m_scope)
        m_scope->notifier(selectedTasksProvider)->plain().toggle(*id);
    else
        m_ownSelection.toggle(*id);
}

void DayItemsContext::open(const QString &location)
{
    if (!m_router) {
        reportFailure(QStringLiteral("open ") + location, StateError(QStringLiteral("No router")));
        return;
    }
    m_router->push(location);
}

QString DayItemsContext::messageOf(const std::exception &error)
{
    const auto *known = dynamic_cast<const Error *>(&error);
    return known ? known->message() : QString::fromUtf8(error.what());
}

void DayItemsContext::reportFailure(const QString &step, const std::exception &error)
{
    // The property holds the bare message, while the logged line has the step in front of it.
    m_lastFailure = messageOf(error);
    const QString line = step + QStringLiteral(": ") + m_lastFailure;
    if (m_logger)
        m_logger->warning(line, QStringLiteral("dayItems"));
    else
        qWarning().noquote() << line;
    Q_EMIT failureReported();
}

} // namespace zmk
