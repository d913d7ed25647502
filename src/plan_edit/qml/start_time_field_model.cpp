/*
 * Translates between QML values and the start time state: the getters turn the state's value into
 * names and maps, and the pick methods turn a picker's text or map into arguments for the state.
 * Changes made by the state come back through the callback given in the constructor, which raises
 * both valueChanged and edited. A text set by the owner goes through setAt instead. The scope is
 * optional and serves the picker's time zone and the refresh of the plan tags.
 */
#include "start_time_field_model.h"

#include "model/date_helpers.h"
#include "state/engine_scope.h"
#include "state/plan_tags.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

StartTimeFieldModel::StartTimeFieldModel(QObject *parent)
    : QObject(parent), m_state(std::nullopt, [this](const std::optional<QString> &text) {
          Q_EMIT valueChanged();
          // None goes out as a null value, which QML receives as null; a default QVariant would
          // arrive as undefined.
          Q_EMIT edited(text ? QVariant(*text) : QVariant::fromValue(nullptr));
      })
{
}

std::optional<QString> StartTimeFieldModel::textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

void StartTimeFieldModel::setAt(const QVariant &at)
{
    // Undefined and null both have no text, so validity is compared too: a change from undefined
    // to null still raises atChanged.
    const bool same = textOf(at) == textOf(m_at) && at.isValid() == m_at.isValid();
    m_at = at;
    if (m_state.setInitialText(textOf(at)))
        Q_EMIT valueChanged();
    if (!same)
        Q_EMIT atChanged();
}

QString StartTimeFieldModel::kind() const
{
    switch (m_state.value().kind) {
    case TimeSpecKind::clock:
        return QStringLiteral("clock");
    case TimeSpecKind::wordOffset:
        return QStringLiteral("wordOffset");
    case TimeSpecKind::order:
        break;
    }
    return QStringLiteral("order");
}

void StartTimeFieldModel::componentComplete()
{
    // A scope attached earlier is kept; the engine's scope is looked up only when there is none.
    if (!m_scope)
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
}

QVariantMap StartTimeFieldModel::pickerTime() const
{
    DateTime start;
    if (const auto &clock = m_state.value().clock) {
        start = *clock;
    } else {
        // Without a scope or a timezone in the settings the zone is the empty text.
        const QString zone = m_scope ? m_scope->read(settingsProvider).timezone.value_or(QString()) : QString();
        try {
            start = nowInZone(zone);
        } catch (const std::exception &) {
            // A zone this device does not know: its own.
            start = nowInZone(QString());
        }
    }
    return {{QStringLiteral("hour"), start.hour()}, {QStringLiteral("minute"), start.minute()}};
}

void StartTimeFieldModel::pickClock(const QString &time)
{
    const QStringList parts = time.split(u':');
    bool hourRead = false;
    bool minuteRead = false;
    const int hour = parts.value(0).toInt(&hourRead);
    const int minute = parts.value(1).toInt(&minuteRead);
    // "7:05" passes as 7 and 5, and "07:05:30" passes with its third part ignored. "7", "a:10" and
    // "24:00" leave the value as it was.
    if (parts.size() < 2 || !hourRead || !minuteRead || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return;
    m_state.pickClock(hour, minute);
}

QVariantMap StartTimeFieldModel::wordForm() const
{
    const TimeSpec &value = m_state.value();
    return {{QStringLiteral("word"), value.word},
            {QStringLiteral("positive"), value.plus},
            {QStringLiteral("hours"), value.hours},
            {QStringLiteral("minutes"), value.minutes}};
}

void StartTimeFieldModel::pickWordOffset(const QVariantMap &form)
{
    // Keys missing from the form count as an empty word, positive, 0 hours and 0 minutes.
    m_state.pickWordOffset(form.value(QStringLiteral("word")).toString(),
                           form.value(QStringLiteral("positive"), true).toBool(),
                           form.value(QStringLiteral("hours")).toInt(), form.value(QStringLiteral("minutes")).toInt());
}

QVariantMap StartTimeFieldModel::orderForm()
{
    if (m_scope)
        m_scope->invalidate(planTagsProvider);
    const TimeSpec &value = m_state.value();
    return {{QStringLiteral("relation"),
             value.relation == OrderRelation::before ? QStringLiteral("before") : QStringLiteral("after")},
            {QStringLiteral("tag"), value.tag}};
}

void StartTimeFieldModel::pickOrder(const QVariantMap &form)
{
    // A relation other than "before", a missing one included, counts as after.
    const bool before = form.value(QStringLiteral("relation")).toString() == QLatin1String("before");
    m_state.pickOrder(before ? OrderRelation::before : OrderRelation::after, form.value(QStringLiteral("tag")).toString());
}

} // namespace zmk
