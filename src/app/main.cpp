#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

namespace {

// ZMK_SCREENSHOT=FILE makes the program save its window to FILE once it has been shown, then quit.
// The screenshot test and the developers' look at the running program use it.
void scheduleScreenshot(QQmlApplicationEngine &engine)
{
    const QString path = qEnvironmentVariable("ZMK_SCREENSHOT");
    if (path.isEmpty())
        return;
    QTimer::singleShot(2500, &engine, [&engine, path] {
        const auto roots = engine.rootObjects();
        auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
        const bool saved = window && window->grabWindow().save(path);
        QCoreApplication::exit(saved ? 0 : 2);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // A QApplication, not a QGuiApplication: the QML chart types need the widgets module.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmarik"));
    QApplication::setOrganizationName(QStringLiteral("Zelmarik"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    scheduleScreenshot(engine);
    return app.exec();
}
