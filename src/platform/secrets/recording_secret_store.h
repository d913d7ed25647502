#pragma once

// A secret store in memory that records what was asked of it, for tests. It can be told to fail.

#include "platform/secrets/secret_store.h"

#include <QMap>
#include <QStringList>

namespace zmk {

class RecordingSecretStore final : public SecretStore
{
public:
    QString kind() const override { return QStringLiteral("memory"); }
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    const QMap<QString, QString> &values() const { return m_values; }
    void setValue(const QString &key, const QString &value) { m_values.insert(key, value); }
    // Every operation as "read key", "write key" or "remove key", in order (never a value).
    const QStringList &operations() const { return m_operations; }
    void clearOperations() { m_operations.clear(); }
    // While set, every write and remove raises SecretStoreError.
    void setFailing(bool failing) { m_failing = failing; }

private:
    QMap<QString, QString> m_values;
    QStringList m_operations;
    bool m_failing = false;
};

} // namespace zmk
