#pragma once

// The view model of the intro screen ("/intro" on a first start, "/intro/view" from the settings page): the
// settings' language that the first page's chips show and store, the first start's adoption of the platform's
// language, and the two endings of the last page. Everything comes from the scope of its QML engine: the settings,
// the database, the preferences store, the intro state and the logger.
//
// "Import Samples" imports the sample data of the settings' language (the English set for every language but
// Chinese) and then completes the intro; a failed import is logged only, for the intro is completed all the same.
// "Start Blank" completes it alone. Completing stores "intro_done" and marks the intro state done, whereupon the
// router leaves "/intro" for "/"; a failed write is logged and the intro stays. Viewed again (`viewOnly`), the
// endings import and store nothing: the page only closes.

#include "platform/reactive/provider.h"
#include "settings/settings_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class Logger;

class IntroModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The intro viewed again from the settings page: the endings only close it.
    Q_PROPERTY(bool viewOnly READ viewOnly WRITE setViewOnly NOTIFY viewOnlyChanged)
    // The settings' language code ("" follows the system), as the chips show it.
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    // The first start takes the platform's language once its first frame is drawn: not viewed again, and no
    // language stored yet.
    Q_PROPERTY(bool adoptsPlatformLanguage READ adoptsPlatformLanguage NOTIFY localeChanged)

public:
    explicit IntroModel(QObject *parent = nullptr);
    ~IntroModel() override;

    // Reads the settings, the database, the preferences, the intro state and the logger from `scope` (QML: the
    // engine's scope); the scope outlives this object.
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

    bool viewOnly() const { return m_viewOnly; }
    void setViewOnly(bool viewOnly);
    QString locale() const { return m_settings.locale; }
    bool adoptsPlatformLanguage() const { return !m_viewOnly && m_settings.locale.isEmpty(); }

    // A chip was chosen: stores the language ("" follows the system) at once, in both modes.
    Q_INVOKABLE void setLocale(const QString &code);
    // Stores the platform's language (its canonical code) when it is one of the settings' languages and no language
    // is stored yet; otherwise changes nothing.
    Q_INVOKABLE void adoptPlatformLanguage();
    // "Import Samples" of the first-start intro (nothing when viewed again).
    Q_INVOKABLE void startWithSamples();
    // "Start Blank" of the first-start intro (nothing when viewed again).
    Q_INVOKABLE void startBlank();

Q_SIGNALS:
    void viewOnlyChanged();
    void localeChanged();

private:
    void updateLocale(const QString &code);
    void complete();

    ProviderContainer *m_scope = nullptr;
    std::shared_ptr<Logger> m_logger;
    SettingsModel m_settings;
    ProviderSubscription<SettingsModel> m_settingsSub;
    bool m_viewOnly = true;
};

} // namespace zmk
