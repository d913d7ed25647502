#pragma once

// The clipboard as the program's screens use it: plain text only. The desktop one (src/app/ui) writes the window
// system's clipboard; `MemoryClipboard` keeps the text in memory for tests and for scenes without one.

#include <QObject>
#include <QString>

namespace zmk {

class Clipboard : public QObject
{
    Q_OBJECT
    // The text on the clipboard; empty when it holds none.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;
    ~Clipboard() override;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;

Q_SIGNALS:
    void textChanged();
};

class MemoryClipboard : public Clipboard
{
    Q_OBJECT

public:
    using Clipboard::Clipboard;

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    // How many times text was written, so that a test sees a write of the same text again.
    int writeCount() const { return m_writes; }

private:
    QString m_text;
    int m_writes = 0;
};

} // namespace zmk
