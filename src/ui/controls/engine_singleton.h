#pragma once

#include <QJSEngine>
#include <QQmlEngine>

namespace zmk {

// The one object of type T that belongs to `engine`: made on first use as the engine's child, so that each engine
// (the window's, each test's) has its own, which the application fills and QML reads as a singleton.
template<typename T>
T *engineSingleton(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    T *found = engine->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
    if (!found) {
        found = new T(engine);
        QJSEngine::setObjectOwnership(found, QJSEngine::CppOwnership);
    }
    return found;
}

} // namespace zmk
