/*
 * Stores the page's port and the provider scope for the view models derived from it.
 */
#include "ui/controls/screen_model.h"

namespace zmk {

ScreenModel::ScreenModel(QObject *parent) : QObject(parent) {}

ScreenModel::~ScreenModel() = default;

void ScreenModel::attach(ProviderContainer &scope)
{
    // Stored before the hook runs, so `attached` can already use `scope()`.
    m_scope = &scope;
    attached(scope);
}

void ScreenModel::setPort(QObject *port)
{
    // An object that is no ScreenPort casts to null and so clears the port.
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

} // namespace zmk
