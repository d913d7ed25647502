#pragma once

// The data of the account page's "Recent Changes" section: loaded once, when the page's account has loaded, for
// the stored account and the edited mode; today's initial value and change, the balance of the last seven days and
// the latest logs. Errors leave it unloaded (the section shows nothing).

#include "progress/qml/progress_account_model.h"
#include "progress/progress_history.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class RecentChangesModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's account model.
    Q_PROPERTY(QObject *account READ account WRITE setAccount NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The mode ("time", "count", …) and unit the section was loaded with.
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(QString initialText READ initialText NOTIFY changed)
    Q_PROPERTY(QString changeText READ changeText NOTIFY changed)
    Q_PROPERTY(bool changeNegative READ changeNegative NOTIFY changed)
    // { date: "YYYY-MM-DD", value, showDot } of the balance over the last seven days and the day before; empty
    // when the history has no account.
    Q_PROPERTY(QVariantList balancePoints READ balancePoints NOTIFY changed)
    // The log maps (ProgressFormat) of today's logs and the three newest older ones.
    Q_PROPERTY(QVariantList logs READ logs NOTIFY changed)
    // The account's id in URL text form (the change log page's route).
    Q_PROPERTY(QString progressId READ progressId NOTIFY changed)

public:
    explicit RecentChangesModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QObject *account() const { return m_account; }
    void setAccount(QObject *account);
    bool loaded() const { return m_detail.has_value(); }
    QString mode() const;
    QString unit() const;
    QString initialText() const;
    QString changeText() const;
    bool changeNegative() const;
    QVariantList balancePoints() const { return m_points; }
    QVariantList logs() const;
    QString progressId() const;

    // The map form of a log entry, as ProgressFormat reads it.
    static QVariantMap logToMap(const TaskPgrLogModel &log);

Q_SIGNALS:
    void changed();

private:
    void load();

    QPointer<ProgressAccountModel> m_account;
    bool m_complete = false;
    std::optional<ProgressDetail> m_detail;
    ProgressDebtModel m_loadedAccount;
    QVariantList m_points;
};

} // namespace zmk
