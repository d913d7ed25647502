#include "state/engine_scope.h"

#include <QObject>
#include <QVariant>

namespace zmk {

namespace {

// A dynamic property of the engine: it ends with the engine, so no engine is ever left pointing anywhere.
constexpr auto scopeProperty = "zmkProviderScope";

} // namespace

void setEngineScope(QObject &engine, ProviderContainer *scope)
{
    engine.setProperty(scopeProperty, scope ? QVariant::fromValue(static_cast<void *>(scope)) : QVariant());
}

ProviderContainer *engineScope(const QObject *engine)
{
    if (!engine)
        return nullptr;
    return static_cast<ProviderContainer *>(engine->property(scopeProperty).value<void *>());
}

} // namespace zmk
