/*
 * Feeds the settings page from a working copy of the settings that attach() makes once; until then
 * the getters return defaults and the setters change nothing. Language, zone, day start, theme,
 * backgrounds and task generation go through storeAtOnce(), while the other setters change only
 * the working copy, which saveDraft() stores later. Both leaving with "Save" and the Save button
 * run validate() before saveDraft() and close the page only after both succeed. Changes in the
 * working copy come back as draftChanged, messages under the fields as fieldErrorsChanged.
 * m_leaving is set while the unsaved-changes question is open and holds off the other ways to
 * close the page.
 */
#include "settings/qml/settings_page_model.h"

#include "model/date_helpers.h"
#include "platform/logger.h"
#include "platform/stream.h"
#include "state/engine_scope.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QVariantMap>
#include <cmath>

namespace zmk {

namespace {

// The theme colours the Appearance card offers, in their order.
const quint32 swatchColors[] = {0xFF2196F3, 0xFF9C27B0, 0xFFE91E63, 0xFFFF5722, 0xFF4CAF50, 0xFF4A8B9F};

// The location's texts of validateLocationSettings, for the translation tables.
[[maybe_unused]] const char *const locationTexts[] = {
    QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Latitude must be between -90 and 90"),
    QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Longitude must be between -180 and 180"),
};

// Uses the fewest digits that still read back as the same double, so 52.52 shows as "52.52"
// without rounding noise, with a decimal point in every locale.
QString coordinateText(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

// The About card's rows, each shown only when the build sets its address.
struct AboutLink
{
    // Label and description are untranslated source texts; aboutLinks() translates them when it is
    // called, so this table does not depend on a translator being installed first.
    const char *label;
    const char *address;
    const char *description; // none for a row without one
};


// The addresses come from the build (ZMK_ABOUT_*_URL); an empty one hides its row.
const AboutLink aboutLinkTable[] = {
    {QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Website"), ZMK_ABOUT_WEBSITE_URL,
     QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Your account, devices and synced data on the web")},
    {QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "WeChat Group"), ZMK_ABOUT_CHAT_GROUP_URL, nullptr},
    {QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Forum"), ZMK_ABOUT_FORUM_URL,
     QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Questions, ideas and plans shared by other users")},
    {QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Guide"), ZMK_ABOUT_GUIDE_URL, nullptr},
    {QT_TRANSLATE_NOOP("zmk::SettingsPageModel", "Download"), ZMK_ABOUT_DOWNLOAD_URL, nullptr},
};

} // namespace

SettingsPageModel::SettingsPageModel(QObject *parent) : QObject(parent) {}

SettingsPageModel::~SettingsPageModel()
{
    // The listener captures this, so it is taken off before the members go. m_listener means
    // something only once attach() has made the working copy.
    if (m_draft)
        m_draft->removeListener(m_listener);
}

void SettingsPageModel::classBegin()
{
    // An attach() made earlier by hand wins: with m_scope set, the engine is not asked. Without a
    // scope the model stays not ready.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void SettingsPageModel::attach(ProviderContainer &scope)
{
    // A second call is ignored, since a new working copy would drop the edits made so far and the
    // registered listener.
    if (m_draft)
        return;
    m_scope = &scope;
    m_logger = scope.read(loggerProvider);
    const SettingsModel settings = scope.read(settingsProvider);
    ProviderContainer *container = &scope;
    // The scope's notifier is asked anew for each change: a rebuilt settings provider has another plain object.
    m_draft = std::make_unique<SettingsDraftNotifier>(settings, [container](const SettingsChange &change) {
        container->notifier(settingsProvider)->plain().update(change);
    });
    m_listener = m_draft->addListener([this](const SettingsModel &) { Q_EMIT draftChanged(); });
    // The initial texts are set only here. Their properties are CONSTANT and announce no change,
    // so later edits must leave them alone.
    m_initialLatitude = coordinateText(settings.latitude);
    m_initialLongitude = coordinateText(settings.longitude);
    m_initialMinTime = QString::number(settings.exportTaskMinTimeTakenMinutes);
    // Gives validate() a text to check even when the user never touches the field.
    m_minTimeText = m_initialMinTime;
    m_initialSeparator = settings.separator.value_or(QString());
    m_initialColon = settings.colon.value_or(QString());
    m_logCleanup.initial = m_logCleanup.text = QString::number(settings.logCleanupDays);
    m_trashCleanup.initial = m_trashCleanup.text = QString::number(settings.trashCleanupDays);
    // Bindings that were read before a late attach() hold defaults; this makes them read the
    // working copy.
    Q_EMIT draftChanged();
}

void SettingsPageModel::setPort(QObject *port)
{
    // An object that is not a ScreenPort casts to null and so clears the port, after which
    // closing, copying and opening pages do nothing.
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

QString SettingsPageModel::locale() const
{
    return m_draft ? m_draft->draft().locale : QString();
}

QString SettingsPageModel::timezone() const
{
    return m_draft ? m_draft->draft().timezone.value_or(QString()) : QString();
}

QString SettingsPageModel::dayStartText() const
{
    return formatHourMinute(m_draft ? m_draft->draft().effectiveDayStartTime() : defaultDayStart());
}

int SettingsPageModel::dayStartHour() const
{
    return (m_draft ? m_draft->draft().effectiveDayStartTime() : defaultDayStart()).hour();
}

int SettingsPageModel::dayStartMinute() const
{
    return (m_draft ? m_draft->draft().effectiveDayStartTime() : defaultDayStart()).minute();
}

int SettingsPageModel::themeMode() const
{
    return m_draft ? int(m_draft->draft().themeMode) : 0;
}

// Before attach() the value comes from a default-constructed SettingsModel, so the default colour
// is not repeated here.
quint32 SettingsPageModel::themeColor() const
{
    return m_draft ? m_draft->draft().themeColor : SettingsModel().themeColor;
}

QVariantList SettingsPageModel::swatches() const
{
    QVariantList list;
    // The colours stay unsigned: with an alpha of 0xFF they are larger than a signed 32-bit int
    // can hold.
    for (quint32 argb : swatchColors)
        list << QVariant::fromValue(argb);
    return list;
}

QString SettingsPageModel::backgroundImage() const
{
    return m_draft ? m_draft->draft().backgroundImage.value_or(QString()) : QString();
}

QString SettingsPageModel::backgroundImageDark() const
{
    return m_draft ? m_draft->draft().backgroundImageDark.value_or(QString()) : QString();
}

int SettingsPageModel::timelinePosition() const
{
    return int(m_draft ? m_draft->draft().timelinePosition : TimelinePosition::none);
}

bool SettingsPageModel::showFreeTimeOnTimeline() const
{
    return m_draft ? m_draft->draft().showFreeTimeOnTimeline : true;
}

int SettingsPageModel::minFreeTimeMinutes() const
{
    return int(m_draft ? m_draft->draft().minFreeTimeMinutes : SettingsModel().minFreeTimeMinutes);
}

bool SettingsPageModel::autoGenerateTasks() const
{
    return m_draft ? m_draft->draft().autoGenerateTasks : true;
}

QVariantList SettingsPageModel::aboutLinks() const
{
    QVariantList links;
    for (const AboutLink &link : aboutLinkTable) {
        // Tests the first character: an empty address starts with the terminating zero. The
        // pointer itself must not be null.
        if (!*link.address)
            continue;
        links << QVariantMap{
            {QStringLiteral("label"), tr(link.label)},
            {QStringLiteral("address"), QString::fromUtf8(link.address)},
            {QStringLiteral("description"), link.description ? tr(link.description) : QString()},
        };
    }
    return links;
}

// Callers' lambdas use m_draft unchecked, which holds because the change does not run without a
// working copy. Exceptions end here, so the invokable setters built on this do not throw into QML
// when storing fails.
void SettingsPageModel::storeAtOnce(const std::function<void()> &change)
{
    if (!m_draft)
        return;
    try {
        change();
    } catch (...) {
        // The working copy and the run's settings hold the new value; only storing it failed.
        if (m_logger)
            m_logger->error(QStringLiteral("The settings were not stored: ") + describeError(std::current_exception()),
                            QStringLiteral("settings"));
    }
}

void SettingsPageModel::setLocale(const QString &code)
{
    storeAtOnce([&] { m_draft->setLocale(code); });
}

void SettingsPageModel::setTimezone(const QString &zone)
{
    // An empty name is ignored, so a zone once set can be replaced but not cleared through this
    // setter.
    if (zone.isEmpty())
        return;
    storeAtOnce([&] { m_draft->setTimezone(zone); });
}

void SettingsPageModel::setDayStartTime(int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return;
    storeAtOnce([&] { m_draft->setDayStartTime(dayStartTimeOf(hour, minute)); });
}

void SettingsPageModel::setThemeMode(int mode)
{
    // The number from QML is an index into the enum's values, so their order is part of the
    // contract with the page. A mode equal to the count is already out of range and ignored.
    const auto modes = enumValues<ThemeMode>();
    if (mode < 0 || mode >= int(modes.size()))
        return;
    storeAtOnce([&] { m_draft->setThemeMode(modes[size_t(mode)]); });
}

void SettingsPageModel::setThemeColor(quint32 argb)
{
    storeAtOnce([&] { m_draft->setThemeColor(argb); });
}

void SettingsPageModel::setAutoGenerateTasks(bool on)
{
    storeAtOnce([&] { m_draft->setAutoGenerateTasks(on); });
}

void SettingsPageModel::setBackground(bool dark, const std::optional<QString> &value)
{
    // An empty path counts as no image, so "" is not stored as if it were a file; the getters turn
    // none back into "".
    const std::optional<QString> stored = value && value->isEmpty() ? std::nullopt : value;
    storeAtOnce([&] {
        if (dark)
            m_draft->setBackgroundImageDark(stored);
        else
            m_draft->setBackgroundImage(stored);
    });
}

void SettingsPageModel::setCoordinateText(const QString &text, bool latitude)
{
    if (!m_draft)
        return;
    // The limit is the largest absolute value in degrees, 90 for a latitude and 180 for a
    // longitude. The working copy is touched only when the entry says so, while the message is
    // renewed on each call, which also clears an old one.
    const CoordinateEntry entry = readCoordinate(text, latitude ? 90 : 180);
    if (entry.changes) {
        if (latitude)
            m_draft->setLatitude(entry.value);
        else
            m_draft->setLongitude(entry.value);
    }
    (latitude ? m_latitudeError : m_longitudeError) = entry.invalid ? tr("Invalid") : QString();
    Q_EMIT fieldErrorsChanged();
}

void SettingsPageModel::setLatitudeText(const QString &text)
{
    setCoordinateText(text, true);
}

void SettingsPageModel::setLongitudeText(const QString &text)
{
    setCoordinateText(text, false);
}

void SettingsPageModel::setMinTimeTakenText(const QString &text)
{
    if (!m_draft)
        return;
    // The text is kept beside the working copy because validate() must judge what the field shows,
    // which may not be a number at all.
    m_minTimeText = text;
    m_draft->setExportTaskMinTimeTakenMinutes(text);
    m_minTimeError = countFieldError(text);
    Q_EMIT fieldErrorsChanged();
}

QString SettingsPageModel::countFieldError(const QString &text)
{
    // There is no default case, so compilers that check switches over enums can point out a new
    // problem kind. notANumber leaves the switch for the general message below.
    switch (retentionTextProblem(text)) {
    case RetentionTextProblem::ok:
        return QString();
    case RetentionTextProblem::tooLarge:
        return tr("Must be at most %1").arg(maxRetentionCount);
    case RetentionTextProblem::notANumber:
        break;
    }
    return tr("Must be a non-negative integer");
}

bool SettingsPageModel::readDaysField(NumberField &field, const QString &text)
{
    // validate() passes field.text itself as the text, so this can be a self-assignment, which
    // QString allows.
    field.text = text;
    const bool reads = parseRetentionDays(text).has_value();
    field.error = countFieldError(text);
    Q_EMIT fieldErrorsChanged();
    return reads;
}

void SettingsPageModel::setLogCleanupText(const QString &text)
{
    if (!m_draft)
        return;
    m_draft->setLogCleanupDays(text);
    readDaysField(m_logCleanup, text);
}

void SettingsPageModel::setTrashCleanupText(const QString &text)
{
    if (!m_draft)
        return;
    m_draft->setTrashCleanupDays(text);
    readDaysField(m_trashCleanup, text);
}

void SettingsPageModel::setSeparatorText(const QString &text)
{
    if (m_draft)
        m_draft->setSeparator(text);
}

void SettingsPageModel::setColonText(const QString &text)
{
    if (m_draft)
        m_draft->setColon(text);
}

void SettingsPageModel::setTimelinePosition(int position)
{
    // As with the theme mode, the position is an index into the enum's values; one outside them
    // leaves the working copy as it is.
    const auto positions = enumValues<TimelinePosition>();
    if (m_draft && position >= 0 && position < int(positions.size()))
        m_draft->setTimelinePosition(positions[size_t(position)]);
}

void SettingsPageModel::setShowFreeTimeOnTimeline(bool on)
{
    if (m_draft)
        m_draft->setShowFreeTimeOnTimeline(on);
}

void SettingsPageModel::setMinFreeTimeText(const QString &text)
{
    if (m_draft)
        m_draft->setMinFreeTimeMinutes(text);
}

QString SettingsPageModel::minFreeTimeError(const QString &text) const
{
    return parseMinFreeTimeMinutes(text) ? QString() : tr("Must be between 1 and 120");
}

bool SettingsPageModel::darkCheckOn(quint32 argb)
{
    // Relative luminance of the sRGB colour.
    const auto channel = [](quint32 value) {
        // The mask drops whatever lies above the wanted channel: 0xFF4CAF50 shifted right by 16 is
        // 0xFF4C, of which 0x4C is red. Alpha therefore plays no part in the result.
        const double c = double(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Green weighs most. The swatch 0xFF4CAF50 gives about 0.33 and so a white icon; yellow,
    // 0xFFFFFF00, gives 0.2126 + 0.7152 = 0.9278 and so a black one.
    const double luminance = 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
    return luminance > 0.5;
}

void SettingsPageModel::setErrorText(const QString &text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

bool SettingsPageModel::validate()
{
    if (!m_draft)
        return false;
    // The task summary and data management forms: each field shows its own message.
    bool fieldsRead = true;
    // The minimum time is not a NumberField, so its message is set here and announced by the
    // signal below, whereas readDaysField() signals for itself.
    if (!parseRetentionDays(m_minTimeText)) {
        m_minTimeError = countFieldError(m_minTimeText);
        fieldsRead = false;
    }
    // The call stands before && on purpose: the other way round, one refused field would
    // short-circuit the check of the next and its message would not appear.
    for (NumberField *field : {&m_logCleanup, &m_trashCleanup})
        fieldsRead = readDaysField(*field, field->text) && fieldsRead;
    if (!fieldsRead) {
        Q_EMIT fieldErrorsChanged();
        return false;
    }
    const QStringList problems = validateLocationSettings(m_draft->draft());
    if (!problems.isEmpty()) {
        QStringList shown;
        // The problems arrive as English source texts and are translated here by lookup, so their
        // wording must match locationTexts exactly or they show untranslated.
        for (const QString &problem : problems)
            shown << tr(problem.toUtf8().constData());
        setErrorText(shown.join(QLatin1Char('\n')));
        return false;
    }
    setErrorText(QString());
    return true;
}

bool SettingsPageModel::saveDraft()
{
    // Needs a working copy. saveAndClose() checks for one, and runLeave() gets here only after
    // hasChanges() and validate(), which are both false without one.
    try {
        m_draft->saveDraft();
        return true;
    } catch (...) {
        const QString reason = describeError(std::current_exception());
        if (m_logger)
            m_logger->error(QStringLiteral("The settings were not stored: ") + reason, QStringLiteral("settings"));
        setErrorText(tr("Error") + QStringLiteral(": ") + reason);
        return false;
    }
}

void SettingsPageModel::saveAndClose()
{
    // The order matters: nothing is validated or stored while the leave question is open, and
    // nothing is stored that does not validate. Without a shown port the settings are still stored
    // and only the closing is skipped.
    if (!m_draft || m_leaving || !validate() || !saveDraft())
        return;
    if (m_port && m_port->isShown())
        m_port->close();
}

void SettingsPageModel::cancel()
{
    // Ignored while the leave question is open, which then decides about closing. Changes already
    // stored at once are not taken back.
    if (m_port && m_port->isShown() && !m_leaving)
        m_port->close();
}

void SettingsPageModel::confirmLeave()
{
    // A second Back while the question is open is told false immediately instead of opening
    // another question.
    if (m_leaving) {
        Q_EMIT leaveEnded(false);
        return;
    }
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle, so
    // this returns at the first real wait.
    runLeave();
}

QCoro::Task<void> SettingsPageModel::runLeave()
{
    if (!m_port || !m_port->isShown()) {
        Q_EMIT leaveEnded(false);
        co_return;
    }
    if (!hasChanges()) {
        // The signal goes out before close(), and the model is not used after it, as closing ends
        // the page this model serves.
        Q_EMIT leaveEnded(true);
        m_port->close();
        co_return;
    }
    // The page, its model and its port can be destroyed while the question is open. These guards
    // live in the coroutine's frame and turn null then, so they can be tested where members could
    // not.
    QPointer<SettingsPageModel> self(this);
    QPointer<ScreenPort> port = m_port;
    m_leaving = true;
    // No answer keeps the page open. False skips validate() and saveDraft() and closes without
    // saving; true closes only when both succeed.
    const std::optional<bool> answer = co_await port->askUnsavedChanges(false);
    if (!self)
        co_return;
    // Cleared before the answer is handled, so that a page that stays open accepts Save, Cancel
    // and Back again.
    m_leaving = false;
    // "Save" stores a working copy that validates and closes once it is stored; one that does not stays with its
    // messages, so that the edits are not lost.
    if (!port || !port->isShown() || !answer || (*answer && (!validate() || !saveDraft()))) {
        Q_EMIT leaveEnded(false);
        co_return;
    }
    Q_EMIT leaveEnded(true);
    port->close();
}

void copyWithNotice(ScreenPort *port, const QString &text)
{
    if (!port || !port->isShown())
        return;
    port->clipboard().setText(text);
    port->showMessage(SettingsPageModel::tr("Copied to clipboard"));
}

void SettingsPageModel::copyLink(const QString &address)
{
    // m_port becomes null by itself when the port is destroyed, and copyWithNotice() does nothing
    // for null.
    copyWithNotice(m_port, address);
}

void SettingsPageModel::openLicenses()
{
    // The licences page answers nothing; the push runs on by itself.
    if (m_port && m_port->isShown())
        m_port->pushNamedForResult(QStringLiteral("license"), {});
}

void SettingsPageModel::openIntroduction()
{
    if (m_port && m_port->isShown())
        m_port->pushNamedForResult(QStringLiteral("introView"), {});
}

} // namespace zmk
