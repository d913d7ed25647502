#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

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

bool makePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const bool existed = QFileInfo(path).isDir();
#ifdef Q_OS_UNIX
    if (!existed) {
        const QString parent = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && !QFileInfo(path).isDir())
            return false;
    }
    stripGroupAndOthers(QFile::encodeName(path));
    return true;
#else
    return existed || QDir().mkpath(path);
#endif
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
