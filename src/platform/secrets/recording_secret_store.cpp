/*
 * Serves reads, writes and removals from a map in memory and lists each call before anything else,
 * so a refused write or remove is still in the list.
 */
#include "platform/secrets/recording_secret_store.h"

namespace zmk {

QCoro::Task<std::optional<QString>> RecordingSecretStore::read(QString key)
{
    m_operations << QStringLiteral("read ") + key;
    const auto it = m_values.constFind(key);
    co_return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> RecordingSecretStore::write(QString key, QString value)
{
    m_operations << QStringLiteral("write ") + key;
    // Raised before the map changes, so a refused write leaves the earlier text in place.
    if (m_failing)
        throw SecretStoreError(QStringLiteral("The secret store refused to keep ") + key);
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> RecordingSecretStore::remove(QString key)
{
    m_operations << QStringLiteral("remove ") + key;
    if (m_failing)
        throw SecretStoreError(QStringLiteral("The secret store refused to remove ") + key);
    m_values.remove(key);
    co_return;
}

} // namespace zmk
