#pragma once

#include <QtGlobal>
#include <optional>

namespace zmk {

// The back-press rule of the main page: back closes an open drawer; otherwise a second back press
// within two seconds leaves the application, and a first one shows "Press back again to exit".
class BackPressGuard
{
public:
    enum class Action { none, closeDrawer, exit, showExitHint };
    static constexpr qint64 exitIntervalMicros = 2'000'000; // inclusive

    // `handled`: the page already dealt with this press (it popped a page of its own).
    Action onBackPressed(bool handled, bool drawerOpen);
    std::optional<qint64> lastPressMicros() const { return m_lastPress; }

private:
    std::optional<qint64> m_lastPress;
};

} // namespace zmk
