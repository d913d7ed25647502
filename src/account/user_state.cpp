/*
 * Holds the signed-in user's profile and settles it at start-up. `checkSignedInUser` first
 * publishes what the token repository stored, then asks the server, whose answer either updates
 * the verified flag or, on a refusal, ends in `markSignedOut`. Only the two mark operations run
 * the sign-in callback, through which the provider invalidates the sync repository.
 */
#include "account/user_state.h"

#include "credentials/account_errors.h"
#include "credentials/token_repository.h"
#include "platform/logger.h"
#include "platform/stream.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

ProfileState ProfileState::fromTokenRepository(const TokenRepository &tokens)
{
    // The values follow the field order; swapping the two strings or the two flags would still
    // compile. With only the name "ana" stored and signed in, this gives {"ana", "", true, false}.
    return ProfileState{tokens.username().value_or(QString()), tokens.email().value_or(QString()), tokens.isLoggedIn(),
                        tokens.emailVerified().value_or(false)};
}

void UserStateNotifier::markSignedIn(const QString &username, const QString &email)
{
    // Set before the callback runs, so that code reached from it already reads the new flag.
    setState(state().copyWith([&](ProfileState &s) {
        s.username = username;
        s.email = email;
        s.isLoggedIn = true;
    }));
    if (m_signInChanged)
        m_signInChanged();
}

void UserStateNotifier::markSignedOut()
{
    setState(state().copyWith([](ProfileState &s) { s.isLoggedIn = false; }));
    if (m_signInChanged)
        m_signInChanged();
}

void UserStateNotifier::setEmailVerified(bool verified)
{
    setState(state().copyWith([&](ProfileState &s) { s.isEmailVerified = verified; }));
}

const PlainNotifierProvider<UserStateNotifier> userStateProvider =
    plainNotifierProvider<UserStateNotifier>(QStringLiteral("userStateProvider"), Life::kept, [](const Ref &ref) {
        // A plain pointer: the callback must not run once the container is gone.
        ProviderContainer *scope = &ref.container();
        return std::make_shared<UserStateNotifier>([scope] { scope->invalidate(syncRepositoryProvider); });
    });

QCoro::Task<void> checkSignedInUser(ProviderContainer &scope)
{
    const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
    const QString tag = QStringLiteral("account");
    std::shared_ptr<TokenRepository> tokens;
    try {
        tokens = co_await scope.future(tokenRepositoryProvider);
    } catch (...) {
        logger->warning(QStringLiteral("The signed-in user cannot be read: ") + describeError(std::current_exception()),
                        tag);
        co_return;
    }
    if (!tokens)
        co_return;
    // Published before the request, so the stored user shows while the server is slow or offline.
    scope.notifier(userStateProvider)->plain().setProfile(ProfileState::fromTokenRepository(*tokens));
    if (!tokens->isLoggedIn())
        co_return;
    bool refused = false;
    try {
        const UserInfoModel user = co_await tokens->refreshUserInfo();
        // Only the flag is taken from the reply; name and e-mail stay as stored.
        scope.notifier(userStateProvider)->plain().setEmailVerified(user.emailVerified);
        co_return;
    } catch (const AuthDetailException &e) {
        logger->info(QStringLiteral("The account server refused the stored sign-in: ") + e.message(), tag);
        refused = true;
    } catch (const AccountUnavailableException &e) {
        logger->info(QStringLiteral("The account server refused the stored sign-in: ") + e.message(), tag);
        refused = true;
    } catch (...) {
        // `refused` stays false here, so the stored sign-in survives.
        logger->warning(QStringLiteral("The user record could not be read; the sign-in is kept: ") +
                            describeError(std::current_exception()),
                        tag);
    }
    if (refused)
        scope.notifier(userStateProvider)->plain().markSignedOut();
}

} // namespace zmk
