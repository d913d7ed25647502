#pragma once

// What the Qt Quick tests of the settings page and the intro arrange and read through QML ("SettingsFixture"): the
// scope's stored settings, set back to a known record before each test, and the fields the page stores, as the
// settings repository reads them back; a first start on a platform of a given locale (no stored "intro_done", no
// stored language, the intro state loaded again), and the stored intro flag.

#include "platform/reactive/provider.h"

#include "platform/system_locale.h"

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <memory>

namespace zmk::testing {

class SettingsFixture : public QObject
{
    Q_OBJECT
public:
    explicit SettingsFixture(ProviderContainer &scope, QObject *parent = nullptr);

    // The defaults of a new record in the zone "UTC", English, the light theme, both backgrounds as given ("" for
    // none), stored through the scope's settings.
    Q_INVOKABLE void reset(const QString &background = {}, const QString &darkBackground = {});
    // The stored record: locale, timezone ("" for none), dayStart ("HH:MM", "" for none), themeMode (its name),
    // themeColor (ARGB number), backgroundImage and backgroundImageDark ("" for none), latitude and longitude
    // (undefined for none), exportTaskMinTimeTakenMinutes, separator and colon (undefined for none),
    // autoGenerateTasks, timelinePosition (its name), showFreeTimeOnTimeline, minFreeTimeMinutes,
    // logCleanupDays, trashCleanupDays.
    Q_INVOKABLE QVariantMap stored() const;

    // A first start on a platform whose locale is `systemLocale` ("ja_JP"): "intro_done" removed from the store,
    // the settings without a language, the intro state loaded from the store (the router goes to "/intro").
    Q_INVOKABLE void startFirstRun(const QString &systemLocale);
    // Back to a user who passed the intro on the test's own platform.
    Q_INVOKABLE void endFirstRun();
    // "intro_done" as stored: true, false, or undefined when absent.
    Q_INVOKABLE QVariant storedIntroDone() const;
    // Takes "intro_done" out of the store, leaving the intro state as it is.
    Q_INVOKABLE void forgetStoredIntroDone();
    // A small picture file of the test's own, as a file URL (what a file dialog answers).
    Q_INVOKABLE QUrl writePicture();

private:
    ProviderContainer &m_scope;
    std::unique_ptr<ScopedSystemLocale> m_systemLocale;
    QTemporaryDir m_pictures;
};

} // namespace zmk::testing
