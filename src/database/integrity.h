#pragma once

// The integrity check of written values: before an insert or update reaches SQLite, every
// column the values carry is checked for a NULL that the column does not allow, and an insert
// for the columns it must carry. Columns stored through a converter (ids, sync status, zones and
// local date and time texts, the order entity type) are not looked at; SQLite's own constraints
// refuse what is wrong there.

#include "database/row_mapping.h"
#include "platform/errors.h"

namespace zmk::db {

// One failure: the record field of the column and what is wrong with it.
struct ValueFailure
{
    QString field;
    QString message;
    ZMK_RECORD(ValueFailure, field, message)
};

// Values that failed the check; nothing was written. The message shows the values in their
// text form (credentials as "***") and one line per failure.
class InvalidValuesError : public Error
{
public:
    InvalidValuesError(const QString &valuesText, QList<ValueFailure> failures);
    const QList<ValueFailure> &failures() const { return m_failures; }

private:
    QList<ValueFailure> m_failures;
};

// The failures of `values` in the order of the table's verified columns, at most one a column.
QList<ValueFailure> verifyWriteValues(const WriteValues &values, bool inserting);

// The columns of one table that the check looks at, as masks of the bits of WriteValues::columnMask: worked out
// once per table, they tell in a few instructions that the values of a write pass.
struct CheckedColumns
{
    // Verified columns that may not hold NULL, and those of them that an insert must carry.
    quint64 notNullable = 0;
    quint64 required = 0;
    // False for a table of more columns than the masks hold: its writes always take the full check.
    bool known = false;

    static CheckedColumns of(const TableDecl &table);
    // True when values of the columns `present`, NULL at `nulls`, pass the check for certain; false when they may
    // fail it (the full check then tells).
    bool pass(quint64 present, quint64 nulls, bool inserting) const
    {
        return known && (present & nulls & notNullable) == 0 && (!inserting || (required & ~present) == 0);
    }
};

// The check of a value set or a whole row record (whose nones count as absent).
template<typename V> QList<ValueFailure> verifyValues(const V &values, bool inserting = false)
{
    return verifyWriteValues(writeValues(values), inserting);
}

// Raises InvalidValuesError when `written` (the values of `source`) fail the check.
template<typename V> void ensureValid(const V &source, const WriteValues &written, bool inserting)
{
    QList<ValueFailure> failures = verifyWriteValues(written, inserting);
    if (!failures.isEmpty())
        throw InvalidValuesError(source.toString(), std::move(failures));
}

// The same check, for values of the shape `present` whose table's checked columns are `checked`: values that
// pass for certain are not walked column by column.
template<typename V>
void ensureValid(const V &source, const WriteValues &written, bool inserting, const CheckedColumns &checked,
                 quint64 present)
{
    if (!checked.pass(present, written.nullMask(), inserting))
        ensureValid(source, written, inserting);
}

} // namespace zmk::db
