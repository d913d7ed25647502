/*
 * Decides what a back press does from its two flags and the time since the last hint.
 */
#include "app/shell/back_press.h"

#include "platform/clock.h"

namespace zmk {

BackPressGuard::Action BackPressGuard::onBackPressed(bool handled, bool drawerOpen)
{
    if (handled)
        return Action::none;
    if (drawerOpen)
        return Action::closeDrawer;
    const qint64 now = appClock().nowMicros();
    if (m_lastPress && now - *m_lastPress <= exitIntervalMicros)
        return Action::exit;
    // Handled presses and drawer closings never get here, so they do not count as the first press.
    m_lastPress = now;
    return Action::showExitHint;
}

} // namespace zmk
