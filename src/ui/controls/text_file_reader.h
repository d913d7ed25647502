#pragma once

// The file half of the import page's "From File": reads the chosen local file as UTF-8 text, at most
// `maxBytes` bytes, and tells a failure in the UI language. The page hands the text to its submit callback.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class TextFileReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The largest file read, in bytes (4 MiB unless the page sets another limit).
    Q_PROPERTY(qint64 maxBytes READ maxBytes WRITE setMaxBytes NOTIFY maxBytesChanged)
    // The text of the last file read; empty after a failure.
    Q_PROPERTY(QString text READ text NOTIFY readDone)
    // Why the last read failed, for the user; empty after a success or a choice that is no local file.
    Q_PROPERTY(QString errorText READ errorText NOTIFY readDone)

public:
    static constexpr qint64 kDefaultMaxBytes = 4 * 1024 * 1024;

    explicit TextFileReader(QObject *parent = nullptr) : QObject(parent) {}

    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 bytes);
    QString text() const { return m_text; }
    QString errorText() const { return m_errorText; }

    // Reads the file of a "file:" URL. False when it is no local file (nothing to tell) or could not be read
    // (`errorText` says why).
    Q_INVOKABLE bool read(const QUrl &file);

Q_SIGNALS:
    void maxBytesChanged();
    void readDone();

private:
    qint64 m_maxBytes = kDefaultMaxBytes;
    QString m_text;
    QString m_errorText;
};

} // namespace zmk
