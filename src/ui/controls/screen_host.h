#pragma once

// What the pages' screen ports reach at the application's root (the singleton "ScreenHost" of an engine): the
// router whose pages they close and push, the root's message area (a SnackBarHost) and the clipboard. The root sets
// them once it exists (AppRoot.qml); a test scene sets its own. A `PageScreenPort` takes each of them from here
// unless its page gives another.
//
// It also knows the pages that can hold unsaved changes (the editor frames, the settings page), so that the window
// asks about them before it closes: such a page has a `hasUnsavedChanges` property and a function
// `askBeforeWindowClose(done)` that asks the page's own unsaved-changes question and calls `done(closed)`.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ScreenHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The router (a zmk::Router) the root shows.
    Q_PROPERTY(QObject *router READ router WRITE setRouter NOTIFY routerChanged)
    // The root's message area: an item with `show(text, options)`.
    Q_PROPERTY(QObject *messageArea READ messageArea WRITE setMessageArea NOTIFY messageAreaChanged)
    // The clipboard (a zmk::Clipboard).
    Q_PROPERTY(QObject *clipboard READ clipboard WRITE setClipboard NOTIFY clipboardChanged)

public:
    explicit ScreenHost(QObject *parent = nullptr) : QObject(parent) {}

    QObject *router() const { return m_router; }
    void setRouter(QObject *router);
    QObject *messageArea() const { return m_messageArea; }
    void setMessageArea(QObject *area);
    QObject *clipboard() const { return m_clipboard; }
    void setClipboard(QObject *clipboard);

    // A page that can hold unsaved changes, from its creation on (it leaves the list when it is destroyed).
    Q_INVOKABLE void watchUnsavedChanges(QObject *page);
    // The page made last among those whose `hasUnsavedChanges` is true (the one on top), or none; the pages in
    // `except` (those that already let the window go) are passed over.
    Q_INVOKABLE QObject *topUnsavedPage(const QVariantList &except = {}) const;

Q_SIGNALS:
    void routerChanged();
    void messageAreaChanged();
    void clipboardChanged();

private:
    QPointer<QObject> m_router;
    QPointer<QObject> m_messageArea;
    QPointer<QObject> m_clipboard;
    QList<QPointer<QObject>> m_unsavedWatched;
};

} // namespace zmk
