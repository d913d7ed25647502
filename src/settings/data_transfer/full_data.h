#pragma once

// The full export and import of all data: the whole data set (service/sync/data_set.h) as one JSON document,
// indented by two spaces, without the sync bookkeeping ("version", "sync_status", "last_modified_by") at any depth,
// handed over by the shared export delivery (clipboard below 102,400 UTF-16 units, else a "zelmarik_export_…json"
// file in the download folder); and the import of such a document, pasted or read from a file, as local changes.
//
// The import merges: each row is inserted or, by uuid, overwrites the stored one; rows the document does not name
// stay, except the day records, which a document holding "eventsInDay" replaces. It runs in one transaction, so a
// failed import leaves the database as it was, and its rows are written as local changes (pending, stored versions
// kept), so they reach the sync server at the next sync.

#include "database/app_database.h"
#include "model/date_time.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace zmk {

class Logger;

// A value that has no form in the export's JSON.
class UnsupportedOperationError : public Error
{
public:
    using Error::Error;
};

// "zelmarik_export_" + the local date and time as ISO 8601 text with every ":" and "." made "-" + ".json":
// zelmarik_export_2026-03-05T14-07-09-123.json, with three more digits when the microseconds are not zero.
QString fullExportFileName(const DateTime &now);

// Removes "version", "sync_status" and "last_modified_by" from every object at any depth, in lists too; every other
// member stays.
void stripSyncFields(Json &value);

// The JSON form of a value the writer has none for: an integer as its decimal text, a Uuid as its base64 text (the
// data set's id form). Anything else, a number without a finite value among them, fails with
// UnsupportedOperationError "Cannot convert <type name> to JSON".
Json exportJsonValue(const QVariant &value);

// The export's JSON text, indented by two spaces. A number that is not finite (which JSON cannot hold, and which a
// plain writer would write as null) goes through exportJsonValue and so fails the export instead of losing the value.
QString exportJsonText(const Json &value);

// The text of a full export of `db`: exportAllTables, stripSyncFields, exportJsonText.
QString fullExportText(db::AppDatabase &db);

// "Full Export": `setExporting(true)`, one turn of the event loop (so that the busy button is drawn), the export
// text, fullExportFileName of now, and deliverExportText (the port's clipboard or a file, and the notice); a failure
// shows "Error: " and its text instead. The messages go to the port taken at the start, whether or not the
// page is still shown; `setExporting(false)` follows only while it is. Nothing happens without a port.
QCoro::Task<void> runFullExport(db::AppDatabase &db, QPointer<ScreenPort> port,
                                std::function<void(bool)> setExporting);

// The answer of the full import's text page: "" for an empty text (nothing happens), "Invalid JSON format" for a
// text that is not well-formed JSON, "Import failed: " and the error's text for a document that is no object, a
// member of the wrong type or a database failure (nothing is written then), "success" once the data set is written.
// On success `written`, when given, receives the rows written per table key.
QString importFullDataText(db::AppDatabase &db, const QString &text, Logger *logger = nullptr,
                           QMap<QString, int> *written = nullptr);

// What a successful full import tells the user: the records it wrote, by kind, in the UI language ("Imported 12
// tasks, 5 plans, 1 category"); the day records, orders and synced preferences are bookkeeping and not counted.
// "Nothing was imported" when it wrote no record of those kinds.
QString fullImportSummary(const QMap<QString, int> &written);

} // namespace zmk
