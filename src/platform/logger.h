#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zmk {

enum class LogLevel { verbose, debug, info, warning, error, critical };
QString logLevelName(LogLevel level);
// The level a name gives ("debug", "INFO", …, in any case); none for any other text.
std::optional<LogLevel> logLevelFromName(const QString &name);
// The level of the terminal for a setting (the environment's ZMK_LOG): the level it names, else info.
inline LogLevel terminalLogLevel(const QString &setting)
{
    return logLevelFromName(setting).value_or(LogLevel::info);
}

struct LogRecord
{
    qint64 timeMicros = 0; // from the injectable clock
    LogLevel level = LogLevel::info;
    QString key;     // a short tag of the source ("provider.add", "sync", …); may be empty
    QString message; // never holds a secret: callers redact credentials before logging
};

// Where log records go: the console, the in-app viewer's memory, a test's list.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord &record) = 0;
};

// The one logger of a context. Records below the minimum level are dropped.
class Logger
{
public:
    explicit Logger(LogLevel minimum = LogLevel::debug);

    void addSink(std::shared_ptr<LogSink> sink);
    void setMinimumLevel(LogLevel level) { m_minimum = level; }
    LogLevel minimumLevel() const { return m_minimum; }
    // Whether records of this level are kept (a caller may skip making a costly message otherwise).
    bool isEnabled(LogLevel level) const { return level >= m_minimum; }

    void log(LogLevel level, const QString &message, const QString &key = {});
    void verbose(const QString &m, const QString &key = {}) { log(LogLevel::verbose, m, key); }
    void debug(const QString &m, const QString &key = {}) { log(LogLevel::debug, m, key); }
    void info(const QString &m, const QString &key = {}) { log(LogLevel::info, m, key); }
    void warning(const QString &m, const QString &key = {}) { log(LogLevel::warning, m, key); }
    void error(const QString &m, const QString &key = {}) { log(LogLevel::error, m, key); }
    void critical(const QString &m, const QString &key = {}) { log(LogLevel::critical, m, key); }

private:
    QMutex m_mutex;
    LogLevel m_minimum;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

// Writes "HH:MM:SS.mmm LEVEL [key] message" to standard error (or `out`), from its own minimum level on: the
// terminal shows less than the in-app viewer keeps.
class ConsoleLogSink final : public LogSink
{
public:
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::info, std::FILE *out = stderr)
        : m_minimum(minimum), m_out(out)
    {}
    LogLevel minimumLevel() const { return m_minimum; }
    void write(const LogRecord &record) override;

private:
    LogLevel m_minimum;
    std::FILE *m_out;
};

// Keeps the last `capacity` records in memory (the in-app log viewer and tests read them).
class MemoryLogSink final : public LogSink
{
public:
    explicit MemoryLogSink(qsizetype capacity = 2000) : m_capacity(capacity) {}
    void write(const LogRecord &record) override;
    QList<LogRecord> records() const;
    void clear();

private:
    mutable QMutex m_mutex;
    qsizetype m_capacity;
    QList<LogRecord> m_records;
};

// The log keys under which the provider observer writes its four kinds of events.
namespace logkeys {
inline const QString providerAdded = QStringLiteral("provider.added");
inline const QString providerUpdated = QStringLiteral("provider.updated");
inline const QString providerDisposed = QStringLiteral("provider.disposed");
inline const QString providerFailed = QStringLiteral("provider.failed");
} // namespace logkeys

} // namespace zmk
