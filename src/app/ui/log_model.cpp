/*
 * Shows a filtered snapshot of the log sink, newest record first. The copy is taken in refresh(),
 * which construction, a changed filter and clear() all go through; records logged later appear at
 * the next refresh().
 */
#include "app/ui/log_model.h"

#include <QDateTime>

namespace zmk {

namespace {

QString timeText(qint64 micros)
{
    // The rest below a millisecond is cut off: 1500999 microseconds become 1500 ms, shown in local
    // time with the seconds as 01.500.
    return QDateTime::fromMSecsSinceEpoch(micros / 1000).toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace

LogModel::LogModel(std::shared_ptr<MemoryLogSink> sink, QObject *parent)
    : QAbstractListModel(parent), m_sink(std::move(sink))
{
    refresh();
}

int LogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const LogRecord &r = m_records[index.row()];
    switch (role) {
    case TimeRole:
        return timeText(r.timeMicros);
    case LevelRole:
        return logLevelName(r.level);
    case KeyRole:
        return r.key;
    case MessageRole:
        return r.message;
    case SevereRole:
        return r.level >= LogLevel::warning;
    default:
        return {};
    }
}

QHash<int, QByteArray> LogModel::roleNames() const
{
    return {{TimeRole, "time"}, {LevelRole, "level"}, {KeyRole, "key"}, {MessageRole, "message"}, {SevereRole, "severe"}};
}

void LogModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    refresh();
}

void LogModel::refresh()
{
    QList<LogRecord> records = m_sink ? m_sink->records() : QList<LogRecord>();
    std::reverse(records.begin(), records.end());
    // A record stays if either field matches: the filter "net" keeps one with the key "Network".
    if (!m_filter.isEmpty()) {
        records.removeIf([this](const LogRecord &r) {
            return !r.key.contains(m_filter, Qt::CaseInsensitive) && !r.message.contains(m_filter, Qt::CaseInsensitive);
        });
    }
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
    Q_EMIT countChanged();
}

void LogModel::clear()
{
    // Empties the shared sink itself, so records hidden by the filter go too.
    if (m_sink)
        m_sink->clear();
    refresh();
}

QString LogModel::text() const
{
    QStringList lines;
    // One arg() call with all four values fills the places in a single pass, so a "%1" inside a
    // message stays as it is.
    for (const LogRecord &r : m_records)
        lines << QStringLiteral("%1 %2 [%3] %4").arg(timeText(r.timeMicros), logLevelName(r.level), r.key, r.message);
    return lines.join(QLatin1Char('\n'));
}

} // namespace zmk
