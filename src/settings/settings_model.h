#pragma once

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/record.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// Whether the theme follows the system's light or dark choice, or forces one.
ZMK_ENUM(ThemeMode, system, light, dark)
// The side of the day view on which the timeline is drawn; `none` draws none.
ZMK_ENUM(TimelinePosition, left, right, none)

// The one record of user settings. The defaults are the values of a store that holds nothing.
struct SettingsModel
{
    ThemeMode themeMode = ThemeMode::system;
    // ARGB colour the theme is derived from.
    quint32 themeColor = 0xFF2196F3;
    // Stored value of the light theme's background picture, and of the dark theme's.
    std::optional<QString> backgroundImage;
    std::optional<QString> backgroundImageDark;
    // UI language: empty follows the system, otherwise "en", "zh", "es" or "ja".
    QString locale;
    // IANA zone of the user: today's date, task times, plan evaluation; start-up fills it in.
    std::optional<QString> timezone;
    // Degrees; sent with plan evaluation requests when both are present.
    std::optional<double> latitude;
    std::optional<double> longitude;
    // Format tag of plan evaluation requests; never stored, every loaded record carries "jsonv1".
    QString apiVersion = QStringLiteral("jsonv1");
    // A task's time taken is written in the summary texts only when longer than this.
    qint64 exportTaskMinTimeTakenMinutes = 3;
    // Progress logs and deleted items older than this many days are removed by the daily clean-up; 0 keeps them.
    qint64 logCleanupDays = 366;
    qint64 trashCleanupDays = 180;
    // Between tasks, and between a label and its value, in the summary texts.
    std::optional<QString> separator;
    std::optional<QString> colon;
    // The moment a new day begins, held on 1 January of year 0; only its time of day is read. None means 06:00.
    std::optional<DateTime> dayStartTime;
    bool autoGenerateTasks = true;
    TimelinePosition timelinePosition = TimelinePosition::none;
    bool showFreeTimeOnTimeline = true;
    // Shortest gap shown as free time.
    qint64 minFreeTimeMinutes = 30;
    ZMK_RECORD(SettingsModel, themeMode, themeColor, backgroundImage, backgroundImageDark, locale, timezone, latitude,
               longitude, apiVersion, exportTaskMinTimeTakenMinutes, logCleanupDays, trashCleanupDays, separator, colon,
               dayStartTime, autoGenerateTasks, timelinePosition, showFreeTimeOnTimeline, minFreeTimeMinutes)

    // Every key in its order, null for an absent value; `dayStartTime` as its wall-clock text
    // ("0000-01-01T07:30:00.000"). There is no reader of this form.
    Json toJson() const;

    // The day start in force: the stored one, or 06:00.
    DateTime effectiveDayStartTime() const { return dayStartTime.value_or(defaultDayStart()); }
    // Whether the time of day of `now` is strictly later than the day start in force.
    bool isAfterDayStart(const DateTime &now) const { return zmk::isAfterDayStart(dayStartTime, now); }
    // The user's zone: the named one, or the device's zone when none is set. An unknown name raises ArgumentError.
    Zone zone() const { return Zone::fromSetting(timezone.value_or(QString())); }
    // The weekday and month names of the settings' language (the platform's when it is empty).
    DateLocaleNames dateLocaleNames() const { return buildDateLocaleNames(locale); }
};

inline void to_json(Json &j, const SettingsModel &v)
{
    j = v.toJson();
}

// The error texts of the record's location, empty when it is valid (the bounds themselves are valid).
QStringList validateLocationSettings(const SettingsModel &settings);

// A time of day as the settings hold it: on 1 January of year 0.
DateTime dayStartTimeOf(int hour, int minute, int second = 0);

} // namespace zmk
