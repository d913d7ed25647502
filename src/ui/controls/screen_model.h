#pragma once

// The base of a page's view model that is a plain object (no list, no record editor): the page's screen port and
// the provider scope it reads.
//
// The scope is given once with `attach` (a QML wrapper gives the scope of its engine once its component is
// complete); the model then says what it follows in it (`attached`). Qt Core only, so the feature cores' view
// models, which are tested without a display, stand on it.

#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QObject>
#include <QPointer>

namespace zmk {

class ScreenModel : public QObject
{
    Q_OBJECT
    // The page's screen port (a ScreenPort): the model's questions and messages go there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)

public:
    ~ScreenModel() override;

    // Reads `scope` from now on (it outlives the model) and follows what the model follows there.
    void attach(ProviderContainer &scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);

Q_SIGNALS:
    void portChanged();

protected:
    explicit ScreenModel(QObject *parent = nullptr);

    // What the model follows in its scope (called by `attach`; `scope()` is set).
    virtual void attached(ProviderContainer &scope) = 0;

    // The scope attached; null before.
    ProviderContainer *scope() const { return m_scope; }
    // The port the page gave; null without one (or once the page is gone).
    ScreenPort *screenPort() const { return m_port; }

private:
    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
};

} // namespace zmk
