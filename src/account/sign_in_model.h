#pragma once

// The sign-in and registration form of "/me/email-login": its texts, its mode, its messages under the fields and
// its submit. The page binds its fields to the texts and its buttons to submit() and switchMode(); the model needs
// the scope (attach) and the page's screen port.
//
// Submit (one at a time: nothing while one runs) validates every shown field and stops with their messages when
// one fails. Otherwise, with the token repository as it is now (none: "Not connected to account server"):
// - sign-in: signs in with the user name (without the blanks around it) and the password as typed, reads the user
//   record, takes its verified flag and e-mail address into the user state, marks the user signed in, starts the
//   sync account's and devices' refresh without waiting, and closes the page;
// - registration: registers, shows "Registration successful. Please log in." and switches to sign-in mode with the
//   texts kept; the user stays signed out.
// A failure shows the account server's field errors (one line per field), else "Login failed: " and its text.
// The passwords are cleared when the page goes (clearPasswords) and never leave the model but to the token
// repository.

#include "ui/controls/screen_model.h"

#include <QString>
#include <memory>

namespace zmk {

class SignInModel : public ScreenModel
{
    Q_OBJECT
    Q_PROPERTY(bool registerMode READ registerMode NOTIFY registerModeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY textsChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY textsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY textsChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY textsChanged)
    // The messages under the fields since the last submit ("" for none).
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    Q_PROPERTY(QString confirmPasswordError READ confirmPasswordError NOTIFY errorsChanged)

public:
    explicit SignInModel(QObject *parent = nullptr);
    ~SignInModel() override;

    bool registerMode() const { return m_registerMode; }
    bool loading() const { return m_loading; }
    QString email() const { return m_email; }
    void setEmail(const QString &text);
    QString username() const { return m_username; }
    void setUsername(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &text);
    QString emailError() const { return m_emailError; }
    QString usernameError() const { return m_usernameError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmPasswordError() const { return m_confirmPasswordError; }

    // Validates the shown fields; true when all pass.
    Q_INVOKABLE bool validate();
    Q_INVOKABLE void submit();
    // The other mode, every message under the fields removed; the texts stay.
    Q_INVOKABLE void switchMode();
    // Forgets both password texts (the page is closing).
    Q_INVOKABLE void clearPasswords();

Q_SIGNALS:
    void registerModeChanged();
    void loadingChanged();
    void textsChanged();
    void errorsChanged();
    // A submit ended (whatever its outcome); for tests and the page's focus.
    void submitFinished();

protected:
    // The user name starts with the stored one when the token repository has one.
    void attached(ProviderContainer &scope) override;

private:
    struct Alive
    {
    };
    QCoro::Task<void> run();
    void setLoading(bool loading);
    void setRegisterMode(bool registerMode);
    void clearErrors();

    bool m_registerMode = false;
    bool m_loading = false;
    QString m_email;
    QString m_username;
    QString m_password;
    QString m_confirmPassword;
    QString m_emailError;
    QString m_usernameError;
    QString m_passwordError;
    QString m_confirmPasswordError;
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
};

} // namespace zmk
