#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <concepts>
#include <optional>
#include <variant>

namespace zmk::sql {

// One value as SQLite stores it: NULL, a 64-bit integer, a real, a text or a blob. Values only
// ever reach a statement as bound parameters; nothing here formats a value into SQL text.
class SqlValue
{
public:
    enum class Kind { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template<typename T>
    requires std::integral<T> SqlValue(T v) : m_value(qint64(v)) {}
    SqlValue(double v) : m_value(v) {}
    SqlValue(const QString &v) : m_value(v) {}
    SqlValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    SqlValue(const QByteArray &v) : m_value(v) {}
    // An absent optional is NULL.
    template<typename T> SqlValue(const std::optional<T> &v)
    {
        if (v)
            *this = SqlValue(*v);
    }

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Readings in the stored type of a column. A text read as a number is parsed as a decimal
    // number (FormatError when it is none); a real read as an integer is truncated; a number read
    // as a text is its decimal text; a text read as a blob gives its UTF-8 bytes. NULL reads as 0,
    // 0.0, "" and no bytes; callers that must tell NULL apart ask isNull() first.
    qint64 toInt64() const;
    double toDouble() const;
    // 0 is false, any other value true.
    bool toBool() const { return toInt64() != 0; }
    QString toText() const;
    QByteArray toBlob() const;

    // The value as it would be shown in a log line or a text form: NULL as "null", texts as they
    // stand, blobs as "x'..'" hex.
    QString toString() const;

    friend bool operator==(const SqlValue &a, const SqlValue &b) { return a.m_value == b.m_value; }

    // Direct access for the binder.
    const std::variant<std::monostate, qint64, double, QString, QByteArray> &storage() const { return m_value; }

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> m_value;
};

} // namespace zmk::sql
