#include "app/ui/app_shell.h"

#include "settings/app_language.h"
#include "app/shell/app_routes.h"
#include "state/intro_state.h"
#include "app/shell/startup.h"
#include "app/shell/theme.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "platform/stream.h"
#include "platform/system_locale.h"
#include "service/local_notifications.h"
#include "state/engine_scope.h"
#include "ui/controls/page_host.h"
#include "ui/controls/theme.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QQmlEngine>
#include <QTranslator>

namespace zmk {

namespace {

AppShell *g_instance = nullptr;

const QString pagesBase = QStringLiteral("qrc:/Zelmarik/App/qml/");

bool systemPrefersDark()
{
    // Qt 6.4 has no colour-scheme hint: the platform palette tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QUrl backgroundUrl(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return {};
    if (path->startsWith(QStringLiteral("assets/images/")))
        return QUrl(QStringLiteral("qrc:/") + *path);
    return QUrl::fromLocalFile(*path);
}

} // namespace

AppShell::AppShell(Router &router, ProviderContainer &scope, std::shared_ptr<MemoryLogSink> logSink, QObject *parent)
    : QObject(parent), m_router(&router), m_scope(scope), m_drawer(std::make_unique<DrawerModel>(router, scope)),
      m_logs(std::make_unique<LogModel>(std::move(logSink)))
{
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
    m_reactions =
        std::make_unique<RootReactions>(m_scope, [this](const SettingsModel &settings) { applySettings(settings); });
}

bool AppShell::notificationsUnavailable() const
{
    return localNotifications().isUnavailable();
}

bool AppShell::takeNotificationsNotice()
{
    if (m_notificationsNoticeTaken || !notificationsUnavailable())
        return false;
    m_notificationsNoticeTaken = true;
    return true;
}

AppShell::~AppShell()
{
    m_reactions.reset();
    disconnect(m_lifecycle);
    disconnect(m_notifications);
    for (auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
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
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    g_instance->setEngine(qmlEngine);
    // An engine that was given no scope (a scene without start-up) reads the shell's.
    if (qmlEngine && !engineScope(qmlEngine))
        setEngineScope(*qmlEngine, &g_instance->scope());
    return g_instance;
}

QString AppShell::title() const
{
    return appTitle(m_language);
}

QString AppShell::fontFamily() const
{
    const QString preferred = QStringLiteral("Microsoft YaHei");
    if (QFontDatabase::families().contains(preferred))
        return preferred;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void AppShell::applySettings()
{
    applySettings(m_scope.read(settingsProvider));
}

void AppShell::applySettings(const SettingsModel &settings)
{
    applyLanguage(resolveAppLanguage(settings.locale, systemLocale().uiLanguages));
    applyTheme(settings);
}

void AppShell::applyLanguage(const QString &language)
{
    if (language == m_language && !m_translators.empty())
        return;
    for (auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
    // English is the source language: it needs no table.
    if (language != QStringLiteral("en")) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral(":/i18n/zelmarik_") + language + QStringLiteral(".qm")))
            m_translators.push_back(std::move(own));
        // Qt's own texts of its controls and dialogs.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_translators.push_back(std::move(qt));
        for (auto &translator : m_translators)
            QCoreApplication::installTranslator(translator.get());
    }
    QLocale::setDefault(QLocale(language));
    const bool changed = language != m_language;
    m_language = language;
    fillEngine();
    if (m_engine)
        m_engine->retranslate();
    m_drawer->retranslate();
    if (changed)
        Q_EMIT languageChanged();
}

void AppShell::applyTheme(const SettingsModel &settings)
{
    m_dark = isDarkTheme(settings.themeMode, systemPrefersDark());
    m_seed = QColor::fromRgba(settings.themeColor);
    m_backgroundSource =
        backgroundUrl(m_dark && settings.backgroundImageDark ? settings.backgroundImageDark : settings.backgroundImage);
    fillEngine();
    Q_EMIT themeChanged();
}

void AppShell::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    fillEngine();
}

void AppShell::fillEngine()
{
    if (!m_engine)
        return;
    Theme::of(m_engine)->apply(m_seed, m_dark);
    PageHost::of(m_engine)->setLanguage(m_language);
}

void AppShell::openDrawer()
{
    if (m_engine)
        PageHost::of(m_engine)->openDrawer();
}

int AppShell::backPressed(bool handled, bool drawerOpen)
{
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
    if (m_router)
        m_router->push(routes::logViewer, QVariant::fromValue(static_cast<QObject *>(m_logs.get())));
}

void AppShell::updateSettings(const std::function<void(SettingsModel &)> &change)
{
    try {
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
    const auto modes = enumValues<ThemeMode>();
    if (mode < 0 || mode >= modes.size())
        return;
    updateSettings([&](SettingsModel &s) { s.themeMode = modes[mode]; });
}

void AppShell::setThemeColor(const QColor &color)
{
    updateSettings([&](SettingsModel &s) { s.themeColor = color.rgba(); });
}

void registerShellPages(RoutePageRegistry &pages)
{
    pages.setNotFoundComponent(pagesBase + QStringLiteral("NotFoundPage.qml"));
    pages.bindComponent(routes::home, pagesBase + QStringLiteral("HomePage.qml"));
    pages.bind(routes::logViewer, [](const RouteMatch &match) {
        // The viewer shows the logger the navigation passes along; without one there is nothing to show.
        auto *logs = qvariant_cast<QObject *>(match.extra);
        if (!qobject_cast<LogModel *>(logs))
            throw StateError(QStringLiteral("The log viewer needs the logger"));
        return RoutePage{pagesBase + QStringLiteral("LogViewerPage.qml"), {{QStringLiteral("logs"), match.extra}}};
    });
}

StandaloneShell::StandaloneShell(const std::function<void(RoutePageRegistry &)> &extraPages)
    : preferences(std::make_shared<MemoryPreferences>()), logger(std::make_shared<Logger>()),
      intro(std::make_unique<IntroState>()), logSink(std::make_shared<MemoryLogSink>())
{
    logger->addSink(logSink);
    scope = createAppScope({preferences, nullptr, logger, AppMode::normal, nullptr, intro.get()}, nullptr);
    preferences->setBool(IntroState::introDoneKey, true);
    intro->load(*preferences);
    RoutePageRegistry pages = appRoutePages();
    registerShellPages(pages);
    if (extraPages)
        extraPages(pages);
    router = buildAppRouter(*intro, pages, QString());
    shell = std::make_unique<AppShell>(*router, *scope, logSink);
    shell->setLogger(logger);
}

StandaloneShell::~StandaloneShell() = default;

} // namespace zmk
