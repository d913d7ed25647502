// The account page's flows (ProgressAccountModel) on a recording screen port, over a real database file: the
// balance transfer from its target to the page that replaces it, and the "+" and "-" sheets.

#include "app/state/catalogue.h"
#include "platform/preferences.h"
#include "platform/recording_screen_port.h"
#include "progress/qml/progress_account_model.h"
#include "progress/qml/progress_more_model.h"
#include "progress_fixture.h"
#include "state/providers.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

using namespace zmk;
using namespace std::chrono;

// Each test starts a flow as a coroutine, checks which dialog it asks for, answers, and finally
// waits for the flow to end. The flow stays suspended at each question, so a test can change the
// database or the screen in between.
class AccountPage : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        std::vector<ProviderOverride> overrides =
            rootOverrides({std::make_shared<MemoryPreferences>(), nullptr, std::make_shared<Logger>()});
        // Points the page at the fixture's own database, so it reads the rows a test stores and
        // the test sees what the page writes. The pointer is not owned, so the container must be
        // gone before the database is.
        overrides.push_back(appDatabaseProvider.overrideWithValue(m_db.get()));
        m_scope = std::make_unique<ProviderContainer>(ContainerOptions{.overrides = overrides});
    }
    void TearDown() override
    {
        // The model is attached to the container, so it is destroyed first.
        m_model.reset();
        m_scope.reset();
    }

    // An account of the mode and direction with the balance (minutes in time mode).
    ProgressDebtModel account(const QString &name, ProgressDebtMode mode, ProgressDebtDirection direction,
                              double balance)
    {
        const ProgressDebtModel a = addAccount(name, mode);
        // The direction is set by an update of its own, as addAccount takes only a name and a
        // mode.
        repo().updateAccount(a, a.copyWith([&](ProgressDebtModel &m) { m.direction = direction; }));
        // Time amounts are built from milliseconds, hence the factor: a balance of 3 minutes
        // becomes 180000.
        const ProgressAmount amount =
            ProgressAmount::fromValue(mode, mode == ProgressDebtMode::time ? balance * 60000 : balance);
        // The balance is written as a logged change, so an account starts with one log row even
        // when its balance is 0, and with a total that includes the balance. The decimal is passed
        // only in its own mode.
        recordProgressChange(*m_db, a.uuid, amount.duration, amount.times, ProgressLogReason::manualAdjust,
                             mode == ProgressDebtMode::customFloat ? std::optional<double>(amount.floatAmount)
                                                                   : std::nullopt);
        // Read again, because the copy made before the update and the change is out of date.
        return stored(a.uuid);
    }

    // The returned reference is valid until the next open() or TearDown(), both of which destroy
    // the model.
    ProgressAccountModel &open(const ProgressDebtModel &a)
    {
        m_model = std::make_unique<ProgressAccountModel>();
        m_model->setPort(&m_port);
        m_model->setProgressId(a.uuid.toUrlText());
        m_model->attach(*m_scope);
        EXPECT_TRUE(m_model->found());
        return *m_model;
    }

    // The next question once it is asked: its arguments.
    QVariantMap asked()
    {
        // The port keeps all questions in order, so the number answered so far is also the index
        // of the open one. Nothing is consumed here: asked() returns the same question until
        // answer() moves on.
        const qsizetype before = m_answered;
        EXPECT_TRUE(test::spinUntil([&] { return m_port.questions().size() > before; }));
        return m_port.questions().value(m_answered).toMap();
    }
    QString askedPage()
    {
        // The page is given as a path or URL; only the file name after the last slash is compared.
        return asked().value("page").toString().section('/', -1);
    }
    void answer(const QVariant &value)
    {
        // Answers must go through this method: calling the port directly would leave the count
        // behind, and asked() would return an old question.
        ++m_answered;
        m_port.answerNext(value);
    }

    std::unique_ptr<ProviderContainer> m_scope;
    std::unique_ptr<ProgressAccountModel> m_model;
    RecordingScreenPort m_port;
    qsizetype m_answered = 0;
};

TEST_F(AccountPage, TransferAllFromAReverseSourceReplacesThePage)
{
    using D = ProgressDebtDirection;
    const ProgressDebtModel source = account("Source", ProgressDebtMode::count, D::reverse, 5);
    const ProgressDebtModel target = account("Target", ProgressDebtMode::count, D::reverse, 0);
    // This account and the next are there to test the list of targets: a different direction is
    // accepted, a different mode is not.
    account("Forward", ProgressDebtMode::count, D::forward, 1);
    account("Other mode", ProgressDebtMode::time, D::reverse, 3);
    ProgressAccountModel &page = open(source);
    ASSERT_TRUE(page.canTransfer());

    // The flow is held in a local and waited for at the end, after all its questions have been
    // answered.
    QCoro::Task<void> flow = page.runTransfer();
    EXPECT_EQ(askedPage(), "TransferTargetDialog.qml");
    // The other accounts of the same mode, by name; not the source, not another mode.
    QStringList names;
    for (const QVariant &item : asked().value("properties").toMap().value("items").toList())
        names << item.toMap().value("name").toString();
    EXPECT_EQ(names, (QStringList{"Target", "Forward"}));
    answer(QVariantMap{{"name", "Target"}, {"uuid", target.uuid.toUrlText()}});

    EXPECT_EQ(askedPage(), "TransferKindDialog.qml");
    // True chooses to move everything, so no amount sheet follows and the confirmation comes next
    // with the full 5.
    answer(true);

    EXPECT_EQ(askedPage(), "TransferConfirmDialog.qml");
    const QVariantMap shown = asked().value("properties").toMap();
    EXPECT_EQ(shown.value("sourceBefore"), "5");
    EXPECT_EQ(shown.value("sourceAfter"), "0");
    EXPECT_EQ(shown.value("targetAfter"), "5");
    EXPECT_EQ(shown.value("amountText"), "5");
    // A task completes on the source while the confirmation is open: it stays.
    recordProgressChange(*m_db, source.uuid, {}, 2, ProgressLogReason::taskCopied);
    answer(true);
    test::waitFor(std::move(flow));

    // The transfer subtracts the confirmed 5 from the balance as it is now: 5 + 2 - 5 = 2. Writing
    // the "0" shown in the dialog would have lost the 2 that came in meanwhile.
    EXPECT_EQ(stored(source.uuid).times, 2);
    EXPECT_EQ(stored(target.uuid).times, 5);
    // The total holds the opening 5 and the later 2. A transfer changes balances only, so the
    // target's total stays 0 although its balance is now 5.
    EXPECT_EQ(stored(source.uuid).timesSum, 5 + 2);
    EXPECT_EQ(stored(target.uuid).timesSum, 0);
    ASSERT_EQ(m_port.replacements().size(), 1);
    const QVariantMap replaced = m_port.replacements().first().toMap();
    EXPECT_EQ(replaced.value("name"), "progressEdit");
    EXPECT_EQ(replaced.value("parameters").toMap().value("progressId"), source.uuid.toUrlText());
}

TEST_F(AccountPage, AForwardSourceAsksTheAmountAndAZeroIsRefused)
{
    using D = ProgressDebtDirection;
    const ProgressDebtModel source = account("Source", ProgressDebtMode::customFloat, D::forward, 2.5);
    const ProgressDebtModel target = account("Target", ProgressDebtMode::customFloat, D::forward, 0);
    ProgressAccountModel &page = open(source);

    QCoro::Task<void> flow = page.runTransfer();
    EXPECT_EQ(askedPage(), "TransferTargetDialog.qml");
    answer(QVariantMap{{"uuid", target.uuid.toUrlText()}});
    // No "Transfer All" for a forward source above zero: the decimal sheet at once.
    EXPECT_EQ(askedPage(), "DecimalWheelSheet.qml");
    // A zero ends the flow with a message and no confirmation. The single log counted below is the
    // one from setting up the target.
    answer(0.0);
    test::waitFor(std::move(flow));
    EXPECT_EQ(m_port.messages(), (QStringList{"Transfer amount cannot be zero"}));
    EXPECT_EQ(repo().logsOfAccount(target.uuid).size(), 1);
    EXPECT_TRUE(m_port.replacements().isEmpty());
}

TEST_F(AccountPage, APageGoneMidwayWritesNothing)
{
    using D = ProgressDebtDirection;
    const ProgressDebtModel source = account("Source", ProgressDebtMode::time, D::reverse, 30);
    const ProgressDebtModel target = account("Target", ProgressDebtMode::time, D::reverse, 0);
    // Counted after the setup, which writes one log for each account, so that any row from the
    // flow would show.
    const qint64 logs = count("task_progress_logs");
    ProgressAccountModel &page = open(source);
    QCoro::Task<void> flow = page.runTransfer();
    EXPECT_EQ(askedPage(), "TransferTargetDialog.qml");
    answer(QVariantMap{{"uuid", target.uuid.toUrlText()}});
    EXPECT_EQ(askedPage(), "TransferKindDialog.qml");
    // False asks for a part of the balance, which in time mode opens the duration picker.
    answer(false);
    EXPECT_EQ(askedPage(), "DurationPickerSheet.qml");
    // The screen goes away with the question still unanswered. The flow must end by itself, or the
    // wait below would not return, and it must write nothing on its way out.
    m_port.setShown(false);
    test::waitFor(std::move(flow));
    EXPECT_EQ(count("task_progress_logs"), logs);
    EXPECT_TRUE(m_port.replacements().isEmpty());
}

TEST_F(AccountPage, PlusAndMinusChangeTheDraftOnly)
{
    const ProgressDebtModel a = account("Reading", ProgressDebtMode::time, ProgressDebtDirection::reverse, 0);
    ProgressAccountModel &page = open(a);
    QCoro::Task<void> plus = page.runAdjust(1);
    EXPECT_EQ(askedPage(), "DurationPickerSheet.qml");
    EXPECT_EQ(asked().value("properties").toMap().value("maximumSeconds"), -1);
    // The picker answers in seconds: 900 is 15 minutes, added because the flow was started with 1.
    answer(900);
    test::waitFor(std::move(plus));
    EXPECT_EQ(page.state().draft().duration, minutes(15));
    EXPECT_FALSE(page.canTransfer());

    // Dismissed: nothing changes.
    QCoro::Task<void> minus = page.runAdjust(-1);
    EXPECT_EQ(askedPage(), "DurationPickerSheet.qml");
    // An invalid QVariant is how a dismissed sheet answers. It must be told apart from a chosen
    // zero.
    answer(QVariant());
    test::waitFor(std::move(minus));
    EXPECT_EQ(page.state().draft().duration, minutes(15));
    // The stored balance is still zero while the draft holds 15 minutes: adjusting does not save.
    EXPECT_EQ(stored(a.uuid).duration, Duration::zero());

    // While one sheet is open, another flow does not start.
    QCoro::Task<void> first = page.runAdjust(-1);
    EXPECT_EQ(askedPage(), "DurationPickerSheet.qml");
    // Returns at once without asking anything, so the pending count stays at 1 and the next answer
    // can only go to the first sheet.
    QCoro::Task<void> second = page.runAdjustTotal();
    test::waitFor(std::move(second));
    EXPECT_EQ(m_port.pendingCount(), 1);
    answer(300);
    test::waitFor(std::move(first));
    // 300 seconds are 5 minutes, taken from the 15 of the earlier flow.
    EXPECT_EQ(page.state().draft().duration, minutes(10));
}

TEST(ProgressMoreRows, TimesInTheZoneOrNullThenTheSyncRows)
{
    ProgressDebtModel account;
    // Built and shown in the same zone, so the clock time comes back as 10:30. The creation time
    // is left unset and is shown as "null".
    account.updatedAt = DateTime::fromCivil(Zone::fromSetting(QStringLiteral("Asia/Tokyo")), 2024, 3, 5, 10, 30);
    account.sync.enableSync = true;
    const QList<DetailRow> rows = progressDetailsRows(account, QStringLiteral("Asia/Tokyo"), {});
    ASSERT_GE(rows.size(), 3);
    EXPECT_STREQ(rows[0].label, "Create At");
    EXPECT_EQ(rows[0].value, "null");
    EXPECT_STREQ(rows[1].label, "Update At");
    EXPECT_EQ(rows[1].value, "2024-03-05 10:30:00.000");
    // Compares with the first row the sync helper gives, so the test does not repeat that label.
    EXPECT_STREQ(rows[2].label, syncInfoRows(SyncInfo{}, {}).first().label);
}
