#pragma once

// The decisions behind the file chooser of the "From File" imports (FileChooserDialog.qml): which folder it shows
// (the folder of the file chosen last in this run, else the home folder), how it goes up, the name filters of the
// extensions it offers ("json" gives "*.json", in any letter case) and their text, and a file's size as text. The
// folder's entries themselves come from the toolkit's folder model.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class FileChooserState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The folder shown, as a "file:" URL.
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    // The folder as the user writes it (a local path, the home folder as "~").
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // The extensions offered, without dots ("json"); none offers every file.
    Q_PROPERTY(QStringList extensions READ extensions WRITE setExtensions NOTIFY extensionsChanged)
    // "*.json" for each extension; "*" without any.
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY extensionsChanged)
    // The filters as one text for the user ("*.json, *.yaml").
    Q_PROPERTY(QString filterText READ filterText NOTIFY extensionsChanged)

public:
    explicit FileChooserState(QObject *parent = nullptr);

    QUrl folder() const { return m_folder; }
    void setFolder(const QUrl &folder);
    QString folderText() const;
    bool canGoUp() const;
    QStringList extensions() const { return m_extensions; }
    void setExtensions(const QStringList &extensions);
    QStringList nameFilters() const;
    QString filterText() const;

    // The folder above the one shown.
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goHome();
    // A file was chosen: its folder is where the next chooser of this run opens.
    Q_INVOKABLE void remember(const QUrl &file);
    // A file size for the list: bytes, KB or MB with one decimal below 10.
    Q_INVOKABLE static QString sizeText(qint64 bytes);

Q_SIGNALS:
    void folderChanged();
    void extensionsChanged();

private:
    QUrl m_folder;
    QStringList m_extensions;
};

} // namespace zmk
