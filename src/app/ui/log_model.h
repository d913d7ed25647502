#pragma once

#include "platform/logger.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// The records of the in-app log viewer, newest first, read from the logger's memory sink.
class LogModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The log model belongs to the shell")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Only records whose key or message contains this text (case ignored); empty for all.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)

public:
    enum Role { TimeRole = Qt::UserRole + 1, LevelRole, KeyRole, MessageRole, SevereRole };

    explicit LogModel(std::shared_ptr<MemoryLogSink> sink, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);

    // Reads the sink again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void clear();
    // All shown records as text, one per line (for copying).
    Q_INVOKABLE QString text() const;

Q_SIGNALS:
    void countChanged();
    void filterChanged();

private:
    std::shared_ptr<MemoryLogSink> m_sink;
    QList<LogRecord> m_records;
    QString m_filter;
};

} // namespace zmk
