#pragma once

#include "task/countdown/countdown_panel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The ticking of a timer display (CountdownClock.qml): given its inputs it counts once a second from the
// initial value, following the clock, and tells `limitReached` at its limit. New inputs, or a new
// `revision`, restart it from the initial value.
class CountdownClockState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "countDown", "countUp" or "paused".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY inputsChanged)
    Q_PROPERTY(double initialMs READ initialMs WRITE setInitialMs NOTIFY inputsChanged)
    // Negative for no limit.
    Q_PROPERTY(double limitMs READ limitMs WRITE setLimitMs NOTIFY inputsChanged)
    // The full length the ring refers to.
    Q_PROPERTY(double totalMs READ totalMs WRITE setTotalMs NOTIFY inputsChanged)
    // Changed by the owner whenever its record changed: restarts the ticker from the inputs.
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY inputsChanged)
    Q_PROPERTY(double currentMs READ currentMs NOTIFY currentChanged)
    // formatCountdown of the current value.
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    // The ring's fraction; negative when no ring is drawn.
    Q_PROPERTY(double ringFraction READ ringFraction NOTIFY currentChanged)
    Q_PROPERTY(bool running READ running NOTIFY currentChanged)

public:
    explicit CountdownClockState(QObject *parent = nullptr);

    QString mode() const { return enumName(m_mode); }
    void setMode(const QString &mode);
    double initialMs() const { return m_initialMs; }
    void setInitialMs(double ms);
    double limitMs() const { return m_limitMs; }
    void setLimitMs(double ms);
    double totalMs() const { return m_totalMs; }
    void setTotalMs(double ms);
    int revision() const { return m_revision; }
    void setRevision(int revision);
    double currentMs() const;
    QString text() const;
    double ringFraction() const;
    bool running() const { return m_ticker.running(); }

    // One tick now (the timer's, or a test's).
    Q_INVOKABLE void tick();
    Q_INVOKABLE void restart();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void currentChanged();
    void limitReached();

private:
    void inputChanged();
    std::optional<Duration> limit() const;

    ClockMode m_mode = ClockMode::paused;
    double m_initialMs = 0;
    double m_limitMs = -1;
    double m_totalMs = 0;
    int m_revision = 0;
    bool m_complete = false;
    CountdownClockTicker m_ticker;
    QTimer m_timer;
};

} // namespace zmk
