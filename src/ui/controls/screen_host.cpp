/*
 * Keeps guarded pointers to the root objects that pages use, and a list of watched pages in
 * registration order that is searched from its newest end.
 */
#include "screen_host.h"

#include <QVariant>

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

void ScreenHost::watchUnsavedChanges(QObject *page)
{
    if (!page)
        return;
    // A destroyed page leaves a null QPointer in the list; those entries are swept out here, at
    // the next registration.
    m_unsavedWatched.removeAll(QPointer<QObject>());
    if (!m_unsavedWatched.contains(page))
        m_unsavedWatched.append(page);
}

QObject *ScreenHost::topUnsavedPage(const QVariantList &except) const
{
    const auto passedOver = [&except](QObject *page) {
        for (const QVariant &v : except) {
            if (v.value<QObject *>() == page)
                return true;
        }
        return false;
    };
    // With A, B and C watched and A and C unsaved, C is answered, or A once C is in `except`.
    for (auto it = m_unsavedWatched.crbegin(); it != m_unsavedWatched.crend(); ++it) {
        if (*it && (*it)->property("hasUnsavedChanges").toBool() && !passedOver(*it))
            return *it;
    }
    return nullptr;
}

} // namespace zmk
