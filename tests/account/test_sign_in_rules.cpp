// The rules of the sign-in and registration form: the address shape on the trimmed text, the user name not blank,
// the password length at registration only and on the text as typed, and the two passwords compared as typed.

#include "account/sign_in_rules.h"

#include <gtest/gtest.h>

using namespace zmk;

// The rules run while the table is built; the loop only compares. Since EXPECT_EQ does not stop
// the test, one run reports each failing row by its name.
TEST(SignInRules, EachFieldAnswersItsMessageOrNothing)
{
    struct Case
    {
        const char *what;
        QString got;
        // An empty text stands for "no error"; QString compares null and empty as equal, so either
        // form matches.
        QString expected;
    };
    const QString noEmail = QStringLiteral("Enter your email");
    const QString noName = QStringLiteral("Username or password cannot be empty");
    const QString noPassword = QStringLiteral("Enter your password");
    // The password rows sit on both sides of the limit: at registration "abcde" (5) fails, while
    // "abcdef" and "abcde " (6 with the blank) pass. With the flag false only the empty password
    // is refused, so "abc" and a single blank pass. In the address rows, blanks and a tab at the
    // ends are harmless but a blank inside is an error. An empty confirmation also differs from
    // the password, yet gets its own message rather than the mismatch one.
    const Case cases[] = {
        {"address", signin::emailError(QStringLiteral("ann@example.org")), {}},
        {"address with blanks around", signin::emailError(QStringLiteral("  ann@example.org \t")), {}},
        {"no dot after the at sign", signin::emailError(QStringLiteral("ann@example")), noEmail},
        {"ends with the dot", signin::emailError(QStringLiteral("ann@example.")), noEmail},
        {"blank inside", signin::emailError(QStringLiteral("an n@example.org")), noEmail},
        {"two at signs", signin::emailError(QStringLiteral("a@b@example.org")), noEmail},
        {"empty address", signin::emailError(QString()), noEmail},
        {"name", signin::usernameError(QStringLiteral(" ann ")), {}},
        {"blank name", signin::usernameError(QStringLiteral("   ")), noName},
        {"5 characters at registration", signin::passwordError(QStringLiteral("abcde"), true), noPassword},
        {"6 characters at registration", signin::passwordError(QStringLiteral("abcdef"), true), {}},
        {"5 with a trailing blank count 6", signin::passwordError(QStringLiteral("abcde "), true), {}},
        {"a short password signs in", signin::passwordError(QStringLiteral("abc"), false), {}},
        {"a blank password is a password", signin::passwordError(QStringLiteral(" "), false), {}},
        {"empty at sign-in", signin::passwordError(QString(), false), noPassword},
        {"confirm empty", signin::confirmPasswordError(QStringLiteral("secret"), QString()),
         QStringLiteral("Re-enter your password")},
        {"confirm with a trailing blank",
         signin::confirmPasswordError(QStringLiteral("secret"), QStringLiteral("secret ")),
         QStringLiteral("Passwords do not match")},
        {"confirm equal", signin::confirmPasswordError(QStringLiteral("secret "), QStringLiteral("secret ")), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}
