#pragma once

// The desktop keyring as the secret store: the Secret Service on the session bus (GNOME Keyring, KWallet's
// service, KeePassXC), reached through Qt keychain. This library is the one place that talks to it.
//
// `openPlatformSecretStore` gives the store of this machine: the keyring when a Secret Service answers on the
// session bus within 2 s, else the owner-only file. The question is asked once, on the store's first operation,
// so making the store never waits.

#include "platform/secrets/secret_store.h"

#include <QCoroTask>
#include <chrono>
#include <memory>

namespace zmk {

class Logger;

class KeyringSecretStore final : public SecretStore
{
public:
    // Entries are kept under the service name `service` (the application's name).
    explicit KeyringSecretStore(QString service = QStringLiteral("Zelmarik"));

    QString kind() const override { return QStringLiteral("keyring"); }
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

// Whether a Secret Service ("org.freedesktop.secrets") answers on the session bus within `limit` (it may be started
// by the bus for the question).
QCoro::Task<bool> secretServiceAnswers(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

// The keyring when a Secret Service answers within 2 s, else a FileSecretStore on `filePath`. The choice is made
// on the first operation and logged (which kind, never a value); `logger` may be null and must outlive the store.
std::shared_ptr<SecretStore> openPlatformSecretStore(QString filePath, Logger *logger);

} // namespace zmk
