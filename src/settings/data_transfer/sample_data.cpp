/*
 * Picks the sample document for a language, loads it from the program's Qt resources and hands it
 * to the importer as local changes.
 */
#include "settings/data_transfer/sample_data.h"

#include "platform/errors.h"
#include "platform/json.h"

#include <QFile>
#include <QHash>

namespace zmk {

QString sampleDataAssetPath(const QString &language)
{
    const QString code = language == QLatin1String("zh") ? QStringLiteral("zh") : QStringLiteral("en");
    return QStringLiteral("assets/zelmarik_cases_") + code + QStringLiteral(".json");
}

QString loadTextAsset(const QString &path)
{
    // Filled after a successful open, so a missing asset throws again on each request, while a
    // file read once is not opened again.
    static QHash<QString, QString> cache;
    if (const auto it = cache.constFind(path); it != cache.cend())
        return *it;
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Asset not found: ") + path);
    const QString text = QString::fromUtf8(file.readAll());
    cache.insert(path, text);
    return text;
}

sync::DataSetImport importSampleData(db::AppDatabase &db, const QString &language, Logger *logger)
{
    // importAllTables refuses a root that is no object.
    const Json document = parseJson(loadTextAsset(sampleDataAssetPath(language)));
    return sync::importAllTables(db, document, ImportMode::localChanges, logger);
}

} // namespace zmk
