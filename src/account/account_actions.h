#pragma once

// The account actions of the account screens, on the page's screen port: sign-out, the account's deletion with its
// credentials question, and the credentials question itself (which the "Enable Sync" prompt asks too). Every
// message is a short message of the port, shown only while its page is still shown; the sign-in form's submit is
// the sign-in page's model (account/sign_in_model.h).

#include <QCoroTask>
#include <QString>
#include <exception>
#include <optional>

namespace zmk {

class ProviderContainer;
class ScreenPort;

// What the credentials dialog answers: the password exactly as typed and the user name without the blanks around
// it (empty when the dialog showed a fixed user name).
struct AccountCredentials
{
    QString password;
    QString username;
};

struct CredentialsQuestion
{
    QString title;
    QString message;
    QString confirmLabel;
    // The user name shown as text instead of a field; none: a field asks for it.
    std::optional<QString> fixedUsername;
};

// The QML file of the credentials dialog, opened through the port.
inline constexpr const char *credentialsDialogPage = "qrc:/Zelmarik/Account/AccountCredentialsDialog.qml";

// Asks through `port`'s dialog; none when it was cancelled or dismissed, or the page is gone.
QCoro::Task<std::optional<AccountCredentials>> askAccountCredentials(ScreenPort *port, CredentialsQuestion question);

// A failure as the account screens show it after their title and ": ": the account server's field errors as their
// own lines, a failure with a message "Exception: " and the message.
QString accountFailureText(const std::exception_ptr &failure);

// "Logout": tells the account server (never fails, at most about 10 s), marks the user signed out and drops the
// sync repository, so that a new, unconnected one is made; without an account server only the last two.
QCoro::Task<void> signOutOfAccount(ProviderContainer &scope);

// "Delete Account": asks for the user name and password, then deletes the account on the account server and marks
// the user signed out; "Not connected to account server" without one, "Delete Account: " and the failure's text
// when it fails (the account's data kept).
QCoro::Task<void> confirmDeleteAccount(ProviderContainer &scope, ScreenPort *port);

} // namespace zmk
