#pragma once

// What the progress pages' QML writes through C++ ("ProgressFormat", one per engine): the lines, words and icons of
// log entries (their times in the settings' zone), value and duration texts and date labels. A log entry travels as
// a map: "reason" (its name), "delta4duration" (milliseconds), "delta4times", "delta4int" and "delta4float"
// (absent when not given) and "createdAt" (milliseconds since the epoch).

#include "model/progress.h"
#include "platform/reactive/provider.h"
#include "settings/settings_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProgressFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The settings' time-zone name ("" for the device's zone). The log lines read their times in it; a binding that
    // names it is evaluated again when the settings change the zone.
    Q_PROPERTY(QString zone READ zone NOTIFY zoneChanged)

public:
    // Made as a child of its engine, whose scope it reads.
    explicit ProgressFormat(QQmlEngine *engine);
    ~ProgressFormat() override;
    static ProgressFormat *create(QQmlEngine *engine, QJSEngine *);

    // A log entry from its map.
    static TaskPgrLogModel logFromMap(const QVariantMap &log);

    // "Manual Adjust: +30min (2025-03-07 21:15:00)" for an account of `mode` ("count", "time", "customInt",
    // "customFloat") and `unit` (empty for none).
    Q_INVOKABLE QString logLine(const QVariantMap &log, const QString &mode, const QString &unit) const;
    Q_INVOKABLE QString logReasonText(const QString &reason) const;
    // The picture of the reason (a qrc URL).
    Q_INVOKABLE QString logReasonIcon(const QString &reason) const;
    // The compact duration of whole milliseconds ("1h30m").
    Q_INVOKABLE QString durationText(double millis) const;
    // A value of the mode with its unit, as the charts' tooltips show it.
    Q_INVOKABLE QString valueText(const QString &mode, const QString &unit, double value) const;
    // "MM-DD" of a "YYYY-MM-DD" day; the text itself when it is no day.
    Q_INVOKABLE QString monthDay(const QString &day) const;

    QString zone() const { return m_zone; }

Q_SIGNALS:
    void zoneChanged();

private:
    // Follows the settings of the engine's scope, once it has one.
    void follow();

    QPointer<QQmlEngine> m_engine;
    ProviderSubscription<SettingsModel> m_settingsSub;
    bool m_following = false;
    QString m_zone;
};

// The mode of its name; time for any other text.
ProgressDebtMode progressModeFromName(const QString &mode);

} // namespace zmk
