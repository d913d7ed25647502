/*
 * Judges one form field per function without keeping any state, and answers a translated message
 * or an empty text, so that callers test for success with isEmpty().
 */
#include "account/sign_in_rules.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zmk::signin {

QString emailError(const QString &email)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString address = email.trimmed();
    if (address.isEmpty() || !shape.match(address).hasMatch())
        return QCoreApplication::translate("SignInRules", "Enter your email");
    return {};
}

QString usernameError(const QString &username)
{
    return username.trimmed().isEmpty()
               ? QCoreApplication::translate("SignInRules", "Username or password cannot be empty")
               : QString();
}

QString passwordError(const QString &password, bool registering)
{
    // "12345" is too short when registering (5 < 6) and passes when signing in.
    const bool tooShort = registering ? password.size() < minimumPasswordLength : password.isEmpty();
    return tooShort ? QCoreApplication::translate("SignInRules", "Enter your password") : QString();
}

QString confirmPasswordError(const QString &password, const QString &confirm)
{
    // Tested before the comparison, so an untouched field asks for the password again instead of
    // reporting a mismatch.
    if (confirm.isEmpty())
        return QCoreApplication::translate("SignInRules", "Re-enter your password");
    if (confirm != password)
        return QCoreApplication::translate("SignInRules", "Passwords do not match");
    return {};
}

} // namespace zmk::signin
