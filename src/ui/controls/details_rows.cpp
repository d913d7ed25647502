/*
 * Builds the label and value rows of a record's details and serves them to QML as a list model.
 * The plan and clipping builders put their own rows first and end with those of syncInfoRows(),
 * which showSyncInfo() also feeds from QML maps. Labels stay untranslated in the rows and are
 * looked up in data() on each read, so a change of language needs no new rows, only retranslate().
 */
#include "details_rows.h"

#include "date_text.h"
#include "model/date_helpers.h"

#include <QCoreApplication>

namespace zmk {

namespace {

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The formatter is passed in because plans and clippings show their times differently; a missing
// time is the literal text "null" in both.
QString timeOrNull(const std::optional<DateTime> &dt, QString (*format)(const DateTime &))
{
    return dt ? format(*dt) : QStringLiteral("null");
}

} // namespace

QList<DetailRow> syncInfoRows(const SyncInfo &sync, const QList<SyncDevice> &devices)
{
    // A record that does not sync gets this single row, and its version, status and device are
    // left out.
    if (!sync.enableSync)
        return {{QT_TRANSLATE_NOOP("DetailsSection", "Enable Sync"), QStringLiteral("false")}};
    // Starts with the raw client id, which stays as the value when no device in the list matches
    // it.
    DetailRow modifiedBy{QT_TRANSLATE_NOOP("DetailsSection", "Last Modified By"), sync.lastModifiedBy};
    if (sync.lastModifiedBy.isEmpty()) {
        // The untranslated word is stored together with the flag, so data() can look it up in the
        // language current at that time.
        modifiedBy.value = QString::fromLatin1(QT_TRANSLATE_NOOP("DetailsSection", "Local"));
        modifiedBy.translateValue = true;
    } else {
        for (const SyncDevice &device : devices) {
            if (device.clientId == sync.lastModifiedBy) {
                modifiedBy.value = device.name;
                break;
            }
        }
    }
    return {
        {QT_TRANSLATE_NOOP("DetailsSection", "Version"), QString::number(sync.version)},
        {QT_TRANSLATE_NOOP("DetailsSection", "Sync Status"), sync.syncStatus},
        modifiedBy,
    };
}

QString formatDateTime(const DateTime &dt)
{
    return dateText(dt.date()) + QLatin1Char(' ') + formatHourMinute(dt);
}

QString plainDateTimeText(const DateTime &dt)
{
    // Milliseconds are padded to three digits, so 7 ms reads ".007" and not ".7", which would mean
    // 700 ms.
    return formatDateTime(dt) + QLatin1Char(':') + two(dt.second()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(dt.millisecond(), 3, 10, QLatin1Char('0')) +
           (dt.isUtc() ? QStringLiteral("Z") : QString());
}

SyncInfo syncInfoOf(const SyncModel &sync)
{
    SyncInfo info;
    info.version = sync.version;
    info.syncStatus = enumName(sync.syncStatus);
    info.lastModifiedBy = sync.lastModifiedBy;
    info.enableSync = sync.enableSync;
    return info;
}

QList<DetailRow> planDetailsRows(std::optional<bool> active, const std::optional<DateTime> &updatedAt,
                                 const std::optional<DateTime> &createdAt, const QString &packPlanPath,
                                 const SyncInfo &sync, const QList<SyncDevice> &devices)
{
    QList<DetailRow> rows;
    // An empty optional means that nothing is known about the plan being active, so the row is
    // left out instead of showing "false".
    if (active)
        rows.append({QT_TRANSLATE_NOOP("DetailsSection", "Active"), *active ? QStringLiteral("true") : QStringLiteral("false")});
    rows.append({QT_TRANSLATE_NOOP("DetailsSection", "Update At"), timeOrNull(updatedAt, formatDateTime)});
    rows.append({QT_TRANSLATE_NOOP("DetailsSection", "Create At"), timeOrNull(createdAt, formatDateTime)});
    if (!packPlanPath.isEmpty())
        rows.append({QT_TRANSLATE_NOOP("DetailsSection", "Plan Pack"), packPlanPath});
    // Appending a list adds its rows one by one, so the sync rows follow in the same flat list.
    rows.append(syncInfoRows(sync, devices));
    return rows;
}

QList<DetailRow> clippingDetailsRows(const std::optional<DateTime> &updatedAt,
                                     const std::optional<DateTime> &createdAt, const SyncInfo &sync,
                                     const QList<SyncDevice> &devices)
{
    QList<DetailRow> rows{
        {QT_TRANSLATE_NOOP("DetailsSection", "Update At"), timeOrNull(updatedAt, plainDateTimeText)},
        {QT_TRANSLATE_NOOP("DetailsSection", "Create At"), timeOrNull(createdAt, plainDateTimeText)},
    };
    rows.append(syncInfoRows(sync, devices));
    return rows;
}

int DetailRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DetailRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DetailRow &row = m_rows[index.row()];
    // The label is a plain pointer that the row does not own. The builders here use string
    // literals, which live as long as the program; a label from a temporary string would dangle.
    if (role == LabelRole)
        return QCoreApplication::translate("DetailsSection", row.label);
    // Only values flagged as interface text are looked up. Device names, paths and times pass
    // through unchanged, even if one happens to equal a translatable text.
    if (role == ValueRole)
        return row.translateValue ? QCoreApplication::translate("DetailsSection", row.value.toUtf8().constData())
                                  : row.value;
    return {};
}

QHash<int, QByteArray> DetailRowsModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}};
}

void DetailRowsModel::setRows(QList<DetailRow> rows)
{
    // The rows must be replaced between the begin and end calls, since views drop their old
    // indexes there. The count is announced after that, when rowCount() already gives the new
    // number.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

void DetailRowsModel::showSyncInfo(const QVariantMap &sync, const QVariantList &devices)
{
    SyncInfo info;
    // A missing version reads as 0.
    info.version = sync.value(QStringLiteral("version")).toLongLong();
    // A map without a status keeps the default already in info, "pending".
    info.syncStatus = sync.value(QStringLiteral("syncStatus"), info.syncStatus).toString();
    info.lastModifiedBy = sync.value(QStringLiteral("lastModifiedBy")).toString();
    // Without the key the record counts as syncing; otherwise an incomplete map would shrink the
    // section to the single "Enable Sync" row.
    info.enableSync = sync.value(QStringLiteral("enableSync"), true).toBool();
    QList<SyncDevice> list;
    for (const QVariant &d : devices) {
        const QVariantMap m = d.toMap();
        list.append({m.value(QStringLiteral("clientId")).toString(), m.value(QStringLiteral("name")).toString()});
    }
    setRows(syncInfoRows(info, list));
}

void DetailRowsModel::retranslate()
{
    // An empty model has no first or last index to report. Otherwise the rows themselves are
    // unchanged, and the signal only makes views read them again through data().
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

} // namespace zmk
