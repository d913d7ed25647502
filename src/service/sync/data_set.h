#pragma once

// The full data set: the one JSON form of all user data, every row of the ten synced tables and the two synced
// preferences. One JSON object whose keys name the tables ("eventsInDay", "planCategories", …, "userPreferences")
// and hold lists of row objects (wire_rows.h), with every null value left out. The full upload and download, the
// data export and import and the built-in sample data all go through these two functions.

#include "database/app_database.h"
#include "model/enums.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zmk {
class Logger;
}

namespace zmk::sync {

// Every row of every synced table (deleted ones and rows with sync disabled included, in each table's own order),
// read in one transaction so that the tables agree, then the synced preference rows of the process's
// UserPrefStore (none without one). Keys in the order eventsInDay, planCategories, taskProgressSituations,
// taskProgressLogs, planInfos, independentTasks, globalOrders, clippingCategories, clippingItems, planPackages,
// userPreferences.
Json exportAllTables(db::AppDatabase &db);

struct DataSetImport
{
    // The uuids of the rows written, by table key ("userPreferences": the preferences' metadata ids), in the order
    // they were written; a table the data set left alone has no entry.
    QMap<QString, QList<Uuid>> written;

    QList<Uuid> writtenOf(const QString &table) const { return written.value(table); }
};

// Writes a data set into the database and the process's synced preferences, all or nothing: everything is read and
// checked first, then the tables are written in one transaction (events_in_day emptied first, then planPackages,
// planCategories, taskProgressSituations, the logs of the situations stored by then, planInfos, independentTasks,
// globalOrders, clippingCategories, clippingItems), and only after its commit the preferences, followed by one
// `applied` announcement (and, as local changes, a `localChanged` one that asks for a sync). The live queries hear of
// the tables once, after the commit; a failure leaves the database and the preferences as they were.
//
// As local changes (a file the user imports, the sample data) the file is refused as a whole, before anything is
// written, when a plan's "json" is no JSON object or a plan's or task's "parent_id" names no plan or task of the file
// or of the device: FormatError naming the table, the row's place and its uuid.
//
// A table whose key is absent or holds no list is left alone; other keys are ignored. The modes and the row rules
// are importRowsOf's and UserPrefStore::readImportRows's. Raises their errors, FormatError for a data set that is no
// map, and the database's errors.
DataSetImport importAllTables(db::AppDatabase &db, const Json &dataSet, ImportMode mode, Logger *logger = nullptr);

} // namespace zmk::sync
