#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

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
    return app.exec();
}
