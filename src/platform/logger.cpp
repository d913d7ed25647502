/*
 * Turns log calls into time-stamped records and hands them to the sinks in the order these were
 * added. A record must pass the logger's minimum first; the console sink then applies a second
 * one, while the memory sink takes whatever reaches it. The logger's mutex guards the sink list.
 */
#include "platform/logger.h"
#include "platform/clock.h"

#include <cstdio>

namespace zmk {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::verbose:
        return QStringLiteral("VERBOSE");
    case LogLevel::debug:
        return QStringLiteral("DEBUG");
    case LogLevel::info:
        return QStringLiteral("INFO");
    case LogLevel::warning:
        return QStringLiteral("WARNING");
    case LogLevel::error:
        return QStringLiteral("ERROR");
    case LogLevel::critical:
        return QStringLiteral("CRITICAL");
    }
    return {};
}

std::optional<LogLevel> logLevelFromName(const QString &name)
{
    // Matching against logLevelName keeps both directions in step; spaces around the name are
    // ignored.
    for (const LogLevel level : {LogLevel::verbose, LogLevel::debug, LogLevel::info, LogLevel::warning,
                                 LogLevel::error, LogLevel::critical})
        if (name.trimmed().compare(logLevelName(level), Qt::CaseInsensitive) == 0)
            return level;
    return std::nullopt;
}

Logger::Logger(LogLevel minimum) : m_minimum(minimum) {}

void Logger::addSink(std::shared_ptr<LogSink> sink)
{
    QMutexLocker lock(&m_mutex);
    m_sinks.push_back(std::move(sink));
}

void Logger::log(LogLevel level, const QString &message, const QString &key)
{
    if (level < m_minimum)
        return;
    const LogRecord record{appClock().nowMicros(), level, key, message};
    // Stays held while the sinks write, so they get records one at a time. A sink must not log
    // through this logger from write: QMutex is not recursive, and the call would block forever.
    QMutexLocker lock(&m_mutex);
    for (const auto &sink : m_sinks)
        sink->write(record);
}

void ConsoleLogSink::write(const LogRecord &record)
{
    if (record.level < m_minimum)
        return;
    // Integer division cuts to whole milliseconds: 1234567 µs becomes 1234 ms and shows as .234.
    const QString time = QDateTime::fromMSecsSinceEpoch(record.timeMicros / 1000).toString(QStringLiteral("HH:mm:ss.zzz"));
    const QString line = time + QLatin1Char(' ') + logLevelName(record.level) +
                         (record.key.isEmpty() ? QString() : QStringLiteral(" [") + record.key + QLatin1Char(']')) +
                         QLatin1Char(' ') + record.message + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), m_out);
}

void MemoryLogSink::write(const LogRecord &record)
{
    QMutexLocker lock(&m_mutex);
    m_records.append(record);
    // Drops the oldest first: with a capacity of 2000, record 2001 removes one from the front.
    if (m_records.size() > m_capacity)
        m_records.remove(0, m_records.size() - m_capacity);
}

QList<LogRecord> MemoryLogSink::records() const
{
    QMutexLocker lock(&m_mutex);
    return m_records;
}

void MemoryLogSink::clear()
{
    QMutexLocker lock(&m_mutex);
    m_records.clear();
}

} // namespace zmk
