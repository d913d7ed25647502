/*
 * Hosts the add-task window and carries out the channel's "finish" and "destroy" while the object
 * lives. The constructor prepares the engine, installs the handler and then creates the scene; the
 * destructor removes the handler, the window and the engine's scope in that order.
 */
#include "widget_add_task_app.h"

#include "app/widget/widget_add_task.h"
#include "platform/logger.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>

namespace zmk {

namespace {

const QUrl windowScene(QStringLiteral("qrc:/Zelmarik/Widget/WidgetAddTaskWindow.qml"));

} // namespace

WidgetAddTaskApp::WidgetAddTaskApp(QQmlEngine &engine, ProviderContainer &scope, const SettingsModel &settings)
    : m_engine(engine), m_end([] { QCoreApplication::exit(0); })
{
    m_appearance.setEngine(&engine);
    m_appearance.applySettings(settings);
    // Must precede the creation of the scene, because WidgetAddTaskModel looks up the engine's
    // scope when its component completes.
    setEngineScope(engine, &scope);
    // The window hides on "finish" while the sync runs on; only "destroy" ends the program.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    WidgetAddTaskChannel::setHandler([this](const QString &method) { handle(method); });

    QQmlComponent component(&engine, windowScene);
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("title"), m_appearance.title()}, {QStringLiteral("fontFamily"), AppAppearance::fontFamily()}});
    m_window = qobject_cast<QQuickWindow *>(made);
    if (!m_window) {
        const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
        logger->error(QStringLiteral("The add-task window cannot be made: ") + component.errorString(),
                      QStringLiteral("widget"));
        // The cast is also null when the scene's root is not a QQuickWindow; the object made is
        // then deleted here, and deleting null does nothing.
        delete made;
        return;
    }
    m_window->show();
    m_window->requestActivate();
}

WidgetAddTaskApp::~WidgetAddTaskApp()
{
    // The handler captures this object, so it is removed first; a later "finish" then finds no
    // handler.
    WidgetAddTaskChannel::setHandler({});
    delete m_window.data();
    setEngineScope(m_engine, nullptr);
}

void WidgetAddTaskApp::handle(const QString &method)
{
    m_received << method;
    if (method == WidgetAddTaskChannel::finishMethod) {
        if (m_window)
            m_window->hide();
    } else if (method == WidgetAddTaskChannel::destroyMethod && m_end) {
        m_end();
    }
}

} // namespace zmk
