#pragma once

// What the Qt Quick tests of the settings page arrange and read through QML ("SettingsFixture"): the scope's
// stored settings, set back to a known record before each test, and the fields the page stores, as the
// settings repository reads them back.

#include "platform/reactive/provider.h"

#include <QObject>
#include <QVariantMap>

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
    // autoGenerateTasks, timelinePosition (its name), showFreeTimeOnTimeline, minFreeTimeMinutes.
    Q_INVOKABLE QVariantMap stored() const;

private:
    ProviderContainer &m_scope;
};

} // namespace zmk::testing
