/*
 * Obtains a background picture from a web address or a picked file. downloadBackgroundImage
 * fetches the bytes, checks that they decode and has the folder replace the old file; on a failed
 * fetch, a withdrawn request or undecodable bytes it answers `old` and leaves that file alone.
 * pickedImageBytes works apart from it, shrinking a local picture and recoding it as JPEG.
 */
#include "settings/qml/background_download.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace zmk {

// Decodes the picture itself instead of relying on a header or a file extension.
bool isImageData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The reader's own allocation limit refuses pictures whose pixels would not fit in memory.
    return !reader.read().isNull();
}

QCoro::Task<std::optional<QByteArray>> fetchImageBytes(net::HttpClient &client, QString url,
                                                       BackgroundDownloadLimits limits)
{
    net::RequestOptions options;
    options.transferTimeout = limits.transferTimeout;
    options.maxBodyBytes = limits.maxBytes;
    const QUrl address(url);
    try {
        const net::HttpResponse reply =
            co_await net::getFollowingRedirects(client, address, options, limits.maxRedirects);
        co_return reply.body;
    } catch (const std::exception &) {
        // The reason is dropped: the caller learns just that there are no bytes.
        co_return std::nullopt;
    }
}

QCoro::Task<QString> downloadBackgroundImage(net::HttpClient &client, BackgroundFolder folder, QString old, QString url,
                                             std::function<bool()> stillWanted, BackgroundDownloadLimits limits)
{
    if (url.isEmpty()) {
        folder.deleteBackgroundFile(old);
        co_return QString();
    }
    if (!url.startsWith(QLatin1String("http")))
        co_return old;
    const std::optional<QByteArray> bytes = co_await fetchImageBytes(client, url, limits);
    // stillWanted is asked after the download, as the choice may have changed meanwhile; decoding,
    // the costliest test, comes last.
    if (!bytes || (stillWanted && !stillWanted()) || !isImageData(*bytes))
        co_return old;
    co_return folder.replaceBackgroundFile(old, *bytes, backgroundExtensionOf(url));
}

std::optional<QByteArray> pickedImageBytes(const QString &file)
{
    QImageReader reader(file);
    // Applies the orientation stored in the file, so the size test below sees the picture upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Shrinks, never enlarges: 4000 x 3000 takes the smaller factor, 1080 / 3000 = 0.36, and
    // becomes 1440 x 1080.
    if (image.width() > 1920 || image.height() > 1080)
        image = image.scaled(1920, 1080, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no alpha: a transparent picture is laid on white.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace zmk
