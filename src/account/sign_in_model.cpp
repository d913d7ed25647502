/*
 * Carries the typed texts from the form through the checks in `signin` to the token repository,
 * and the outcome back to the page. submit() is the gate: it starts run() only when no other run
 * is under way and validate() passes. run() is a coroutine that can outlive both the model and its
 * page, so it works on copies of the texts and asks after its waits what is still there. The text
 * setters, the mode and the loading flag signal real changes only, while the messages are
 * signalled after each check.
 */
#include "account/sign_in_model.h"

#include "account/account_actions.h"
#include "account/sign_in_rules.h"
#include "account/user_state.h"
#include "credentials/account_errors.h"
#include "credentials/token_repository.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

#include <QCoreApplication>

namespace zmk {

namespace {

// The token repository as it is now, without waiting: none while it loads, failed or without an account server.
std::shared_ptr<TokenRepository> currentTokens(ProviderContainer &scope)
{
    const AsyncValue<std::shared_ptr<TokenRepository>> tokens = scope.read(tokenRepositoryProvider);
    return tokens.hasData() ? tokens.requireValue() : nullptr;
}

// After a sign-in: the sync account's values and then its devices, read again in the background (the repository
// rebuilt for the new user); failures show nothing.
QCoro::Task<void> refreshSyncAccount(ProviderContainer &scope)
{
    try {
        const std::shared_ptr<sync::SyncRepository> repository = co_await scope.future(syncRepositoryProvider);
        if (!repository)
            co_return;
        // The account's values come first; when reading them throws, the devices are not read
        // either.
        co_await repository->refreshAccountInfo();
        co_await repository->refreshClients();
    } catch (...) {
    }
}

} // namespace

SignInModel::SignInModel(QObject *parent) : ScreenModel(parent) {}

SignInModel::~SignInModel()
{
    clearPasswords();
}

void SignInModel::attached(ProviderContainer &scope)
{
    // Only a repository that is loaded by now fills the field. Nothing here listens for one that
    // arrives later; the user name then stays as it was.
    if (const std::shared_ptr<TokenRepository> tokens = currentTokens(scope); tokens && tokens->username())
        setUsername(*tokens->username());
}

void SignInModel::setEmail(const QString &text)
{
    // An equal text emits nothing. This ends the round trip of a two-way binding: the page writes
    // a text, textsChanged makes it read the text back, and writing the same text again stops
    // here.
    if (text == m_email)
        return;
    m_email = text;
    Q_EMIT textsChanged();
}

void SignInModel::setUsername(const QString &text)
{
    if (text == m_username)
        return;
    m_username = text;
    Q_EMIT textsChanged();
}

void SignInModel::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    Q_EMIT textsChanged();
}

void SignInModel::setConfirmPassword(const QString &text)
{
    if (text == m_confirmPassword)
        return;
    m_confirmPassword = text;
    Q_EMIT textsChanged();
}

bool SignInModel::validate()
{
    // All four messages are set before the result is formed, so the user sees every failing field
    // at once. In sign-in mode the two hidden fields get an empty message, so that a bad e-mail
    // address left from registration cannot block a sign-in.
    m_emailError = m_registerMode ? signin::emailError(m_email) : QString();
    m_usernameError = signin::usernameError(m_username);
    m_passwordError = signin::passwordError(m_password, m_registerMode);
    m_confirmPasswordError = m_registerMode ? signin::confirmPasswordError(m_password, m_confirmPassword) : QString();
    Q_EMIT errorsChanged();
    return m_emailError.isEmpty() && m_usernameError.isEmpty() && m_passwordError.isEmpty() &&
           m_confirmPasswordError.isEmpty();
}

void SignInModel::submit()
{
    // The running submit is tested first, so a press during it does not even renew the messages
    // under the fields.
    if (m_loading || !validate())
        return;
    // The task goes on by itself; it checks that the model and its page are still there after every wait.
    run();
}

QCoro::Task<void> SignInModel::run()
{
    // The weak pointer lives in the coroutine's own frame and expires with the model's m_alive, so
    // it can be asked after the model is destroyed. Reading a member for this would touch freed
    // memory.
    const std::weak_ptr<Alive> alive = m_alive;
    const QPointer<ScreenPort> page = screenPort();
    const auto shown = [&] { return !alive.expired() && page && page->isShown(); };
    const auto show = [&](const QString &text) {
        if (shown())
            page->showMessage(text);
    };
    // A QCoro task runs at once up to its first wait, so m_loading is set before submit() returns
    // and a second press finds it.
    setLoading(true);
    ProviderContainer *scope = this->scope();
    const std::shared_ptr<TokenRepository> tokens = scope ? currentTokens(*scope) : nullptr;
    if (!tokens) {
        show(QCoreApplication::translate("SignInModel", "Not connected to account server"));
    } else {
        // Mode and texts are copied before the first wait: the user can go on typing or switch the
        // mode meanwhile, and the model itself may be gone.
        const bool registering = m_registerMode;
        const QString username = m_username.trimmed();
        const QString email = m_email.trimmed();
        const QString password = m_password;
        try {
            if (!registering) {
                // The login has to succeed before the user record is read, and the user state
                // changes only after both. An exception from either leaves the user state
                // untouched.
                co_await tokens->login(username, password);
                const UserInfoModel user = co_await tokens->refreshUserInfo();
                UserStateNotifier &state = scope->notifier(userStateProvider)->plain();
                state.setEmailVerified(user.emailVerified);
                // The address of the server's record: the form has no e-mail field when signing in.
                state.markSignedIn(username, user.email);
                refreshSyncAccount(*scope);
                // Only clearing and closing depend on the page. A user who left it during the
                // waits is still marked signed in above.
                if (shown()) {
                    clearPasswords();
                    page->close();
                }
            } else {
                co_await tokens->registerAccount(username, email, password);
                if (shown()) {
                    page->showMessage(
                        QCoreApplication::translate("SignInModel", "Registration successful. Please log in."));
                    setRegisterMode(false);
                }
            }
        } catch (const AuthFieldErrorsException &) {
            show(accountFailureText(std::current_exception()));
        } catch (...) {
            show(QCoreApplication::translate("SignInModel", "Login failed") + QStringLiteral(": ") +
                 accountFailureText(std::current_exception()));
        }
    }
    // The page does not matter here: a living model must drop its loading flag even when the page
    // is hidden, or submit() would refuse from then on. The flag falls before submitFinished, so a
    // handler of that signal can submit again.
    if (!alive.expired()) {
        setLoading(false);
        Q_EMIT submitFinished();
    }
}

void SignInModel::switchMode()
{
    setRegisterMode(!m_registerMode);
    // The messages were judged by the other mode's rules: a password of five characters fails at
    // registration but passes at sign-in.
    clearErrors();
}

void SignInModel::clearPasswords()
{
    if (m_password.isEmpty() && m_confirmPassword.isEmpty())
        return;
    m_password.clear();
    m_confirmPassword.clear();
    Q_EMIT textsChanged();
}

void SignInModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void SignInModel::setRegisterMode(bool registerMode)
{
    if (registerMode == m_registerMode)
        return;
    m_registerMode = registerMode;
    Q_EMIT registerModeChanged();
}

void SignInModel::clearErrors()
{
    m_emailError.clear();
    m_usernameError.clear();
    m_passwordError.clear();
    m_confirmPasswordError.clear();
    Q_EMIT errorsChanged();
}

} // namespace zmk
