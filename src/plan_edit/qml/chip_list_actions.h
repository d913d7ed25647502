#pragma once

// The actions of a chip list (`ChipListField.qml`: the plan's "Tags" and "Except", the four condition lists of "Plan
// Controls"), run on the page's screen port:
// - add: the "Add" dialog (a "Tag" field with a "Search" button that puts a tag the plans use in its place); its
//   "Confirm" hands the field's text, trimmed, to the host (`addRequested`); a blank text, "Cancel" or a dismissed
//   dialog hands nothing;
// - a chip's tap: "Copy or delete …?" with "Cancel", "Delete" and "Copy"; "Copy" puts exactly the chip's text on
//   the port's clipboard and says "Copied to clipboard", "Delete" asks the host to remove it (`removeRequested`),
//   no choice does nothing.
// The host decides what an added or removed text does to its list. Nothing is asked of it once the page has gone.

#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ChipListActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page's screen port (a zmk::ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // A dialog of the list is open.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ChipListActions(QObject *parent = nullptr);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool busy() const { return m_busy; }

    // The chip dialog's question in the current language.
    static QString chipQuestion(const QString &text);

    // The add button.
    Q_INVOKABLE void addItem();
    // A tap on the chip of `text`.
    Q_INVOKABLE void tapChip(const QString &text);

    QCoro::Task<void> runAddItem();
    QCoro::Task<void> runTapChip(QString text);

Q_SIGNALS:
    void portChanged();
    void busyChanged();
    void addRequested(const QString &text);
    void removeRequested(const QString &text);

private:
    void setBusy(bool busy);
    bool shown() const { return m_port && m_port->isShown(); }

    QPointer<ScreenPort> m_port;
    bool m_busy = false;
};

} // namespace zmk
