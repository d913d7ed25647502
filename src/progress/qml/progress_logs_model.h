#pragma once

// The change log page's data: the account's history, read once per page, and what the page shows of it over the
// chosen range of days (the default range until one is picked): the net change, the balance and totals at the end
// of each day, the amount completed per day, and every log that matters for the account's mode.

#include "progress/progress_history.h"

#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

class ProgressLogsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The account's id in URL text form (the route's parameter).
    Q_PROPERTY(QString progressId READ progressId WRITE setProgressId NOTIFY changed)
    // True until the history has been read (or failed).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The text of a failed read; empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The history has its account (false when it was deleted for ever).
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    // The range shown, as "YYYY-MM-DD", and the range button's text.
    Q_PROPERTY(QString rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(QString rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    // What the range picker may offer: the history's start date (1 January 2020 without one) and today.
    Q_PROPERTY(QString firstDate READ firstDate NOTIFY changed)
    Q_PROPERTY(QString lastDate READ lastDate NOTIFY changed)
    // The net change over the range, with sign and unit.
    Q_PROPERTY(QString netChangeText READ netChangeText NOTIFY changed)
    // { date, value, showDot } per day, the day before the range first.
    Q_PROPERTY(QVariantList balancePoints READ balancePoints NOTIFY changed)
    Q_PROPERTY(QVariantList totalPoints READ totalPoints NOTIFY changed)
    // { date, value } per day of the range.
    Q_PROPERTY(QVariantList dailyBars READ dailyBars NOTIFY changed)
    // The log maps (ProgressFormat), newest first; all of them, not only the range's.
    Q_PROPERTY(QVariantList logs READ logs NOTIFY changed)

public:
    explicit ProgressLogsModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString progressId() const { return m_progressId; }
    void setProgressId(const QString &id);
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    bool found() const { return m_history && m_history->account.has_value(); }
    QString mode() const;
    QString unit() const;
    QString rangeStart() const;
    QString rangeEnd() const;
    QString rangeText() const;
    QString firstDate() const;
    QString lastDate() const;
    QString netChangeText() const;
    QVariantList balancePoints() const { return m_balance; }
    QVariantList totalPoints() const { return m_totals; }
    QVariantList dailyBars() const { return m_daily; }
    QVariantList logs() const { return m_logs; }

    // A range picked in the dialog ("YYYY-MM-DD" each); the series are computed again from the loaded history.
    // Ignored when either end does not read as a date or the start lies after the end.
    Q_INVOKABLE void setRange(const QString &start, const QString &end);

Q_SIGNALS:
    void changed();

private:
    void load();
    void compute();
    DayRange shownRange() const;

    QString m_progressId;
    bool m_complete = false;
    bool m_loading = true;
    QString m_error;
    QString m_zone;
    std::optional<ProgressHistory> m_history;
    std::optional<DayRange> m_chosen;
    double m_netChange = 0;
    QVariantList m_balance;
    QVariantList m_totals;
    QVariantList m_daily;
    QVariantList m_logs;
};

} // namespace zmk
