/*
 * Runs sign-out and account deletion as coroutines that wait for a dialog or the account server.
 * Deletion first goes through askAccountCredentials, then the token repository; a failure there is
 * caught and turned into a page message by accountFailureText. Both end by marking the user signed
 * out in the shared user state, which happens only after the server step has returned.
 */
#include "account/account_actions.h"

#include "account/user_state.h"
#include "credentials/account_errors.h"
#include "credentials/token_repository.h"
#include "platform/screen_port.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace zmk {

QCoro::Task<std::optional<AccountCredentials>> askAccountCredentials(ScreenPort *port, CredentialsQuestion question)
{
    if (!port || !port->isShown())
        co_return std::nullopt;
    QVariantMap properties{
        {QStringLiteral("title"), question.title},
        {QStringLiteral("message"), question.message},
        {QStringLiteral("confirmLabel"), question.confirmLabel},
        {QStringLiteral("fixedUsername"), question.fixedUsername.value_or(QString())},
        {QStringLiteral("hasFixedUsername"), question.fixedUsername.has_value()},
    };
    QString page = QString::fromLatin1(credentialsDialogPage);
    const QVariant answer = co_await port->openPage(std::move(page), std::move(properties));
    // A script object arrives as the engine's value, which converts to a map.
    const QVariantMap map = answer.canConvert<QVariantMap>() ? answer.toMap() : QVariantMap();
    // The password key alone decides whether the dialog was answered: a cancelled dialog yields an
    // empty map and so none, while an empty password under that key still counts as an answer.
    if (!map.contains(QStringLiteral("password")))
        co_return std::nullopt;
    // Only the user name is trimmed, so "  user1 " becomes "user1"; blanks in a password may
    // belong to it and stay.
    AccountCredentials credentials{map.value(QStringLiteral("password")).toString(),
                                   question.fixedUsername ? QString()
                                                          : map.value(QStringLiteral("username")).toString().trimmed()};
    co_return credentials;
}

QString accountFailureText(const std::exception_ptr &failure)
{
    try {
        // `failure` must hold an exception, as rethrowing a null pointer is undefined. Handlers
        // are tried from top to bottom, so field errors must come first to keep their text without
        // the "Exception: " prefix.
        std::rethrow_exception(failure);
    } catch (const AuthFieldErrorsException &e) {
        return e.message();
    } catch (const Error &e) {
        return QStringLiteral("Exception: ") + e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception: Unknown error");
    }
}

QCoro::Task<void> signOutOfAccount(ProviderContainer &scope)
{
    // Declared outside the try so that a failed lookup leaves it null and the local sign-out below
    // still runs.
    std::shared_ptr<TokenRepository> tokens;
    try {
        tokens = co_await scope.future(tokenRepositoryProvider);
    } catch (...) {
        // Without a readable account configuration there is nobody to tell; the user is still signed out here.
    }
    if (tokens)
        co_await tokens->logout();
    scope.notifier(userStateProvider)->plain().markSignedOut();
    scope.invalidate(syncRepositoryBaseProvider);
}

QCoro::Task<void> confirmDeleteAccount(ProviderContainer &scope, ScreenPort *port)
{
    // The page can be destroyed during either wait, so after the first one it is reached only
    // through this guarded pointer.
    const QPointer<ScreenPort> page(port);
    CredentialsQuestion question{
        QCoreApplication::translate("AccountActions", "Delete Account"),
        QCoreApplication::translate("AccountActions",
                                    "Your account will be deleted immediately and cannot be recovered."),
        QCoreApplication::translate("AccountActions", "Delete"), std::nullopt};
    const std::optional<AccountCredentials> credentials = co_await askAccountCredentials(port, std::move(question));
    if (!credentials || !page || !page->isShown())
        co_return;
    try {
        const std::shared_ptr<TokenRepository> tokens = co_await scope.future(tokenRepositoryProvider);
        if (!tokens) {
            if (page && page->isShown())
                page->showMessage(QCoreApplication::translate("AccountActions", "Not connected to account server"));
            co_return;
        }
        co_await tokens->deleteAccount(credentials->password, credentials->username);
        // Reached only when the deletion returned normally; an exception skips it and the user
        // stays signed in.
        scope.notifier(userStateProvider)->plain().markSignedOut();
    } catch (...) {
        // An error with the message "timeout" shows as "Delete Account: Exception: timeout".
        if (page && page->isShown())
            page->showMessage(QCoreApplication::translate("AccountActions", "Delete Account") + QStringLiteral(": ") +
                              accountFailureText(std::current_exception()));
    }
}

} // namespace zmk
