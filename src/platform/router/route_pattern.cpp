/*
 * Translates between route patterns and concrete locations in both directions. The constructor
 * splits a pattern once and rejects malformed ones; match() and location() then walk the same
 * segments, the first decoding percent escapes and the second encoding them. match() takes a path
 * alone, so a location with a query has to go through parseLocation() first.
 */
#include "platform/router/route_pattern.h"

#include "platform/errors.h"

#include <QUrl>
#include <QUrlQuery>

namespace zmk {

namespace {

// "/plan/7/" splits into "", "plan", "7", "" and ends as "plan", "7"; "/" ends as an empty list.
// "//" keeps one empty part, which the constructor refuses.
QStringList splitPath(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('/'));
    // A leading "/" gives an empty first part; a single trailing "/" an empty last one.
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

} // namespace

RoutePattern::RoutePattern(const QString &pattern) : m_text(pattern)
{
    if (!pattern.startsWith(QLatin1Char('/')))
        throw ArgumentError(QStringLiteral("A route pattern begins with \"/\": %1").arg(pattern));
    m_segments = splitPath(pattern);
    for (const QString &segment : std::as_const(m_segments)) {
        if (segment.isEmpty())
            throw ArgumentError(QStringLiteral("A route pattern has no empty segments: %1").arg(pattern));
        if (segment.startsWith(QLatin1Char(':'))) {
            const QString name = segment.mid(1);
            if (name.isEmpty() || m_parameterNames.contains(name))
                throw ArgumentError(QStringLiteral("Bad parameter \"%1\" in route pattern %2").arg(segment, pattern));
            m_parameterNames.append(name);
        }
    }
}

std::optional<RouteParameters> RoutePattern::match(const QString &path) const
{
    const QStringList parts = splitPath(path);
    if (parts.size() != m_segments.size())
        return std::nullopt;
    RouteParameters parameters;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &segment = m_segments[i];
        // Decoding follows the split, so an escaped slash adds no segment: "/plan/a%2Fb" matches
        // "/plan/:planPk" with the value "a/b".
        const QString decoded = QUrl::fromPercentEncoding(parts[i].toUtf8());
        if (segment.startsWith(QLatin1Char(':'))) {
            if (parts[i].isEmpty())
                return std::nullopt;
            parameters.insert(segment.mid(1), decoded);
        } else if (segment != decoded) {
            return std::nullopt;
        }
    }
    return parameters;
}

QString RoutePattern::location(const RouteParameters &parameters) const
{
    QString result;
    for (const QString &segment : m_segments) {
        result += QLatin1Char('/');
        if (!segment.startsWith(QLatin1Char(':'))) {
            result += segment;
            continue;
        }
        const QString value = parameters.value(segment.mid(1));
        // value() gives an empty string for an absent key, so one test covers missing and empty.
        // An empty value would produce a path that match() refuses.
        if (value.isEmpty())
            throw ArgumentError(QStringLiteral("Missing parameter \"%1\" for route %2").arg(segment.mid(1), m_text));
        result += QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    // The pattern "/" has no segments, so the loop adds nothing for it.
    return result.isEmpty() ? QStringLiteral("/") : result;
}

ParsedLocation parseLocation(const QString &location)
{
    ParsedLocation parsed;
    const qsizetype question = location.indexOf(QLatin1Char('?'));
    parsed.path = question < 0 ? location : location.left(question);
    if (parsed.path.isEmpty())
        parsed.path = QStringLiteral("/");
    // The length test keeps the root "/" from becoming an empty path.
    if (parsed.path.size() > 1 && parsed.path.endsWith(QLatin1Char('/')))
        parsed.path.chop(1);
    if (question >= 0) {
        const QUrlQuery query(location.mid(question + 1));
        // A repeated key keeps its last value: "?a=1&a=2" gives a = "2".
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
            parsed.query.insert(key, value);
    }
    return parsed;
}

} // namespace zmk
