#pragma once

// The data set of the day benchmarks: 100,000 tasks spread over the five years from 1 January 2022 (about 55 a day,
// half floating, half zoned in Shanghai, each with its order row), written into a new database file.

#include "database/app_database.h"
#include "model/uuid.h"

#include <QString>

namespace zmk::bench {

inline constexpr int dayTasksCount = 100000;
inline constexpr int dayTasksDayCount = 1826;
inline const QString dayTasksZone = QStringLiteral("Asia/Shanghai");
inline const CivilDate dayTasksFirstDay{2022, 1, 1};

inline void writeDayTasksDataSet(const QString &path)
{
    using namespace zmk::db;
    auto db = AppDatabase::withPath(path);
    const Zone shanghai = Zone::named(dayTasksZone);
    db->transaction([&] {
        for (int i = 0; i < dayTasksCount; ++i) {
            const CivilDate day = dayTasksFirstDay.addDays(i % dayTasksDayCount);
            const bool zoned = i % 2 == 1;
            const qint64 start =
                DateTime::fromCivil(zoned ? shanghai : Zone::local(), day, qint64(6 + i % 14) * 3600 * 1000000LL)
                    .epochMillis();
            const Uuid uuid = Uuid::randomV4();
            db->insert(IndependentTasksCompanion::forInsert(
                uuid, zoned ? std::optional<QString>(dayTasksZone) : std::nullopt,
                zoned ? QStringLiteral("absolute") : QStringLiteral("floating"), start, day.toText(),
                QStringLiteral("%1:00:00").arg(6 + i % 14, 2, 10, QLatin1Char('0')), qint64(i) * 1024,
                QStringLiteral("Task %1").arg(i), AssignText{QStringLiteral("{}")}, QString(), false, false));
            db->insert(
                GlobalOrdersCompanion::forInsert(Uuid::randomV4(), OrderEntityType::task, uuid, qint64(i % 97) * 1024));
        }
    });
    db->close();
}

} // namespace zmk::bench
