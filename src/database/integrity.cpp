/*
 * Checks written values against their table's column declarations in two ways that have to agree.
 * verifyWriteValues walks the columns and records a failure for each bad one, while
 * CheckedColumns::of condenses the same rules into bit masks for a quick test. A write the masks
 * cannot clear takes the walk, and its failures become the text of InvalidValuesError.
 */
#include "database/integrity.h"

namespace zmk::db {

namespace {

QString failureMessage(const QString &valuesText, const QList<ValueFailure> &failures)
{
    QString out = QStringLiteral("Sorry, ") + valuesText + QStringLiteral(" cannot be used for that because: \n");
    for (const ValueFailure &f : failures)
        out += QStringLiteral("\u2022 ") + f.field + QStringLiteral(": ") + f.message + QLatin1Char('\n');
    return out;
}

} // namespace

// The base is initialised before the member, so the message is built before std::move empties the
// list.
InvalidValuesError::InvalidValuesError(const QString &valuesText, QList<ValueFailure> failures)
    : Error(failureMessage(valuesText, failures)), m_failures(std::move(failures))
{}

CheckedColumns CheckedColumns::of(const TableDecl &table)
{
    CheckedColumns out;
    // Bit 63 is the row id's.
    if (table.columns.size() > 63)
        return out;
    for (int i = 0; i < table.columns.size(); ++i) {
        const ColumnDecl &column = table.columns[i];
        if (column.converter != ColumnConverter::None)
            continue;
        // The shift is done in 64 bits because an int could not reach columns from 32 on; column 2
        // sets the value 4.
        if (!column.nullable)
            out.notNullable |= quint64(1) << i;
        if (column.requiredOnInsert())
            out.required |= quint64(1) << i;
    }
    out.known = true;
    return out;
}

QList<ValueFailure> verifyWriteValues(const WriteValues &values, bool inserting)
{
    QList<ValueFailure> failures;
    const TableDecl &table = *values.table;
    // Both the columns and the values are in column order: walk them side by side.
    qsizetype next = 0;
    for (int i = 0; i < table.columns.size(); ++i) {
        // Converter columns are skipped without advancing, so their values are stepped over here:
        // with values for columns 0 (converted) and 2, the index moves on when i is 1.
        while (next < values.values.size() && values.values[next].first != WriteValues::rowidColumn &&
               values.values[next].first < i)
            ++next;
        const ColumnDecl &column = table.columns[i];
        if (column.converter != ColumnConverter::None)
            continue;
        const bool present = next < values.values.size() && values.values[next].first == i;
        if (present) {
            if (values.values[next].second.isNull() && !column.nullable)
                failures.append({column.fieldName(),
                                 QStringLiteral("This column is not nullable and doesn't have a default value. Null "
                                                "fields thus can't be inserted.")});
        } else if (inserting && column.requiredOnInsert()) {
            failures.append({column.fieldName(), QStringLiteral("This value was required, but isn't present")});
        }
    }
    return failures;
}

} // namespace zmk::db
