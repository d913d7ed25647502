#include "platform/sql/statement.h"

#include "platform/sql/sql_error.h"

#include <sqlite3.h>

#include <QMutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zmk::sql {

namespace {

QMutex damageMutex;
std::function<void(const SqlError &)> damageListener;

// Raises the failure, after the damage listener heard of it when it says the file is damaged.
[[noreturn]] void raise(SqlError error)
{
    if (isDamage(error)) {
        std::function<void(const SqlError &)> listener;
        {
            QMutexLocker lock(&damageMutex);
            listener = damageListener;
        }
        if (listener)
            listener(error);
    }
    throw error;
}

[[noreturn]] void throwError(sqlite3 *db, int rc, const QString &sql)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    raise(SqlError(message, rc & 0xff, extended, sql));
}

} // namespace

void setDamageListener(std::function<void(const SqlError &error)> listener)
{
    QMutexLocker lock(&damageMutex);
    damageListener = std::move(listener);
}

bool isDamage(const SqlError &error)
{
    return error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB;
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db), m_sql(sql)
{
    const int rc = sqlite3_prepare16_v3(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), SQLITE_PREPARE_PERSISTENT,
                                        &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwError(db, rc, sql);
    }
    if (!m_stmt)
        throw SqlError(QStringLiteral("The statement is empty"), SQLITE_MISUSE, SQLITE_MISUSE, sql);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql)), m_utf8(std::move(other.m_utf8)), m_utf8Used(std::exchange(other.m_utf8Used, 0)),
      m_bound(std::exchange(other.m_bound, 0)), m_holdsCopies(std::exchange(other.m_holdsCopies, false)),
      m_touched(std::exchange(other.m_touched, false))
{}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_utf8 = std::move(other.m_utf8);
        m_utf8Used = std::exchange(other.m_utf8Used, 0);
        m_bound = std::exchange(other.m_bound, 0);
        m_holdsCopies = std::exchange(other.m_holdsCopies, false);
        m_touched = std::exchange(other.m_touched, false);
    }
    return *this;
}

namespace {

// The UTF-8 form of `text` written into `out`, reusing its storage: plain ASCII, the usual text of a column,
// is narrowed in place, eight characters at a time where the processor has SSE2; anything else goes through Qt's
// encoder. The narrowing does not stop at the first character beyond ASCII: such a text is rare enough to be
// narrowed first in vain.
void encodeUtf8(const QString &text, QByteArray &out)
{
    const qsizetype n = text.size();
    // constData, not utf16: the latter copies a text that does not end in a zero (a literal, a raw view).
    const char16_t *source = reinterpret_cast<const char16_t *>(text.constData());
    // A column's texts mostly keep their length from row to row: the buffer is then written as it is.
    if (out.size() != n || !out.isDetached())
        out.resize(n);
    char *target = out.data();
    qsizetype i = 0;
    bool wide = false;
#if defined(__SSE2__)
    __m128i seen = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        seen = _mm_or_si128(seen, chars);
        // Saturated beyond 255, which matters not: such a text is encoded again below.
        _mm_storel_epi64(reinterpret_cast<__m128i *>(target + i), _mm_packus_epi16(chars, chars));
    }
    const __m128i high = _mm_and_si128(seen, _mm_set1_epi16(short(0xff80)));
    wide = _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xffff;
#endif
    char16_t rest = 0;
    for (; i < n; ++i) {
        rest |= source[i];
        target[i] = char(source[i]);
    }
    if (wide || rest >= 0x80)
        out = text.toUtf8();
}

} // namespace

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throwError(m_db, rc, m_sql);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

void Statement::bindNull(int index)
{
    m_touched = true;
    ++m_bound;
    check(sqlite3_bind_null(m_stmt, index));
}

void Statement::bindInt64(int index, qint64 value)
{
    m_touched = true;
    ++m_bound;
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void Statement::bindDouble(int index, double value)
{
    m_touched = true;
    ++m_bound;
    check(sqlite3_bind_double(m_stmt, index, value));
}

namespace {

sqlite3_destructor_type destructor(BindLifetime lifetime)
{
    return lifetime == BindLifetime::Borrow ? SQLITE_STATIC : SQLITE_TRANSIENT;
}

} // namespace

void Statement::bindText(int index, const QString &value, BindLifetime lifetime)
{
    m_touched = true;
    ++m_bound;
    if (lifetime == BindLifetime::Copy) {
        m_holdsCopies = true;
        check(
            sqlite3_bind_text16(m_stmt, index, value.utf16(), int(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT));
        return;
    }
    // An empty text stays a text (of no bytes), never NULL.
    if (value.isEmpty()) {
        check(sqlite3_bind_text64(m_stmt, index, "", 0, SQLITE_STATIC, SQLITE_UTF8));
        return;
    }
    // The database holds UTF-8: converting here (fast for ASCII) spares SQLite its own conversion.
    // The buffers of earlier runs are reused: a statement run row after row allocates nothing here.
    if (m_utf8Used == m_utf8.size())
        m_utf8.append(QByteArray());
    QByteArray &utf8 = m_utf8[m_utf8Used++];
    encodeUtf8(value, utf8);
    check(
        sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8));
}

void Statement::bindBlob(int index, const QByteArray &value, BindLifetime lifetime)
{
    m_touched = true;
    ++m_bound;
    if (lifetime == BindLifetime::Copy)
        m_holdsCopies = true;
    // An empty blob stays a blob of length 0, not NULL.
    check(sqlite3_bind_blob64(m_stmt, index, value.isNull() ? "" : value.constData(), sqlite3_uint64(value.size()),
                              value.isNull() ? SQLITE_STATIC : destructor(lifetime)));
}

void Statement::bind(int index, const SqlValue &value, BindLifetime lifetime)
{
    const auto &v = value.storage();
    switch (value.kind()) {
    case SqlValue::Kind::Null:
        bindNull(index);
        break;
    case SqlValue::Kind::Integer:
        bindInt64(index, std::get<qint64>(v));
        break;
    case SqlValue::Kind::Real:
        bindDouble(index, std::get<double>(v));
        break;
    case SqlValue::Kind::Text:
        bindText(index, std::get<QString>(v), lifetime);
        break;
    case SqlValue::Kind::Blob:
        bindBlob(index, std::get<QByteArray>(v), lifetime);
        break;
    }
}

void Statement::bindAll(const SqlValue *values, qsizetype count, BindLifetime lifetime)
{
    const int expected = parameterCount();
    if (count != expected)
        throw ArgumentError(
            QStringLiteral("The statement takes %1 values, %2 were given: %3").arg(expected).arg(count).arg(m_sql));
    for (int i = 0; i < expected; ++i)
        bind(i + 1, values[i], lifetime);
}

bool Statement::step()
{
    m_touched = true;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int extended = sqlite3_extended_errcode(m_db);
    sqlite3_reset(m_stmt);
    raise(SqlError(message, rc & 0xff, extended, m_sql));
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::requireEveryParameterBound() const
{
    const int expected = parameterCount();
    if (m_bound != expected)
        throw ArgumentError(
            QStringLiteral("The statement takes %1 values, %2 were bound: %3").arg(expected).arg(m_bound).arg(m_sql));
}

void Statement::reset()
{
    // A statement neither bound nor run since its last reset is reset already.
    if (!m_touched)
        return;
    sqlite3_reset(m_stmt);
    // Every run binds all of its parameters before its first step (bindAll and requireEveryParameterBound see to
    // it), so the values left bound are never read again: they are cleared only to let go of the copies SQLite
    // made. Borrowed values may be gone by now, which matters to nobody: a binding is read only by a step.
    if (m_holdsCopies)
        sqlite3_clear_bindings(m_stmt);
    // A large text is not kept for a statement that may wait long for its next run.
    for (qsizetype i = 0; i < m_utf8Used; ++i)
        if (m_utf8[i].capacity() > 65536)
            m_utf8[i] = QByteArray();
    m_utf8Used = 0;
    m_bound = 0;
    m_holdsCopies = false;
    m_touched = false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    const void *data = sqlite3_column_text16(m_stmt, column);
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    if (!data)
        return {};
    return QString(reinterpret_cast<const QChar *>(data), bytes / int(sizeof(char16_t)));
}

QByteArray Statement::blob(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return QByteArray(static_cast<const char *>(data ? data : ""), bytes);
}

SqlValue Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return SqlValue(int64(column));
    case SQLITE_FLOAT:
        return SqlValue(real(column));
    case SQLITE_TEXT:
        return SqlValue(text(column));
    case SQLITE_BLOB:
        return SqlValue(blob(column));
    default:
        return SqlValue();
    }
}

} // namespace zmk::sql
