#include "platform/sql/sql_value.h"

#include "platform/errors.h"

#include <cmath>
#include <limits>

namespace zmk::sql {

namespace {

qint64 parseDecimal(const QString &text)
{
    // Surrounding blanks are accepted, but the rest must be a whole base-10 number within 64 bits:
    // " 42 " gives 42, while "12.5" and an empty text throw.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw FormatError(QStringLiteral("Not a decimal number: %1").arg(text), text);
    return v;
}

qint64 truncateReal(double d)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d))
        return 0;
    // As a double this literal rounds up to 2^63, one past the largest qint64, so >= is needed to
    // keep 2^63 itself from the cast.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

} // namespace

qint64 SqlValue::toInt64() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return std::get<qint64>(m_value);
    case Kind::Real:
        return truncateReal(std::get<double>(m_value));
    case Kind::Text:
        return parseDecimal(std::get<QString>(m_value));
    case Kind::Blob:
        return parseDecimal(QString::fromUtf8(std::get<QByteArray>(m_value)));
    }
    return 0;
}

double SqlValue::toDouble() const
{
    switch (kind()) {
    case Kind::Null:
        return 0.0;
    case Kind::Integer:
        return double(std::get<qint64>(m_value));
    case Kind::Real:
        return std::get<double>(m_value);
    case Kind::Text:
    case Kind::Blob: {
        const QString text = toText().trimmed();
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw FormatError(QStringLiteral("Not a number: %1").arg(text), text);
        return d;
    }
    }
    return 0.0;
}

QString SqlValue::toText() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Kind::Real:
        // Shortest digits that read back as the same double: 0.1 gives "0.1" and 2.0 gives "2".
        return QString::number(std::get<double>(m_value), 'g', QLocale::FloatingPointShortest);
    case Kind::Text:
        return std::get<QString>(m_value);
    case Kind::Blob:
        return QString::fromUtf8(std::get<QByteArray>(m_value));
    }
    return {};
}

QByteArray SqlValue::toBlob() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Blob:
        return std::get<QByteArray>(m_value);
    default:
        // Numbers become the bytes of their text: 42 gives the two bytes "42".
        return toText().toUtf8();
    }
}

QString SqlValue::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Blob:
        return QStringLiteral("x'") + QString::fromLatin1(std::get<QByteArray>(m_value).toHex()) + QLatin1Char('\'');
    default:
        return toText();
    }
}

} // namespace zmk::sql
