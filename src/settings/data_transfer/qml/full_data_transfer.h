#pragma once

// The full export and import as a page meets them: a QML type over the scope of its engine (the database and the
// logger) and the page's screen port. "Full Export" runs the export once at a time and says `exporting` meanwhile;
// "Full Import" opens the port's text page, whose every confirmed text is imported (the page closes on success and
// shows the answer otherwise); after a success a message counts what the import wrote (fullImportSummary).

#include "platform/screen_port.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

class FullDataTransfer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort): the clipboard, the messages and the import page go through it.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // An export is running: the button is disabled and shows a progress ring.
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    explicit FullDataTransfer(QObject *parent = nullptr);
    ~FullDataTransfer() override;

    // Reads the database and the logger from `scope` (QML: the engine's scope); the scope outlives this object.
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool exporting() const { return m_exporting; }

    // "Full Export" (nothing while one runs, or without a scope or a port).
    Q_INVOKABLE void runFullExport();
    // "Full Import": the text page with its "From File" choice for JSON files.
    Q_INVOKABLE void openFullImport();
    // Imports one text: "success", "" for an empty text, or the message the import page shows.
    Q_INVOKABLE QString importText(const QString &text);

Q_SIGNALS:
    void portChanged();
    void exportingChanged();

private:
    void setExporting(bool exporting);

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    bool m_exporting = false;
    // The rows the last successful import wrote, per table key.
    QMap<QString, int> m_lastImport;
};

} // namespace zmk
