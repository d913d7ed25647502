/*
 * Puts one provider scope into chosen account and sync states, backed by fake servers that this
 * object owns, and reports the resulting state in plain Qt types. A change of configuration
 * follows one pattern: store the value, invalidate the provider built from it, then wait until the
 * new value has settled. The account server starts on first use, while the sync server exists only
 * between useSyncServer() and reset(). Tests share the scope and the database instance, so reset()
 * has to undo what the other methods left there.
 */
#include "account_fixture.h"

#include "account/user_state.h"
#include "credentials/master_key.h"
#include "credentials/token_repository.h"
#include "database/app_database.h"
#include "database/dao.h"
#include "platform/screen_port.h"
#include "platform/secrets/secret_store.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"
#include "support/fake_account_server.h"
#include "support/fake_sync_server.h"
#include "support/wait.h"

#include <QPointer>

namespace zmk::testing {

namespace {

// Blocks until the provider has settled. The result can be null when no account server is
// configured, which reset(), signIn() and setMasterKey() check for.
std::shared_ptr<TokenRepository> loadedTokens(ProviderContainer &scope)
{
    return test::waitFor(scope.future(tokenRepositoryProvider));
}

} // namespace

// The scope is kept by reference and must outlive the fixture.
AccountFixture::AccountFixture(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

// Defined here because the header only forward-declares the two server types, and their unique_ptr
// members need the complete types to delete them.
AccountFixture::~AccountFixture() = default;

// Starts the server on the first call. The member is mutable so that const readers such as
// hasUser() and requestCount() can come first; they then ask a fresh server.
test::FakeAccountServer &AccountFixture::server() const
{
    if (!m_server)
        m_server = std::make_unique<test::FakeAccountServer>();
    return *m_server;
}

// Takes things down from the outside in: the sync side first, then the stored sign-in, then the
// account server, and the user state last. The sign-in has to be cleared while the account address
// is still configured, since without it the token repository may be null and its clearing would be
// skipped.
void AccountFixture::reset()
{
    if (m_sync) {
        const AsyncValue<std::shared_ptr<sync::SyncRepository>> value = m_scope.read(syncRepositoryProvider);
        if (value.hasData() && value.requireValue()) {
            const std::shared_ptr<sync::SyncRepository> repository = value.requireValue();
            if (repository->connectionState().status() == sync::SyncConnectionStatus::paused)
                repository->resumeSync();
            if (repository->apiClient())
                repository->apiClient()->close();
        }
        // Requests held by holdSync() and open streams are let go while the server still exists;
        // it is destroyed at the end of this block.
        m_sync->openGate();
        m_sync->endStreams();
        db::AppDatabase &database = db::AppDatabase::instance();
        database.serverDao().deleteMe();
        for (const db::Device &row : database.serverDao().listClientRows())
            database.serverDao().deleteClientRow(row.appId);
        // Just the second address, the one useSyncServer() fills, gets a value here. The account
        // address stays until useAccountServer(false) below.
        storeServerAddresses(database, {std::nullopt, QString(), std::nullopt, std::nullopt});
        // The configuration without the sync server first, so that the new repository does not connect.
        m_scope.invalidate(serverConfigProvider);
        test::waitFor(m_scope.future(serverConfigProvider));
        m_scope.invalidate(syncRepositoryBaseProvider);
        // The repository made anew, without a connection.
        test::spinUntil([&] {
            const auto rebuilt = m_scope.read(syncRepositoryProvider);
            return rebuilt.hasData() && !rebuilt.requireValue()->apiClient();
        });
        // Comes after the wait for a repository without a client, so that the server does not
        // vanish under the old connection.
        m_sync.reset();
    }
    if (const std::shared_ptr<TokenRepository> tokens = loadedTokens(m_scope)) {
        test::waitFor(tokens->clearLogin());
        test::waitFor(tokens->clearMasterKey());
        PreferencesStore &store = *m_scope.read(sharedPreferencesProvider);
        store.remove(tokenkeys::username);
        store.remove(tokenkeys::email);
    }
    // A request stopped by hold() would otherwise still be waiting when its server is destroyed.
    if (m_server)
        m_server->openGate();
    m_server.reset();
    // With false the address expression does not call server(), so the server just dropped is not
    // started again.
    useAccountServer(false);
    m_scope.notifier(userStateProvider)->plain().setProfile(ProfileState());
}

// Returns once the token repository has been loaded for the new address, so a test can go on at
// once. The loaded value itself is not needed here.
void AccountFixture::useAccountServer(bool on)
{
    storeServerAddresses(db::AppDatabase::instance(),
                         {std::nullopt, std::nullopt, std::nullopt, on ? server().url().toString() : QString()});
    m_scope.invalidate(serverConfigProvider);
    loadedTokens(m_scope);
}

void AccountFixture::addUser(const QString &name, const QString &email, const QString &password)
{
    server().addUser(name.toStdString(), email.toStdString(), password.toStdString());
}

bool AccountFixture::hasUser(const QString &name) const
{
    return server().hasUser(name.toStdString());
}

void AccountFixture::failNext(const QString &path, int status, const QString &body)
{
    server().failNext(path.toStdString(), status, body.toStdString());
}

// The gate is closed before the held entry is queued, so there is no moment when a matching
// request finds the entry but an open gate.
void AccountFixture::hold(const QString &path)
{
    server().closeGate();
    test::FakeAccountServer::Failure held;
    held.hold = true;
    server().failNext(path.toStdString(), held);
}

void AccountFixture::release()
{
    server().openGate();
}

int AccountFixture::requestCount(const QString &path) const
{
    return server().countOf(path.toStdString());
}

// Looks without waiting, unlike loadedTokens(). A settled null repository counts as ready too.
bool AccountFixture::tokensReady() const
{
    return m_scope.read(tokenRepositoryProvider).hasData();
}

// The login comes first because the user record is fetched on its strength. The verified flag is
// set before the state turns signed in, so whoever reacts to the sign-in already finds it in
// place. Without an account server the run is aborted.
void AccountFixture::signIn(const QString &name, const QString &password)
{
    const std::shared_ptr<TokenRepository> tokens = loadedTokens(m_scope);
    if (!tokens)
        qFatal("No account server to sign in to");
    test::waitFor(tokens->login(name, password));
    const UserInfoModel user = test::waitFor(tokens->refreshUserInfo());
    UserStateNotifier &state = m_scope.notifier(userStateProvider)->plain();
    state.setEmailVerified(user.emailVerified);
    state.markSignedIn(name, user.email);
}

QVariantMap AccountFixture::profile() const
{
    const ProfileState state = m_scope.read(userStateProvider);
    return {{QStringLiteral("username"), state.username},
            {QStringLiteral("email"), state.email},
            {QStringLiteral("isLoggedIn"), state.isLoggedIn},
            {QStringLiteral("isEmailVerified"), state.isEmailVerified}};
}

// Shows what the token repository holds, where profile() shows the user state, so a test can
// compare the two. It does not wait: the map is empty while the repository loads or when there is
// none.
QVariantMap AccountFixture::stored() const
{
    const AsyncValue<std::shared_ptr<TokenRepository>> value = m_scope.read(tokenRepositoryProvider);
    const std::shared_ptr<TokenRepository> tokens = value.hasData() ? value.requireValue() : nullptr;
    if (!tokens)
        return {};
    return {{QStringLiteral("username"), tokens->username().value_or(QString())},
            {QStringLiteral("email"), tokens->email().value_or(QString())},
            {QStringLiteral("isLoggedIn"), tokens->isLoggedIn()}};
}

void AccountFixture::recheckUser()
{
    test::waitFor(checkSignedInUser(m_scope));
}

// The object's address in hex, compared by tests as text; the digits themselves carry no meaning.
QString AccountFixture::syncRepositoryId() const
{
    return QString::number(quintptr(m_scope.read(syncRepositoryBaseProvider).get()), 16);
}

// Builds the state in dependent steps: account sign-in, sync sign-in, sync server with its
// devices, stored addresses, and finally a new repository that connects to them. The returned id
// is that of this device, as the fake server assigned it.
QString AccountFixture::useSyncServer()
{
    useAccountServer(true);
    server().setAccessExpiry(4'000'000'000);
    // The user may already be there from an earlier addUser() or an earlier call.
    if (!server().hasUser("ann"))
        addUser(QStringLiteral("ann"), QStringLiteral("ann@example.org"), QStringLiteral("secret"));
    signIn(QStringLiteral("ann"), QStringLiteral("secret"));
    test::waitFor(loadedTokens(m_scope)->loginSync(QStringLiteral("ann"), QStringLiteral("secret")));
    // The sync server asks the account server about tokens through this raw pointer, so it must be
    // destroyed first. reset() does so, and the member order in the header gives the same result
    // on destruction.
    test::FakeAccountServer *account = &server();
    m_sync = std::make_unique<test::FakeSyncServer>(
        [account](const std::string &token) { return account->userOfGoodAccess(token); });
    const QString own = QString::fromStdString(m_sync->addDevice("ann", "This laptop"));
    m_sync->addDevice("ann", "Phone");
    db::AppDatabase &database = db::AppDatabase::instance();
    // Stored before the repository is rebuilt, so that it can connect as the device just
    // registered.
    database.serverDao().saveClientId(own);
    storeServerAddresses(database, {std::nullopt, m_sync->url().toString(), QStringLiteral("zelmarik"), std::nullopt});
    m_scope.invalidate(serverConfigProvider);
    // The new addresses must have settled before the repository is rebuilt; otherwise it could be
    // made from the old configuration and never connect.
    test::waitFor(m_scope.future(serverConfigProvider));
    m_scope.invalidate(syncRepositoryBaseProvider);
    // A repository can have arrived and still have no client, so both are checked. Going on
    // without a connection would only make later steps fail in confusing ways.
    if (!test::spinUntil([&] {
            const auto value = m_scope.read(syncRepositoryProvider);
            return value.hasData() && value.requireValue()->apiClient() != nullptr;
        }))
        qFatal("The sync repository does not connect");
    // Brings the server's device list into the local rows that deviceRows() reads.
    test::waitFor(m_scope.read(syncRepositoryProvider).requireValue()->refreshClients());
    return own;
}

QStringList AccountFixture::serverDevices() const
{
    QStringList out;
    if (m_sync)
        for (const test::FakeSyncServer::Device &device : m_sync->devices("ann"))
            out << QString::fromStdString(device.clientId + " " + device.name);
    return out;
}

// The prefix comes from the row's identity: app id 7 gives "me:7" for this device and "client:7"
// for another.
QStringList AccountFixture::deviceRows() const
{
    QStringList out;
    for (const db::Device &row : db::AppDatabase::instance().serverDao().listClientRows())
        out << (row.identity == QStringLiteral("me") ? QStringLiteral("me:") : QStringLiteral("client:")) + row.appId;
    return out;
}

// Needs useSyncServer() first, as do holdSync() and releaseSync(): they use the sync server
// directly.
void AccountFixture::failNextSync(const QString &method, const QString &route, int status, const QString &body)
{
    m_sync->failNext(method.toStdString(), route.toStdString(), status, body.toStdString());
}

void AccountFixture::holdSync(const QString &method, const QString &route)
{
    m_sync->closeGate();
    test::FakeSyncServer::Failure held;
    held.hold = true;
    m_sync->failNext(method.toStdString(), route.toStdString(), held);
}

void AccountFixture::releaseSync()
{
    m_sync->openGate();
}

// Zero before useSyncServer() and after reset(), so a test can ask without a sync server.
int AccountFixture::syncRequestCount(const QString &method, const QString &route) const
{
    return m_sync ? m_sync->countOf(method.toStdString(), route.toStdString()) : 0;
}

QString AccountFixture::syncStatus() const
{
    return enumName(m_scope.read(syncRepositoryBaseProvider)->connectionState().status());
}

void AccountFixture::pauseSync()
{
    m_scope.read(syncRepositoryBaseProvider)->pauseSync();
}

// The checks go from outside in: loaded, not null, has a key. Each one protects the access after
// it.
QString AccountFixture::masterKeyText() const
{
    const AsyncValue<std::shared_ptr<TokenRepository>> value = m_scope.read(tokenRepositoryProvider);
    if (!value.hasData() || !value.requireValue() || !value.requireValue()->masterKey())
        return QString();
    return formatMasterKeyForDisplay(*value.requireValue()->masterKey());
}

// Changes the connection state object alone and sends nothing to the server. An unknown name
// aborts the run, so a typing error in a test cannot pass as a status.
void AccountFixture::moveSyncStatus(const QString &status)
{
    sync::SyncConnectionState &state = m_scope.read(syncRepositoryBaseProvider)->connectionState();
    if (status == QStringLiteral("disconnected"))
        state.markDisconnected();
    else if (status == QStringLiteral("closed"))
        state.close();
    else
        qFatal("Unknown sync status %s", qPrintable(status));
}

// Starts from a fresh account on each call, so values from an earlier map are not carried over. A
// key that is absent leaves its field at the default.
void AccountFixture::setSyncAccount(const QVariantMap &values)
{
    if (!m_sync)
        qFatal("setSyncAccount needs useSyncServer first");
    test::FakeSyncServer::Account account;
    if (values.contains(QStringLiteral("role")))
        account.role = values.value(QStringLiteral("role")).toString().toStdString();
    // An empty list is still assigned, which differs from leaving the key out.
    if (values.contains(QStringLiteral("tags"))) {
        std::vector<std::string> tags;
        for (const QString &tag : values.value(QStringLiteral("tags")).toStringList())
            tags.push_back(tag.toStdString());
        account.tags = std::move(tags);
    }
    if (values.contains(QStringLiteral("maxDevices")))
        account.maxDevices = values.value(QStringLiteral("maxDevices")).toLongLong();
    if (values.contains(QStringLiteral("storageQuota")))
        account.storageQuota = values.value(QStringLiteral("storageQuota")).toLongLong();
    if (values.contains(QStringLiteral("usedStorageKb")))
        account.usedStorageKb = values.value(QStringLiteral("usedStorageKb")).toLongLong();
    m_sync->setAccount("ann", std::move(account));
}

bool AccountFixture::hasMasterKey() const
{
    const AsyncValue<std::shared_ptr<TokenRepository>> value = m_scope.read(tokenRepositoryProvider);
    return value.hasData() && value.requireValue() && value.requireValue()->masterKey().has_value();
}

// Judged by the refresh token alone.
bool AccountFixture::hasSyncTokens() const
{
    const AsyncValue<std::shared_ptr<TokenRepository>> value = m_scope.read(tokenRepositoryProvider);
    return value.hasData() && value.requireValue() && value.requireValue()->hasRefreshToken();
}

// Writes past the token repository into the secret store, so a text the repository would not
// produce itself can be planted. The loaded repository would not notice the write, hence the
// rebuild.
void AccountFixture::storeMasterKeyText(const QString &text)
{
    const std::shared_ptr<SecretStore> secrets = m_scope.read(secretStoreProvider);
    test::waitFor(secrets->write(tokenkeys::masterKey, text));
    m_scope.invalidate(tokenRepositoryProvider);
    loadedTokens(m_scope);
}

void AccountFixture::setMasterKey(bool on)
{
    const std::shared_ptr<TokenRepository> tokens = loadedTokens(m_scope);
    if (!tokens)
        qFatal("No token repository for a key");
    if (on)
        test::waitFor(tokens->createMasterKey());
    else
        test::waitFor(tokens->clearMasterKey());
    // Whatever was derived from the former key must be made again from the present one.
    m_scope.invalidate(secHelperProvider);
}

namespace {

// Waits for the dialog and writes the result through the two pointers, whose targets must live
// until it has answered. A dismissed dialog leaves an invalid QVariant. The flag is set after the
// answer, so once it is true the answer is final.
QCoro::Task<void> askAndKeep(QPointer<ScreenPort> port, QVariant *answer, bool *answered)
{
    PasswordQuestion question{QStringLiteral("Enable Sync"),
                              QStringLiteral("Please enter your password to enable sync"), QStringLiteral("OK"),
                              QStringLiteral("ann")};
    const std::optional<QString> password = co_await port->askPassword(std::move(question));
    *answer = password ? QVariant(*password) : QVariant();
    *answered = true;
}

} // namespace

// Clears the previous answer first, so it cannot be taken for the new one. The task is not waited
// for: the call returns to QML while the dialog is open, and the test watches passwordAnswered().
void AccountFixture::askPassword(QObject *port)
{
    m_password = QVariant();
    m_passwordAnswered = false;
    askAndKeep(qobject_cast<ScreenPort *>(port), &m_password, &m_passwordAnswered);
}

} // namespace zmk::testing
