#pragma once

// The view model of the settings page ("/settings"): the page's working copy (settings/settings_draft.h) made from
// the scope of its QML engine when the page opens, the fields' texts and their messages, the page's Save, Cancel
// and leave flows on its screen port, and the About card's links.
//
// What the page shows comes from the working copy; the text fields keep their own texts (the working copy takes a
// text only when it reads), so that a field with letters in it still shows them while the working copy keeps the
// last number. Changes stored at once reach the window through the scope's settings (the shell applies them).
//
// Save and the leave question's "Save" store a working copy only when it validates, and close the page only once
// it was stored: a refused or failed save keeps the page open with its messages, so that no edit is lost.

#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "settings/settings_draft.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class Logger;

// A copy button of the settings pages: `text` on the port's clipboard and "Copied to clipboard" for 4 seconds, only
// while the port's page is shown.
void copyWithNotice(ScreenPort *port, const QString &text);

class SettingsPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's screen port (a ScreenPort): the leave question, closing, the clipboard and messages.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The working copy exists (the page found its scope).
    Q_PROPERTY(bool ready READ ready NOTIFY draftChanged)
    // A field kept for Save differs from the settings the page opened with: "Cancel" and "Save" show.
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY draftChanged)
    // The location's problems under the list, one per line; empty without.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

    // Language & Region.
    Q_PROPERTY(QString locale READ locale NOTIFY draftChanged)
    // The zone name; empty when none is set.
    Q_PROPERTY(QString timezone READ timezone NOTIFY draftChanged)
    // The day start in force as "HH:MM" (06:00 when none is set), and its hour and minute.
    Q_PROPERTY(QString dayStartText READ dayStartText NOTIFY draftChanged)
    Q_PROPERTY(int dayStartHour READ dayStartHour NOTIFY draftChanged)
    Q_PROPERTY(int dayStartMinute READ dayStartMinute NOTIFY draftChanged)
    // The coordinate fields' texts when the page opened ("" for none) and their messages ("Invalid" or "").
    Q_PROPERTY(QString initialLatitudeText READ initialLatitudeText CONSTANT)
    Q_PROPERTY(QString initialLongitudeText READ initialLongitudeText CONSTANT)
    Q_PROPERTY(QString latitudeError READ latitudeError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString longitudeError READ longitudeError NOTIFY fieldErrorsChanged)

    // Appearance: the mode as 0 system, 1 light, 2 dark; the colour as an ARGB number.
    Q_PROPERTY(int themeMode READ themeMode NOTIFY draftChanged)
    Q_PROPERTY(quint32 themeColor READ themeColor NOTIFY draftChanged)
    // The six theme colours offered, ARGB numbers in their order.
    Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY draftChanged)
    Q_PROPERTY(QString backgroundImageDark READ backgroundImageDark NOTIFY draftChanged)
    // 0 left, 1 right, 2 none.
    Q_PROPERTY(int timelinePosition READ timelinePosition NOTIFY draftChanged)
    Q_PROPERTY(bool showFreeTimeOnTimeline READ showFreeTimeOnTimeline NOTIFY draftChanged)
    Q_PROPERTY(int minFreeTimeMinutes READ minFreeTimeMinutes NOTIFY draftChanged)

    // Task Generation.
    Q_PROPERTY(bool autoGenerateTasks READ autoGenerateTasks NOTIFY draftChanged)

    // Task Summary Settings: the fields' texts when the page opened and the minimum time's message.
    Q_PROPERTY(QString initialMinTimeTakenText READ initialMinTimeTakenText CONSTANT)
    Q_PROPERTY(QString initialSeparatorText READ initialSeparatorText CONSTANT)
    Q_PROPERTY(QString initialColonText READ initialColonText CONSTANT)
    Q_PROPERTY(QString minTimeTakenError READ minTimeTakenError NOTIFY fieldErrorsChanged)

    // Data Management: the two clean-up fields' texts when the page opened and their messages.
    Q_PROPERTY(QString initialLogCleanupText READ initialLogCleanupText CONSTANT)
    Q_PROPERTY(QString initialTrashCleanupText READ initialTrashCleanupText CONSTANT)
    Q_PROPERTY(QString logCleanupError READ logCleanupError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString trashCleanupError READ trashCleanupError NOTIFY fieldErrorsChanged)

    // The About card's links whose address the build sets: { label, address, description } each.
    Q_PROPERTY(QVariantList aboutLinks READ aboutLinks CONSTANT)

public:
    explicit SettingsPageModel(QObject *parent = nullptr);
    ~SettingsPageModel() override;

    // Makes the working copy from the scope's settings (QML: the engine's scope). The scope outlives the model.
    void attach(ProviderContainer &scope);

    // The working copy is made before the page's bindings first read it, so that the fields start from it.
    void classBegin() override;
    void componentComplete() override {}

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    ScreenPort *screenPort() const { return m_port; }

    bool ready() const { return m_draft != nullptr; }
    bool hasChanges() const { return m_draft && m_draft->hasChanges(); }
    QString errorText() const { return m_errorText; }
    // The working copy (none before attach).
    SettingsDraftNotifier *draft() const { return m_draft.get(); }

    QString locale() const;
    QString timezone() const;
    QString dayStartText() const;
    int dayStartHour() const;
    int dayStartMinute() const;
    QString initialLatitudeText() const { return m_initialLatitude; }
    QString initialLongitudeText() const { return m_initialLongitude; }
    QString latitudeError() const { return m_latitudeError; }
    QString longitudeError() const { return m_longitudeError; }
    int themeMode() const;
    quint32 themeColor() const;
    QVariantList swatches() const;
    QString backgroundImage() const;
    QString backgroundImageDark() const;
    int timelinePosition() const;
    bool showFreeTimeOnTimeline() const;
    int minFreeTimeMinutes() const;
    bool autoGenerateTasks() const;
    QString initialMinTimeTakenText() const { return m_initialMinTime; }
    QString initialSeparatorText() const { return m_initialSeparator; }
    QString initialColonText() const { return m_initialColon; }
    QString minTimeTakenError() const { return m_minTimeError; }
    QString initialLogCleanupText() const { return m_logCleanup.initial; }
    QString initialTrashCleanupText() const { return m_trashCleanup.initial; }
    QString logCleanupError() const { return m_logCleanup.error; }
    QString trashCleanupError() const { return m_trashCleanup.error; }
    QVariantList aboutLinks() const;

    // Stored at once.
    Q_INVOKABLE void setLocale(const QString &code);
    Q_INVOKABLE void setTimezone(const QString &zone);
    Q_INVOKABLE void setDayStartTime(int hour, int minute);
    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setThemeColor(quint32 argb);
    Q_INVOKABLE void setAutoGenerateTasks(bool on);
    // A side's background (none: cleared), stored at once; the tiles call it.
    void setBackground(bool dark, const std::optional<QString> &value);

    // The working copy only; each takes the field's text as typed.
    Q_INVOKABLE void setLatitudeText(const QString &text);
    Q_INVOKABLE void setLongitudeText(const QString &text);
    Q_INVOKABLE void setMinTimeTakenText(const QString &text);
    Q_INVOKABLE void setSeparatorText(const QString &text);
    Q_INVOKABLE void setColonText(const QString &text);
    Q_INVOKABLE void setLogCleanupText(const QString &text);
    Q_INVOKABLE void setTrashCleanupText(const QString &text);
    Q_INVOKABLE void setTimelinePosition(int position);
    Q_INVOKABLE void setShowFreeTimeOnTimeline(bool on);
    Q_INVOKABLE void setMinFreeTimeText(const QString &text);
    // The minimum free time field's message for a text: "Must be between 1 and 120", or "".
    Q_INVOKABLE QString minFreeTimeError(const QString &text) const;

    // Whether a check icon on a swatch is black (the colour's relative luminance is above 0.5) rather than white.
    Q_INVOKABLE static bool darkCheckOn(quint32 argb);

    // The forms' fields and the location: false, with the messages shown, when something is refused.
    Q_INVOKABLE bool validate();
    // The app bar's "Save": validates, stores the working copy and closes the page; returns at once.
    Q_INVOKABLE void saveAndClose();
    // The app bar's "Cancel": closes at once, storing nothing more.
    Q_INVOKABLE void cancel();
    // Back (the app bar's arrow, Escape): closes a page without unsaved changes, else asks first; returns at once.
    Q_INVOKABLE void confirmLeave();
    // An About row's copy button: the address on the clipboard and "Copied to clipboard" for 4 seconds.
    Q_INVOKABLE void copyLink(const QString &address);
    // The About card's two rows: the licences page and the introduction, on top of this page.
    Q_INVOKABLE void openLicenses();
    Q_INVOKABLE void openIntroduction();

Q_SIGNALS:
    void portChanged();
    void draftChanged();
    void errorTextChanged();
    void fieldErrorsChanged();
    // The back flow is over: `closed` when the page closes (told just before it does), false when it stays.
    void leaveEnded(bool closed);

private:
    QCoro::Task<void> runLeave();
    // A typed latitude (or longitude) into the working copy, and its field's message.
    void setCoordinateText(const QString &text, bool latitude);
    // Stores the working copy; false (the failure shown under the list) when the store refused it.
    bool saveDraft();
    // Runs a change stored at once; a failed store is logged, the new value applies for this run.
    void storeAtOnce(const std::function<void()> &change);
    void setErrorText(const QString &text);

    // A whole-number field of the page: its text as typed and its message.
    struct NumberField
    {
        QString initial, text, error;
    };
    // Takes `text` into `field` and sets its message; true when it reads as a number of days.
    bool readDaysField(NumberField &field, const QString &text);
    // The message under a clean-up days or minimum time field: "" when the text reads.
    static QString countFieldError(const QString &text);

    ProviderContainer *m_scope = nullptr;
    std::shared_ptr<Logger> m_logger;
    QPointer<ScreenPort> m_port;
    std::unique_ptr<SettingsDraftNotifier> m_draft;
    int m_listener = 0;
    bool m_leaving = false;
    QString m_errorText;
    QString m_initialLatitude, m_initialLongitude, m_latitudeError, m_longitudeError;
    QString m_initialMinTime, m_initialSeparator, m_initialColon, m_minTimeText, m_minTimeError;
    NumberField m_logCleanup, m_trashCleanup;
};

} // namespace zmk
