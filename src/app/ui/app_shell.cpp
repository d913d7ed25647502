/*
 * Holds the object through which QML reaches the appearance, the drawer, the log viewer, back
 * presses and the settings. A setter goes through updateSettings into the scope's settings
 * notifier, and the callback given to RootReactions applies settings to the appearance and the
 * drawer. QML gets the object from create, which returns the registered instance or falls back to
 * a StandaloneShell built on in-memory preferences. The shell uses its router and scope throughout
 * its life, so both have to outlive it.
 */
#include "app/ui/app_shell.h"

#include "database/app_database.h"
#include "database/damage_watch.h"

#include <QDir>

#include "settings/app_language.h"
#include "app/shell/app_routes.h"
#include "state/intro_state.h"
#include "app/shell/startup.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "platform/stream.h"
#include "platform/system_locale.h"
#include "service/local_notifications.h"
#include "state/engine_scope.h"
#include "ui/controls/page_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>

namespace zmk {

namespace {

// Not owned. Set by setInstance or by the fallback in create, and cleared when the shell it points
// to is destroyed.
AppShell *g_instance = nullptr;

const QString pagesBase = QStringLiteral("qrc:/Zelmarik/App/qml/");

} // namespace

AppShell::AppShell(Router &router, ProviderContainer &scope, std::shared_ptr<MemoryLogSink> logSink, QObject *parent)
    : QObject(parent), m_router(&router), m_scope(scope), m_drawer(std::make_unique<DrawerModel>(router, scope)),
      m_logs(std::make_unique<LogModel>(std::move(logSink)))
{
    // Only the theme is applied here; the language stays at its initial "en" until applySettings
    // runs.
    applyTheme(m_scope.read(settingsProvider));
    m_widgetUpdates = std::make_unique<WidgetUpdateWatcher>(m_scope);
    // The root observes the application's life-cycle for as long as it exists.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (m_logger)
                m_logger->debug(QStringLiteral("Application state %1").arg(int(state)), QStringLiteral("lifecycle"));
            // The widget's processes may have changed tasks meanwhile.
            if (state == Qt::ApplicationActive)
                m_widgetUpdates->refreshAfterWidgetUpdate();
        });
    }
    // The run's notification facility (start-up installed it) tells when reminders cannot reach the user.
    m_notifications = connect(&localNotifications(), &LocalNotifications::unavailable, this,
                              &AppShell::notificationsUnavailableChanged);
    m_damage = connect(&db::DamageWatch::instance(), &db::DamageWatch::damageFound, this,
                       &AppShell::databaseDamagedChanged);
    // Made last, because its callback reaches the appearance and the drawer, which must exist by
    // then.
    m_reactions =
        std::make_unique<RootReactions>(m_scope, [this](const SettingsModel &settings) { applySettings(settings); });
}

bool AppShell::notificationsUnavailable() const
{
    return localNotifications().isUnavailable();
}

bool AppShell::takeNotificationsNotice()
{
    // Only a true answer uses up the notice: asking while reminders still work leaves it for a
    // later call.
    if (m_notificationsNoticeTaken || !notificationsUnavailable())
        return false;
    m_notificationsNoticeTaken = true;
    return true;
}

bool AppShell::databaseDamaged() const
{
    return db::DamageWatch::instance().damaged();
}

QString AppShell::takeDamageNotice()
{
    // Handed out at most once per shell, and not used up while the file is sound. The log entry
    // carries the technical detail, the returned text is the translated one for the user.
    const db::DamageWatch &watch = db::DamageWatch::instance();
    if (m_damageNoticeTaken || !watch.damaged())
        return {};
    m_damageNoticeTaken = true;
    if (m_logger)
        m_logger->error(QStringLiteral("The database file %1 is damaged: %2").arg(db::databasePath(), watch.detail()),
                        QStringLiteral("database"));
    return tr("The database file %1 is damaged: some of what it holds cannot be read. Make a full export now "
              "(Settings, Data Management) to save what can still be read, then restore the file from a backup, or "
              "move it aside and start the program again to begin with a new one.")
        .arg(QDir::toNativeSeparators(db::databasePath()));
}

AppShell::~AppShell()
{
    // The reactions end first, since their callback captures this shell and would otherwise reach
    // members already being destroyed.
    m_reactions.reset();
    disconnect(m_lifecycle);
    disconnect(m_notifications);
    disconnect(m_damage);
    // Another shell may have been registered meanwhile: destroying the old one must not clear the
    // new one's registration.
    if (g_instance == this)
        g_instance = nullptr;
}

void AppShell::setInstance(AppShell *shell)
{
    g_instance = shell;
}

AppShell *AppShell::instance()
{
    return g_instance;
}

AppShell *AppShell::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    if (!g_instance) {
        // A QML scene without start-up (a test of a single page): a shell on memory.
        static StandaloneShell *fallback = new StandaloneShell();
        g_instance = fallback->shell.get();
    }
    // Without this the QML engine would take ownership of the returned singleton and delete a
    // shell that C++ code owns.
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    g_instance->setEngine(qmlEngine);
    // An engine that was given no scope (a scene without start-up) reads the shell's.
    if (qmlEngine && !engineScope(qmlEngine))
        setEngineScope(*qmlEngine, &g_instance->scope());
    return g_instance;
}

QString AppShell::title() const
{
    return m_appearance.title();
}

QString AppShell::fontFamily() const
{
    return AppAppearance::fontFamily();
}

void AppShell::applySettings()
{
    applySettings(m_scope.read(settingsProvider));
}

void AppShell::applySettings(const SettingsModel &settings)
{
    // Goes through the shell's own two methods and not through the appearance's applySettings, so
    // that the drawer is retranslated and the change signals are sent.
    applyLanguage(resolveAppLanguage(settings.locale, systemLocale().uiLanguages));
    applyTheme(settings);
}

void AppShell::applyLanguage(const QString &language)
{
    // The appearance may do its work again for an unchanged language: at the start, applying "en"
    // over "en" retranslates the drawer but sends no signal, as the name is the same.
    const QString before = m_appearance.language();
    if (!m_appearance.applyLanguage(language))
        return;
    m_drawer->retranslate();
    if (language != before)
        Q_EMIT languageChanged();
}

void AppShell::applyTheme(const SettingsModel &settings)
{
    m_appearance.applyTheme(settings);
    // Sent on each call, even when the settings gave the same theme as before.
    Q_EMIT themeChanged();
}

void AppShell::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    m_appearance.setEngine(engine);
}

void AppShell::openDrawer()
{
    if (m_engine)
        PageHost::of(m_engine)->openDrawer();
}

int AppShell::backPressed(bool handled, bool drawerOpen)
{
    // Translates the guard's actions into the constants QML compares with. An action without a
    // case here ends as None.
    switch (m_backPress.onBackPressed(handled, drawerOpen)) {
    case BackPressGuard::Action::closeDrawer:
        return CloseDrawer;
    case BackPressGuard::Action::exit:
        return Exit;
    case BackPressGuard::Action::showExitHint:
        return ShowExitHint;
    default:
        return None;
    }
}

void AppShell::openLogViewer()
{
    // The cast to QObject* fixes the type stored in the variant, which is the one
    // registerShellPages asks for when it takes the model out again. The shell keeps ownership of
    // the model.
    if (m_router)
        m_router->push(routes::logViewer, QVariant::fromValue(static_cast<QObject *>(m_logs.get())));
}

void AppShell::updateSettings(const std::function<void(SettingsModel &)> &change)
{
    try {
        // The change works on a copy of the settings current at that moment, so a setter alters
        // its own field and keeps the others.
        m_scope.notifier(settingsProvider)->plain().update([&](const SettingsModel &current) {
            return current.copyWith(change);
        });
    } catch (const std::exception &) {
        // The new settings apply for this run; only storing them failed.
        if (m_logger)
            m_logger->error(QStringLiteral("The settings were not stored: ") + describeError(std::current_exception()),
                            QStringLiteral("settings"));
    }
}

void AppShell::setLocale(const QString &locale)
{
    updateSettings([&](SettingsModel &s) { s.locale = locale; });
}

void AppShell::setThemeMode(int mode)
{
    // `mode` is an index into the order of enumValues, so a chooser in QML has to number its
    // entries the same way. An index outside the list, such as -1, is ignored.
    const auto modes = enumValues<ThemeMode>();
    if (mode < 0 || mode >= modes.size())
        return;
    updateSettings([&](SettingsModel &s) { s.themeMode = modes[mode]; });
}

void AppShell::setThemeColor(const QColor &color)
{
    // Stored as one number with alpha, so opaque red is 0xffff0000; the appearance reads it back
    // with QColor::fromRgba.
    updateSettings([&](SettingsModel &s) { s.themeColor = color.rgba(); });
}

void registerShellPages(RoutePageRegistry &pages)
{
    pages.setNotFoundComponent(pagesBase + QStringLiteral("NotFoundPage.qml"));
    pages.bindComponent(routes::home, pagesBase + QStringLiteral("HomePage.qml"));
    pages.bind(routes::logViewer, [](const RouteMatch &match) {
        // The viewer shows the logger the navigation passes along; without one there is nothing to show.
        auto *logs = qvariant_cast<QObject *>(match.extra);
        // Catches a missing extra as well as an object of another class: an empty variant casts to
        // null, and null fails the second cast too.
        if (!qobject_cast<LogModel *>(logs))
            throw StateError(QStringLiteral("The log viewer needs the logger"));
        return RoutePage{pagesBase + QStringLiteral("LogViewerPage.qml"), {{QStringLiteral("logs"), match.extra}}};
    });
}

StandaloneShell::StandaloneShell(const std::function<void(RoutePageRegistry &)> &extraPages)
    : preferences(std::make_shared<MemoryPreferences>()), logger(std::make_shared<Logger>()),
      secrets(std::make_shared<RecordingSecretStore>()), intro(std::make_unique<IntroState>()),
      logSink(std::make_shared<MemoryLogSink>())
{
    // Attached before the scope is created, so messages logged while it is set up reach the log
    // viewer as well.
    logger->addSink(logSink);
    scope = createAppScope({preferences, nullptr, logger, AppMode::normal, secrets, intro.get()}, nullptr);
    // Stored before load(), which then finds the introduction already done.
    preferences->setBool(IntroState::introDoneKey, true);
    intro->load(*preferences);
    RoutePageRegistry pages = appRoutePages();
    registerShellPages(pages);
    // Runs after the standard pages are registered and before the router is built, since the
    // router is given the finished registry.
    if (extraPages)
        extraPages(pages);
    router = buildAppRouter(*intro, pages, QString());
    shell = std::make_unique<AppShell>(*router, *scope, logSink);
    shell->setLogger(logger);
}

StandaloneShell::~StandaloneShell() = default;

} // namespace zmk
