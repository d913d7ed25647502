#pragma once

// Who is signed in, as the account screens and the drawer show it (`userStateProvider`): the user name and e-mail
// address, whether the user is signed in and whether the address is verified. It starts empty and signed out, is set
// from the token repository at start-up (`checkSignedInUser`) and changes only through the operations below. Every
// change of the signed-in flag rebuilds the sync repository (`syncRepositoryProvider`), which then connects or not.

#include "model/record.h"
#include "model/state_notifier.h"
#include "state/plain_notifier.h"

#include <QCoroTask>
#include <functional>

namespace zmk {

class ProviderContainer;
class TokenRepository;

struct ProfileState
{
    QString username;
    QString email;
    bool isLoggedIn = false;
    bool isEmailVerified = false;
    ZMK_RECORD(ProfileState, username, email, isLoggedIn, isEmailVerified)

    // The stored user of a token repository: its name and e-mail ("" without), its signed-in flag and its
    // verified flag (false without).
    static ProfileState fromTokenRepository(const TokenRepository &tokens);
};

class UserStateNotifier : public StateNotifier<ProfileState>
{
public:
    // `signInChanged` runs after every markSignedIn and markSignedOut (the provider's rebuilds the sync repository).
    explicit UserStateNotifier(std::function<void()> signInChanged = {})
        : StateNotifier(ProfileState()), m_signInChanged(std::move(signInChanged))
    {}

    // Name and e-mail as given, signed in, the verified flag kept.
    void markSignedIn(const QString &username, const QString &email);
    // Signed out; name, e-mail and the verified flag kept.
    void markSignedOut();
    void setEmailVerified(bool verified);
    // The whole state (the start-up's, from the token repository).
    void setProfile(const ProfileState &profile) { setState(profile); }

private:
    std::function<void()> m_signInChanged;
};

extern const PlainNotifierProvider<UserStateNotifier> userStateProvider;

// The start-up's read of the signed-in user: once the token repository is there (nothing without one), the state
// takes its stored user; a signed-in user's record is then fetched again. Its verified flag is taken on success.
// Only a refusal of the account token (the server's 401 or 403 with a detail: unknown, expired, inactive or deleted)
// marks the user signed out; a network failure, a time-out, a server error or an unreadable reply leave the state
// as it is, so that a user is not signed out for being offline. Failures are logged, never thrown.
QCoro::Task<void> checkSignedInUser(ProviderContainer &scope);

} // namespace zmk
