#pragma once

// The built-in sample data that the intro offers a new user: a full data document per language (recurring plans
// with their date rules, parent-child tasks, progress accounts with their logs), shipped in the program as the
// assets "assets/zelmarik_cases_en.json" and "assets/zelmarik_cases_zh.json" and imported like a full import, as
// local changes (pending), so that the rows reach the sync server once the user turns sync on.

#include "database/app_database.h"
#include "service/sync/data_set.h"

#include <QString>

namespace zmk {

class Logger;

// "assets/zelmarik_cases_zh.json" for the language "zh", "assets/zelmarik_cases_en.json" for every other value
// ("en", "es", "ja", the empty one).
QString sampleDataAssetPath(const QString &language);

// The text of a packaged asset (a path such as "assets/zelmarik_cases_en.json"), read once and kept for the run.
// StateError "Asset not found: …" when the program has none at that path.
QString loadTextAsset(const QString &path);

// Imports the sample data of a UI language into `db`: the asset of sampleDataAssetPath, read as JSON (the root must
// be an object) and written by importAllTables as local changes. Raises a FormatError for a text that is no JSON
// object and the importer's errors; the import is all or nothing.
sync::DataSetImport importSampleData(db::AppDatabase &db, const QString &language, Logger *logger = nullptr);

} // namespace zmk
