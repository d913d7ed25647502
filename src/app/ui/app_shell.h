#pragma once

#include "app/shell/back_press.h"
#include "app/shell/root_reactions.h"
#include "app/state/catalogue.h"
#include "app/widget/home_widget.h"
#include "app/ui/app_appearance.h"
#include "app/ui/desktop_clipboard.h"
#include "app/ui/drawer_model.h"
#include "app/ui/log_model.h"
#include "platform/preferences.h"
#include "platform/router/router.h"
#include "platform/secrets/recording_secret_store.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class QJSEngine;

namespace zmk {

class IntroState;
class RoutePageRegistry;

// The application root's state for QML (the singleton "Shell"): the router, the language and
// title, the drawer, the back-press rule and the root's reactions. It applies the scope's settings to the
// engine's `Theme` (colours from the seed) and `PageHost` (language, drawer), through which the features'
// pages see them.
class AppShell : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON
    Q_PROPERTY(zmk::Router *router READ router CONSTANT)
    Q_PROPERTY(zmk::DrawerModel *drawer READ drawer CONSTANT)
    Q_PROPERTY(zmk::LogModel *logs READ logs CONSTANT)
    // "en", "es", "ja" or "zh".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // The product title in the current language.
    Q_PROPERTY(QString title READ title NOTIFY languageChanged)
    // The page background image of the current theme; empty for a plain box.
    Q_PROPERTY(QUrl backgroundSource READ backgroundSource NOTIFY themeChanged)
    // That picture's own size in pixels; invalid when there is none or it cannot be read.
    Q_PROPERTY(QSize backgroundPictureSize READ backgroundPictureSize NOTIFY themeChanged)
    // The themes' font family where it is installed, else the platform's sans font.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // Reminders cannot reach the user (no notification service answers); the root tells it once per run.
    Q_PROPERTY(bool notificationsUnavailable READ notificationsUnavailable NOTIFY notificationsUnavailableChanged)
    // Damage was found in the database file (a query met a malformed page, or the quick check after the first
    // frame found some); the root tells it once per run (takeDamageNotice).
    Q_PROPERTY(bool databaseDamaged READ databaseDamaged NOTIFY databaseDamagedChanged)
    // The desktop clipboard (a zmk::Clipboard), which the root hands to the pages' screen ports.
    Q_PROPERTY(QObject *clipboard READ clipboard CONSTANT)

public:
    enum BackAction { None, CloseDrawer, Exit, ShowExitHint };
    Q_ENUM(BackAction)

    // The scope outlives the shell.
    AppShell(Router &router, ProviderContainer &scope, std::shared_ptr<MemoryLogSink> logSink,
             QObject *parent = nullptr);
    ~AppShell() override;

    // The instance QML gets as "Shell"; set by start-up (or a test) before the root is loaded.
    static void setInstance(AppShell *shell);
    static AppShell *instance();
    static AppShell *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Router *router() const { return m_router; }
    // The provider scope of the window; the pages' view models read and change it.
    ProviderContainer &scope() const { return m_scope; }
    DrawerModel *drawer() const { return m_drawer.get(); }
    LogModel *logs() const { return m_logs.get(); }
    QString language() const { return m_appearance.language(); }
    QString title() const;
    QUrl backgroundSource() const { return m_appearance.backgroundSource(); }
    QSize backgroundPictureSize() const { return m_appearance.backgroundPictureSize(); }
    QString fontFamily() const;
    bool notificationsUnavailable() const;
    // True the first time it is asked once notifications are unavailable, false after that: the run's one notice.
    Q_INVOKABLE bool takeNotificationsNotice();
    QObject *clipboard() { return &m_clipboard; }
    bool databaseDamaged() const;
    // The notice of a damaged database file, the first time it is asked once damage was found (where the file is,
    // and that a full export may save what can be read); empty after that, and before.
    Q_INVOKABLE QString takeDamageNotice();

    // Applies the scope's settings: language (translations of the program and of Qt's controls) and theme.
    // The shell applies every change of the settings by itself.
    void applySettings();
    // The engine whose Theme and PageHost the shell fills.
    void setEngine(QQmlEngine *engine);
    // Where the root writes what it observes (the application's life-cycle).
    void setLogger(std::shared_ptr<Logger> logger) { m_logger = std::move(logger); }

    // The back press of the main page; see BackPressGuard.
    Q_INVOKABLE int backPressed(bool handled, bool drawerOpen);
    // Asks the root to open the navigation drawer (through the engine's PageHost).
    Q_INVOKABLE void openDrawer();
    Q_INVOKABLE void openLogViewer();
    // Settings changes that apply at once (the settings page and the tests use them).
    Q_INVOKABLE void setLocale(const QString &locale);
    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setThemeColor(const QColor &color);

Q_SIGNALS:
    void languageChanged();
    void themeChanged();
    void notificationsUnavailableChanged();
    void databaseDamagedChanged();

private:
    void applySettings(const SettingsModel &settings);
    void applyLanguage(const QString &language);
    void applyTheme(const SettingsModel &settings);
    // Changes the settings through the scope's settings notifier (stored, and applied by the reaction).
    void updateSettings(const std::function<void(SettingsModel &)> &change);

    QPointer<Router> m_router;
    ProviderContainer &m_scope;
    std::unique_ptr<DrawerModel> m_drawer;
    std::unique_ptr<LogModel> m_logs;
    BackPressGuard m_backPress;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_notifications;
    bool m_notificationsNoticeTaken = false;
    QMetaObject::Connection m_damage;
    bool m_damageNoticeTaken = false;
    std::shared_ptr<Logger> m_logger;
    QPointer<QQmlEngine> m_engine;
    AppAppearance m_appearance;
    DesktopClipboard m_clipboard;
    // Last: its reactions run on a complete shell and end first.
    std::unique_ptr<RootReactions> m_reactions;
    std::unique_ptr<WidgetUpdateWatcher> m_widgetUpdates;
};

// The pages the shell itself has: the empty home page, the log viewer and the not-found page.
void registerShellPages(RoutePageRegistry &pages);

// A shell on an in-memory store and in-memory secrets, for a QML scene without start-up (tests, previews): the
// scope has the four roots, the router has the shell's pages (and `extraPages`), the intro state is loaded as done.
struct StandaloneShell
{
    explicit StandaloneShell(const std::function<void(RoutePageRegistry &)> &extraPages = {});
    ~StandaloneShell();
    std::shared_ptr<MemoryPreferences> preferences;
    std::shared_ptr<Logger> logger;
    std::shared_ptr<RecordingSecretStore> secrets;
    std::unique_ptr<ProviderContainer> scope;
    std::unique_ptr<IntroState> intro;
    std::unique_ptr<Router> router;
    std::shared_ptr<MemoryLogSink> logSink;
    std::unique_ptr<AppShell> shell;
};

} // namespace zmk
