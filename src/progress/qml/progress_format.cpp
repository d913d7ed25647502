/*
 * Converts the names, maps and numbers that QML passes into typed values and hands them to the
 * shared formatting functions. create() returns the engine's object and has follow() subscribe to
 * the settings, which keeps m_zone current and signals zoneChanged. logLine() does not use m_zone
 * but reads the settings itself, so the property serves bindings only. Unknown mode and reason
 * names do not fail: they fall back to a fixed value.
 */
#include "progress/qml/progress_format.h"

#include "model/duration.h"
#include "platform/errors.h"
#include "progress/progress_display.h"
#include "progress/progress_values.h"
#include "state/engine_scope.h"
#include "ui/controls/engine_singleton.h"
#include "state/providers.h"

#include <cmath>

namespace zmk {

namespace {

// Empty text from QML stands for no unit, which the formatters get as nullopt rather than as an
// empty unit.
std::optional<QString> unitOf(const QString &unit)
{
    return unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
}

ProgressLogReason reasonFromName(const QString &reason)
{
    return tryEnumFromName<ProgressLogReason>(reason).value_or(ProgressLogReason::manualAdjust);
}

} // namespace

ProgressDebtMode progressModeFromName(const QString &mode)
{
    return tryEnumFromName<ProgressDebtMode>(mode).value_or(ProgressDebtMode::time);
}

ProgressFormat::ProgressFormat(QQmlEngine *engine) : QObject(engine), m_engine(engine) {}

ProgressFormat::~ProgressFormat() = default;

ProgressFormat *ProgressFormat::create(QQmlEngine *engine, QJSEngine *)
{
    ProgressFormat *format = engineSingleton<ProgressFormat>(engine);
    if (format)
        format->follow();
    return format;
}

void ProgressFormat::follow()
{
    // Leaves early when already subscribed, or when the engine has no scope yet; in the second
    // case m_following stays false, so the next create() tries again.
    ProviderContainer *scope = m_following ? nullptr : engineScope(m_engine.data());
    if (!scope)
        return;
    m_following = true;
    m_settingsSub = scope->listen(
        settingsProvider,
        [this](const SettingsModel &settings) {
            const QString zone = settings.timezone.value_or(QString());
            // Other settings changes end here, so bindings on zone are not evaluated again for
            // nothing.
            if (zone == m_zone)
                return;
            m_zone = zone;
            Q_EMIT zoneChanged();
        },
        true);
}

TaskPgrLogModel ProgressFormat::logFromMap(const QVariantMap &log)
{
    // Tells a missing or null entry from a real 0: delta4int and delta4float are then left
    // unassigned, while a missing delta4duration, delta4times or createdAt reads as 0.
    const auto present = [&log](const char *key) {
        const QVariant value = log.value(QLatin1String(key));
        return value.isValid() && !value.isNull();
    };
    TaskPgrLogModel entry;
    entry.reason = reasonFromName(log.value(QStringLiteral("reason")).toString());
    entry.delta4duration = std::chrono::milliseconds(log.value(QStringLiteral("delta4duration")).toLongLong());
    entry.delta4times = log.value(QStringLiteral("delta4times")).toLongLong();
    if (present("delta4int"))
        entry.delta4int = log.value(QStringLiteral("delta4int")).toLongLong();
    if (present("delta4float"))
        entry.delta4float = log.value(QStringLiteral("delta4float")).toDouble();
    entry.createdAt = log.value(QStringLiteral("createdAt")).toLongLong();
    return entry;
}

QString ProgressFormat::logLine(const QVariantMap &log, const QString &mode, const QString &unit) const
{
    // Log times are read in the settings' zone, as every day boundary of the progress pages.
    Zone zone = Zone::local();
    if (ProviderContainer *scope = engineScope(m_engine.data())) {
        // If the read throws, nothing is assigned and zone keeps the local zone set above.
        try {
            zone = scope->read(settingsProvider).zone();
        } catch (const Error &) {
            // A zone name this machine does not know: the device's zone.
        }
    }
    return progressLogLine(logFromMap(log), progressModeFromName(mode), unitOf(unit), zone);
}

QString ProgressFormat::logReasonText(const QString &reason) const
{
    return progressLogReasonText(reasonFromName(reason));
}

QString ProgressFormat::logReasonIcon(const QString &reason) const
{
    const QString name = progressLogReasonIcon(reasonFromName(reason));
    // The pictures the shared controls have; the others are the progress pages' own.
    static const QStringList shared{QStringLiteral("timer"),   QStringLiteral("delete"), QStringLiteral("copy"),
                                    QStringLiteral("restore"), QStringLiteral("edit"),   QStringLiteral("undo"),
                                    QStringLiteral("event_note"), QStringLiteral("edit_note")};
    // The name "timer" gives the Controls folder and "timer.svg"; a name not in the list is looked
    // for in the Progress folder, so a picture moved between the two needs the list changed too.
    return (shared.contains(name) ? QStringLiteral("qrc:/Zelmarik/Controls/icons/")
                                  : QStringLiteral("qrc:/Zelmarik/Progress/icons/")) +
           name + QStringLiteral(".svg");
}

QString ProgressFormat::durationText(double millis) const
{
    // QML numbers are doubles; they are rounded to the nearest millisecond, so 1499.6 becomes 1500
    // and not 1499 as a plain cast would give.
    return formatDurationCompact(std::chrono::milliseconds(qint64(std::llround(millis))));
}

QString ProgressFormat::valueText(const QString &mode, const QString &unit, double value) const
{
    return formatProgressValue(progressModeFromName(mode), unitOf(unit), value);
}

QString ProgressFormat::monthDay(const QString &day) const
{
    const std::optional<CivilDate> date = CivilDate::fromText(day);
    return date ? formatMonthDay(*date) : day;
}

} // namespace zmk
