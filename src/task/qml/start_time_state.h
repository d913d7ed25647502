#pragma once

#include "model/date_time.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

// The start-time tile's rules (StartTimeTile.qml): its subtitle, the time the picker starts at, and the value
// a picked hour and minute make. Values are date-time texts (DateTime::toIsoString); a text is read as the
// wall-clock time it spells, whatever its zone designator says, since the tile only ever changes the time of
// day on the value's own date.
class StartTimeState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The current value; empty for none.
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    // The settings' zone (empty: the device's zone), where "now" is read when there is no value.
    Q_PROPERTY(QString timezone READ timezone WRITE setTimezone NOTIFY valueChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)
    // "HH:MM:SS" of the value; empty without one (the tile shows "Select time").
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY valueChanged)
    // Where the time picker starts: the value's hour and minute, else those of now in the zone, taken when the
    // tile was built (or last given a value).
    Q_PROPERTY(int baseHour READ baseHour NOTIFY valueChanged)
    Q_PROPERTY(int baseMinute READ baseMinute NOTIFY valueChanged)

public:
    explicit StartTimeState(QObject *parent = nullptr);

    QString value() const { return m_value; }
    void setValue(const QString &value);
    QString timezone() const { return m_timezone; }
    void setTimezone(const QString &zone);
    bool hasValue() const { return m_parsed.has_value(); }
    QString subtitle() const;
    int baseHour() const { return m_base.hour(); }
    int baseMinute() const { return m_base.minute(); }

    // The value the picked time makes: the base's year, month and day with the picked hour and minute and 0
    // seconds, as a local date-time text.
    Q_INVOKABLE QString picked(int hour, int minute) const;

    // A date-time text read as the wall-clock time it spells; none for anything else.
    static std::optional<DateTime> wallClockOf(const QString &text);
    // The tile's value (a date-time text, or null or empty for none) as its hour and minute on `day` in `zone`,
    // 0 seconds; none for none.
    static std::optional<DateTime> hourAndMinuteOn(const QVariant &value, const Zone &zone, const CivilDate &day);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void valueChanged();

private:
    void rebase();

    QString m_value;
    QString m_timezone;
    std::optional<DateTime> m_parsed;
    DateTime m_base;
    bool m_complete = false;
};

} // namespace zmk
