/*
 * Holds one variable's value as text and converts it only where the row or a picker needs another
 * form. The starting text enters through setInitialValue until componentComplete sets m_started;
 * from then on the value changes only through select and typeText, which emit valueChanged before
 * edited. The picker methods read the value without changing it and fall back to a default when it
 * does not parse.
 */
#include "plan_edit/qml/variable_value_state.h"

#include "model/duration.h"
#include "plan/day_time.h"
#include "platform/json.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/journal_bounds.h"

#include <QDate>
#include <algorithm>
#include <QQmlEngine>

namespace zmk {

namespace {

std::optional<Duration> valueAsDuration(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return durationFromJson(toJson(text));
}

} // namespace

VariableValueFieldState::VariableValueFieldState(QObject *parent) : QObject(parent) {}

void VariableValueFieldState::componentComplete()
{
    m_started = true;
}

void VariableValueFieldState::setInitialValue(const QString &text)
{
    if (text == m_initialValue)
        return;
    // The property itself still follows a late starting text; only the value stays as it is.
    m_initialValue = text;
    Q_EMIT initialValueChanged();
    // Taken while the field is being made, so that its controls start from it.
    if (!m_started && m_value != text) {
        m_value = text;
        Q_EMIT valueChanged();
    }
}

QString VariableValueFieldState::label() const
{
    QString text = m_name.trimmed();
    if (text.isEmpty())
        text = m_varName.trimmed();
    return m_required ? text + QStringLiteral(" *") : text;
}

QString VariableValueFieldState::rowText() const
{
    if (m_value.isEmpty())
        return tr("Unspecified");
    // A duration text that cannot be read falls through and is shown as it stands.
    if (m_type == QLatin1String("duration"))
        if (const std::optional<Duration> d = valueAsDuration(m_value))
            return formatDurationCompact(*d);
    return m_value;
}

QString VariableValueFieldState::firstDate() const
{
    return defaultDatePickerRange().start.toText();
}

QString VariableValueFieldState::lastDate() const
{
    return defaultDatePickerRange().end.toText();
}

void VariableValueFieldState::select(const QString &text)
{
    if (text == m_value)
        return;
    m_value = text;
    Q_EMIT valueChanged();
    Q_EMIT edited(m_value);
}

void VariableValueFieldState::typeText(const QString &text)
{
    // Compared before the assignment overwrites the old text; edited is emitted either way.
    const bool changed = text != m_value;
    m_value = text;
    if (changed)
        Q_EMIT valueChanged();
    Q_EMIT edited(m_value);
}

QString VariableValueFieldState::pickerDate() const
{
    const DayRange range = defaultDatePickerRange();
    const QDate parsed = QDate::fromString(m_value, Qt::ISODate);
    CivilDate date;
    if (parsed.isValid()) {
        date = CivilDate{parsed.year(), parsed.month(), parsed.day()};
    } else if (ProviderContainer *scope = engineScope(qmlEngine(this))) {
        date = scope->read(todayProvider).date();
    } else {
        const QDate today = QDate::currentDate();
        date = CivilDate{today.year(), today.month(), today.day()};
    }
    // Both a stored date and today can lie outside the picker's range, so the clamp comes after
    // either was chosen.
    return std::clamp(date, range.start, range.end).toText();
}

QVariantMap VariableValueFieldState::pickerTime() const
{
    // Hour and minute come from the same parse, so a failed one gives 8 and 0 together.
    const std::optional<DateTime> time = parseClockTime(m_value);
    return {{QStringLiteral("hour"), time ? time->hour() : 8}, {QStringLiteral("minute"), time ? time->minute() : 0}};
}

int VariableValueFieldState::pickerSeconds() const
{
    const std::optional<Duration> d = valueAsDuration(m_value);
    // The cast drops fractions of a second: 1.5 s opens the sheet at 1.
    return d ? int(std::chrono::duration_cast<std::chrono::seconds>(*d).count()) : 0;
}

void VariableValueFieldState::chooseSeconds(int seconds)
{
    // 5400 seconds are written as "1h30m". Choosing the duration whose compact text is already the
    // value emits nothing.
    select(formatDurationCompact(std::chrono::seconds(seconds)));
}

} // namespace zmk
