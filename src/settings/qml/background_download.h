#pragma once

// Pictures for the page backgrounds from outside: a download of a web address and a picture picked from a file.
//
// A download is one GET through the program's HTTP client with limits of its own, since the address comes from the
// user: http and https only, a body of at most 20 MiB, 30 s in all, at most 5 redirects and never one from https to
// http. Its bytes are kept only when they decode as a picture. A picked file is read as a picture, scaled to fit
// 1920 x 1080 (never enlarged) and written as JPEG of quality 85. Both end as a copy in the background folder
// (settings/background_images.h), which replaces the side's previous copy.

#include "platform/net/http_client.h"
#include "settings/background_images.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zmk {

struct BackgroundDownloadLimits
{
    qint64 maxBytes = 20 * 1024 * 1024;
    std::chrono::milliseconds transferTimeout{30000};
    int maxRedirects = 5;
};

// Whether bytes decode as a picture of a format the program reads.
bool isImageData(const QByteArray &bytes);

// The body of a GET of `url`; none for any failure (an address that is not http or https, no connection, an error
// status, a refused redirect, a body over the limit or a time-out).
QCoro::Task<std::optional<QByteArray>> fetchImageBytes(net::HttpClient &client, QString url,
                                                       BackgroundDownloadLimits limits = {});

// The side's new value for a confirmed web address: the path of a new copy of the downloaded picture, with the
// extension of the address's last path segment (backgroundExtensionOf), and the old copy deleted once the new one is
// written. `old` when the address is not http or https, when the download failed or is not a picture, when the copy
// cannot be written, or when `stillWanted` (asked once the download ended) says the page is gone: then nothing is
// written. An empty address deletes the old copy and answers "".
QCoro::Task<QString> downloadBackgroundImage(net::HttpClient &client, BackgroundFolder folder, QString old, QString url,
                                             std::function<bool()> stillWanted = {},
                                             BackgroundDownloadLimits limits = {});

// A picked picture file as the bytes of its copy: read (turned upright as its metadata says), scaled to fit
// 1920 x 1080 and encoded as JPEG of quality 85; none when the file does not read as a picture.
std::optional<QByteArray> pickedImageBytes(const QString &file);

} // namespace zmk
