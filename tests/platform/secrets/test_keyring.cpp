// The keyring as the secret store, on a private session bus: first without a Secret Service (the file is chosen),
// then with a GNOME keyring daemon of the test's own, unlocked, in a temporary home.

#include "credentials/master_key.h"
#include "credentials/token_repository.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/scheduler.h"
#include "platform/secrets/file_secret_store.h"
#include "platform/secrets/keyring_secret_store.h"
#include "support/fake_account_server.h"
#include "support/private_session_bus.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// gnome-keyring-daemon serving only its secrets, its login keyring unlocked with a password given on its input.
class KeyringDaemon
{
public:
    // Returns true only once the secrets name is on the bus. On false, error holds the reason,
    // which the caller shows when it skips the test.
    bool start(const QString &busAddress, QString &error)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (program.isEmpty()) {
            error = QStringLiteral("gnome-keyring-daemon is not installed");
            return false;
        }
        QDir home(m_home.path());
        home.mkpath(QStringLiteral("run"));
        // A runtime directory is expected to be accessible to its owner alone, so the mode is set
        // here and not left to the umask.
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and the XDG directories all point into the temporary home, so the daemon neither
        // opens nor changes the keyrings of the user running the tests. The rest of the system
        // environment is kept.
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProgram(program);
        m_daemon.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                               QStringLiteral("--components=secrets")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(kBusWaitMillis)) {
            error = QStringLiteral("gnome-keyring-daemon did not start");
            return false;
        }
        m_daemon.write("test-password");
        // The daemon reads the password up to the end of its input, so the channel must be closed
        // before it can unlock and go on.
        m_daemon.closeWriteChannel();
        // A started process is not yet a serving one: the name appears on the bus some time later,
        // so this polls for it up to the time limit.
        const bool serving = spinUntil(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.secrets"));
            },
            kBusWaitMillis);
        if (!serving)
            error = QStringLiteral("the keyring daemon did not take its name: ") +
                    QString::fromUtf8(m_daemon.readAllStandardError());
        return serving;
    }

    // Asks the daemon to end first and kills it only if it is still running after the wait. A
    // daemon that never started is left alone.
    ~KeyringDaemon()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(kBusWaitMillis))
                m_daemon.kill();
        }
    }

private:
    // Declared before the process so that it is destroyed after it: the directory is removed when
    // the daemon no longer uses it.
    QTemporaryDir m_home;
    QProcess m_daemon;
};

// One private bus serves the whole suite, while each test gets its own fixture object and so its
// own empty directory. The tests depend on their order, since a daemon started by one would be
// visible to the next.
class KeyringTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bus = new PrivateSessionBus;
        // SetUp takes an empty text to mean that the bus is usable, so a failed start without a
        // reason needs one here.
        if (!s_bus->start(s_unavailable) && s_unavailable.isEmpty())
            s_unavailable = QStringLiteral("no private bus");
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (!s_unavailable.isEmpty())
            GTEST_SKIP() << s_unavailable.toStdString();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    QTemporaryDir m_dir;
    static inline PrivateSessionBus *s_bus = nullptr;
    // Empty while the bus is usable, otherwise the reason each test is skipped.
    static inline QString s_unavailable;
};

} // namespace

// Runs first: the bus has no Secret Service yet.
TEST_F(KeyringTest, WithoutASecretServiceTheOwnerOnlyFileIsChosen)
{
    EXPECT_FALSE(test::waitFor(secretServiceAnswers()));
    const QString path = m_dir.filePath(QStringLiteral("secrets/secrets.json"));
    const std::shared_ptr<SecretStore> store = openPlatformSecretStore(path, nullptr);
    EXPECT_EQ(store->kind(), QStringLiteral("undecided")); // nothing asked before the first operation
    test::waitFor(store->write(QStringLiteral("token4Account"), QStringLiteral("key-1")));
    EXPECT_EQ(store->kind(), QStringLiteral("file"));
    // A separate store reads the file directly, which shows that the secret reached the disk under
    // the given path.
    EXPECT_EQ(FileSecretStore(path).values().value(QStringLiteral("token4Account")), QStringLiteral("key-1"));
}

// Follows the secrets through one life: moved from the file, added by login, read by a second
// repository and removed by logout. Without a usable daemon the test is skipped, not failed.
TEST_F(KeyringTest, TheFourSecretsRoundTripThroughTheKeyring)
{
    KeyringDaemon daemon;
    QString error;
    if (!daemon.start(s_bus->address(), error))
        GTEST_SKIP() << error.toStdString();
    EXPECT_TRUE(test::waitFor(secretServiceAnswers()));

    // A file of a run without a keyring: its secrets move into the keyring when the keyring is chosen.
    const QString path = m_dir.filePath(QStringLiteral("secrets/secrets.json"));
    test::waitFor(FileSecretStore(path).write(QStringLiteral("zmkMasterKey"),
                                        formatMasterKeyForDisplay(QByteArray(32, '\x05'))));

    FakeAccountServer account;
    account.addUser("ana", "ana@example.com", "pw-ana");
    ManualScheduler scheduler;
    auto logger = std::make_shared<Logger>();
    auto prefs = std::make_shared<MemoryPreferences>();
    const std::shared_ptr<SecretStore> store = openPlatformSecretStore(path, logger.get());
    auto tokens = std::make_shared<TokenRepository>(prefs, store, account.url(), scheduler, logger);
    // Loading is the first operation on the store, so it makes the choice. By its end the key has
    // moved and the file is gone; the 32 bytes of 0x05 coming back show that it was not lost on
    // the way.
    test::waitFor(tokens->load(), scheduler);
    EXPECT_EQ(store->kind(), QStringLiteral("keyring"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(tokens->masterKey(), QByteArray(32, '\x05'));

    test::waitFor(tokens->login(QStringLiteral("ana"), QStringLiteral("pw-ana")), scheduler);
    test::waitFor(tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana")), scheduler);
    // Takes the place of the moved key. Both logins and this call are needed before all four names
    // hold a value.
    const QByteArray key = test::waitFor(tokens->createMasterKey(), scheduler);

    // Another run reads all four from the keyring; nothing of them is in the preferences.
    auto keyring = std::make_shared<KeyringSecretStore>();
    // Built on the keyring store directly, with no file to fall back on, so whatever it loads must
    // have come from the keyring.
    auto again = std::make_shared<TokenRepository>(prefs, keyring, account.url(), scheduler, logger);
    test::waitFor(again->load(), scheduler);
    EXPECT_TRUE(again->isLoggedIn());
    EXPECT_EQ(again->storedAccessToken(), tokens->storedAccessToken());
    EXPECT_EQ(again->masterKey(), key);
    for (const QString &name : {tokenkeys::accountToken, tokenkeys::accessToken, tokenkeys::refreshToken,
                                tokenkeys::masterKey}) {
        EXPECT_TRUE(test::waitFor(keyring->read(name)).has_value()) << name.toStdString();
        EXPECT_FALSE(prefs->contains(name)) << name.toStdString();
    }
    EXPECT_EQ(test::waitFor(keyring->read(tokenkeys::masterKey)), formatMasterKeyForDisplay(key));

    // Signing out removes the three tokens from the keyring; the key stays.
    test::waitFor(again->logout(), scheduler);
    EXPECT_EQ(test::waitFor(keyring->read(tokenkeys::accountToken)), std::nullopt);
    EXPECT_EQ(test::waitFor(keyring->read(tokenkeys::refreshToken)), std::nullopt);
    EXPECT_EQ(test::waitFor(keyring->read(tokenkeys::masterKey)), formatMasterKeyForDisplay(key));
    // A name the keyring doesn't hold is removed without an error.
    test::waitFor(keyring->remove(QStringLiteral("never-stored")));
}
