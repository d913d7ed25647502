/*
 * Keeps a picked duration as hours, minutes and seconds and checks their sum against an optional
 * maximum. Each edit ends in changed(), which signals the value, then the error text only if it
 * differs from the last one signalled. A refused confirm() turns the error on; open() or a wheel
 * change within the limit turns it off.
 */
#include "limited_duration_state.h"

#include "model/duration.h"

#include <QCoreApplication>
#include <chrono>

namespace zmk {

LimitedDurationState::LimitedDurationState(QObject *parent) : QObject(parent) {}

qint64 LimitedDurationState::chosenSeconds() const
{
    // Widened before multiplying, so a large hour count cannot overflow int.
    return qint64(m_hours) * 3600 + qint64(m_minutes) * 60 + m_seconds;
}

bool LimitedDurationState::withinLimit() const
{
    // The limit itself is allowed: with a maximum of 1800, 1800 seconds pass and 1801 do not.
    return m_maximum < 0 || m_maximum >= chosenSeconds();
}

QString LimitedDurationState::errorText() const
{
    if (!m_error || m_maximum < 0 || m_maximum >= chosenSeconds())
        return {};
    const QString limit = formatDurationCompact(std::chrono::seconds(m_maximum));
    return QCoreApplication::translate("LimitedDurationSheet", "Cannot exceed %1").arg(limit);
}

void LimitedDurationState::setMaximumSeconds(qint64 seconds)
{
    if (m_maximum == seconds)
        return;
    m_maximum = seconds;
    Q_EMIT maximumChanged();
    changed();
}

void LimitedDurationState::setParts(qint64 total)
{
    // Negative durations are not offered by the wheels.
    total = std::max<qint64>(total, 0);
    // 5025 seconds give 1 hour, 83 % 60 = 23 minutes and 45 seconds; hours have no upper wrap.
    m_hours = int(total / 3600);
    m_minutes = int((total / 60) % 60);
    m_seconds = int(total % 60);
}

void LimitedDurationState::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void LimitedDurationState::changed()
{
    Q_EMIT valueChanged();
    const QString text = errorText();
    if (text != m_lastErrorText) {
        m_lastErrorText = text;
        Q_EMIT errorTextChanged();
    }
}

void LimitedDurationState::open(qint64 initialSeconds)
{
    setParts(initialSeconds);
    // Cleared before changed(), which works out the error text from this flag.
    setError(false);
    changed();
}

void LimitedDurationState::onWheel(int hours, int minutes, int seconds)
{
    // Going through the total carries overflow: 0 hours and 75 minutes become 1 hour 15.
    setParts(qint64(hours) * 3600 + qint64(minutes) * 60 + seconds);
    if (m_error && withinLimit())
        setError(false);
    changed();
}

void LimitedDurationState::chooseMinutes(int minutes)
{
    // A chip keeps the error on: only the text goes while the value is within the limit.
    m_minutes = std::clamp(minutes, 0, 59);
    changed();
}

void LimitedDurationState::clearSeconds()
{
    m_seconds = 0;
    changed();
}

bool LimitedDurationState::confirm()
{
    if (withinLimit())
        return true;
    setError(true);
    changed();
    return false;
}

} // namespace zmk
