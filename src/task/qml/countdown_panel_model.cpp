/*
 * Binds a countdown record to its panel and badge and turns button presses into steps on that
 * record. setTaskUuid() or setRecord() picks the record, follow() moves the listener to it, and
 * refresh() recomputes the clock, badge and controls into the fields that many getters read.
 * Buttons go through run(), which builds the actions afresh, keeps a failure's message and
 * refreshes again. When the displayed clock runs out, clockReachedLimit() picks the next step from
 * the clock inputs last computed.
 */
#include "countdown_panel_model.h"

#include "alert_sound.h"
#include "day_items_context.h"
#include "platform/errors.h"
#include "task/countdown/countdown_service.h"
#include "task_edit_model.h"

namespace zmk {

namespace {

AlertSound *g_testSound = nullptr;

AlertSound &alertSound()
{
    if (g_testSound)
        return *g_testSound;
    // Created when first needed and then shared by every panel until the program ends; while a
    // test's sound is installed, this line is not reached.
    static const std::unique_ptr<AlertSound> sound = createCountdownAlertSound();
    return *sound;
}

double toMs(Duration d)
{
    return double(d.count()) / 1000.0;
}

double limitMsOf(const std::optional<CountdownClockInputs> &in)
{
    // A missing clock and a clock without a limit both give -1, which CountdownClockState reads as
    // no limit.
    return in && in->limit ? toMs(*in->limit) : -1;
}

} // namespace

CountdownPanelModel::CountdownPanelModel(QObject *parent) : QObject(parent) {}

CountdownPanelModel::~CountdownPanelModel()
{
    // The listener captures this object, so it has to be removed from the record before the object
    // goes.
    follow(nullptr);
}

void CountdownPanelModel::setAlertSound(AlertSound *sound)
{
    g_testSound = sound;
}

void CountdownPanelModel::setTaskUuid(const QString &uuid)
{
    // The same task is looked up again as long as no record was found for it, so setting it once
    // more can pick up a timer created since.
    if (uuid == m_taskUuid && m_record)
        return;
    m_taskUuid = uuid;
    CountdownPtr record;
    try {
        if (!uuid.isEmpty())
            record = CountdownService::instance().getCountdown(Uuid::fromUrlText(uuid));
    } catch (const std::exception &e) {
        m_error = DayItemsContext::messageOf(e);
        DayItemsContext::instance()->reportFailure(QStringLiteral("countdown"), e);
    }
    // After an empty id or a failed lookup the record is null, which clears the panel instead of
    // leaving the previous task's timer on it.
    follow(record);
    Q_EMIT recordChanged();
}

void CountdownPanelModel::setRecord(CountdownPtr record)
{
    m_taskUuid = record ? record->taskUuid().toUrlText() : QString();
    follow(std::move(record));
    Q_EMIT recordChanged();
}

void CountdownPanelModel::follow(CountdownPtr record)
{
    // The listener number belongs to the old record, so it is given back before m_record and
    // m_listener are overwritten.
    if (m_record)
        m_record->removeListener(m_listener);
    m_record = std::move(record);
    if (m_record)
        m_listener = m_record->addListener([this] { refresh(); });
    refresh();
}

void CountdownPanelModel::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    refresh();
}

void CountdownPanelModel::setEditState(TaskEditModel *state)
{
    if (state == m_editState)
        return;
    m_editState = state;
    Q_EMIT editStateChanged();
}

void CountdownPanelModel::setBadgeSize(int size)
{
    if (size == m_badgeSize)
        return;
    m_badgeSize = size;
    refresh();
}

void CountdownPanelModel::refresh()
{
    m_clock.reset();
    m_badge.reset();
    m_controls = {};
    if (m_record) {
        m_clock = panelClockInputs(*m_record, m_adjusting, m_compact);
        m_badge = badgeClockInputs(*m_record, m_badgeSize);
        m_controls = panelControls(*m_record);
    }
    // Moved even when the computed inputs are equal to the last ones: their setters would ignore
    // equal values, and the changed revision is what restarts the clock then.
    ++m_revision;
    Q_EMIT viewChanged();
}

QString CountdownPanelModel::state() const
{
    return m_record ? enumName(m_record->state()) : QString();
}

QString CountdownPanelModel::clockMode() const
{
    return m_clock ? enumName(m_clock->mode) : QStringLiteral("paused");
}

double CountdownPanelModel::clockInitialMs() const
{
    return m_clock ? toMs(m_clock->initial) : 0;
}

double CountdownPanelModel::clockTotalMs() const
{
    return m_clock ? toMs(m_clock->total) : 0;
}

double CountdownPanelModel::clockLimitMs() const
{
    return limitMsOf(m_clock);
}

QString CountdownPanelModel::subtitle() const
{
    return m_clock ? enumName(m_clock->subtitle) : QStringLiteral("none");
}

QString CountdownPanelModel::ringsAtText() const
{
    return m_record ? zmk::ringsAtText(*m_record) : QString();
}

QString CountdownPanelModel::targetText() const
{
    return m_record ? formatCountdown(m_record->targetDuration()) : QString();
}

QString CountdownPanelModel::leadInText() const
{
    return m_record ? enumName(leadInSubtitle(*m_record).text) : QString();
}

QString CountdownPanelModel::startValueText() const
{
    return m_record ? leadInSubtitle(*m_record).startValue : QString();
}

QString CountdownPanelModel::initSwitch() const
{
    return m_record ? enumName(leadInSubtitle(*m_record).switchButton) : QStringLiteral("none");
}

QString CountdownPanelModel::badgeMode() const
{
    return m_badge ? enumName(m_badge->mode) : QStringLiteral("paused");
}

double CountdownPanelModel::badgeInitialMs() const
{
    return m_badge ? toMs(m_badge->initial) : 0;
}

double CountdownPanelModel::badgeLimitMs() const
{
    return limitMsOf(m_badge);
}

// --- buttons ---

CountdownPanelActions CountdownPanelModel::actions()
{
    // The callbacks hold a guarded pointer, so one that runs after the model is deleted skips it;
    // the alert still sounds in that case.
    QPointer<CountdownPanelModel> self(this);
    return CountdownPanelActions(
        m_record, {[self] {
                       if (self)
                           Q_EMIT self->finished();
                   },
                   [self] {
                       alertSound().play();
                       if (self)
                           Q_EMIT self->alertPlayed();
                   },
                   [self](Duration d) {
                       // Without an edit state, or once it has been deleted, the time taken is not
                       // written anywhere.
                       if (self && self->m_editState)
                           self->m_editState->state().setTimeTaken(d);
                   }});
}

template<typename F> void CountdownPanelModel::run(const char *step, F &&f)
{
    try {
        // Thrown inside the try so that a press without a record is reported like any other failed
        // step.
        if (!m_record)
            throw StateError(QStringLiteral("No countdown"));
        CountdownPanelActions a = actions();
        f(a);
        m_error.clear();
    } catch (const std::exception &e) {
        m_error = DayItemsContext::messageOf(e);
        DayItemsContext::instance()->reportFailure(QString::fromLatin1(step), e);
    }
    // Runs after success and failure alike, so the view shows the new error text and a changed
    // m_adjusting even if the record itself told its listeners nothing.
    refresh();
}

void CountdownPanelModel::startNow()
{
    run("startNow", [](CountdownPanelActions &a) { a.startNow(); });
}

QVariantMap CountdownPanelModel::beginAdjust()
{
    QVariantMap picker;
    if (!m_record)
        return picker;
    // Cut to whole seconds: a target of 90.5 s opens the picker at 90, and for a countdown 90 is
    // also the maximum.
    const qint64 target = std::chrono::duration_cast<std::chrono::seconds>(m_record->targetDuration()).count();
    picker.insert(QStringLiteral("initialSeconds"), target);
    picker.insert(QStringLiteral("maximumSeconds"), m_record->isInitPositive() ? qint64(-1) : target);
    // Set before run(), whose closing refresh passes it on to panelClockInputs().
    m_adjusting = true;
    run("adjust", [](CountdownPanelActions &a) { a.beginAdjust(); });
    return picker;
}

void CountdownPanelModel::finishAdjust(const QVariant &seconds)
{
    // Stays empty when the picker was dismissed, which endAdjust() is told as such; a picked 0 is
    // still a value.
    std::optional<Duration> picked;
    if (seconds.isValid() && !seconds.isNull())
        picked = std::chrono::seconds(seconds.toLongLong());
    m_adjusting = false;
    run("adjust", [&](CountdownPanelActions &a) { a.endAdjust(picked); });
}

void CountdownPanelModel::stop()
{
    run("stop", [](CountdownPanelActions &a) { a.stop(); });
}

void CountdownPanelModel::complete()
{
    run("complete", [](CountdownPanelActions &a) { a.complete(); });
}

void CountdownPanelModel::pressPauseButton()
{
    run("pause", [](CountdownPanelActions &a) { a.pressPauseButton(); });
}

void CountdownPanelModel::setAutoContinue(bool value)
{
    run("autoContinue", [value](CountdownPanelActions &a) { a.setAutoContinue(value); });
}

void CountdownPanelModel::toggleInitPositive()
{
    run("toggleInitPositive", [](CountdownPanelActions &a) { a.toggleInitPositive(); });
}

void CountdownPanelModel::clockReachedLimit()
{
    if (!m_clock)
        return;
    // Each case returns straight after its step, because the refresh in run() replaces m_clock.
    // The end of the lead-in takes the same path as the "Start Now" button.
    switch (m_clock->onLimit) {
    case ClockLimitAction::leadInEnd:
        startNow();
        return;
    case ClockLimitAction::reachZero:
        run("reachZero", [](CountdownPanelActions &a) { a.reachZero(); });
        return;
    case ClockLimitAction::none:
        return;
    }
}

} // namespace zmk
