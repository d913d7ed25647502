/*
 * Ties a page to its entry on the router's stack by a key, and lets that key decide how it closes,
 * pushes and is replaced. Router, stack index and completion may come in any order: each tries
 * findPageOnStack(), which takes the key once a router and a valid index are there. After that the
 * router's location changes show when the entry is gone, and markLeft() ends the page for good.
 */
#include "quick_screen_port.h"

namespace zmk {

QuickScreenPort::QuickScreenPort(QObject *parent) : ScreenPort(parent) {}

QuickScreenPort::~QuickScreenPort() = default;

void QuickScreenPort::componentComplete()
{
    Q_EMIT pageChanged();
    findPageOnStack();
}

void QuickScreenPort::setRouter(QObject *router)
{
    Router *typed = qobject_cast<Router *>(router);
    if (typed == m_router)
        return;
    // Otherwise location changes of the former router would still run checkStillOnStack().
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router = typed;
    if (m_router)
        connect(m_router, &Router::currentLocationChanged, this, &QuickScreenPort::checkStillOnStack);
    Q_EMIT routerChanged();
    findPageOnStack();
}

void QuickScreenPort::setClipboardObject(QObject *clipboard)
{
    Clipboard *typed = qobject_cast<Clipboard *>(clipboard);
    if (typed == m_clipboard)
        return;
    m_clipboard = typed;
    Q_EMIT clipboardChanged();
}

void QuickScreenPort::setStackIndex(int index)
{
    if (index == m_stackIndex)
        return;
    m_stackIndex = index;
    Q_EMIT stackIndexChanged();
    findPageOnStack();
}

void QuickScreenPort::findPageOnStack()
{
    // The view mirrors the router's stack row for row, so the page's first place there names its entry.
    if (m_key != 0 || m_left || !m_router || m_stackIndex < 0 || m_stackIndex >= m_router->depth())
        return;
    // Taken once and then kept, so later changes of the index or the stack cannot tie the port to
    // another page.
    m_key = m_router->pages()->key(m_stackIndex);
}

void QuickScreenPort::checkStillOnStack()
{
    if (m_key != 0 && !m_left && m_router && !m_router->hasPage(m_key))
        markLeft();
}

void QuickScreenPort::markLeft()
{
    if (m_left)
        return;
    // Set first, so code that runs while the questions are dropped already finds isShown() false.
    m_left = true;
    dropQuestions();
    Q_EMIT shownChanged();
}

bool QuickScreenPort::isShown() const
{
    if (m_left)
        return false;
    // Without a key the page counts as shown; with one, a destroyed router makes it count as gone.
    return m_key == 0 || (m_router && m_router->hasPage(m_key));
}

void QuickScreenPort::showMessage(const QString &text, std::chrono::milliseconds duration, bool replaceShown)
{
    Q_EMIT messageRequested(text, int(duration.count()), replaceShown);
}

Clipboard &QuickScreenPort::clipboard()
{
    return m_clipboard ? *m_clipboard : m_ownClipboard;
}

void QuickScreenPort::close(const QVariant &value)
{
    if (!isShown())
        return;
    if (m_key != 0 && m_router) {
        // Only the page on top can go; the router's change then marks this page left.
        if (m_router->topKey() == m_key)
            m_router->popWithResult(value);
        return;
    }
    // No router reports this page's leaving, so it is marked here; a second close() then stops at
    // isShown().
    markLeft();
    Q_EMIT closeRequested(value);
}

QCoro::Task<QVariant> QuickScreenPort::pushForResult(QString location, QVariant extra)
{
    QPointer<Router> router(m_router);
    if (!router || !isShown())
        co_return QVariant();
    co_return co_await router->pushForResult(location, extra);
}

QCoro::Task<QVariant> QuickScreenPort::pushNamedForResult(QString name, QVariantMap pathParameters, QVariant extra)
{
    QPointer<Router> router(m_router);
    if (!router || !isShown())
        co_return QVariant();
    // Route parameters are text, so a number such as 7 is passed as "7".
    RouteParameters parameters;
    for (auto it = pathParameters.begin(); it != pathParameters.end(); ++it)
        parameters.insert(it.key(), it.value().toString());
    co_return co_await router->pushNamedForResult(name, parameters, extra);
}

void QuickScreenPort::replaceWithNamed(const QString &name, const QVariantMap &pathParameters)
{
    if (!isShown())
        return;
    if (m_key != 0 && m_router) {
        if (m_router->topKey() == m_key)
            m_router->replaceNamed(name, pathParameters);
        return;
    }
    close();
}

} // namespace zmk
