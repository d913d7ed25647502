#include "screen_host.h"

namespace zmk {

void ScreenHost::setRouter(QObject *router)
{
    if (router == m_router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void ScreenHost::setMessageArea(QObject *area)
{
    if (area == m_messageArea)
        return;
    m_messageArea = area;
    Q_EMIT messageAreaChanged();
}

void ScreenHost::setClipboard(QObject *clipboard)
{
    if (clipboard == m_clipboard)
        return;
    m_clipboard = clipboard;
    Q_EMIT clipboardChanged();
}

} // namespace zmk
