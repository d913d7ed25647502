#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zmk {

QString readUtf8TextFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw TextFileError(TextFileError::Kind::missing, QStringLiteral("No such file: ") + path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw TextFileError(TextFileError::Kind::unreadable, QStringLiteral("Cannot read the file: ") + path);
    if (file.size() > maxBytes)
        throw TextFileError(TextFileError::Kind::tooLarge,
                            QStringLiteral("The file is larger than %1 bytes: %2").arg(maxBytes).arg(path));
    // One byte more than allowed tells a file that grew since its size was asked for.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw TextFileError(TextFileError::Kind::unreadable, QStringLiteral("Cannot read the file: ") + path);
    if (bytes.size() > maxBytes)
        throw TextFileError(TextFileError::Kind::tooLarge,
                            QStringLiteral("The file is larger than %1 bytes: %2").arg(maxBytes).arg(path));
    // Stateless: a sequence cut off at the end of the file is an error, not the start of more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw TextFileError(TextFileError::Kind::notUtf8, QStringLiteral("The file is not UTF-8 text: ") + path);
    return text;
}

} // namespace zmk
