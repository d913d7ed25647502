/*
 * Wraps each Qt keychain job in a coroutine and decides, on first use, whether secrets go to the
 * keyring or to a file. An operation on the deciding store goes through chosen(), which pings the
 * Secret Service, moves texts left in the file into the keyring if it answers, and then forwards
 * the call to the store picked. Later operations reuse that store. The keyring operations share
 * one path: set up a job, await runJob, then turn its error code into a result or a
 * SecretStoreError.
 */
#include "platform/secrets/keyring_secret_store.h"

#include "platform/logger.h"
#include "platform/reactive/shared_task.h"
#include "platform/secrets/file_secret_store.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace zmk {

namespace {

const QString logKey = QStringLiteral("secrets");

// The job goes on the event loop's list, never at once: its own signal may still be on the stack.
struct LaterDeleter
{
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

// Runs a job to its end. It starts from the event loop, after the wait for its end is in place, so that an answer
// given at once is not missed.
QCoro::Task<void> runJob(QKeychain::Job *job)
{
    // The job is also the timer's context, so a job destroyed before the loop turns is not
    // started.
    QTimer::singleShot(0, job, [job] { job->start(); });
    co_await qCoro(job, &QKeychain::Job::finished);
}

SecretStoreError keyringError(const QString &what, const QString &key, const QKeychain::Job &job)
{
    // The three texts are filled in by one arg() call, so a key that itself contains "%3" is left
    // as it is.
    return SecretStoreError(QStringLiteral("The keyring cannot %1 %2: %3").arg(what, key, job.errorString()));
}

// Moves what a file of an earlier run holds into the keyring (keeping what the keyring already has), then removes
// the file, so that choosing the keyring loses nothing. A failure leaves the file for the next run.
QCoro::Task<void> moveFileSecretsInto(SecretStore &keyring, QString filePath, Logger *logger)
{
    if (!QFile::exists(filePath))
        co_return;
    try {
        const QMap<QString, QString> values = FileSecretStore(filePath).values();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const std::optional<QString> kept = co_await keyring.read(it.key());
            // With a and b in the file and a already in the keyring, only b is written. A run that
            // failed halfway can thus be repeated: what it moved is found here and skipped.
            if (!kept)
                co_await keyring.write(it.key(), it.value());
        }
        // Reached only when no read or write above has thrown.
        QFile::remove(filePath);
        if (logger)
            logger->info(QStringLiteral("The secrets of the file store were moved into the keyring"), logKey);
    } catch (const std::exception &e) {
        if (logger)
            logger->warning(QStringLiteral("The secrets of the file store stay there: ") + QString::fromUtf8(e.what()),
                            logKey);
    }
}

class PlatformSecretStore final : public SecretStore
{
public:
    PlatformSecretStore(QString filePath, Logger *logger) : m_filePath(std::move(filePath)), m_logger(logger) {}

    // Asking for the kind does not trigger the choice; it reads "undecided" until a first
    // operation has made it.
    QString kind() const override { return m_store ? m_store->kind() : QStringLiteral("undecided"); }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // The local pointer shares ownership, so the chosen store stays alive while the operation
        // is suspended.
        const std::shared_ptr<SecretStore> store = co_await chosen();
        co_return co_await store->read(std::move(key));
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        const std::shared_ptr<SecretStore> store = co_await chosen();
        co_await store->write(std::move(key), std::move(value));
    }
    QCoro::Task<void> remove(QString key) override
    {
        const std::shared_ptr<SecretStore> store = co_await chosen();
        co_await store->remove(std::move(key));
    }

private:
    QCoro::Task<std::shared_ptr<SecretStore>> chosen()
    {
        if (m_store)
            co_return std::shared_ptr<SecretStore>(m_store); // a copy: co_return moves from a member
        // When a second operation arrives while the first is still choosing, it waits for the same
        // choice, so the ping and the move are not run twice side by side.
        if (!m_choice.isRunning())
            m_choice = SharedTask<std::shared_ptr<SecretStore>>::start(choose(m_filePath, m_logger));
        const SharedTask<std::shared_ptr<SecretStore>> choice = m_choice;
        std::shared_ptr<SecretStore> store = co_await choice.result();
        m_store = store;
        co_return store;
    }

    static QCoro::Task<std::shared_ptr<SecretStore>> choose(QString filePath, Logger *logger)
    {
        if (co_await secretServiceAnswers()) {
            auto keyring = std::make_shared<KeyringSecretStore>();
            // Awaited before the keyring is handed out, so the first read already sees the moved
            // texts. A failed move is caught inside and does not change the choice.
            co_await moveFileSecretsInto(*keyring, filePath, logger);
            if (logger)
                logger->info(QStringLiteral("Secrets are kept in the keyring"), logKey);
            co_return keyring;
        }
        if (logger)
            logger->info(QStringLiteral("No keyring answers: secrets are kept in an owner-only file"), logKey);
        co_return std::make_shared<FileSecretStore>(filePath);
    }

    QString m_filePath;
    Logger *m_logger;
    // Null until the choice is made; afterwards chosen() returns it without waiting.
    std::shared_ptr<SecretStore> m_store;
    SharedTask<std::shared_ptr<SecretStore>> m_choice;
};

} // namespace

KeyringSecretStore::KeyringSecretStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeyringSecretStore::read(QString key)
{
    const std::unique_ptr<QKeychain::ReadPasswordJob, LaterDeleter> job(new QKeychain::ReadPasswordJob(m_service));
    // By default a job deletes itself once finished. Here its error and text are read after that,
    // and the unique_ptr does the deleting.
    job->setAutoDelete(false);
    job->setKey(key);
    co_await runJob(job.get());
    // Tested before the general error check, so a missing entry gives nullopt, distinct from a
    // stored empty text.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw keyringError(QStringLiteral("read"), key, *job);
    co_return job->textData();
}

QCoro::Task<void> KeyringSecretStore::write(QString key, QString value)
{
    const std::unique_ptr<QKeychain::WritePasswordJob, LaterDeleter> job(new QKeychain::WritePasswordJob(m_service));
    job->setAutoDelete(false);
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw keyringError(QStringLiteral("keep"), key, *job);
}

QCoro::Task<void> KeyringSecretStore::remove(QString key)
{
    const std::unique_ptr<QKeychain::DeletePasswordJob, LaterDeleter> job(
        new QKeychain::DeletePasswordJob(m_service));
    job->setAutoDelete(false);
    job->setKey(key);
    co_await runJob(job.get());
    // Removing a key that has no entry counts as success, as the interface promises.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw keyringError(QStringLiteral("remove"), key, *job);
}

QCoro::Task<bool> secretServiceAnswers(std::chrono::milliseconds limit)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the answer is no at once, without waiting out the limit.
    if (!bus.isConnected())
        co_return false;
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // The limit becomes the call's D-Bus timeout in milliseconds; when it passes, the call ends as
    // an error, and so as a no.
    QDBusPendingCall call = bus.asyncCall(ping, int(limit.count()));
    co_await call;
    co_return !call.isError();
}

std::shared_ptr<SecretStore> openPlatformSecretStore(QString filePath, Logger *logger)
{
    return std::make_shared<PlatformSecretStore>(std::move(filePath), logger);
}

} // namespace zmk
