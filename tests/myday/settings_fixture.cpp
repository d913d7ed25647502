/*
 * Puts the scope's settings and intro flag into known states for QML tests and reads back what was
 * stored. Settings changes go through the settings notifier, while the stored record is loaded
 * from the settings repository, so a test sees what was persisted rather than what the notifier
 * holds. The intro flag is written straight to the preferences store, and the intro state follows
 * only when it is loaded again. Starting a first run installs a system locale that stays in place
 * until the run is ended or the fixture is destroyed.
 */
#include "settings_fixture.h"

#include "model/date_helpers.h"
#include "settings/settings_repository.h"
#include "state/intro_state.h"
#include "state/providers.h"

#include <QColor>
#include <QImage>

namespace zmk::testing {

namespace {

// An invalid QVariant reaches QML as undefined, so a stored empty string stays distinct from no
// value.
QVariant optionalValue(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Keeps a stored 0, such as a latitude on the equator, apart from no value.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

SettingsFixture::SettingsFixture(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

void SettingsFixture::reset(const QString &background, const QString &darkBackground)
{
    const auto orNone = [](const QString &text) {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    m_scope.notifier(settingsProvider)->plain().update([&](const SettingsModel &) {
        // Builds on a fresh SettingsModel and ignores the current one, so nothing an earlier test
        // changed survives.
        return SettingsModel{}.copyWith([&](SettingsModel &m) {
            m.timezone = QStringLiteral("UTC");
            m.locale = QStringLiteral("en");
            m.themeMode = ThemeMode::light;
            m.backgroundImage = orNone(background);
            m.backgroundImageDark = orNone(darkBackground);
        });
    });
}

void SettingsFixture::startFirstRun(const QString &systemLocale)
{
    // Destroys the previous locale override first: assigning alone would construct the new one
    // while the old still existed, and run the old one's destructor last.
    m_systemLocale.reset();
    m_systemLocale = std::make_unique<ScopedSystemLocale>(SystemLocale{systemLocale, {systemLocale}});
    PreferencesStore &store = *m_scope.read(sharedPreferencesProvider);
    store.remove(IntroState::introDoneKey);
    // Clears just the language; the other settings keep their current values.
    m_scope.notifier(settingsProvider)->plain().update([](const SettingsModel &current) {
        return current.copyWith([](SettingsModel &m) { m.locale = QString(); });
    });
    // Must come after the removal above, since it reads the flag from the store.
    m_scope.read(introStateProvider)->load(store);
}

void SettingsFixture::endFirstRun()
{
    // The language cleared by startFirstRun stays empty here; reset() sets it to English again.
    m_systemLocale.reset();
    PreferencesStore &store = *m_scope.read(sharedPreferencesProvider);
    store.setBool(IntroState::introDoneKey, true);
    m_scope.read(introStateProvider)->load(store);
}

QVariant SettingsFixture::storedIntroDone() const
{
    const std::optional<bool> done = m_scope.read(sharedPreferencesProvider)->getBool(IntroState::introDoneKey);
    return done ? QVariant(*done) : QVariant();
}

void SettingsFixture::forgetStoredIntroDone()
{
    m_scope.read(sharedPreferencesProvider)->remove(IntroState::introDoneKey);
}

QVariantMap SettingsFixture::stored() const
{
    const SettingsModel s = m_scope.read(settingsRepositoryProvider)->load();
    return {
        {QStringLiteral("locale"), s.locale},
        {QStringLiteral("timezone"), s.timezone.value_or(QString())},
        {QStringLiteral("dayStart"), s.dayStartTime ? formatHourMinute(*s.dayStartTime) : QString()},
        {QStringLiteral("themeMode"), enumName(s.themeMode)},
        {QStringLiteral("themeColor"), QVariant::fromValue(double(s.themeColor))},
        {QStringLiteral("backgroundImage"), s.backgroundImage.value_or(QString())},
        {QStringLiteral("backgroundImageDark"), s.backgroundImageDark.value_or(QString())},
        {QStringLiteral("latitude"), optionalValue(s.latitude)},
        {QStringLiteral("longitude"), optionalValue(s.longitude)},
        {QStringLiteral("exportTaskMinTimeTakenMinutes"), double(s.exportTaskMinTimeTakenMinutes)},
        {QStringLiteral("separator"), optionalValue(s.separator)},
        {QStringLiteral("colon"), optionalValue(s.colon)},
        {QStringLiteral("autoGenerateTasks"), s.autoGenerateTasks},
        {QStringLiteral("timelinePosition"), enumName(s.timelinePosition)},
        {QStringLiteral("showFreeTimeOnTimeline"), s.showFreeTimeOnTimeline},
        {QStringLiteral("minFreeTimeMinutes"), double(s.minFreeTimeMinutes)},
        {QStringLiteral("logCleanupDays"), double(s.logCleanupDays)},
        {QStringLiteral("trashCleanupDays"), double(s.trashCleanupDays)},
    };
}

QUrl SettingsFixture::writePicture()
{
    // Every call rewrites the same picked.png, so the URL stays the same; the file goes when
    // m_pictures is destroyed with the fixture.
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(QColor(0x34, 0x56, 0x78));
    const QString path = m_pictures.filePath(QStringLiteral("picked.png"));
    if (!picture.save(path, "PNG"))
        qFatal("The test picture cannot be written");
    return QUrl::fromLocalFile(path);
}

} // namespace zmk::testing
