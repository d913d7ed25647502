/*
 * Builds the exception's text from the field errors; the base class is initialised before the
 * members, so the text is made before the list is moved away.
 */
#include "credentials/account_errors.h"

namespace zmk {

namespace {

QString fieldErrorsText(const AuthFieldErrorsException::FieldErrors &errors)
{
    QStringList lines;
    for (const auto &field : errors)
        lines << field.first + QStringLiteral(": ") + field.second.join(QStringLiteral("; "));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

AuthFieldErrorsException::AuthFieldErrorsException(FieldErrors errors)
    : Error(fieldErrorsText(errors)), m_errors(std::move(errors))
{
}

} // namespace zmk
