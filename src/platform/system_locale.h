#pragma once

// The platform's locale as the program reads it: the name of the current locale ("ja_JP") and the interface
// languages the user prefers, in order. Every reading goes through here, so that a test can set the system it runs
// on (a Japanese or a French desktop) without changing the process's environment.

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

struct SystemLocale
{
    QString name;
    QStringList uiLanguages;
};

// The platform's locale (QLocale::system()), unless a test installed another.
SystemLocale systemLocale();

// Installs `locale` as the platform's for the lifetime of this object (tests); the previous one comes back after.
class ScopedSystemLocale
{
public:
    explicit ScopedSystemLocale(SystemLocale locale);
    ~ScopedSystemLocale();
    ScopedSystemLocale(const ScopedSystemLocale &) = delete;
    ScopedSystemLocale &operator=(const ScopedSystemLocale &) = delete;

private:
    std::optional<SystemLocale> m_previous;
};

} // namespace zmk
