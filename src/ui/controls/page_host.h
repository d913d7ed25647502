#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;

namespace zmk {

// What the window that shows a page offers it (the singleton "PageHost"): the UI language its texts and date
// names follow, and the navigation drawer of the main pages. The application fills it and answers its requests;
// a page never reaches the application itself.
class PageHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "en", "es", "ja" or "zh".
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    // No default: QML would make its own instance with it instead of asking create().
    explicit PageHost(QObject *parent) : QObject(parent) {}

    // The host of `engine`'s pages, made on first use and owned by it.
    static PageHost *of(QQmlEngine *engine);
    static PageHost *create(QQmlEngine *qmlEngine, QJSEngine *) { return of(qmlEngine); }

    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    // Asks the window to open its navigation drawer.
    Q_INVOKABLE void openDrawer() { Q_EMIT drawerRequested(); }

Q_SIGNALS:
    void languageChanged();
    void drawerRequested();

private:
    QString m_language = QStringLiteral("en");
};

} // namespace zmk
