/*
 * Builds the objects of one background run and takes them down in order. The facility is created
 * and installed at once, while the preferences and the database wait for their first use.
 */
#include "service/background_context.h"

#include "database/app_database.h"
#include "platform/preferences.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"

namespace zmk {

BackgroundContext::BackgroundContext(BackgroundContextPaths paths, NotificationBackend &backend)
    : m_paths(std::move(paths)), m_facility(std::make_unique<LocalNotifications>(backend)),
      m_installed(std::make_unique<ScopedLocalNotifications>(*m_facility))
{}

BackgroundContext::~BackgroundContext()
{
    // The service is dropped only if it is still the one configured here, and before the facility
    // it shows through is uninstalled.
    if (m_service && NotificationService::tryInstance() == m_service)
        NotificationService::reset();
    m_installed.reset();
}

PreferencesStore &BackgroundContext::preferences()
{
    if (!m_preferences)
        m_preferences = std::make_unique<IniPreferences>(m_paths.preferencesPath);
    return *m_preferences;
}

db::AppDatabase &BackgroundContext::database()
{
    if (!m_database)
        m_database = db::AppDatabase::withPath(m_paths.databasePath);
    return *m_database;
}

NotificationService &BackgroundContext::configureNotifications(const QString &timeZoneName, bool platformSetup)
{
    NotificationService &service = NotificationService::configure(timeZoneName, platformSetup);
    // Kept without ownership, just to recognise this service in the destructor.
    m_service = &service;
    return service;
}

} // namespace zmk
