/*
 * Runs the two dialogs of a chip list as coroutines on the screen port and reports the outcome by
 * signal, without touching the list itself. addItem() and tapChip() start the coroutines and do
 * not wait for them. Both raise busy around their dialog and refuse to start while it is up, so
 * this object has one dialog open at a time.
 */
#include "chip_list_actions.h"

namespace zmk {

ChipListActions::ChipListActions(QObject *parent) : QObject(parent) {}

void ChipListActions::setPort(QObject *port)
{
    auto *next = qobject_cast<ScreenPort *>(port);
    if (next == m_port)
        return;
    m_port = next;
    Q_EMIT portChanged();
}

void ChipListActions::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString ChipListActions::chipQuestion(const QString &text)
{
    //: the question of a tapped chip; %1 is the chip's text
    return tr("Copy or delete \"%1\"?").arg(text);
}

void ChipListActions::addItem()
{
    runAddItem();
}

void ChipListActions::tapChip(const QString &text)
{
    runTapChip(text);
}

QCoro::Task<void> ChipListActions::runAddItem()
{
    if (!shown() || m_busy)
        co_return;
    // The page may be destroyed while the dialog is open; after the wait no member may be touched
    // before this pointer is checked.
    QPointer<ChipListActions> self(this);
    setBusy(true);
    QString page = QStringLiteral("qrc:/Zelmarik/PlanEdit/ChipAddDialog.qml");
    QVariantMap properties;
    const QVariant answer = co_await m_port->openPage(std::move(page), std::move(properties));
    if (!self)
        co_return;
    setBusy(false);
    if (!shown() || answer.typeId() != QMetaType::QString)
        co_return;
    // "  home " is requested as "home"; spaces alone request nothing.
    const QString text = answer.toString().trimmed();
    if (!text.isEmpty())
        Q_EMIT addRequested(text);
}

// The text is taken by value because the coroutine outlives the call in tapChip(), whose reference
// may be gone by the time the dialog answers.
QCoro::Task<void> ChipListActions::runTapChip(QString text)
{
    if (!shown() || m_busy)
        co_return;
    QPointer<ChipListActions> self(this);
    QPointer<ScreenPort> port = m_port;
    setBusy(true);
    QString page = QStringLiteral("qrc:/Zelmarik/PlanEdit/ChipChoiceDialog.qml");
    QVariantMap properties{{QStringLiteral("title"), text}, {QStringLiteral("message"), chipQuestion(text)}};
    const QVariant answer = co_await port->openPage(std::move(page), std::move(properties));
    if (!self)
        co_return;
    setBusy(false);
    if (!shown())
        co_return;
    const QString choice = answer.toString();
    if (choice == QLatin1String("copy")) {
        port->clipboard().setText(text);
        port->showMessage(tr("Copied to clipboard"));
    } else if (choice == QLatin1String("delete")) {
        Q_EMIT removeRequested(text);
    }
}

} // namespace zmk
