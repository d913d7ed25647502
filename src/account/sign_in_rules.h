#pragma once

// The rules of the sign-in and registration form and of the credentials dialog: each answers the message shown
// under its field, or an empty text when the field passes. The user name and the e-mail address are judged without
// their surrounding blanks (and sent so); passwords are judged and sent exactly as typed, since a blank can be part
// of a password.

#include <QString>

namespace zmk::signin {

// Non-empty without blanks around it and shaped like an address: "Enter your email".
QString emailError(const QString &email);
// Not blank: "Username or password cannot be empty".
QString usernameError(const QString &username);
// At registration at least 6 characters; at sign-in (and in the credentials dialog) not empty, so that an older
// account with a shorter password can still sign in: "Enter your password".
QString passwordError(const QString &password, bool registering);
// Empty: "Re-enter your password"; not the password character for character: "Passwords do not match".
QString confirmPasswordError(const QString &password, const QString &confirm);

// The shortest password a new account may have.
inline constexpr int minimumPasswordLength = 6;

} // namespace zmk::signin
