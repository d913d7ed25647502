#pragma once

// How a QML type finds the provider scope it reads. Each entry point gives its QML engine the scope of its window
// before the first page is made, and a view model asks for the scope of the engine that made it once its component
// is complete (`engineScope(qmlEngine(this))`). No global: two engines (the main window, a test's) each read their
// own scope, and a scene whose engine has none leaves its view models detached.

class QObject;

namespace zmk {

class ProviderContainer;

// Gives `engine` (the QQmlEngine) the scope its QML types read; the scope outlives that use of it. Null takes the
// scope away.
void setEngineScope(QObject &engine, ProviderContainer *scope);
// The scope given to `engine`; null when there is no engine or it was given none.
ProviderContainer *engineScope(const QObject *engine);

} // namespace zmk
