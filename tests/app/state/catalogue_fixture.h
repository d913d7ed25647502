#pragma once

// A scope as an entry point makes it: the start-up overrides on an in-memory preferences store, a logger that keeps
// its records, a recording secret store and a database file of the test's own; a fake clock and a hand-run
// scheduler.

#include "app/state/catalogue.h"
#include "platform/clock.h"
#include "platform/reactive_test_support.h"
#include "platform/secrets/recording_secret_store.h"
#include "settings/settings_repository.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zmk::testing {

inline const QString berlin = QStringLiteral("Europe/Berlin");

inline DateTime inBerlin(int y, int mo, int d, int h, int mi, int s = 0)
{
    return DateTime::fromCivil(Zone::named(berlin), y, mo, d, h, mi, s);
}

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Zone::setLocalZoneId("Asia/Tokyo");
        ASSERT_TRUE(m_dir.isValid());
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
        m_logger->addSink(m_log);
        // Berlin, a 06:00 day start, English names.
        storeSettings([](SettingsModel &s) {
            s.timezone = berlin;
            s.dayStartTime = dayStartTimeOf(6, 0);
            s.locale = QStringLiteral("en");
        });
    }
    void TearDown() override
    {
        m_scope.reset();
        Zone::setLocalZoneId({});
    }

    template<typename F> void storeSettings(F &&change)
    {
        SettingsRepository(*m_store).save(SettingsModel{}.copyWith(std::forward<F>(change)));
    }

    // The scope of the main window (or of another mode) on the test's store, logger and database.
    std::vector<ProviderOverride> startUpOverrides(AppMode mode = AppMode::normal)
    {
        auto overrides = rootOverrides({m_store, nullptr, m_logger, mode, m_secrets});
        overrides.push_back(appDatabaseProvider.overrideWithValue(m_db.get()));
        return overrides;
    }
    ProviderContainer &scope()
    {
        if (!m_scope)
            m_scope = std::make_unique<ProviderContainer>(ContainerOptions{
                .overrides = startUpOverrides(), .observers = {&m_observer}, .scheduler = &m_scheduler});
        return *m_scope;
    }

    template<typename F> void updateSettings(F &&change)
    {
        scope().notifier(settingsProvider)->plain().update([&](const SettingsModel &s) { return s.copyWith(change); });
    }
    void setNow(const DateTime &now) { m_clock.setMicros(now.epochMicros()); }
    // What the running program's day clock does when its timer fires.
    void dayClockFires() { scope().read(dayClockProvider)->check(); }
    QStringList warnings() const
    {
        QStringList out;
        for (const LogRecord &r : m_log->records())
            if (r.level == LogLevel::warning)
                out << r.message;
        return out;
    }

    FakeClock m_clock{inBerlin(2024, 5, 10, 12, 0).epochMicros()};
    ScopedClock m_installedClock{m_clock};
    QTemporaryDir m_dir;
    std::unique_ptr<db::AppDatabase> m_db;
    std::shared_ptr<MemoryPreferences> m_store = std::make_shared<MemoryPreferences>();
    std::shared_ptr<Logger> m_logger = std::make_shared<Logger>();
    std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
    std::shared_ptr<RecordingSecretStore> m_secrets = std::make_shared<RecordingSecretStore>();
    RecordingObserver m_observer;
    ManualScheduler m_scheduler;
    std::unique_ptr<ProviderContainer> m_scope; // last: ends before everything it uses
};

} // namespace zmk::testing
