#pragma once

// The view model of an account's page ("/progress/<id>", `ProgressAccountPage.qml`), a `RecordEditModel` of the
// common editor frame over a `ProgressEditState`: it loads the account by id from its scope's database, shows the
// draft's status card, and runs the page's flows on its screen port:
// - "+" and "-": the amount sheet of the draft's mode (count and whole number: IntWheelSheet; time: the duration
//   picker without a maximum; decimal: DecimalWheelSheet), whose answer moves the draft's balance;
// - the menu: "switch_mode" (SwitchModeDialog), "switch_direction" (at once), "adjust_sum" (the typed-amount sheet
//   of the mode, whose answer replaces the mode's total);
// - "Balance Transfer": the transfer to another account of the same mode (target, kind, amount, confirmation),
//   written as one transfer log on each; the page is then replaced by the source's page, so that back does not
//   return to the stale one.
// Save writes only what was changed (saveEditedAccount); Delete moves the account to the trash; Copy stores the
// draft as a new account at once; Restore and Del Forever act on the stored account. Copy and Restore refused by
// the limit of live accounts show the refusal for 4 seconds and keep the page.

#include "model/progress.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "progress/balance_transfer.h"
#include "progress/progress_edit_state.h"
#include "ui/controls/record_edit_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProgressAccountModel : public RecordEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The account to edit (Uuid::toUrlText).
    Q_PROPERTY(QString progressId READ progressId WRITE setProgressId NOTIFY loadedChanged)
    // The page's screen port (a ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The UI language ("en", "es", "ja", "zh"): the status words follow it.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY editStateChanged)
    // The fields' starting texts, set once the account is loaded (the fields keep what is typed).
    Q_PROPERTY(QString initialName READ initialName NOTIFY loadedChanged)
    Q_PROPERTY(QString initialDesc READ initialDesc NOTIFY loadedChanged)
    // The draft: its name (the delete question names it), mode and direction by name.
    Q_PROPERTY(QString name READ name NOTIFY editStateChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY editStateChanged)
    Q_PROPERTY(QString direction READ direction NOTIFY editStateChanged)
    // The status card of the draft: attention needed (warning icon, error colour), the status word, the balance
    // and "Total Completed: …".
    Q_PROPERTY(bool warning READ warning NOTIFY editStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY editStateChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY editStateChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY editStateChanged)
    // "Balance Transfer" is offered only without unsaved changes, so that a transfer starts from the stored account.
    Q_PROPERTY(bool canTransfer READ canTransfer NOTIFY editStateChanged)
    // A flow of the page (a sheet, the transfer) is running; another does not start.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ProgressAccountModel(QObject *parent = nullptr);
    ~ProgressAccountModel() override;

    QString progressId() const { return recordId(); }
    void setProgressId(const QString &id) { setRecordId(id); }
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QString initialName() const { return state().initial().name; }
    QString initialDesc() const { return state().initial().desc; }
    QString name() const { return state().draft().name; }
    QString mode() const;
    QString direction() const;
    bool warning() const;
    QString statusText() const;
    QString valueText() const;
    QString totalText() const;
    bool canTransfer() const { return found() && !dirty(); }
    bool busy() const { return m_busy; }

    const ProgressEditState &state() const;
    ProgressEditState &state();

    Q_INVOKABLE void setName(const QString &text) { state().setName(text); }
    Q_INVOKABLE void setDesc(const QString &text) { state().setDesc(text); }
    // "time" or "count" (any mode by name).
    Q_INVOKABLE void setMode(const QString &mode);
    Q_INVOKABLE void switchDirection() { state().switchDirection(); }
    // The buttons and the menu; each starts its flow and returns at once.
    Q_INVOKABLE void plus() { runAdjust(1); }
    Q_INVOKABLE void minus() { runAdjust(-1); }
    Q_INVOKABLE void menu(const QString &value);
    Q_INVOKABLE void transfer() { runTransfer(); }

    QCoro::Task<void> runAdjust(int sign);
    QCoro::Task<void> runSwitchMode();
    QCoro::Task<void> runAdjustTotal();
    QCoro::Task<void> runTransfer();

    bool canRestore() const override { return true; }
    bool canDeleteForever() const override { return true; }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

Q_SIGNALS:
    void portChanged();
    void busyChanged();

protected:
    void load() override;
    // The transfer's targets.
    void attached(ProviderContainer &scope) override;

private:
    db::AppDatabase *database() const;
    // Starts a page flow: false while another runs, without a port or when the page is gone.
    bool begin();
    void end();
    // One sheet or dialog of the page as a flow of its own: its answer, or none when another flow runs, when it was
    // dismissed or when the page has gone meanwhile.
    QCoro::Task<QVariant> askOnce(QString page, QVariantMap properties);
    // The transfer's steps after the target was chosen; answers none when the flow stops.
    QCoro::Task<std::optional<TransferAmount>> askTransferAmount(ProgressDebtModel source);

    ProviderSubscription<AsyncValue<QList<ProgressDebtModel>>> m_accountsSub;
    QList<ProgressDebtModel> m_accounts;
    QPointer<ScreenPort> m_port;
    QString m_language = QStringLiteral("en");
    bool m_busy = false;
};

} // namespace zmk
