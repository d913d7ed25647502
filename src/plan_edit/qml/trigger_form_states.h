#pragma once

// The states of the simple forms of the trigger dialog: repeat daily, weekly, monthly or yearly, or follow a
// condition. Each derives its form values from the dialog's draft once, when it is first shown, and keeps them
// while it is on screen; every control writes one value and the form then stores the complete trigger those
// values describe (trigger_forms.h). The sentence at the top is read from the draft again after every change.
//
// The rules of the wheels (what they list, select and mean, the labels, the day-position row's mode changes) are
// plan_edit/repeat_forms.h; these classes only hold the values and hand the pages what to show.

#include "plan_edit/repeat_forms.h"
#include "sentence_context.h"
#include "trigger_editor_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class TriggerFormState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    // The dialog whose draft the form edits.
    Q_PROPERTY(zmk::TriggerEditorState *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The draft's sentence as this form reads it, in the interface's language.
    Q_PROPERTY(QString sentence READ sentence NOTIFY sentenceChanged)
    // The draft's from as "YYYY-MM-DD" (a year or a month read as its first day); empty when it has none or it
    // is no date.
    Q_PROPERTY(QString fromDate READ fromDate NOTIFY sentenceChanged)
    // How "From Day" shows that date: "month" for the monthly form, "year" for the yearly one, else "day".
    Q_PROPERTY(QString fromUnit READ fromUnit CONSTANT)
    // The count wheel (none for the condition form): its texts, its selected item and the unit beside it. The texts
    // are told only when they change (a new mode or new names), so that a wheel is not handed its list anew on
    // every turn.
    Q_PROPERTY(QStringList countItems READ countItems NOTIFY countItemsChanged)
    Q_PROPERTY(int countIndex READ countIndex NOTIFY valuesChanged)
    Q_PROPERTY(QString countUnit READ countUnit NOTIFY valuesChanged)

public:
    TriggerEditorState *editor() const { return m_editor; }
    void setEditor(TriggerEditorState *editor);
    QString sentence() const;
    QString fromDate() const;
    virtual QString fromUnit() const { return QStringLiteral("day"); }
    QStringList countItems() const { return m_countItems; }
    int countIndex() const;
    QString countUnit() const;

    // The count wheel stopped at `index`.
    Q_INVOKABLE void chooseCount(int index);
    // "From Day" picked a date ("YYYY-MM-DD"), or cleared it ("").
    Q_INVOKABLE void pickFrom(const QString &date);

    // Reads the sentence's language, names and today from `scope` (the engine's own when the component
    // completes without one).
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void editorChanged();
    void sentenceChanged();
    void valuesChanged();
    void countItemsChanged();
    // The language or the locale's names changed.
    void contextChanged();

protected:
    explicit TriggerFormState(QObject *parent = nullptr);

    virtual TriggerEditorKind kind() const = 0;
    // Reads the form values from the draft.
    virtual void derive(const TriggerDraftNotifier &notifier) = 0;
    // Stores the trigger the form values describe.
    virtual void store(TriggerDraftNotifier &notifier) = 0;
    virtual qint64 count() const { return 1; }
    virtual void setCount(qint64) {}
    // The mode the count wheel depends on (the monthly date mode).
    virtual int countMode() const { return daymode::on; }
    // Called after the values were derived, after each change and after a change of the language or the names.
    virtual void valuesUpdated() {}

    // After a change of the values: tells the page and stores the trigger.
    void changed();
    const SentenceContext &context() const { return m_context; }

private:
    void start();
    void updateCountItems();

    QPointer<TriggerEditorState> m_editor;
    QStringList m_countItems;
    QMetaObject::Connection m_draftConnection;
    SentenceContext m_context;
    bool m_complete = false;
    bool m_started = false;
};

class DailyFormState : public TriggerFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DailyFormState(QObject *parent = nullptr) : TriggerFormState(parent) {}

protected:
    TriggerEditorKind kind() const override { return TriggerEditorKind::daily; }
    void derive(const TriggerDraftNotifier &notifier) override { m_values = notifier.dailyState(); }
    void store(TriggerDraftNotifier &notifier) override { notifier.dailyToTrigger(m_values); }
    qint64 count() const override { return m_values.count; }
    void setCount(qint64 count) override { m_values.count = count; }

private:
    DailyFormValues m_values;
};

class WeeklyFormState : public TriggerFormState
{
    Q_OBJECT
    QML_ELEMENT
    // The seven day chips, Sunday first: { label: the locale's narrow weekday name, selected }.
    Q_PROPERTY(QVariantList dayChips READ dayChips NOTIFY valuesChanged)

public:
    explicit WeeklyFormState(QObject *parent = nullptr) : TriggerFormState(parent) {}

    QVariantList dayChips() const;
    // Chip `chip` (0 is Sunday) was set or unset.
    Q_INVOKABLE void toggleDay(int chip, bool selected);

protected:
    TriggerEditorKind kind() const override { return TriggerEditorKind::weekly; }
    void derive(const TriggerDraftNotifier &notifier) override { m_values = notifier.weeklyState(); }
    void store(TriggerDraftNotifier &notifier) override { notifier.weeklyToTrigger(m_values); }
    qint64 count() const override { return m_values.count; }
    void setCount(qint64 count) override { m_values.count = count; }

private:
    WeeklyFormValues m_values;
};

// The forms with a day-position row (monthly, yearly, condition). The row's own unit starts as the form's unit and
// then follows only the unit wheel and the mode changes. A number beyond what the row's unit allows shows the
// largest and is set to it after the current frame.
class PositionFormState : public TriggerFormState
{
    Q_OBJECT
    QML_ANONYMOUS
    // "month", "year" or "whatIf".
    Q_PROPERTY(QString positionKind READ positionKind CONSTANT)
    // The mode values of the mode wheel in its order, and the selected one's index.
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(int mode READ modeValue NOTIFY valuesChanged)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY valuesChanged)
    // The label of the every-day mode: "every day", "每天", "1日ごと", "cada día".
    Q_PROPERTY(QString everyDayModeLabel READ everyDayModeLabel NOTIFY contextChanged)
    // What follows the mode wheel: "everyDayText", "nothing", "monthAndDay", "dayOnly" or "numberAndUnit".
    Q_PROPERTY(QString shows READ shows NOTIFY valuesChanged)
    // The text shown in the every-day mode (empty for the condition form).
    Q_PROPERTY(QString everyDayText READ everyDayText NOTIFY valuesChanged)
    // 1 … the row's limit, told only when the limit changes.
    Q_PROPERTY(QStringList numberItems READ numberItems NOTIFY numberItemsChanged)
    Q_PROPERTY(int numberIndex READ numberIndex NOTIFY valuesChanged)
    // The unit wheel: the day word (the page's) and then the locale's short weekday names, Monday first.
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY contextChanged)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY valuesChanged)
    Q_PROPERTY(int monthIndex READ monthIndex NOTIFY valuesChanged)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY valuesChanged)

public:
    QString positionKind() const { return enumName(dayKind()); }
    QVariantList modes() const;
    int modeValue() const { return mode(); }
    int modeIndex() const { return dayPositionModeIndex(dayKind(), mode()); }
    QString everyDayModeLabel() const { return everyDayPhrase(context().language(), 1); }
    QString shows() const { return enumName(dayPositionShows(dayKind(), mode())); }
    virtual QString everyDayText() const { return {}; }
    QStringList numberItems() const { return m_numberItems; }
    int numberIndex() const;
    QStringList weekdayNames() const;
    int unitIndex() const { return dayPositionUnitIndex(m_rowUnit); }
    int monthIndex() const { return int(month()); }
    int dayIndex() const { return int(day()); }

    // The mode wheel stopped at `index`: the mode change of the row (repeat_forms.h) is applied.
    Q_INVOKABLE void chooseMode(int index);
    // The number wheel stopped at `index` (the number index + 1).
    Q_INVOKABLE void chooseNumber(int index);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void chooseMonth(int index);
    Q_INVOKABLE void chooseDay(int index);

Q_SIGNALS:
    void numberItemsChanged();

protected:
    explicit PositionFormState(QObject *parent = nullptr) : TriggerFormState(parent) {}

    virtual DayPositionKind dayKind() const = 0;
    virtual int mode() const = 0;
    virtual qint64 number() const = 0;
    virtual QString unit() const = 0;
    virtual qint64 month() const { return 0; }
    virtual qint64 day() const { return 0; }
    virtual void setMode(int mode) = 0;
    virtual void setNumber(qint64 number) = 0;
    virtual void setUnit(const QString &unit) = 0;
    virtual void setMonth(qint64) {}
    virtual void setDay(qint64) {}
    void valuesUpdated() override;

    // The row's own unit, from the form's unit when the values were derived.
    QString m_rowUnit;

private:
    qint64 numberLimit() const { return dayPositionNumberLimit(dayKind(), m_rowUnit); }
    QStringList m_numberItems;
    bool m_clampPending = false;
};

class MonthlyFormState : public PositionFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MonthlyFormState(QObject *parent = nullptr) : PositionFormState(parent) {}
    QString fromUnit() const override { return QStringLiteral("month"); }
    QString everyDayText() const override;

protected:
    TriggerEditorKind kind() const override { return TriggerEditorKind::monthly; }
    DayPositionKind dayKind() const override { return DayPositionKind::month; }
    void derive(const TriggerDraftNotifier &notifier) override;
    void store(TriggerDraftNotifier &notifier) override { notifier.monthlyToTrigger(m_values); }
    qint64 count() const override { return m_values.count; }
    void setCount(qint64 count) override { m_values.count = count; }
    int countMode() const override { return m_values.mode; }
    int mode() const override { return m_values.mode; }
    qint64 number() const override { return m_values.number; }
    QString unit() const override { return m_values.unit; }
    qint64 day() const override { return m_values.dayIndex; }
    void setMode(int mode) override { m_values.mode = mode; }
    void setNumber(qint64 number) override { m_values.number = number; }
    void setUnit(const QString &unit) override { m_values.unit = unit; }
    void setDay(qint64 day) override { m_values.dayIndex = day; }

private:
    MonthlyFormValues m_values;
};

class YearlyFormState : public PositionFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit YearlyFormState(QObject *parent = nullptr) : PositionFormState(parent) {}
    QString fromUnit() const override { return QStringLiteral("year"); }
    QString everyDayText() const override;

protected:
    TriggerEditorKind kind() const override { return TriggerEditorKind::yearly; }
    DayPositionKind dayKind() const override { return DayPositionKind::year; }
    void derive(const TriggerDraftNotifier &notifier) override;
    void store(TriggerDraftNotifier &notifier) override { notifier.yearlyToTrigger(m_values); }
    qint64 count() const override { return m_values.count; }
    void setCount(qint64 count) override { m_values.count = count; }
    int mode() const override { return m_values.mode; }
    qint64 number() const override { return m_values.number; }
    QString unit() const override { return m_values.unit; }
    qint64 month() const override { return m_values.monthIndex; }
    qint64 day() const override { return m_values.dayIndex; }
    void setMode(int mode) override { m_values.mode = mode; }
    void setNumber(qint64 number) override { m_values.number = number; }
    void setUnit(const QString &unit) override { m_values.unit = unit; }
    void setMonth(qint64 month) override { m_values.monthIndex = month; }
    void setDay(qint64 day) override { m_values.dayIndex = day; }

private:
    YearlyFormValues m_values;
};

class ConditionFormState : public PositionFormState
{
    Q_OBJECT
    QML_ELEMENT
    // The condition (a tag of other plans) as the form holds it.
    Q_PROPERTY(QString condition READ condition NOTIFY valuesChanged)

public:
    explicit ConditionFormState(QObject *parent = nullptr) : PositionFormState(parent) {}

    QString condition() const { return m_values.condition; }
    // The condition field changed, or a tag was picked for it.
    Q_INVOKABLE void setCondition(const QString &condition);

protected:
    TriggerEditorKind kind() const override { return TriggerEditorKind::whatIf; }
    DayPositionKind dayKind() const override { return DayPositionKind::whatIf; }
    void derive(const TriggerDraftNotifier &notifier) override;
    void store(TriggerDraftNotifier &notifier) override { notifier.conditionToTrigger(m_values); }
    int mode() const override { return m_values.direction; }
    qint64 number() const override { return m_values.number; }
    QString unit() const override { return m_values.unit; }
    void setMode(int mode) override { m_values.direction = mode; }
    void setNumber(qint64 number) override { m_values.number = number; }
    void setUnit(const QString &unit) override { m_values.unit = unit; }

private:
    ConditionFormValues m_values;
};

} // namespace zmk
