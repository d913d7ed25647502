/*
 * Keeps one process-wide override in installed(): systemLocale() prefers it to Qt's own reading,
 * and ScopedSystemLocale objects set it and put the previous value back, so nested ones must end
 * in reverse order.
 */
#include "platform/system_locale.h"

#include <QLocale>

namespace zmk {

namespace {

std::optional<SystemLocale> &installed()
{
    static std::optional<SystemLocale> locale;
    return locale;
}

} // namespace

SystemLocale systemLocale()
{
    if (installed())
        return *installed();
    const QLocale system = QLocale::system();
    return SystemLocale{system.name(), system.uiLanguages()};
}

ScopedSystemLocale::ScopedSystemLocale(SystemLocale locale) : m_previous(installed())
{
    installed() = std::move(locale);
}

ScopedSystemLocale::~ScopedSystemLocale()
{
    installed() = m_previous;
}

} // namespace zmk
