/*
 * Resolves one record in conflict through coroutines whose results reach QML as properties under
 * stateChanged. start launches loadVersions once a kind and a scope are known; it fills m_local
 * and m_cloud, from which differences builds the comparison. Each confirm method leads through
 * askToStart, which raises the choice's running flag, to the upload of the local row or the
 * writing of the cloud copy. An error is final for the page: it switches both choices off, and no
 * later step clears it.
 */
#include "account/qml/resolve_conflict_model.h"

#include "model/date_helpers.h"
#include "model/duration.h"
#include "plan/day_time.h"
#include "platform/errors.h"
#include "platform/screen_port.h"
#include "platform/stream.h"
#include "sync_resolve/resolve_providers.h"
#include "state/engine_scope.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace zmk {

namespace {

// The context has to match the one in the translation files; otherwise Qt returns the source text
// untranslated.
QString text(const char *source)
{
    return QCoreApplication::translate("ResolveConflictPage", source);
}

// Stands for an absent value on either side, so two absent values compare as equal.
const QString none = QStringLiteral("—");

QString orNone(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : none;
}

// A duration of zero reads like none: a task with timeTaken 0 and one without a style both give
// "—" and show no difference.
QString durationText(const std::optional<StyleModel> &style)
{
    if (!style || !style->timeTaken || style->timeTaken->count() == 0)
        return none;
    return formatDurationCompact(*style->timeTaken);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Compares the texts the page would show, not the stored values: a missing timezone and an empty
// one are both "—" and are left out, while the tags "a, b" and "b, a" count as different because
// their order is part of the text.
QList<FieldDifference> taskDifferences(const Task &local, const Task &cloud)
{
    const auto fields = [](const Task &t) {
        return QStringList{
            t.content,
            t.date ? formatLocalDate(*t.date) : none,
            t.startTime ? formatHourMinute(*t.startTime) : none,
            flagText(t.done),
            orNone(t.timezone),
            durationText(t.style),
            flagText(t.style && t.style->reminder.value_or(false)),
            t.tag.join(QStringLiteral(", ")),
            t.planPk ? t.planPk->toUrlText() : none,
        };
    };
    // Labels and field texts are matched by position, nine of each. A new field needs its label at
    // the same place here, or the rows after it get wrong names.
    const QStringList labels{text("Task"),      text("Date"),     text("Start Time"),
                             text("Completed"), text("Timezone"), text("Duration"),
                             text("Reminder"),  text("Tags"),     text("Plan")};
    const QStringList a = fields(local);
    const QStringList b = fields(cloud);
    QList<FieldDifference> out;
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (a[i] != b[i])
            out << FieldDifference{labels[i], a[i], b[i]};
    return out;
}

ResolveConflictModel::ResolveConflictModel(QObject *parent) : QObject(parent) {}

ResolveConflictModel::~ResolveConflictModel() = default;

void ResolveConflictModel::componentComplete()
{
    if (!m_scope)
        m_scope = engineScope(qmlEngine(this));
    start();
}

void ResolveConflictModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    start();
}

// Neither this setter nor the uuid's starts or repeats the loading; start does it once, with the
// values it finds then.
void ResolveConflictModel::setEntityType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_kind = sync::conflictKindOfRouteType(type);
    emit entityChanged();
}

void ResolveConflictModel::setEntityUuid(const QString &uuid)
{
    if (uuid == m_uuidText)
        return;
    m_uuidText = uuid;
    try {
        m_uuid = Uuid::fromUrlText(uuid);
    } catch (const std::exception &) {
        // The text stays in m_uuidText while m_uuid is empty, so that loadVersions can quote it in
        // its error.
        m_uuid.reset();
    }
    emit entityChanged();
}

QObject *ResolveConflictModel::port() const
{
    return m_port.data();
}

void ResolveConflictModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    emit portChanged();
}

bool ResolveConflictModel::shown() const
{
    return m_port && m_port->isShown();
}

// Loading starts once, when the page has its kind, its uuid and a place to load from; an unknown type loads
// nothing.
void ResolveConflictModel::start()
{
    // A missing uuid does not hold the start back: loadVersions turns it into the error line.
    if (m_started || !m_kind || !m_scope)
        return;
    m_started = true;
    loadVersions();
}

QVariantList ResolveConflictModel::differences() const
{
    QVariantList out;
    // Records of the other kinds get no field comparison, nor does a task with one copy missing.
    if (!m_local || !m_cloud || !std::holds_alternative<Task>(*m_local) || !std::holds_alternative<Task>(*m_cloud))
        return out;
    for (const FieldDifference &d : taskDifferences(std::get<Task>(*m_local), std::get<Task>(*m_cloud)))
        out << QVariantMap{
            {QStringLiteral("label"), d.label}, {QStringLiteral("local"), d.local}, {QStringLiteral("cloud"), d.cloud}};
    return out;
}

QCoro::Task<std::shared_ptr<sync::ConflictResolver>> ResolveConflictModel::resolver()
{
    co_return co_await m_scope->future(conflictResolverProvider);
}

QCoro::Task<void> ResolveConflictModel::loadVersions()
{
    const QPointer<ResolveConflictModel> self(this);
    // Copied before the first wait, as members must not be read once the model may be gone.
    const sync::ConflictKind kind = *m_kind;
    std::optional<sync::ConflictEntity> cloud;
    std::optional<sync::ConflictEntity> local;
    std::optional<QString> failure;
    try {
        // Thrown inside the try, so a bad id takes the same way to the error line as a failed
        // fetch, and the resolver is not asked.
        if (!m_uuid)
            throw FormatError(QStringLiteral("Invalid id: %1").arg(m_uuidText));
        const Uuid uuid = *m_uuid;
        const std::shared_ptr<sync::ConflictResolver> resolver = co_await this->resolver();
        cloud = co_await resolver->fetchCloudEntity(kind, uuid);
        if (!self)
            co_return;
        local = sync::loadLocalEntity(kind, uuid, resolver->database());
    } catch (const std::exception &) {
        // The failure is only noted here; members are written after the check below has shown that
        // the model still exists.
        failure = describeError(std::current_exception());
    }
    if (!self || !shown())
        co_return;
    m_loading = false;
    if (failure) {
        m_error = failure;
    } else {
        // Both copies are stored together. When the local read fails after a good fetch, the
        // fetched copy is dropped and only the error shows.
        m_cloud = std::move(cloud);
        m_local = std::move(local);
        // A fetch that ends without a copy and without an exception is an error too; a missing
        // local copy is not.
        m_error = m_cloud ? std::nullopt : std::optional<QString>(text("Failed to fetch cloud data."));
    }
    emit stateChanged();
}

void ResolveConflictModel::confirmUseLocalVersion()
{
    if (actionsEnabled())
        useLocal();
}

void ResolveConflictModel::confirmUseCloudVersion()
{
    // useCloud dereferences m_cloud, so a copy is required besides the enabled state.
    if (actionsEnabled() && m_cloud)
        useCloud();
}

// `running` points to the flag of the choice, which lets both choices share this step. The message
// is taken by value because the coroutine must keep it across the wait.
QCoro::Task<bool> ResolveConflictModel::askToStart(QString message, bool ResolveConflictModel::*running)
{
    const QPointer<ResolveConflictModel> self(this);
    const QPointer<ScreenPort> port = m_port;
    if (!port)
        co_return false;
    ConfirmQuestion question{text("Resolve Conflict"), std::move(message), text("Confirm")};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // A dialog closed without an answer gives an empty optional, which differs from true and so
    // counts as no.
    if (!self || !shown() || answer != true)
        co_return false;
    this->*running = true;
    m_notice.reset();
    emit stateChanged();
    co_return true;
}

QCoro::Task<void> ResolveConflictModel::useLocal()
{
    const QPointer<ResolveConflictModel> self(this);
    const bool started =
        co_await askToStart(text("Use local data to override the cloud? Your local changes will be uploaded."),
                            &ResolveConflictModel::m_usingLocal);
    if (!started)
        co_return;
    std::optional<sync::ResolveOutcome> outcome;
    std::optional<QString> failure;
    try {
        const std::shared_ptr<sync::ConflictResolver> resolver = co_await this->resolver();
        outcome = co_await resolver->resolveWithLocal(*m_kind, *m_uuid);
    } catch (const std::exception &) {
        failure = describeError(std::current_exception());
    }
    if (!self || !shown())
        co_return;
    m_usingLocal = false;
    if (failure) {
        m_error = failure;
    } else if (outcome->kind == sync::ResolveOutcome::Kind::success) {
        emit stateChanged();
        m_port->close(true);
        co_return;
    } else if (outcome->kind == sync::ResolveOutcome::Kind::conflict) {
        // The newer copy replaces the compared one and m_error stays empty, so both choices are
        // offered again and the differences are computed against the new data.
        m_cloud = outcome->cloudCopy;
        m_notice = text("The cloud has newer data. The display has been refreshed; please choose again.");
    } else {
        // An outcome message follows the translated sentence after a space: "timeout" gives
        // "Failed to resolve the conflict. timeout".
        const QString sentence = text("Failed to resolve the conflict.");
        m_error = outcome->message.isEmpty() ? sentence : sentence + QLatin1Char(' ') + outcome->message;
    }
    emit stateChanged();
}

QCoro::Task<void> ResolveConflictModel::useCloud()
{
    const QPointer<ResolveConflictModel> self(this);
    const bool started = co_await askToStart(text("Use cloud data to override local? Local changes will be discarded."),
                                             &ResolveConflictModel::m_usingCloud);
    if (!started)
        co_return;
    std::optional<QString> failure;
    try {
        const std::shared_ptr<sync::ConflictResolver> resolver = co_await this->resolver();
        // The wait may have outlived the model, and the next line reads its m_cloud.
        if (!self)
            co_return;
        sync::applyCloudVersion(*m_cloud, resolver->database());
    } catch (const std::exception &) {
        failure = describeError(std::current_exception());
    }
    if (!self || !shown())
        co_return;
    // On success m_usingCloud stays set, which keeps both choices disabled while the page closes.
    if (!failure) {
        m_port->close(true);
        co_return;
    }
    m_usingCloud = false;
    m_error = failure;
    emit stateChanged();
}

} // namespace zmk
