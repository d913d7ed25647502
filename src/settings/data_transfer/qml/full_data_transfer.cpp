/*
 * Connects the QML page to the export and import functions, using the database and logger of an
 * attached scope. runFullExport and openFullImport start coroutines that can outlast this object,
 * so their callbacks hold a QPointer to it. During an import the text page calls importText
 * through importAnswer, which fills m_lastImport; when the page then reports success, those counts
 * become the closing message.
 */
#include "settings/data_transfer/qml/full_data_transfer.h"

#include "settings/data_transfer/full_data.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>

namespace zmk {

namespace {

// The page's answer for one text; a plain function, so that the coroutine holds copies, not the lambda's captures.
QCoro::Task<QString> importAnswer(QPointer<FullDataTransfer> self, QString text)
{
    co_return self ? self->importText(text) : QString();
}

} // namespace

FullDataTransfer::FullDataTransfer(QObject *parent) : QObject(parent) {}

FullDataTransfer::~FullDataTransfer() = default;

void FullDataTransfer::componentComplete()
{
    // A scope given through attach beforehand wins over the engine's.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void FullDataTransfer::attach(ProviderContainer &scope)
{
    m_scope = &scope;
}

void FullDataTransfer::setPort(QObject *port)
{
    // Null for an object of another type too, which clears the port.
    ScreenPort *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    Q_EMIT portChanged();
}

void FullDataTransfer::setExporting(bool exporting)
{
    if (exporting == m_exporting)
        return;
    m_exporting = exporting;
    Q_EMIT exportingChanged();
}

void FullDataTransfer::runFullExport()
{
    // A QCoro task starts running at once, so setExporting(true) has happened before this method
    // returns and a second call stops here.
    if (m_exporting || !m_scope || !m_port)
        return;
    db::AppDatabase *database = m_scope->read(appDatabaseProvider);
    if (!database)
        return;
    QPointer<FullDataTransfer> self(this);
    // The zmk:: is needed: the member of the same name hides the free function.
    QCoro::connect(zmk::runFullExport(*database, m_port,
                                      [self](bool exporting) {
                                          if (self)
                                              self->setExporting(exporting);
                                      }),
                   this, [] {});
}

void FullDataTransfer::openFullImport()
{
    if (!m_scope || !m_port)
        return;
    TextImportQuestion question;
    question.title = tr("Import");
    question.hint = tr("Paste plan JSON here");
    question.confirmLabel = tr("Import");
    question.monospace = true;
    question.offerFromFile = true;
    question.fileExtensions = {QStringLiteral("json")};
    QPointer<FullDataTransfer> self(this);
    question.submit = [self](QString text) { return importAnswer(self, std::move(text)); };
    // Emptied before the page opens, so the message cannot count an earlier import.
    m_lastImport.clear();
    // Once the page has closed on a successful import, a message says what it wrote.
    QPointer<ScreenPort> port = m_port;
    QCoro::connect(m_port->importText(std::move(question)), this, [self, port](bool imported) {
        if (imported && self && port && port->isShown())
            port->showMessage(fullImportSummary(self->m_lastImport));
    });
}

QString FullDataTransfer::importText(const QString &text)
{
    if (!m_scope)
        return {};
    db::AppDatabase *database = m_scope->read(appDatabaseProvider);
    if (!database)
        return {};
    // Held as a shared pointer for the length of the call, which receives the bare pointer.
    const std::shared_ptr<Logger> logger = m_scope->read(loggerProvider);
    return importFullDataText(*database, text, logger.get(), &m_lastImport);
}

} // namespace zmk
