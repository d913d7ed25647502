/*
 * Holds the folder a chooser shows and turns it, the offered extensions and file sizes into text
 * for the user. Going up and going home both pass through the folder setter, which drops anything
 * but an existing local directory and stays silent when nothing changes. The folder of the last
 * chosen file is shared by all choosers of the process but read only on construction, so
 * remembering a file does not move an open chooser.
 */
#include "file_chooser_state.h"

#include <QDir>
#include <QFileInfo>

namespace zmk {

namespace {

// The folder of the file chosen last in this run; empty before the first choice.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

QUrl folderUrl(const QString &path)
{
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

} // namespace

FileChooserState::FileChooserState(QObject *parent) : QObject(parent)
{
    const QString last = lastFolder();
    m_folder = folderUrl(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
}

void FileChooserState::setFolder(const QUrl &folder)
{
    // A folder that is gone or no local folder is not shown.
    if (!folder.isLocalFile() || !QFileInfo(folder.toLocalFile()).isDir())
        return;
    const QUrl clean = folderUrl(folder.toLocalFile());
    // Compared after cleaning, so "/a/b/" while "/a/b" is shown emits nothing.
    if (clean == m_folder)
        return;
    m_folder = clean;
    Q_EMIT folderChanged();
}

QString FileChooserState::folderText() const
{
    const QString path = QDir::toNativeSeparators(m_folder.toLocalFile());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (path == home)
        return QStringLiteral("~");
    // The separator keeps a sibling from matching: with home "/home/u", "/home/u/docs" becomes
    // "~/docs" while "/home/u2" stays whole.
    if (path.startsWith(home + QDir::separator()))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

bool FileChooserState::canGoUp() const
{
    return !QDir(m_folder.toLocalFile()).isRoot();
}

void FileChooserState::goUp()
{
    QDir dir(m_folder.toLocalFile());
    if (dir.cdUp())
        setFolder(folderUrl(dir.absolutePath()));
}

void FileChooserState::goHome()
{
    setFolder(folderUrl(QDir::homePath()));
}

void FileChooserState::remember(const QUrl &file)
{
    if (file.isLocalFile())
        lastFolder() = QFileInfo(file.toLocalFile()).absolutePath();
}

void FileChooserState::setExtensions(const QStringList &extensions)
{
    QStringList clean;
    for (const QString &extension : extensions) {
        // Stripping comes before the duplicate test, so ".json" and " json" leave one "json", and
        // a lone "." leaves nothing.
        const QString bare = extension.trimmed().remove(QLatin1Char('.'));
        if (!bare.isEmpty() && !clean.contains(bare))
            clean << bare;
    }
    if (clean == m_extensions)
        return;
    m_extensions = clean;
    Q_EMIT extensionsChanged();
}

QStringList FileChooserState::nameFilters() const
{
    if (m_extensions.isEmpty())
        return {QStringLiteral("*")};
    QStringList filters;
    for (const QString &extension : m_extensions)
        filters << QStringLiteral("*.") + extension;
    return filters;
}

QString FileChooserState::filterText() const
{
    return nameFilters().join(QStringLiteral(", "));
}

QString FileChooserState::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    const double kb = bytes / 1024.0;
    // One decimal below 10, whole numbers from there: 1536 bytes give "1.5 KB", 20480 give "20
    // KB".
    if (kb < 1024)
        return kb < 10 ? QStringLiteral("%1 KB").arg(kb, 0, 'f', 1) : QStringLiteral("%1 KB").arg(qRound64(kb));
    const double mb = kb / 1024.0;
    return mb < 10 ? QStringLiteral("%1 MB").arg(mb, 0, 'f', 1) : QStringLiteral("%1 MB").arg(qRound64(mb));
}

} // namespace zmk
