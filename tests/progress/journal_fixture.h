#pragma once

// The journal's tests: a real database file, a fixed clock at noon of 10 January 2026 in Tokyo (the settings' zone;
// the device's zone is Berlin), tasks stored through the task repository, and a scheduler the test runs by hand.

#include "database/day_repositories.h"
#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/reactive/scheduler.h"
#include "progress/journal_model.h"

#include <QStringList>
#include <memory>

namespace zmk::test {

// The entries as "kind from[..to]" with the days counted from 10 January 2026 ("task -3", "emptyRange -2..-1").
inline QString describe(const JournalEntry &e)
{
    const qint64 today = CivilDate{2026, 1, 10}.daysSinceEpoch();
    const auto offset = [today](const CivilDate &d) { return int(d.daysSinceEpoch() - today); };
    QString text = zmkEnumValueName(e.kind) + QLatin1Char(' ') + QString::number(offset(e.date));
    if (e.lastDate)
        text += QStringLiteral("..") + QString::number(offset(*e.lastDate));
    return text;
}
inline QStringList described(const QList<JournalEntry> &entries)
{
    QStringList out;
    for (const JournalEntry &e : entries)
        out << describe(e);
    return out;
}

class JournalTest : public DatabaseTest
{
protected:
    JournalTest() : m_scopedClock(m_clock) { Zone::setLocalZoneId("Europe/Berlin"); }
    ~JournalTest() override { Zone::setLocalZoneId({}); }

    static SettingsModel tokyoSettings()
    {
        SettingsModel s;
        s.timezone = QStringLiteral("Asia/Tokyo");
        s.locale = QStringLiteral("en");
        return s;
    }

    // Today in the settings' zone.
    static CivilDate today() { return CivilDate{2026, 1, 10}; }
    static CivilDate day(int fromToday) { return today().addDays(fromToday); }

    // A floating task `fromToday` days from today.
    Uuid addTask(int fromToday, const QString &content = QStringLiteral("Call"), bool done = false)
    {
        Task t;
        t.content = content;
        t.done = done;
        t.date = DateTime::fromCivil(Zone::local(), day(fromToday));
        return db::TaskRepository::of(*m_db).insertTask(t);
    }

    // A model of the settings opened for `initial` (today when none), loaded once; the past waits on the scheduler.
    std::shared_ptr<JournalModel> open(std::optional<CivilDate> initial = std::nullopt,
                                       SearchModel filter = SearchModel())
    {
        return JournalModel::create(*m_db, tokyoSettings(), std::move(filter), initial.value_or(today()),
                                    JournalOptions{m_scheduler, m_logger});
    }

    // 2026-01-10 12:00 in Tokyo.
    FakeClock m_clock{qint64(1768014000000) * 1000};
    ScopedClock m_scopedClock;
    std::shared_ptr<ManualScheduler> m_scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<Logger> m_logger = std::make_shared<Logger>();
};

} // namespace zmk::test
