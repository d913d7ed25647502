/*
 * Writes the settings record as JSON, checks its location and builds its day start. Both day-start
 * functions work in UTC, so that the hour and minute chosen come out unchanged, whatever the
 * user's zone.
 */
#include "settings/settings_model.h"

#include "model/json_fields.h"

namespace zmk {

namespace {

// The civil date and time without a zone designator: the time of day is a wall-clock value.
Json wallClockText(const std::optional<DateTime> &value)
{
    if (!value)
        return nullptr;
    // Rebuilds the clock figures in UTC instead of converting the moment: conversion would turn
    // 07:30 at +09:00 into 22:30 of the day before. The chop below relies on UTC, as another
    // zone's text would not end in "Z".
    QString text = DateTime::fromCivil(Zone::utc(), value->date(), value->microsOfDay()).toIsoString();
    text.chop(1); // the "Z" of UTC
    return toJson(text);
}

} // namespace

Json SettingsModel::toJson() const
{
    Json j = Json::object();
    j["themeMode"] = zmk::toJson(enumName(themeMode));
    // A plain unsigned number, not a hex text: the default 0xFF2196F3 becomes 4280391411.
    j["themeColor"] = themeColor;
    j["backgroundImage"] = zmk::toJson(backgroundImage);
    j["backgroundImageDark"] = zmk::toJson(backgroundImageDark);
    j["locale"] = zmk::toJson(locale);
    j["timezone"] = zmk::toJson(timezone);
    j["latitude"] = optionalToJson(latitude);
    j["longitude"] = optionalToJson(longitude);
    j["apiVersion"] = zmk::toJson(apiVersion);
    j["exportTaskMinTimeTakenMinutes"] = exportTaskMinTimeTakenMinutes;
    j["logCleanupDays"] = logCleanupDays;
    j["trashCleanupDays"] = trashCleanupDays;
    j["separator"] = zmk::toJson(separator);
    j["colon"] = zmk::toJson(colon);
    j["dayStartTime"] = wallClockText(dayStartTime);
    j["autoGenerateTasks"] = autoGenerateTasks;
    j["timelinePosition"] = zmk::toJson(enumName(timelinePosition));
    j["showFreeTimeOnTimeline"] = showFreeTimeOnTimeline;
    j["minFreeTimeMinutes"] = minFreeTimeMinutes;
    return j;
}

QStringList validateLocationSettings(const SettingsModel &settings)
{
    // Both coordinates are checked independently and an absent one passes; 95 and 200 give two
    // texts, latitude first.
    QStringList errors;
    // Written as "not inside" so that a NaN is reported too.
    if (settings.latitude && !(*settings.latitude >= -90 && *settings.latitude <= 90))
        errors << QStringLiteral("Latitude must be between -90 and 90");
    if (settings.longitude && !(*settings.longitude >= -180 && *settings.longitude <= 180))
        errors << QStringLiteral("Longitude must be between -180 and 180");
    return errors;
}

DateTime dayStartTimeOf(int hour, int minute, int second)
{
    return DateTime::fromCivil(Zone::utc(), 0, 1, 1, hour, minute, second);
}

} // namespace zmk
