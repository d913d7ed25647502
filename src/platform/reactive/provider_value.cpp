/*
 * Stores each reported provider state, then signals the change.
 */
#include "platform/reactive/provider_value.h"

namespace zmk {

ProviderValue::ProviderValue(QObject *parent) : QObject(parent) {}

void ProviderValue::show(QVariant value, bool loading, QString error)
{
    m_value = std::move(value);
    m_loading = loading;
    m_error = std::move(error);
    // Emitted last, so handlers read three matching new values.
    Q_EMIT changed();
}

} // namespace zmk
