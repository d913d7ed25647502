/*
 * Mirrors the scope's settings into QML properties and writes the intro's choices back through the
 * same scope. A language change goes to the settings provider and returns through the subscription
 * made in attach(), which refreshes the mirror and emits localeChanged. The calls that store
 * something do nothing until a scope is attached. Storage and import errors are caught and logged
 * here, so they do not reach QML.
 */
#include "settings/qml/intro_model.h"

#include "platform/logger.h"
#include "platform/stream.h"
#include "platform/system_locale.h"
#include "settings/app_language.h"
#include "settings/data_transfer/sample_data.h"
#include "state/engine_scope.h"
#include "state/intro_state.h"
#include "state/providers.h"

#include <QQmlEngine>

namespace zmk {

namespace {

const QString introLogKey = QStringLiteral("intro");

} // namespace

IntroModel::IntroModel(QObject *parent) : QObject(parent) {}

IntroModel::~IntroModel() = default;

void IntroModel::componentComplete()
{
    // A scope attached from C++ beforehand takes precedence; the engine's scope is looked up only
    // when there is none.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void IntroModel::attach(ProviderContainer &scope)
{
    if (m_scope)
        return;
    m_scope = &scope;
    m_logger = scope.read(loggerProvider);
    m_settingsSub = scope.listen(
        settingsProvider,
        [this](const SettingsModel &settings) {
            // Compared before the mirror is overwritten, and signalled after it, so that handlers
            // of localeChanged already read the new code.
            const bool changed = settings.locale != m_settings.locale;
            m_settings = settings;
            if (changed)
                Q_EMIT localeChanged();
        },
        true);
}

void IntroModel::setViewOnly(bool viewOnly)
{
    if (viewOnly == m_viewOnly)
        return;
    m_viewOnly = viewOnly;
    Q_EMIT viewOnlyChanged();
    // adoptsPlatformLanguage depends on viewOnly but is notified by localeChanged, so both signals
    // are needed.
    Q_EMIT localeChanged();
}

void IntroModel::updateLocale(const QString &code)
{
    if (!m_scope)
        return;
    try {
        m_scope->notifier(settingsProvider)->plain().update([&](const SettingsModel &current) {
            return current.copyWith([&](SettingsModel &s) { s.locale = code; });
        });
    } catch (...) {
        // The run's settings hold the new language; only storing it failed.
        if (m_logger)
            m_logger->error(QStringLiteral("The settings were not stored: ") + describeError(std::current_exception()),
                            QStringLiteral("settings"));
    }
}

void IntroModel::setLocale(const QString &code)
{
    updateLocale(code);
}

void IntroModel::adoptPlatformLanguage()
{
    // Asks the scope rather than the mirror, so a language already chosen is not replaced.
    // View-only mode is not tested here; it is part of adoptsPlatformLanguage.
    if (!m_scope || !m_scope->read(settingsProvider).locale.isEmpty())
        return;
    if (const std::optional<QString> code = platformLanguageToAdopt(systemLocale().name))
        updateLocale(*code);
}

// Both endings come here after checking m_scope, which is dereferenced without another test.
void IntroModel::complete()
{
    try {
        m_scope->read(introStateProvider)->complete(*m_scope->read(sharedPreferencesProvider));
    } catch (...) {
        if (m_logger)
            m_logger->error(QStringLiteral("The intro could not be completed: ") +
                                describeError(std::current_exception()),
                            introLogKey);
    }
}

void IntroModel::startWithSamples()
{
    if (m_viewOnly || !m_scope)
        return;
    const QString locale = m_scope->read(settingsProvider).locale;
    // The sample import needs a concrete language: "" (follow the system) becomes "en", while "ja"
    // is passed on as it is.
    const QString language = locale.isEmpty() ? QStringLiteral("en") : locale;
    try {
        importSampleData(*m_scope->read(appDatabaseProvider), language, m_logger.get());
    } catch (...) {
        // The intro is completed all the same; the user sees an empty start.
        if (m_logger)
            m_logger->warning(QStringLiteral("The sample data was not imported: ") +
                                  describeError(std::current_exception()),
                              introLogKey);
    }
    complete();
}

void IntroModel::startBlank()
{
    if (m_viewOnly || !m_scope)
        return;
    complete();
}

} // namespace zmk
