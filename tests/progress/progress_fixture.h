#pragma once

#include "database/db_fixture.h"
#include "model/record_test_helpers.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "progress/progress_accounts.h"
#include "progress/progress_changes.h"
#include "progress/progress_repository.h"
#include "support/record_printing.h"

// A test with its own database file, a fixed clock and a seeded random source.
class ProgressTest : public DatabaseTest
{
protected:
    static constexpr qint64 startMillis = 1717236000000; // 2024-06-01T10:00:00Z

    zmk::ProgressRepository repo() { return zmk::ProgressRepository(*m_db); }

    // Stores an account of the mode and returns it as stored.
    zmk::ProgressDebtModel addAccount(const QString &name, zmk::ProgressDebtMode mode = zmk::ProgressDebtMode::count)
    {
        zmk::ProgressRepository r = repo();
        return *r.findByUuid(zmk::createProgressAccount(r, name, mode, true));
    }

    zmk::ProgressDebtModel stored(const zmk::Uuid &uuid) { return *repo().findByUuid(uuid); }
    zmk::db::TaskProgressSituation storedRow(const zmk::Uuid &uuid)
    {
        return m_db->selectRows<zmk::db::TaskProgressSituation>(zmk::db::Where::equals("uuid", uuid.toBytes())).first();
    }
    QList<zmk::db::TaskProgressLog> logRows(const zmk::Uuid &progressId)
    {
        return m_db->selectRows<zmk::db::TaskProgressLog>(zmk::db::Where::equals("progress_id", progressId.toBytes()),
                                                          "rowid");
    }

    // Writes the columns that `edit` sets into the stored account, as another writer (sync, import) would.
    template<typename F> void setColumns(const zmk::Uuid &uuid, F edit)
    {
        zmk::db::TaskProgressSituationsCompanion values;
        edit(values);
        m_db->update(values, zmk::db::Where::equals("uuid", uuid.toBytes()));
    }

    zmk::FakeClock m_clock{startMillis * 1000};
    zmk::ScopedClock m_scopedClock{m_clock};
    zmk::SeededRandom m_random{7};
    zmk::ScopedRandom m_scopedRandom{m_random};
};
