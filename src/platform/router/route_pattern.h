#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

using RouteParameters = QMap<QString, QString>;

// A path pattern such as "/plan/:planPk/edit": literal segments and ":name" segments that each match
// one non-empty path segment. Matching is exact (no prefixes) and ignores one trailing "/".
class RoutePattern
{
public:
    // ArgumentError when the pattern does not begin with "/", has an empty segment or names a
    // parameter twice.
    explicit RoutePattern(const QString &pattern);

    const QString &text() const { return m_text; }
    const QStringList &parameterNames() const { return m_parameterNames; }

    // The parameters (percent-decoded) when the path matches, else no value.
    std::optional<RouteParameters> match(const QString &path) const;
    // The path of this pattern with the parameters filled in (percent-encoded). ArgumentError when a
    // parameter is missing or empty.
    QString location(const RouteParameters &parameters) const;

private:
    QString m_text;
    QStringList m_segments; // as written, ":name" for parameters
    QStringList m_parameterNames;
};

// A location split into its path (without a trailing "/", "/" for the root) and its query parameters.
struct ParsedLocation
{
    QString path;
    RouteParameters query;
};
ParsedLocation parseLocation(const QString &location);

} // namespace zmk
