/*
 * Replaces encrypted text in four tables with its plain text. decryptAllRecords picks the database
 * file and passes its path and a copy of the key to decryptStoredRecordsInWorker, whose SyncDao
 * goes through the tables on a connection of its own, one transaction per table. The row count or
 * the failure then travels back and becomes the message on the page. Each value is judged alone by
 * decryptStoredField, so one that cannot be decrypted stays stored and does not stop the others.
 */
#include "service/sync/bulk_decryption.h"

#include "database/worker_connection.h"
#include "platform/errors.h"
#include "platform/screen_port.h"
#include "platform/stream.h"

#include <QPointer>
#include <exception>

namespace zmk::sync {

namespace {

// decryptTable spells the same prefix in its LIKE pattern; the two must agree, or rows are either
// never selected or selected for nothing.
const QString envelopePrefix = QStringLiteral("v1.");

// The action's texts in one language.
struct DecryptTexts
{
    QString noKey;
    QString donePrefix;
    QString doneSuffix;
    QString errorPrefix;
};

// Any language not listed, such as "fr", gets the English texts. The count goes between prefix and
// suffix, which bring their own spaces: "Decryption complete, " + "3" + " items decrypted".
DecryptTexts textsOf(const QString &language)
{
    if (language == QLatin1String("es"))
        return {QStringLiteral("No hay clave de cifrado, no se puede descifrar"),
                QStringLiteral("Descifrado completado, "), QStringLiteral(" elementos descifrados"),
                QStringLiteral("Error de descifrado: ")};
    if (language == QLatin1String("ja"))
        return {QStringLiteral("暗号化キーが設定されていません。復号できません。"), QStringLiteral("復号完了、"),
                QStringLiteral("件のデータを復号しました"), QStringLiteral("復号エラー: ")};
    if (language == QLatin1String("zh"))
        return {QStringLiteral("没有加密密钥，无法解密"), QStringLiteral("解密完成，共解密 "),
                QStringLiteral(" 条数据"), QStringLiteral("解密错误: ")};
    return {QStringLiteral("No encryption key set, cannot decrypt"), QStringLiteral("Decryption complete, "),
            QStringLiteral(" items decrypted"), QStringLiteral("Decrypt error: ")};
}

} // namespace

std::optional<QString> decryptStoredField(const EncryptionHelper &helper, const QString &stored)
{
    if (!stored.startsWith(envelopePrefix)) // case-sensitive: "V1." is no envelope
        return std::nullopt;
    QString plain;
    try {
        plain = helper.decryptValue(stored);
    } catch (const Error &) {
        return std::nullopt; // another key, a damaged envelope: the value stays as stored
    }
    // An unchanged value is reported as none, so that its row is neither rewritten nor counted on
    // its account.
    if (plain == stored)
        return std::nullopt;
    return plain;
}

const QList<DecryptedTable> &decryptedTables()
{
    // The same list drives the worker's queries and the announcement on the main connection, so a
    // table added here is covered by both.
    static const QList<DecryptedTable> tables{
        {QStringLiteral("plan_infos"),
         {QStringLiteral("json"), QStringLiteral("tags_joined"), QStringLiteral("comment")}},
        {QStringLiteral("plan_categories"), {QStringLiteral("name"), QStringLiteral("desc")}},
        {QStringLiteral("independent_tasks"), {QStringLiteral("content"), QStringLiteral("tags_joined")}},
        {QStringLiteral("task_progress_situations"), {QStringLiteral("name"), QStringLiteral("desc")}},
    };
    return tables;
}

int SyncDao::decryptStoredRecords(const EncryptionHelper &helper)
{
    int total = 0;
    for (const DecryptedTable &table : decryptedTables())
        total += decryptTable(table, helper);
    return total;
}

int SyncDao::decryptTable(const DecryptedTable &table, const EncryptionHelper &helper)
{
    QStringList quoted;
    QStringList matches;
    for (const QString &column : table.columns) {
        quoted << db::quoteIdentifier(column);
        // This only preselects rows. The conditions are joined with OR, so a selected row may hold
        // plain text or null in its other columns; decryptStoredField decides value by value.
        matches << db::quoteIdentifier(column) + QStringLiteral(" LIKE 'v1.%'");
    }
    const QList<sql::SqlRow> rows = m_db.select(
        QStringLiteral("SELECT \"uuid\", ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
        db::quoteIdentifier(table.table) + QStringLiteral(" WHERE ") + matches.join(QStringLiteral(" OR ")));
    if (rows.isEmpty())
        return 0;
    int changed = 0;
    m_db.transaction([&] {
        for (const sql::SqlRow &row : rows) {
            QStringList sets;
            QList<sql::SqlValue> args;
            for (qsizetype i = 0; i < table.columns.size(); ++i) {
                // Column 0 of the result is the uuid, so the searched column i sits at i + 1.
                const sql::SqlValue &stored = row.at(i + 1);
                if (stored.isNull())
                    continue;
                if (const std::optional<QString> plain = decryptStoredField(helper, stored.toText())) {
                    sets << quoted[i] + QStringLiteral(" = ?");
                    args << *plain;
                }
            }
            // A row whose envelopes all failed to decrypt is left alone and not counted.
            if (sets.isEmpty())
                continue;
            // The uuid goes last, to match the placeholder in WHERE. If json and comment were
            // decrypted but tags_joined was not, the statement sets "json" = ?, "comment" = ? and
            // the arguments are the two plain texts, then the uuid.
            args << row.at(0);
            m_db.customStatement(QStringLiteral("UPDATE ") + db::quoteIdentifier(table.table) +
                                     QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                                     QStringLiteral(" WHERE \"uuid\" = ?"),
                                 args, {sql::TableUpdate{table.table, sql::UpdateKind::Update}});
            ++changed;
        }
    });
    return changed;
}

QCoro::Task<int> decryptStoredRecordsInWorker(QString databasePath, QByteArray key)
{
    // Shared between this coroutine and the worker's function; it is read only after the await
    // below has finished, so the two do not touch it at the same time.
    auto count = std::make_shared<int>(0);
    // Only plain values cross into the worker: a copy of the key bytes.
    std::function<void(db::AppDatabase &)> work = [count, key](db::AppDatabase &own) {
        const EncryptionHelper helper(key);
        *count = own.attached<SyncDao>().decryptStoredRecords(helper);
    };
    co_await db::onOwnConnection(databasePath, std::move(work));
    co_return *count;
}

QCoro::Task<void> decryptAllRecords(ScreenPort *screen, db::AppDatabase &db,
                                    std::shared_ptr<const EncryptionHelper> helper, QString language)
{
    const QPointer<ScreenPort> port(screen);
    const DecryptTexts texts = textsOf(language);
    if (!helper) {
        if (port)
            port->showMessage(texts.noKey);
        co_return;
    }
    std::exception_ptr failure;
    int count = 0;
    try {
        // An open database that reports no path falls back to the general database path; if that
        // is empty too, the error is shown like any other failure.
        const QString path = db.path().isEmpty() ? db::databasePath() : db.path();
        if (path.isEmpty())
            throw StateError(QStringLiteral("The database file is not open yet"));
        count = co_await decryptStoredRecordsInWorker(path, helper->keyBytes());
    } catch (...) {
        // Kept rather than reported at once, because the tables finished before the failure are
        // already committed and must still be announced below.
        failure = std::current_exception();
    }
    // The worker wrote through its own connection: the live queries of this one hear of it here.
    sql::TableUpdates updates;
    for (const DecryptedTable &table : decryptedTables())
        updates.insert(sql::TableUpdate{table.table, sql::UpdateKind::Update});
    db.announceTableUpdates(updates);
    // Only the message depends on the page: by now the rows are rewritten and the tables
    // announced.
    if (!port || !port->isShown())
        co_return;
    if (failure)
        port->showMessage(texts.errorPrefix + describeError(failure));
    else
        port->showMessage(texts.donePrefix + QString::number(count) + texts.doneSuffix);
}

QCoro::Task<void> decryptAllRecordsWithBusyFlag(ScreenPort *screen, db::AppDatabase &db,
                                                std::shared_ptr<const EncryptionHelper> helper, QString language,
                                                std::function<void(bool)> setBusy)
{
    const QPointer<ScreenPort> port(screen);
    setBusy(true);
    co_await decryptAllRecords(port.data(), db, std::move(helper), std::move(language));
    // The callback may belong to the page, so it is not called once the page is gone or hidden.
    if (port && port->isShown())
        setBusy(false);
}

} // namespace zmk::sync
