#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The state of the duration picker sheet: hours, minutes and seconds on the wheels, and an optional
// maximum. Confirming a duration above the maximum keeps the sheet open and shows why.
class LimitedDurationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hours READ hours NOTIFY valueChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY valueChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY valueChanged)
    // The duration chosen, in seconds.
    Q_PROPERTY(qint64 chosenSeconds READ chosenSeconds NOTIFY valueChanged)
    // The maximum in seconds; negative for none.
    Q_PROPERTY(qint64 maximumSeconds READ maximumSeconds WRITE setMaximumSeconds NOTIFY maximumChanged)
    // Set by a refused confirmation; cleared by a wheel change that is within the limit.
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)
    // "Cannot exceed 30min" while the error is on and the chosen duration is above the maximum; else empty.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The chip that sets the seconds to 0 is offered only while they are not 0.
    Q_PROPERTY(bool showSecondsChip READ showSecondsChip NOTIFY valueChanged)

public:
    explicit LimitedDurationState(QObject *parent = nullptr);

    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    qint64 chosenSeconds() const;
    qint64 maximumSeconds() const { return m_maximum; }
    void setMaximumSeconds(qint64 seconds);
    bool error() const { return m_error; }
    QString errorText() const;
    bool showSecondsChip() const { return m_seconds != 0; }
    bool withinLimit() const;

    // Opening: the wheels show the initial duration (whole hours, minutes and seconds below 60); no error.
    Q_INVOKABLE void open(qint64 initialSeconds);
    // The wheels moved.
    Q_INVOKABLE void onWheel(int hours, int minutes, int seconds);
    // A minute chip: the minutes become `minutes`, hours and seconds stay.
    Q_INVOKABLE void chooseMinutes(int minutes);
    // The seconds chip.
    Q_INVOKABLE void clearSeconds();
    // True when the sheet may close with chosenSeconds; otherwise the error turns on.
    Q_INVOKABLE bool confirm();

Q_SIGNALS:
    void valueChanged();
    void maximumChanged();
    void errorChanged();
    void errorTextChanged();

private:
    void setParts(qint64 totalSeconds);
    void setError(bool error);
    void changed();

    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    qint64 m_maximum = -1;
    bool m_error = false;
    QString m_lastErrorText;
};

} // namespace zmk
