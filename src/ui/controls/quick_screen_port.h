#pragma once

// The C++ side of `PageScreenPort.qml`, the screen port a page declares for itself. It keeps the questions (the QML
// side opens the shared dialogs for `asked` and answers them), knows whether its page is still shown, and closes
// and pushes through the router.
//
// Its page is the object it is declared in. A page shown by the router's view is found on the router's stack by its
// place there (`stackIndex`, from the view): it counts as shown while the router holds it, closing pops it with the
// value, and once it leaves the stack every open question answers none and later answers are dropped. A page shown
// another way (a pop-up, a test scene) counts as shown until it closes; closing emits `closeRequested` for its owner.

#include "platform/router/router.h"
#include "platform/screen_port.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class QuickScreenPort : public ScreenPort, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The router (a zmk::Router) the page belongs to; none for a page outside the router.
    Q_PROPERTY(QObject *router READ router WRITE setRouter NOTIFY routerChanged)
    // The clipboard (a zmk::Clipboard); without one, copies go to a clipboard of the port's own.
    Q_PROPERTY(QObject *clipboardObject READ clipboardObject WRITE setClipboardObject NOTIFY clipboardChanged)
    // The page: the object the port is declared in.
    Q_PROPERTY(QObject *page READ page NOTIFY pageChanged)
    // The page's place in the router's view (its StackView index); -1 outside one.
    Q_PROPERTY(int stackIndex READ stackIndex WRITE setStackIndex NOTIFY stackIndexChanged)

public:
    explicit QuickScreenPort(QObject *parent = nullptr);
    ~QuickScreenPort() override;

    void classBegin() override {}
    void componentComplete() override;

    QObject *router() const { return m_router; }
    void setRouter(QObject *router);
    QObject *clipboardObject() const { return m_clipboard; }
    void setClipboardObject(QObject *clipboard);
    QObject *page() const { return parent(); }
    int stackIndex() const { return m_stackIndex; }
    void setStackIndex(int index);

    bool isShown() const override;
    void showMessage(const QString &text, std::chrono::milliseconds duration = messageDuration,
                     bool replaceShown = false) override;
    Clipboard &clipboard() override;
    void close(const QVariant &value = {}) override;
    QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {}) override;
    QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap pathParameters, QVariant extra = {}) override;
    // Only the page on top can be replaced; a page outside the router closes with none instead.
    void replaceWithNamed(const QString &name, const QVariantMap &pathParameters) override;

Q_SIGNALS:
    void routerChanged();
    void clipboardChanged();
    void pageChanged();
    void stackIndexChanged();
    // For the QML side: a message for the root's message area.
    void messageRequested(const QString &text, int durationMs, bool replaceShown);
    // A page outside the router is to close with `value`.
    void closeRequested(const QVariant &value);

private:
    void findPageOnStack();
    void checkStillOnStack();
    void markLeft();

    QPointer<Router> m_router;
    QPointer<Clipboard> m_clipboard;
    MemoryClipboard m_ownClipboard;
    int m_stackIndex = -1;
    // The page's key on the router's stack; 0 while it is not known (or the page is not the router's).
    int m_key = 0;
    bool m_left = false;
};

} // namespace zmk
