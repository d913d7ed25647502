#pragma once

// Downloading a web page's title for a clipping that names a link.
//
// `fetchPageTitle` is one GET through Qt Network with its own limits, so that a page that never answers, trickles
// its body or is huge cannot hold up the title pass: a limit for the answer's headers, a limit for silence while
// the body arrives, a cap on the bytes read (the title is taken from what arrived), and a cap on redirects, which
// never lead from HTTPS to HTTP or away from http and https. Every failure is a WebTitleFetchException.

#include "clipping/clipping.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <optional>

namespace zmk {

struct PageFetchLimits
{
    // From sending the request until the answer's headers have arrived.
    std::chrono::milliseconds headers{10000};
    // The longest pause while the body arrives.
    std::chrono::milliseconds silence{10000};
    // Bytes of the body read at most; the rest is not downloaded.
    qint64 maxBodyBytes = 2 * 1024 * 1024;
    int maxRedirects = 5;
};

// The page's title: GET `url` with "User-Agent: TitleFetcher/1.0", the body decoded by decodeHtmlBody with the
// answer's Content-Type, the text of its first title element with tags removed and white space collapsed to single
// blanks (character references stay as written); the empty text when the page has no title element.
// WebTitleFetchException: "Request timed out", "Connection failed", "Certificate validation failed", "Cannot access
// the website" with the status of an answer other than 200 (0 without one), "Empty response body" (status 200),
// "Unsupported address" for anything but http and https, a refused or endless redirect, a Content-Type with more
// than one value, or the client's own message ("Request failed" when it has none).
QCoro::Task<QString> fetchPageTitle(QNetworkAccessManager &network, QString url, PageFetchLimits limits = {});

// The body as text in the charset the Content-Type value names: UTF-8 and ASCII strictly, Latin-1; any other or
// no charset, and any byte the named charset does not allow, decode as UTF-8 with each malformed sequence replaced.
QString decodeHtmlBody(const QByteArray &body, const std::optional<QByteArray> &contentType);

// The text of the first <title …>…</title> of an HTML text (any case, across lines), without tags, its words joined
// by single blanks; the empty text when there is none.
QString htmlTitleText(const QString &html);

} // namespace zmk
