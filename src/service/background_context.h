#pragma once

#include <QString>
#include <memory>

namespace zmk {

class IniPreferences;
class LocalNotifications;
class NotificationBackend;
class NotificationService;
class PreferencesStore;
class ScopedLocalNotifications;
namespace db {
class AppDatabase;
}

// The files a background context shares with the application: the installation's preferences file and
// the database file.
struct BackgroundContextPaths
{
    QString preferencesPath;
    QString databasePath;
};

// The process-wide objects of one background entry point's run, built for it and dropped at its end: the
// preferences store and the database (each opened on first use) and a notification facility over the
// given backend, with the context's own notification service. A background context shares no memory with
// the application; the provider container of such a context will hold these objects as its overrides,
// and until then the entry points reach them here.
//
// The context installs its facility as the process's for its lifetime and, at its end, drops the
// notification service it configured, which would otherwise outlive the facility it shows through.
class BackgroundContext
{
public:
    BackgroundContext(BackgroundContextPaths paths, NotificationBackend &backend);
    ~BackgroundContext();
    BackgroundContext(const BackgroundContext &) = delete;
    BackgroundContext &operator=(const BackgroundContext &) = delete;

    const BackgroundContextPaths &paths() const { return m_paths; }
    PreferencesStore &preferences();
    db::AppDatabase &database();
    LocalNotifications &notifications() { return *m_facility; }
    // Makes this context's notification service (NotificationService::configure) over its facility.
    NotificationService &configureNotifications(const QString &timeZoneName, bool platformSetup);

private:
    BackgroundContextPaths m_paths;
    std::unique_ptr<LocalNotifications> m_facility;
    std::unique_ptr<ScopedLocalNotifications> m_installed;
    std::unique_ptr<IniPreferences> m_preferences;
    std::unique_ptr<db::AppDatabase> m_database;
    NotificationService *m_service = nullptr;
};

} // namespace zmk
