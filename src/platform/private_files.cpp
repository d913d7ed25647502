#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zmk {

namespace {

#ifdef Q_OS_UNIX
void stripGroupAndOthers(const QByteArray &path)
{
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) == 0 && !S_ISLNK(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(path.constData(), info.st_mode & 07700);
}
#endif

} // namespace

bool makeOwnerOnlyFolders(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
#ifdef Q_OS_UNIX
    // Every folder made here is owner-only, the ones above the last included: whatever the process's umask (000
    // would leave them open to everyone), nobody else may add or swap a file in the path.
    QStringList missing;
    for (QString at = QFileInfo(path).absoluteFilePath(); !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return false;
        at = up;
    }
    for (const QString &folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir())
            return false;
    return true;
#else
    return QDir().mkpath(path);
#endif
}

bool makePrivateFolder(const QString &path)
{
    if (!makeOwnerOnlyFolders(path))
        return false;
#ifdef Q_OS_UNIX
    stripGroupAndOthers(QFile::encodeName(path));
#endif
    return true;
}

void makePrivateFile(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Only a file: a folder in its place is left as it is (the caller tells of it).
    if (QFileInfo(path).isFile())
        stripGroupAndOthers(native);
#else
    Q_UNUSED(path);
#endif
}

void keepPrivate(const QString &path)
{
#ifdef Q_OS_UNIX
    if (!path.isEmpty())
        stripGroupAndOthers(QFile::encodeName(path));
#else
    Q_UNUSED(path);
#endif
}

} // namespace zmk
