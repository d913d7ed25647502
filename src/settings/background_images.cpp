/*
 * Sorts stored background values by how they begin and keeps picture bytes as files in one folder.
 * A replacement writes the new copy before touching the old one, and a file is deleted only after
 * isOwnCopy has tied it to the folder and name prefix that saveBackgroundBytes uses.
 */
#include "settings/background_images.h"

#include "platform/clock.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace zmk {

namespace {

// Shared by naming and recognition: with another prefix, copies already on disk would no longer be
// deleted.
const QString copyPrefix = QStringLiteral("background_");

} // namespace

BackgroundKind backgroundKindOf(const QString &value)
{
    if (value.isEmpty())
        return BackgroundKind::none;
    if (value.startsWith(builtInImagePrefix))
        return BackgroundKind::builtIn;
    if (value.startsWith(QLatin1String("http")))
        return BackgroundKind::web;
    // Anything unmatched lands here, so this kind alone proves no ownership; isOwnCopy decides
    // that.
    return BackgroundKind::localCopy;
}

QString backgroundExtensionOf(const QString &url)
{
    // Taking the path drops query and fragment: "a/sunset.PNG?v=1.5" gives "PNG", not "5".
    const QString path = QUrl(url).path();
    const QString segment = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype point = segment.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return QStringLiteral("jpg");
    return segment.mid(point + 1);
}

BackgroundFolder::BackgroundFolder(QString path) : m_path(std::move(path)) {}

QString BackgroundFolder::path() const
{
    const QString folder = m_path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : m_path;
    // QDir of an empty text means the working directory, hence the separate case.
    return folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

std::optional<QString> BackgroundFolder::saveBackgroundBytes(const QByteArray &bytes, const QString &extension) const
{
    const QString folder = path();
    if (folder.isEmpty() || !makePrivateFolder(folder))
        return std::nullopt;
    qint64 millis = appClock().nowMillis();
    QString file;
    do {
        file = folder + QLatin1Char('/') + copyPrefix + QString::number(millis++) + QLatin1Char('.') + extension;
    } while (QFileInfo::exists(file));
    // Written aside and renamed: a failed write leaves no half picture behind.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return std::nullopt;
    // The user's own picture, as private as the rest of their data.
    keepPrivate(file);
    return file;
}

QString BackgroundFolder::replaceBackgroundFile(const QString &old, const QByteArray &bytes,
                                                const QString &extension) const
{
    const std::optional<QString> written = saveBackgroundBytes(bytes, extension);
    if (!written)
        return old;
    deleteBackgroundFile(old);
    return *written;
}

bool BackgroundFolder::isOwnCopy(const QString &value) const
{
    if (backgroundKindOf(value) != BackgroundKind::localCopy)
        return false;
    const QFileInfo info(value);
    if (!info.isAbsolute() || !info.fileName().startsWith(copyPrefix))
        return false;
    // The folders as the file system resolves them (links and "..").
    const QString own = QFileInfo(path()).canonicalFilePath();
    // Only the parent folder is resolved, so a missing file or a link still counts by where it
    // lies. canonicalFilePath is empty for a path that does not exist; without the first test two
    // missing folders would compare equal.
    return !own.isEmpty() && QFileInfo(info.absolutePath()).canonicalFilePath() == own;
}

bool BackgroundFolder::deleteBackgroundFile(const QString &value) const
{
    if (value.isEmpty())
        return true;
    if (!isOwnCopy(value))
        return false;
    const QFileInfo info(value);
    // exists follows links and is false for a dangling one; isSymLink keeps such a link from being
    // reported as gone.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(value);
}

} // namespace zmk
