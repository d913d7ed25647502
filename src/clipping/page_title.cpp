/*
 * Fetches a web page and returns the text of its title element. fetchPageTitle checks the address
 * and follows redirects itself, with one getOnce call per hop, and getOnce gathers status, headers
 * and a limited amount of body under two time limits. The body of a 200 answer is decoded by
 * decodeHtmlBody according to its Content-Type and searched by htmlTitleText. Failed requests and
 * unusable answers end in WebTitleFetchException, while a page without a title gives an empty
 * string.
 */
#include "clipping/page_title.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace zmk {

namespace {

// The coroutine may be resumed from within a signal of the reply, and deleting the reply there
// would destroy an object that is still emitting; deleteLater leaves that to the event loop.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// What one GET brought back: the status and headers of an answer and as much of the body as was read.
struct PageAnswer
{
    std::optional<int> status;
    QByteArray body;
    // Every Content-Type value the answer carried.
    QList<QByteArray> contentTypes;
    QByteArray location;
};

// Applied to the start address and to each redirect target, so a redirect to another scheme, such
// as file, is refused as well.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isRedirect(const std::optional<int> &status)
{
    // An empty status equals none of these numbers and gives false. Other 3xx codes, such as 304,
    // are not followed and fail later as not being 200.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The errors Qt reports for an answer whose status is not a success: the answer itself still counts.
bool isStatusError(QNetworkReply::NetworkError error)
{
    // The ranges rest on the numbering of Qt's enum. A 404, for example, arrives as
    // ContentNotFoundError (203), between 201 and 299; a 400 arrives as
    // ProtocolInvalidOperationError, which lies outside both ranges and is named on its own.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

[[noreturn]] void throwClientFailure(QNetworkReply::NetworkError error, const QString &text, bool certificateRefused)
{
    // Tested first, because a refused certificate is also reported as SslHandshakeFailedError and
    // would otherwise read as a failed connection.
    if (certificateRefused)
        throw WebTitleFetchException(QStringLiteral("Certificate validation failed"));
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        throw WebTitleFetchException(QStringLiteral("Request timed out"));
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        throw WebTitleFetchException(QStringLiteral("Connection failed"));
    default:
        throw WebTitleFetchException(text.isEmpty() ? QStringLiteral("Request failed") : text);
    }
}

// One GET of `url`, redirects not followed. The reply is aborted (from the event loop, never inside its own
// signals) when a limit is reached: a time-out fails, a full body is kept as far as it was read.
QCoro::Task<PageAnswer> getOnce(QNetworkAccessManager &network, QUrl url, PageFetchLimits limits)
{
    // The address and the limits are the coroutine's own copies, but the network manager is a
    // reference and has to live until the task ends.
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "TitleFetcher/1.0");
    // Qt would otherwise follow redirects by itself, and the targets would bypass the checks and
    // the count in fetchPageTitle.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(network.get(request));
    QNetworkReply *const r = reply.get();

    bool timedOut = false;
    bool full = false;
    bool certificateRefused = false;
    PageAnswer answer;
    QTimer timer;
    timer.setSingleShot(true);
    const auto abortSoon = [r] { QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection); };
    const auto take = [&] {
        const qint64 room = limits.maxBodyBytes - answer.body.size();
        if (room > 0)
            answer.body += r->read(room);
        // With a limit of 1000 and 900 bytes held, at most 100 more are read. A page of exactly
        // 1000 bytes is not aborted, as nothing is left to read; if more arrives later, the next
        // call finds no room and sets full then.
        if (answer.body.size() >= limits.maxBodyBytes && !r->atEnd() && !full) {
            full = true;
            abortSoon();
        }
    };
    // The connections end with the timer, before anything they capture.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        timedOut = true;
        abortSoon();
    });
    // From the headers on, the silence limit replaces the headers limit and starts anew with each
    // piece of data. It bounds the gap between pieces, not the whole download.
    QObject::connect(r, &QNetworkReply::metaDataChanged, &timer, [&] { timer.start(limits.silence); });
    QObject::connect(r, &QNetworkReply::readyRead, &timer, [&] {
        // Once an abort is queued, late data must not restart the timer or add to the body.
        if (full || timedOut)
            return;
        timer.start(limits.silence);
        take();
    });
    // The errors are just noted, not ignored, so Qt still ends the connection; the flag selects
    // the message later.
    QObject::connect(r, &QNetworkReply::sslErrors, &timer, [&](const QList<QSslError> &errors) {
        if (!errors.isEmpty())
            certificateRefused = true;
    });
    timer.start(limits.headers);
    // The handlers above run while the coroutine is suspended here, so the local variables they
    // capture by reference still exist.
    co_await reply.get();
    timer.stop();

    // Comes before the look at the reply's error, where the abort would appear as a cancelled
    // operation.
    if (timedOut)
        throw WebTitleFetchException(QStringLiteral("Request timed out"));
    // Picks up data still buffered when the reply finished.
    if (!full)
        take();
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        answer.status = status.toInt();
    const QNetworkReply::NetworkError error = r->error();
    // A cancelled reply counts as an answer only when the body limit caused the abort; then the
    // part already read is used.
    const bool answered = answer.status && (error == QNetworkReply::NoError || isStatusError(error) ||
                                            (full && error == QNetworkReply::OperationCanceledError));
    if (!answered)
        throwClientFailure(error, r->errorString(), certificateRefused);
    for (const QNetworkReply::RawHeaderPair &header : r->rawHeaderPairs()) {
        if (header.first.compare("content-type", Qt::CaseInsensitive) == 0)
            answer.contentTypes << header.second;
        else if (header.first.compare("location", Qt::CaseInsensitive) == 0)
            answer.location = header.second;
    }
    co_return answer;
}

// Qt joins the values of a repeated header with ", "; a media type has no comma outside a quoted parameter.
bool holdsSeveralValues(const QByteArray &value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Inside quotes a backslash skips the next character, so an escaped quote does not end the
        // quoted part. The value text/html, text/plain gives true, while a comma within a quoted
        // charset does not count.
        if (c == '\\' && quoted)
            ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            return true;
    }
    return false;
}

std::optional<QByteArray> singleContentType(const QList<QByteArray> &values)
{
    // No header is acceptable and leads to decoding as UTF-8; several values are refused, since
    // they could name different charsets.
    if (values.isEmpty())
        return std::nullopt;
    if (values.size() > 1 || holdsSeveralValues(values.first()))
        throw WebTitleFetchException(QStringLiteral("More than one value for header Content-Type"));
    return values.first();
}

enum class Charset { utf8, latin1, ascii, other };

Charset charsetOf(const std::optional<QByteArray> &contentType)
{
    if (!contentType)
        return Charset::other;
    // Takes the name after an optional quote up to a semicolon, quote or blank: charset="UTF-8";
    // x=1 yields UTF-8, which is lower-cased for the lists below.
    static const QRegularExpression pattern(QStringLiteral("charset=[\"]?([^;\"\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(*contentType));
    if (!match.hasMatch())
        return Charset::other;
    const QString name = match.captured(1).toLower();
    static const QStringList utf8 = {QStringLiteral("utf-8"), QStringLiteral("csutf8")};
    static const QStringList latin1 = {
        QStringLiteral("iso-8859-1"), QStringLiteral("iso_8859-1"), QStringLiteral("iso_8859-1:1987"),
        QStringLiteral("iso-ir-100"), QStringLiteral("latin1"),     QStringLiteral("l1"),
        QStringLiteral("ibm819"),     QStringLiteral("cp819"),      QStringLiteral("csisolatin1")};
    static const QStringList ascii = {
        QStringLiteral("us-ascii"),       QStringLiteral("us"),         QStringLiteral("ascii"),
        QStringLiteral("iso-ir-6"),       QStringLiteral("ansi_x3.4-1968"), QStringLiteral("ansi_x3.4-1986"),
        QStringLiteral("iso_646.irv:1991"), QStringLiteral("iso646-us"), QStringLiteral("ibm367"),
        QStringLiteral("cp367"),          QStringLiteral("csascii")};
    if (utf8.contains(name))
        return Charset::utf8;
    if (latin1.contains(name))
        return Charset::latin1;
    if (ascii.contains(name))
        return Charset::ascii;
    return Charset::other;
}

} // namespace

QString decodeHtmlBody(const QByteArray &body, const std::optional<QByteArray> &contentType)
{
    switch (charsetOf(contentType)) {
    case Charset::utf8: {
        // Stateless makes an incomplete sequence at the end an error too, as when the body limit
        // cuts a character in half. The lenient decoding at the end then puts replacement
        // characters in place of the bad bytes.
        QStringDecoder strict(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString text = strict(body);
        if (!strict.hasError())
            return text;
        break;
    }
    case Charset::latin1:
        return QString::fromLatin1(body);
    case Charset::ascii:
        // A single byte of 128 or more shows that the declared charset is wrong, and the body is
        // read as UTF-8 instead.
        if (std::all_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
            return QString::fromLatin1(body);
        break;
    case Charset::other:
        break;
    }
    return QString::fromUtf8(body);
}

QString htmlTitleText(const QString &html)
{
    // Searched by hand rather than with "<title[^>]*>(.*?)</title>" and "<[^>]+>": the same first match, found in
    // one sweep, where a backtracking search over a large page of unclosed tags would take quadratic time.
    const QLatin1StringView open("<title");
    const QLatin1StringView close("</title>");
    const qsizetype start = html.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype openEnd = html.indexOf(QLatin1Char('>'), start + open.size());
    if (openEnd < 0)
        return {};
    const qsizetype end = html.indexOf(close, openEnd + 1, Qt::CaseInsensitive);
    if (end < 0)
        return {};

    // With the opening tag's bracket at 6 and the closing tag at 9, the length is 9 - 6 - 1 = 2.
    const QString inner = html.mid(openEnd + 1, end - openEnd - 1);
    QString text;
    // copied marks the first character not yet taken over, scan where the search goes on. They
    // part when an empty pair of brackets is passed over, which stays in the text.
    qsizetype copied = 0;
    qsizetype scan = 0;
    for (;;) {
        const qsizetype lt = inner.indexOf(QLatin1Char('<'), scan);
        if (lt < 0)
            break;
        // A tag is "<", at least one character other than ">", then ">".
        if (lt + 1 < inner.size() && inner[lt + 1] == QLatin1Char('>')) {
            scan = lt + 1;
            continue;
        }
        const qsizetype gt = inner.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break; // nothing closes it, nor any later "<"
        text += QStringView(inner).mid(copied, lt - copied);
        copied = gt + 1;
        scan = gt + 1;
    }
    // Adds what follows the last removed tag, including a bracket that nothing closes.
    text += QStringView(inner).mid(copied);
    return text.simplified();
}

QCoro::Task<QString> fetchPageTitle(QNetworkAccessManager &network, QString url, PageFetchLimits limits)
{
    QUrl current(url, QUrl::TolerantMode);
    if (!isWebAddress(current))
        throw WebTitleFetchException(QStringLiteral("Unsupported address"));
    for (int redirects = 0;; ++redirects) {
        const PageAnswer answer = co_await getOnce(network, current, limits);
        if (isRedirect(answer.status) && !answer.location.isEmpty()) {
            // With maxRedirects at 5, five redirects are followed in six requests, and a redirect
            // in the sixth answer throws.
            if (redirects >= limits.maxRedirects)
                throw WebTitleFetchException(QStringLiteral("Redirect limit exceeded"));
            // A relative Location is resolved against the address that sent it, not against the
            // first one.
            const QUrl next = current.resolved(QUrl::fromEncoded(answer.location, QUrl::TolerantMode));
            if (!isWebAddress(next))
                throw WebTitleFetchException(QStringLiteral("Unsupported address"));
            if (current.scheme().toLower() == QLatin1String("https") && next.scheme().toLower() == QLatin1String("http"))
                throw WebTitleFetchException(QStringLiteral("Redirect from HTTPS to HTTP refused"));
            current = next;
            continue;
        }
        // Also reached by a redirect without a Location and by other success codes such as 204.
        if (answer.status != 200)
            throw WebTitleFetchException(QStringLiteral("Cannot access the website"), answer.status.value_or(0));
        if (answer.body.isEmpty())
            throw WebTitleFetchException(QStringLiteral("Empty response body"), 200);
        // The Content-Type is checked just here, so repeated headers on a redirect do not end the
        // fetch.
        co_return htmlTitleText(decodeHtmlBody(answer.body, singleContentType(answer.contentTypes)));
    }
}

} // namespace zmk
