/*
 * Turns the whole database into one JSON text and reads such a text back. On export,
 * fullExportText collects the tables, strips the sync fields and serialises, and runFullExport
 * wraps that in the busy state and the delivery through the port. On import, importFullDataText
 * parses first and touches the database only once the text has proved to be valid JSON; its answer
 * is a string for the page, and the row counts it fills in feed fullImportSummary.
 */
#include "settings/data_transfer/full_data.h"

#include "platform/json_limits.h"
#include "model/uuid.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "service/sync/data_set.h"
#include "settings/data_transfer/export_delivery.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <chrono>
#include <cmath>

namespace zmk {

namespace {

const char *const syncFieldKeys[] = {"version", "sync_status", "last_modified_by"};

// Every number that JSON cannot hold goes through exportJsonValue, which refuses it.
void checkWritable(const Json &value)
{
    if (value.is_number_float()) {
        // exportJsonValue has no case for double, so this call ends in its throw and there is no
        // result to use: a NaN at any depth stops the export with "Cannot convert double to JSON".
        if (!std::isfinite(value.get<double>()))
            exportJsonValue(QVariant(value.get<double>()));
        return;
    }
    if (value.is_structured()) {
        for (const Json &item : value)
            checkWritable(item);
    }
}

} // namespace

QString fullExportFileName(const DateTime &now)
{
    QString stamp = now.toLocal().toIsoString();
    // Windows allows no colon in a file name; with the dots gone too, the one before "json" is the
    // only dot left.
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    stamp.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("zelmarik_export_") + stamp + QStringLiteral(".json");
}

void stripSyncFields(Json &value)
{
    if (value.is_object()) {
        // Erased before the walk below, so that loop does not lose a member under its iterator and
        // removed values are not visited; erasing an absent key does nothing.
        for (const char *key : syncFieldKeys)
            value.erase(key);
        for (auto &member : value.items())
            stripSyncFields(member.value());
    } else if (value.is_array()) {
        for (Json &item : value)
            stripSyncFields(item);
    }
}

Json exportJsonValue(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Compared on its own because a custom type gets its id at run time and cannot be a case
    // label.
    if (type == QMetaType::fromType<Uuid>())
        return toJson(value.value<Uuid>().toBase64());
    switch (type.id()) {
    case QMetaType::LongLong:
        return toJson(QString::number(value.toLongLong()));
    case QMetaType::ULongLong:
        return toJson(QString::number(value.toULongLong()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
        return toJson(value.toString());
    default:
        break;
    }
    // An empty QVariant has no type name, so the message says "null".
    const char *name = type.isValid() ? type.name() : "null";
    throw UnsupportedOperationError(QStringLiteral("Cannot convert ") + QString::fromLatin1(name) +
                                    QStringLiteral(" to JSON"));
}

QString exportJsonText(const Json &value)
{
    checkWritable(value);
    try {
        // The false keeps non-ASCII characters as they are instead of writing escapes; strict
        // makes dump throw on invalid UTF-8, which the catch turns into our error type.
        return QString::fromStdString(value.dump(2, ' ', false, Json::error_handler_t::strict));
    } catch (const Json::exception &e) {
        // Text that is not UTF-8; our texts always are, so this names a fault, not the user's data.
        throw UnsupportedOperationError(QStringLiteral("Cannot convert text to JSON: ") + QString::fromUtf8(e.what()));
    }
}

QString fullExportText(db::AppDatabase &db)
{
    Json dataSet = sync::exportAllTables(db);
    stripSyncFields(dataSet);
    return exportJsonText(dataSet);
}

// A coroutine that outlives the call: `db` is held by reference and must exist until it ends,
// while the port may vanish during the wait and is therefore a QPointer, tested again after it.
QCoro::Task<void> runFullExport(db::AppDatabase &db, QPointer<ScreenPort> port, std::function<void(bool)> setExporting)
{
    if (!port)
        co_return;
    if (setExporting)
        setExporting(true);
    // One turn of the loop, so that the page draws the busy button before the export holds the loop.
    const std::chrono::milliseconds aTurn(0); // a named local: the wait keeps a reference to it
    co_await QCoro::sleepFor(aTurn);
    try {
        const QString text = fullExportText(db);
        const QString name = fullExportFileName(DateTime::fromEpochMicros(appClock().nowMicros(), Zone::local()));
        if (port)
            deliverExportText(*port, text, name);
    } catch (const std::exception &e) {
        // Reached when building the text fails; deliverExportText reports its own write failures.
        if (port)
            port->showMessage(exportFailureText(e));
    }
    if (port && port->isShown() && setExporting)
        setExporting(false);
}

QString importFullDataText(db::AppDatabase &db, const QString &text, Logger *logger, QMap<QString, int> *written)
{
    if (text.isEmpty())
        return QString();
    Json document;
    try {
        // Parsing has its own try block, so bad text gets its own answer, is not logged and leaves
        // the database alone.
        document = parseJson(text);
    } catch (const JsonDepthError &e) {
        // Well-formed maybe, but nested deeper than any file of ours: refused before it is read.
        return QCoreApplication::translate("FullDataImport", "Import failed") + QStringLiteral(": ") + e.message();
    } catch (const std::exception &) {
        return QCoreApplication::translate("FullDataImport", "Invalid JSON format");
    }
    sync::DataSetImport imported;
    try {
        imported = sync::importAllTables(db, document, ImportMode::localChanges, logger);
    } catch (const std::exception &e) {
        const auto *known = dynamic_cast<const Error *>(&e);
        const QString why = known ? known->message() : QString::fromUtf8(e.what());
        if (logger)
            logger->warning(QStringLiteral("Full import failed: ") + why, QStringLiteral("dataTransfer"));
        return QCoreApplication::translate("FullDataImport", "Import failed") + QStringLiteral(": ") + why;
    }
    // Left untouched on the failure paths above, so a caller that reuses its map must clear it
    // beforehand.
    if (written) {
        written->clear();
        for (auto it = imported.written.cbegin(); it != imported.written.cend(); ++it)
            written->insert(it.key(), int(it.value().size()));
    }
    // Not translated, unlike the failure texts, so callers can compare it in any language.
    return QStringLiteral("success");
}

QString fullImportSummary(const QMap<QString, int> &written)
{
    // One count per kind the user keeps, in the order the drawer and the pages show them; one and many read apart
    // (the four languages need no more forms than these).
    struct Kind
    {
        // Must match a table key in `written`; a misspelt one reads as 0 and its kind drops out
        // silently.
        const char *table;
        const char *one;
        const char *many;
    };
    // The macro only marks the texts for the translation files; translate runs at each call, so
    // this static array serves a changed language too.
    static const Kind kinds[] = {
        {"independentTasks", QT_TRANSLATE_NOOP("FullDataImport", "1 task"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 tasks")},
        {"planInfos", QT_TRANSLATE_NOOP("FullDataImport", "1 plan"), QT_TRANSLATE_NOOP("FullDataImport", "%1 plans")},
        {"planCategories", QT_TRANSLATE_NOOP("FullDataImport", "1 plan category"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 plan categories")},
        {"planPackages", QT_TRANSLATE_NOOP("FullDataImport", "1 plan pack"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 plan packs")},
        {"taskProgressSituations", QT_TRANSLATE_NOOP("FullDataImport", "1 progress account"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 progress accounts")},
        {"taskProgressLogs", QT_TRANSLATE_NOOP("FullDataImport", "1 progress change"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 progress changes")},
        {"clippingItems", QT_TRANSLATE_NOOP("FullDataImport", "1 clipping"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 clippings")},
        {"clippingCategories", QT_TRANSLATE_NOOP("FullDataImport", "1 clipping category"),
         QT_TRANSLATE_NOOP("FullDataImport", "%1 clipping categories")},
    };
    QStringList parts;
    for (const Kind &kind : kinds) {
        const int n = written.value(QLatin1String(kind.table));
        if (n == 1)
            parts << QCoreApplication::translate("FullDataImport", kind.one);
        else if (n > 1)
            parts << QCoreApplication::translate("FullDataImport", kind.many).arg(n);
    }
    if (parts.isEmpty())
        return QCoreApplication::translate("FullDataImport", "Nothing was imported");
    // With independentTasks 12, planInfos 1 and clippingItems 0 the untranslated result is
    // "Imported 12 tasks, 1 plan".
    return QCoreApplication::translate("FullDataImport", "Imported %1")
        .arg(parts.join(QCoreApplication::translate("FullDataImport", ", ", "between the counts of an import")));
}

} // namespace zmk
