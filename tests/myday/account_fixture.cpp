#include "account_fixture.h"

#include "account/user_state.h"
#include "credentials/token_repository.h"
#include "database/app_database.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"
#include "support/fake_account_server.h"
#include "support/wait.h"

namespace zmk::testing {

namespace {

std::shared_ptr<TokenRepository> loadedTokens(ProviderContainer &scope)
{
    return test::waitFor(scope.future(tokenRepositoryProvider));
}

} // namespace

AccountFixture::AccountFixture(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

AccountFixture::~AccountFixture() = default;

test::FakeAccountServer &AccountFixture::server() const
{
    if (!m_server)
        m_server = std::make_unique<test::FakeAccountServer>();
    return *m_server;
}

void AccountFixture::reset()
{
    if (const std::shared_ptr<TokenRepository> tokens = loadedTokens(m_scope)) {
        test::waitFor(tokens->clearLogin());
        PreferencesStore &store = *m_scope.read(sharedPreferencesProvider);
        store.remove(tokenkeys::username);
        store.remove(tokenkeys::email);
    }
    if (m_server)
        m_server->openGate();
    m_server.reset();
    useAccountServer(false);
    m_scope.notifier(userStateProvider)->plain().setProfile(ProfileState());
}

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

bool AccountFixture::tokensReady() const
{
    return m_scope.read(tokenRepositoryProvider).hasData();
}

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

QString AccountFixture::syncRepositoryId() const
{
    return QString::number(quintptr(m_scope.read(syncRepositoryBaseProvider).get()), 16);
}

} // namespace zmk::testing
