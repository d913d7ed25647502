/*
 * Builds SQL conditions as text with `?` marks, together with the values to bind in the same
 * order. The factories make single comparisons, and the operators nest these into larger
 * conditions. An empty text means no restriction, so the operators handle it apart.
 */
#include "database/query.h"

#include "database/schema.h"

namespace zmk::db {

using sql::SqlValue;

Where Where::equals(const QString &column, const SqlValue &value)
{
    return {quoteIdentifier(column) + QStringLiteral(" = ?"), {value}};
}

Where Where::isIn(const QString &column, const QList<SqlValue> &values)
{
    // The constant 0 is false for each row; an empty text would lift the restriction instead.
    if (values.isEmpty())
        return {QStringLiteral("0"), {}};
    QStringList marks;
    marks.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return {quoteIdentifier(column) + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            values};
}

Where Where::isNull(const QString &column)
{
    return {quoteIdentifier(column) + QStringLiteral(" IS NULL"), {}};
}

Where Where::less(const QString &column, const SqlValue &value)
{
    return {quoteIdentifier(column) + QStringLiteral(" < ?"), {value}};
}

Where Where::contains(const QString &column, const QString &text)
{
    return {quoteIdentifier(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {QLatin1Char('%') + escapeLikePattern(text) + QLatin1Char('%')}};
}

namespace {

Where combine(const Where &a, const Where &b, const QString &op)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // The parentheses keep each side whole whatever operators it contains. Arguments are joined in
    // text order because the marks are positional.
    return {QLatin1Char('(') + a.sql + QStringLiteral(") ") + op + QStringLiteral(" (") + b.sql + QLatin1Char(')'),
            a.args + b.args};
}

} // namespace

Where Where::operator&&(const Where &other) const
{
    return combine(*this, other, QStringLiteral("AND"));
}

Where Where::operator||(const Where &other) const
{
    return combine(*this, other, QStringLiteral("OR"));
}

Where Where::operator!() const
{
    if (isEmpty())
        return *this;
    // Where the inner condition is NULL, as for a comparison with a NULL column, NOT leaves it
    // NULL and the row is not selected.
    return {QStringLiteral("NOT (") + sql + QLatin1Char(')'), args};
}

QString escapeLikePattern(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // For example, `a_b` becomes `a\_b`.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace zmk::db
