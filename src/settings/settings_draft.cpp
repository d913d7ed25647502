/*
 * Reads the texts typed into the settings fields and keeps the working copy they change. The
 * parsers hold no state and signal a refused text by an absent value or a flag, so that the
 * setters can leave the draft alone. Setters end in one of two paths: applyToDraft changes the
 * working copy only, while applyAtOnce does that and then passes the same change to the updater.
 * saveDraft later sends the whole working copy through that updater.
 */
#include "settings/settings_draft.h"

#include <algorithm>
#include <cmath>

namespace zmk {

RetentionTextProblem retentionTextProblem(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return RetentionTextProblem::notANumber;
    bool ok = false;
    // The conversion skips blanks around the number, so " 12 " reads as 12. "-5" converts as well,
    // but fails the test for 0 or more and, not being all digits, ends as notANumber.
    const qint64 value = text->toLongLong(&ok, 10);
    if (ok && value >= 0)
        return value <= maxRetentionCount ? RetentionTextProblem::ok : RetentionTextProblem::tooLarge;
    // Digits only, beyond what 64 bits hold, are a number too: too large rather than no number.
    const QString digits = text->trimmed();
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // With 20 nines the conversion fails although each character is a digit, which gives tooLarge;
    // "12x" fails too and gives notANumber.
    return allDigits && !ok ? RetentionTextProblem::tooLarge : RetentionTextProblem::notANumber;
}

std::optional<qint64> parseRetentionDays(const std::optional<QString> &text)
{
    if (retentionTextProblem(text) != RetentionTextProblem::ok)
        return std::nullopt;
    // Cannot fail: `ok` above means the text is present and this same conversion has succeeded.
    return text->toLongLong(nullptr, 10);
}

std::optional<qint64> parseMinFreeTimeMinutes(const QString &text)
{
    // Shares the whole-number rule and then narrows the range: "0" is a valid count of days but
    // gives none here, as does "121".
    const std::optional<qint64> value = parseRetentionDays(text);
    if (!value || *value < 1 || *value > 120)
        return std::nullopt;
    return value;
}

CoordinateEntry readCoordinate(const QString &text, double bound)
{
    // Only a truly empty text clears the field; one of blanks goes on, fails to convert and is
    // marked invalid.
    if (text.isEmpty())
        return {true, std::nullopt, false};
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The conversion accepts "nan" and "inf", so its success alone does not prove a usable number.
    if (!ok || !std::isfinite(value))
        return {false, std::nullopt, true};
    // With a bound of 90, "90" is valid, while "91" is taken into the working copy and flagged
    // invalid.
    return {true, value, value < -bound || value > bound};
}

QStringList filterZoneNames(const QStringList &zones, const QString &search)
{
    if (search.isEmpty())
        return zones;
    const QString needle = search.toLower();
    QStringList shown;
    for (const QString &zone : zones)
        if (zone.toLower().contains(needle))
            shown << zone;
    return shown;
}

// The base is initialised before the members, so it gets `initial` while that is still whole; only
// then is it moved into m_initial.
SettingsDraftNotifier::SettingsDraftNotifier(SettingsModel initial, SettingsUpdater updater)
    : DraftNotifier(initial), m_initial(std::move(initial)), m_updater(std::move(updater))
{}

// A new field that waits for Save has to be added to this comparison, or editing it alone goes
// unnoticed. The other side is the opening settings, which saveDraft does not replace.
bool SettingsDraftNotifier::hasChanges() const
{
    const SettingsModel &a = draft();
    const SettingsModel &b = m_initial;
    return a.latitude != b.latitude || a.longitude != b.longitude ||
           a.exportTaskMinTimeTakenMinutes != b.exportTaskMinTimeTakenMinutes ||
           a.logCleanupDays != b.logCleanupDays || a.trashCleanupDays != b.trashCleanupDays ||
           a.separator != b.separator || a.colon != b.colon || a.timelinePosition != b.timelinePosition ||
           a.showFreeTimeOnTimeline != b.showFreeTimeOnTimeline || a.minFreeTimeMinutes != b.minFreeTimeMinutes;
}

void SettingsDraftNotifier::applyToDraft(const std::function<void(SettingsModel &)> &change)
{
    setDraft(draft().copyWith(change));
}

// The setters' lambdas hold their arguments by reference, so the updater must run the change
// before it returns; keeping it for later would leave it reading dead arguments.
void SettingsDraftNotifier::applyAtOnce(const std::function<void(SettingsModel &)> &change)
{
    applyToDraft(change);
    // The stored settings with only this field replaced, even when the working copy already held the value: the
    // store gets it again.
    m_updater([change](const SettingsModel &stored) { return stored.copyWith(change); });
}

void SettingsDraftNotifier::setLocale(const QString &locale)
{
    applyAtOnce([&](SettingsModel &s) { s.locale = locale; });
}

void SettingsDraftNotifier::setTimezone(const QString &zone)
{
    applyAtOnce([&](SettingsModel &s) { s.timezone = zone; });
}

void SettingsDraftNotifier::setDayStartTime(const DateTime &time)
{
    applyAtOnce([&](SettingsModel &s) { s.dayStartTime = time; });
}

void SettingsDraftNotifier::setThemeMode(ThemeMode mode)
{
    applyAtOnce([&](SettingsModel &s) { s.themeMode = mode; });
}

void SettingsDraftNotifier::setThemeColor(quint32 argb)
{
    applyAtOnce([&](SettingsModel &s) { s.themeColor = argb; });
}

void SettingsDraftNotifier::setBackgroundImage(const std::optional<QString> &value)
{
    applyAtOnce([&](SettingsModel &s) { s.backgroundImage = value; });
}

void SettingsDraftNotifier::setBackgroundImageDark(const std::optional<QString> &value)
{
    applyAtOnce([&](SettingsModel &s) { s.backgroundImageDark = value; });
}

void SettingsDraftNotifier::setAutoGenerateTasks(bool on)
{
    applyAtOnce([&](SettingsModel &s) { s.autoGenerateTasks = on; });
}

// No range test happens here: 95 enters the working copy, and validateLocationSettings is what
// reports it.
void SettingsDraftNotifier::setLatitude(const std::optional<double> &value)
{
    applyToDraft([&](SettingsModel &s) { s.latitude = value; });
}

void SettingsDraftNotifier::setLongitude(const std::optional<double> &value)
{
    applyToDraft([&](SettingsModel &s) { s.longitude = value; });
}

// After "12", typing "12x" leaves 12 in the working copy, so the field's text and the draft can
// differ.
void SettingsDraftNotifier::setExportTaskMinTimeTakenMinutes(const QString &text)
{
    if (const std::optional<qint64> minutes = parseRetentionDays(text))
        applyToDraft([&](SettingsModel &s) { s.exportTaskMinTimeTakenMinutes = *minutes; });
}

void SettingsDraftNotifier::setLogCleanupDays(const QString &text)
{
    if (const std::optional<qint64> days = parseRetentionDays(text))
        applyToDraft([&](SettingsModel &s) { s.logCleanupDays = *days; });
}

void SettingsDraftNotifier::setTrashCleanupDays(const QString &text)
{
    if (const std::optional<qint64> days = parseRetentionDays(text))
        applyToDraft([&](SettingsModel &s) { s.trashCleanupDays = *days; });
}

// The text is not trimmed, so a single space counts as a separator.
void SettingsDraftNotifier::setSeparator(const QString &text)
{
    applyToDraft([&](SettingsModel &s) { s.separator = text.isEmpty() ? std::nullopt : std::optional(text); });
}

void SettingsDraftNotifier::setColon(const QString &text)
{
    applyToDraft([&](SettingsModel &s) { s.colon = text.isEmpty() ? std::nullopt : std::optional(text); });
}

void SettingsDraftNotifier::setTimelinePosition(TimelinePosition position)
{
    applyToDraft([&](SettingsModel &s) { s.timelinePosition = position; });
}

void SettingsDraftNotifier::setShowFreeTimeOnTimeline(bool on)
{
    applyToDraft([&](SettingsModel &s) { s.showFreeTimeOnTimeline = on; });
}

void SettingsDraftNotifier::setMinFreeTimeMinutes(const QString &text)
{
    if (const std::optional<qint64> minutes = parseMinFreeTimeMinutes(text))
        applyToDraft([&](SettingsModel &s) { s.minFreeTimeMinutes = *minutes; });
}

// The stored settings passed in are ignored. Fields stored at once keep their new values only
// because applyAtOnce put them into the draft too.
void SettingsDraftNotifier::saveDraft() const
{
    const SettingsModel copy = draft();
    m_updater([copy](const SettingsModel &) { return copy; });
}

} // namespace zmk
