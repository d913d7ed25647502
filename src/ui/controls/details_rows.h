#pragma once

#include "model/date_time.h"
#include "model/sync_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

// One row of a record's "More" section. The label is untranslated (it is looked up in the
// "DetailsSection" context when shown); the value is shown as it is.
struct DetailRow
{
    const char *label = nullptr;
    QString value;
    bool translateValue = false; // the value is itself a text of the interface ("Local")
};

// The sync state of a record as the details rows show it.
struct SyncInfo
{
    qint64 version = 0;
    QString syncStatus = QStringLiteral("pending"); // pending, applied, rejected, ignore, conflict
    QString lastModifiedBy;                          // the client id of the device that changed it last
    bool enableSync = true;
};

// A device registered with the sync account.
struct SyncDevice
{
    QString clientId;
    QString name;
};

// The sync state of a stored record.
SyncInfo syncInfoOf(const SyncModel &sync);

// The sync rows: only "Enable Sync" = "false" when the record does not sync; otherwise its version,
// its status and who changed it last ("Local" for this device, else the device's name, else the id).
QList<DetailRow> syncInfoRows(const SyncInfo &sync, const QList<SyncDevice> &devices);

// "2024-03-05 10:30": a date-time as year-month-day and hour:minute in its own zone.
QString formatDateTime(const DateTime &dt);
// "2024-03-05 10:30:00.000" ("Z" after it for UTC): the plain text form of a date-time.
QString plainDateTimeText(const DateTime &dt);

// The "More" section of a plan: whether it is active (when its definition says), its times, the
// plan pack it came from, then the sync rows.
QList<DetailRow> planDetailsRows(std::optional<bool> active, const std::optional<DateTime> &updatedAt,
                                 const std::optional<DateTime> &createdAt, const QString &packPlanPath,
                                 const SyncInfo &sync, const QList<SyncDevice> &devices);

// The "More" section of a clipping: its times in plain text form, then the sync rows.
QList<DetailRow> clippingDetailsRows(const std::optional<DateTime> &updatedAt,
                                     const std::optional<DateTime> &createdAt, const SyncInfo &sync,
                                     const QList<SyncDevice> &devices);

// The rows of a "More" section for QML. The edit pages fill it from their records.
class DetailRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };

    explicit DetailRowsModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<DetailRow> rows);
    // The sync rows from QML: { version, syncStatus, lastModifiedBy, enableSync } and a list of
    // { clientId, name }.
    Q_INVOKABLE void showSyncInfo(const QVariantMap &sync, const QVariantList &devices);
    // Reads the labels again in the new language.
    Q_INVOKABLE void retranslate();

Q_SIGNALS:
    void countChanged();

private:
    QList<DetailRow> m_rows;
};

} // namespace zmk
