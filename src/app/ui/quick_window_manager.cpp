/*
 * Wraps a window that is created on first need, and reports what happens to it as WindowEvents.
 * The window's signals are connected once, in ensureInitialized(); moves and resizes are gathered
 * behind a timer, while state, focus and close are passed on directly. Before the window exists,
 * the getters return defaults and the setters do nothing, so waitUntilReadyToShow() or
 * ensureInitialized() has to come first.
 */
#include "app/ui/quick_window_manager.h"

#include <QEvent>
#include <QQuickWindow>
#include <QScreen>

namespace zmk {

QuickWindowManager::QuickWindowManager(std::function<QQuickWindow *()> createWindow, QObject *parent)
    : QObject(parent), m_createWindow(std::move(createWindow))
{
    // Each move or resize starts the timer again, so a drag with a step every 50 ms gives one
    // event, 150 ms after its last step.
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, &QuickWindowManager::flush);
}

void QuickWindowManager::ensureInitialized()
{
    if (m_window)
        return;
    m_window = m_createWindow();
    // When no window was made, nothing is connected and a later call tries again.
    if (!m_window)
        return;
    // Taken before the signals are connected, so that the first state change is compared with the
    // real starting state.
    m_lastStates = m_window->windowStates();
    auto moved = [this] {
        m_moved = true;
        m_settle.start();
    };
    auto resized = [this] {
        m_resized = true;
        m_settle.start();
    };
    connect(m_window, &QWindow::xChanged, this, moved);
    connect(m_window, &QWindow::yChanged, this, moved);
    connect(m_window, &QWindow::widthChanged, this, resized);
    connect(m_window, &QWindow::heightChanged, this, resized);
    connect(m_window, &QWindow::windowStateChanged, this, [this] { onStateChanged(m_window->windowStates()); });
    connect(m_window, &QWindow::activeChanged, this,
            [this] { notify(m_window->isActive() ? WindowEvent::focus : WindowEvent::blur); });
    // Connected by name, so onClosing() has to stay a slot; a mismatch in the signatures shows up
    // at run time, not when compiling.
    connect(m_window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(onClosing()));
    m_window->installEventFilter(this);
}

bool QuickWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window handles its close: a refused close never reaches it.
    if (watched == m_window && event->type() == QEvent::Close && m_mayClose && !m_mayClose()) {
        // Ignoring the event tells the sender that the close was refused; returning true keeps it
        // from the window, so closing() is not emitted and onClosing() does not run. With no
        // m_mayClose set, the close goes ahead.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuickWindowManager::onClosing()
{
    // Reports a move or resize still waiting for the timer, so that listeners get it before the
    // close event.
    flush();
    notify(WindowEvent::close);
}

void QuickWindowManager::flush()
{
    // Needed when onClosing() calls this early; the timer would otherwise fire once more
    // afterwards.
    m_settle.stop();
    if (m_moved)
        notify(WindowEvent::moved);
    if (m_resized)
        notify(WindowEvent::resized);
    m_moved = m_resized = false;
}

void QuickWindowManager::onStateChanged(Qt::WindowStates states)
{
    const Qt::WindowStates before = m_lastStates;
    // Stored before any listener is told, so a state change made by a listener is compared with
    // these states and not with the old ones.
    m_lastStates = states;
    // Compares single flags, so one change can give two events: from maximized to full screen
    // sends unmaximized, then enteredFullScreen.
    auto turnedOn = [&](Qt::WindowState s) { return (states & s) && !(before & s); };
    auto turnedOff = [&](Qt::WindowState s) { return !(states & s) && (before & s); };
    if (turnedOn(Qt::WindowMaximized))
        notify(WindowEvent::maximized);
    if (turnedOff(Qt::WindowMaximized))
        notify(WindowEvent::unmaximized);
    if (turnedOn(Qt::WindowMinimized))
        notify(WindowEvent::minimized);
    if (turnedOff(Qt::WindowMinimized))
        notify(WindowEvent::restored);
    if (turnedOn(Qt::WindowFullScreen))
        notify(WindowEvent::enteredFullScreen);
    if (turnedOff(Qt::WindowFullScreen))
        notify(WindowEvent::leftFullScreen);
}

void QuickWindowManager::waitUntilReadyToShow(std::function<void()> ready)
{
    ensureInitialized();
    // The scene is loaded synchronously: once the window exists it can be shown.
    if (ready)
        ready();
}

bool QuickWindowManager::isFullScreen() const
{
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

void QuickWindowManager::setState(Qt::WindowState state)
{
    if (!m_window)
        return;
    if (m_window->isVisible()) {
        switch (state) {
        case Qt::WindowMaximized:
            m_window->showMaximized();
            return;
        case Qt::WindowFullScreen:
            m_window->showFullScreen();
            return;
        default:
            m_window->showNormal();
            return;
        }
    }
    // A hidden window takes the state when it is shown.
    m_window->setWindowStates(state);
}

void QuickWindowManager::setFullScreen(bool fullScreen)
{
    // Leaving full screen asks for the normal state, even if the window was maximized before.
    setState(fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
}

bool QuickWindowManager::isMaximized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

void QuickWindowManager::maximize()
{
    setState(Qt::WindowMaximized);
}

void QuickWindowManager::unmaximize()
{
    setState(Qt::WindowNoState);
}

bool QuickWindowManager::isMinimized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMinimized);
}

void QuickWindowManager::restore()
{
    setState(Qt::WindowNoState);
}

QSizeF QuickWindowManager::size() const
{
    return m_window ? QSizeF(m_window->size()) : QSizeF();
}

void QuickWindowManager::setSize(const QSizeF &size)
{
    if (m_window)
        m_window->resize(size.toSize());
}

QPointF QuickWindowManager::position() const
{
    return m_window ? QPointF(m_window->position()) : QPointF();
}

void QuickWindowManager::setPosition(const QPointF &position)
{
    if (m_window)
        m_window->setPosition(position.toPoint());
}

void QuickWindowManager::center()
{
    if (!m_window || !m_window->screen())
        return;
    // The screen the window is on; on several screens that is the one that holds its centre.
    const QRect area = m_window->screen()->availableGeometry();
    // An area of 1920 x 1040 at the origin has its centre at (959, 519), so an 800 x 600 window
    // goes to (559, 219). The available geometry leaves out task bars and docks where the platform
    // reports them.
    m_window->setPosition(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
}

void QuickWindowManager::setTitle(const QString &title)
{
    if (m_window)
        m_window->setTitle(title);
}

void QuickWindowManager::show()
{
    if (!m_window)
        return;
    // Covers a maximize() made while the window was hidden, when setState() could just record the
    // state.
    if (m_window->windowStates() & Qt::WindowMaximized)
        m_window->showMaximized();
    else
        m_window->show();
}

void QuickWindowManager::focus()
{
    if (!m_window)
        return;
    // Raising changes the stacking order and activation asks for the keyboard focus, which the
    // window system may decline.
    m_window->raise();
    m_window->requestActivate();
}

} // namespace zmk
