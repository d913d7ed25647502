#pragma once

#include "task/countdown/countdown_panel.h"
#include "task_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace zmk {

class AlertSound;

// The countdown panel and a row's countdown badge (CountdownPanel.qml, CountdownBadge.qml): they follow the
// task's timer record in the countdown service, show what task/countdown/countdown_panel.h decides for its
// state, and run its buttons. Every change of the record moves `revision`, which restarts the clock.
class CountdownPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The task whose timer is shown, as URL text.
    Q_PROPERTY(QString taskUuid READ taskUuid WRITE setTaskUuid NOTIFY recordChanged)
    // The compact form (clock only).
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY viewChanged)
    // The edit state "Complete" writes the time taken into.
    Q_PROPERTY(zmk::TaskEditModel *editState READ editState WRITE setEditState NOTIFY editStateChanged)
    // The size of the badge form.
    Q_PROPERTY(int badgeSize READ badgeSize WRITE setBadgeSize NOTIFY viewChanged)

    Q_PROPERTY(bool available READ available NOTIFY viewChanged)
    // The record's state name ("preparation", …); empty without a record.
    Q_PROPERTY(QString state READ state NOTIFY viewChanged)
    Q_PROPERTY(bool active READ active NOTIFY viewChanged)
    // The Adjust dialog is open.
    Q_PROPERTY(bool adjusting READ adjusting NOTIFY viewChanged)
    Q_PROPERTY(int revision READ revision NOTIFY viewChanged)
    // The message of the last button that failed; empty while none did.
    Q_PROPERTY(QString error READ error NOTIFY viewChanged)

    // --- the clock of the panel ---
    Q_PROPERTY(bool clockVisible READ clockVisible NOTIFY viewChanged)
    Q_PROPERTY(QString clockMode READ clockMode NOTIFY viewChanged)
    Q_PROPERTY(double clockInitialMs READ clockInitialMs NOTIFY viewChanged)
    Q_PROPERTY(double clockTotalMs READ clockTotalMs NOTIFY viewChanged)
    // Negative for no limit.
    Q_PROPERTY(double clockLimitMs READ clockLimitMs NOTIFY viewChanged)
    Q_PROPERTY(int clockHeight READ clockHeight NOTIFY viewChanged)
    Q_PROPERTY(bool clockRing READ clockRing NOTIFY viewChanged)
    Q_PROPERTY(int clockTextSize READ clockTextSize NOTIFY viewChanged)
    // "none", "leadIn", "ringsAt" or "plusTarget".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY viewChanged)
    Q_PROPERTY(QString ringsAtText READ ringsAtText NOTIFY viewChanged)
    // The target in countdown form, for "+" and the target.
    Q_PROPERTY(QString targetText READ targetText NOTIFY viewChanged)
    // "countDownFrom", "countUpFrom" or "countUp".
    Q_PROPERTY(QString leadInText READ leadInText NOTIFY viewChanged)
    Q_PROPERTY(QString startValueText READ startValueText NOTIFY viewChanged)
    // "none", "toCountUp" or "toCountDown".
    Q_PROPERTY(QString initSwitch READ initSwitch NOTIFY viewChanged)

    // --- the badge ---
    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY viewChanged)
    Q_PROPERTY(QString badgeMode READ badgeMode NOTIFY viewChanged)
    Q_PROPERTY(double badgeInitialMs READ badgeInitialMs NOTIFY viewChanged)
    Q_PROPERTY(double badgeLimitMs READ badgeLimitMs NOTIFY viewChanged)

    // --- the controls ---
    Q_PROPERTY(bool preparationRow READ preparationRow NOTIFY viewChanged)
    Q_PROPERTY(bool controlRow READ controlRow NOTIFY viewChanged)
    // "pause", "resume" or "continueCounting".
    Q_PROPERTY(QString pauseButton READ pauseButton NOTIFY viewChanged)
    Q_PROPERTY(bool autoContinueSwitch READ autoContinueSwitch NOTIFY viewChanged)
    Q_PROPERTY(bool autoContinue READ autoContinue NOTIFY viewChanged)

public:
    explicit CountdownPanelModel(QObject *parent = nullptr);
    ~CountdownPanelModel() override;

    // The sound of every panel; the program's own WAV unless a test installs another (not owned; nullptr
    // restores the program's).
    static void setAlertSound(AlertSound *sound);

    QString taskUuid() const { return m_taskUuid; }
    void setTaskUuid(const QString &uuid);
    // Shows this record (the edit page that has it already).
    void setRecord(CountdownPtr record);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    TaskEditModel *editState() const { return m_editState; }
    void setEditState(TaskEditModel *state);
    int badgeSize() const { return m_badgeSize; }
    void setBadgeSize(int size);

    bool available() const { return m_record != nullptr; }
    QString state() const;
    bool active() const { return m_record && m_record->isActive(); }
    bool adjusting() const { return m_adjusting; }
    int revision() const { return m_revision; }
    QString error() const { return m_error; }

    bool clockVisible() const { return m_clock.has_value(); }
    QString clockMode() const;
    double clockInitialMs() const;
    double clockTotalMs() const;
    double clockLimitMs() const;
    int clockHeight() const { return m_clock ? m_clock->height : 0; }
    bool clockRing() const { return m_clock && m_clock->ring; }
    int clockTextSize() const { return m_clock ? m_clock->textSize : clockTimeTextSize; }
    QString subtitle() const;
    QString ringsAtText() const;
    QString targetText() const;
    QString leadInText() const;
    QString startValueText() const;
    QString initSwitch() const;

    bool badgeVisible() const { return m_badge.has_value(); }
    QString badgeMode() const;
    double badgeInitialMs() const;
    double badgeLimitMs() const;

    bool preparationRow() const { return m_record && m_controls.preparationRow; }
    bool controlRow() const { return m_record && m_controls.controlRow; }
    QString pauseButton() const { return enumName(m_controls.pauseButton); }
    bool autoContinueSwitch() const { return m_record && m_controls.autoContinueSwitch; }
    bool autoContinue() const { return m_controls.autoContinue; }

    // "Start Now".
    Q_INVOKABLE void startNow();
    // "Adjust": freezes the lead-in and answers what the duration picker opens with: { initialSeconds,
    // maximumSeconds } (no maximum, -1, for a count-up).
    Q_INVOKABLE QVariantMap beginAdjust();
    // The picker closed with seconds, or with undefined when dismissed.
    Q_INVOKABLE void finishAdjust(const QVariant &seconds);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void complete();
    Q_INVOKABLE void pressPauseButton();
    Q_INVOKABLE void setAutoContinue(bool value);
    Q_INVOKABLE void toggleInitPositive();
    // The panel's clock reached its limit: the lead-in ends, or the countdown reached zero.
    Q_INVOKABLE void clockReachedLimit();

Q_SIGNALS:
    void recordChanged();
    void viewChanged();
    void editStateChanged();
    // The countdown was stopped or completed: the page drops the panel.
    void finished();
    // The alert sound was played (the countdown reached zero).
    void alertPlayed();

private:
    void follow(CountdownPtr record);
    void refresh();
    // Runs a button's step; a failure is kept in `error`.
    template<typename F> void run(const char *step, F &&f);
    CountdownPanelActions actions();

    QString m_taskUuid;
    CountdownPtr m_record;
    int m_listener = 0;
    bool m_compact = false;
    bool m_adjusting = false;
    int m_badgeSize = 28;
    int m_revision = 0;
    QString m_error;
    QPointer<TaskEditModel> m_editState;
    std::optional<CountdownClockInputs> m_clock;
    std::optional<CountdownClockInputs> m_badge;
    CountdownPanelControls m_controls;
};

} // namespace zmk
