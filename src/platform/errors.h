#pragma once

#include <QString>
#include <exception>
#include <string>

namespace zmk {

// Base of every failure the program raises on purpose. The message is the
// system's own text, shown to the user (translated at the view model) or logged.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A call made while the receiver is not in a state to accept it ("... not initialized").
class StateError : public Error
{
public:
    using Error::Error;
};

// An argument outside what the operation accepts.
class ArgumentError : public Error
{
public:
    using Error::Error;
};

// Text that does not have the expected form; `source` is the offending text.
class FormatError : public Error
{
public:
    explicit FormatError(QString message, QString source = {}) : Error(std::move(message)), m_source(std::move(source))
    {
    }
    const QString &source() const noexcept { return m_source; }

private:
    QString m_source;
};

} // namespace zmk
