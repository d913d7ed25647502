#pragma once

// The failures the account server's answers are turned into. Their texts hold what the server said, never a
// token or a password.

#include "platform/errors.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zmk {

// The field errors of a refused sign-in, registration or sign-out: each field with its messages, in the order of
// the reply. Its text: one line per field, "field: message; message", the lines joined by "\n".
class AuthFieldErrorsException : public Error
{
public:
    using FieldErrors = QList<QPair<QString, QStringList>>;
    explicit AuthFieldErrorsException(FieldErrors errors);
    const FieldErrors &errors() const { return m_errors; }

private:
    FieldErrors m_errors;
};

// The account is inactive or deleted: the server's detail text, which says so ("inactive" or "deleted").
class AccountUnavailableException : public Error
{
public:
    using Error::Error;
};

// Any other detail the server gave for a refused user request (an unknown or expired account token).
class AuthDetailException : public Error
{
public:
    using Error::Error;
};

} // namespace zmk
