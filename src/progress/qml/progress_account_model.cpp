/*
 * Runs an account page over an editable draft: flows open sheets and dialogs on the screen port,
 * wait as coroutines, and turn the answers into calls on the draft or writes to the database.
 * Flows with a single question go through askOnce, which holds the busy flag while its page is
 * open; the transfer holds the flag itself across several pages and calls the port directly. After
 * a wait a flow first checks that the model still exists, because the page can close meanwhile.
 * Plus, minus and the menu change just the draft, while saving, copying, deleting, restoring and
 * the transfer work on the database.
 */
#include "progress/qml/progress_account_model.h"

#include "model/duration.h"
#include "platform/errors.h"
#include "progress/progress_accounts.h"
#include "progress/progress_display.h"
#include "progress/progress_providers.h"
#include "progress/progress_repository.h"
#include "progress/progress_values.h"
#include "progress/qml/progress_format.h"
#include "state/providers.h"

#include <QVariantList>
#include <chrono>

namespace zmk {

namespace {

const QString controls = QStringLiteral("qrc:/Zelmarik/Controls/");
const QString pages = QStringLiteral("qrc:/Zelmarik/Progress/");

// Gives none for an empty text, for one whose parsing throws and where idOrNone finds none, so
// callers test one result and need no handler of their own.
std::optional<Uuid> idOfText(const QString &text)
{
    try {
        return text.isEmpty() ? std::nullopt : idOrNone(Uuid::fromUrlText(text));
    } catch (const Error &) {
        return std::nullopt;
    }
}

// The sheet "+" and "-" and the transfer's typed amount open for a mode, with its properties.
std::pair<QString, QVariantMap> amountSheet(ProgressDebtMode mode)
{
    switch (mode) {
    case ProgressDebtMode::count:
    case ProgressDebtMode::customInt:
        return {controls + QStringLiteral("IntWheelSheet.qml"), {}};
    case ProgressDebtMode::time:
        // The duration picker without a maximum, at zero.
        return {controls + QStringLiteral("DurationPickerSheet.qml"),
                {{QStringLiteral("initialSeconds"), 0}, {QStringLiteral("maximumSeconds"), -1}}};
    case ProgressDebtMode::customFloat:
        return {controls + QStringLiteral("DecimalWheelSheet.qml"), {}};
    }
    // The cases above all return, so this is reached only by a mode value without a case here.
    return {};
}

// A sheet's answer as the amount of the mode's field.
TransferAmount amountOfAnswer(ProgressDebtMode mode, const QVariant &answer)
{
    // One field is filled, the one of the mode; runAdjust relies on this when it dereferences the
    // field for the same mode without a test.
    TransferAmount amount;
    switch (mode) {
    case ProgressDebtMode::count:
        // The answer is read as a double, the number type of QML, and cut toward zero: 3.0 gives
        // 3, and 3.7 would give 3 too.
        amount.times = qint64(answer.toDouble());
        break;
    case ProgressDebtMode::customInt:
        amount.intAmount = qint64(answer.toDouble());
        break;
    case ProgressDebtMode::time:
        // The picker's answer counts seconds, so 90 becomes a minute and a half. The total's sheet
        // in runAdjustTotal counts milliseconds instead.
        amount.duration = std::chrono::seconds(qint64(answer.toDouble()));
        break;
    case ProgressDebtMode::customFloat:
        amount.floatAmount = answer.toDouble();
        break;
    }
    return amount;
}

// The amount as the confirmation writes it: the mode's value without unit.
QString transferAmountText(ProgressDebtMode mode, const TransferAmount &amount)
{
    // A field that is not filled counts as zero, so an amount made for another mode is written as
    // zero.
    double value = 0;
    switch (mode) {
    case ProgressDebtMode::count:
        value = double(amount.times.value_or(0));
        break;
    case ProgressDebtMode::customInt:
        value = double(amount.intAmount.value_or(0));
        break;
    case ProgressDebtMode::time:
        // Durations reach the formatter as milliseconds: an amount of 90 seconds is passed as
        // 90000.
        value = double(std::chrono::duration_cast<std::chrono::milliseconds>(amount.duration.value_or(Duration::zero()))
                           .count());
        break;
    case ProgressDebtMode::customFloat:
        value = amount.floatAmount.value_or(0.0);
        break;
    }
    return formatProgressValue(mode, std::nullopt, value);
}

} // namespace

// The state starts over a default account, so the getters have a draft to read before load() puts
// the stored account in its place.
ProgressAccountModel::ProgressAccountModel(QObject *parent)
    : RecordEditModel(std::make_unique<ProgressEditState>(ProgressDebtModel()), parent)
{}

ProgressAccountModel::~ProgressAccountModel() = default;

// The cast is unchecked. It holds because the constructor and load() hand the base a
// ProgressEditState; a state of another type there would make both overloads undefined behaviour.
const ProgressEditState &ProgressAccountModel::state() const
{
    return static_cast<const ProgressEditState &>(editState());
}

ProgressEditState &ProgressAccountModel::state()
{
    return static_cast<ProgressEditState &>(editState());
}

void ProgressAccountModel::attached(ProviderContainer &scope)
{
    // The transfer's targets: the list as the progress page shows it (the trash only with the list filter's switch).
    m_accountsSub = scope.listen(
        pgrsProvider,
        [this](const AsyncValue<QList<ProgressDebtModel>> &value) {
            // A value without a list leaves the earlier targets in place, so a failed read does
            // not empty the choice of the transfer.
            if (const QList<ProgressDebtModel> *accounts = value.valueOrNull())
                m_accounts = *accounts;
        },
        true);
}

// Null while the model has no scope; the record actions below test for it before they build a
// repository.
db::AppDatabase *ProgressAccountModel::database() const
{
    return scope() ? scope()->read(appDatabaseProvider) : nullptr;
}

void ProgressAccountModel::load()
{
    // Stays empty for an unusable id, an unknown account and a failing read alike; in these cases
    // the page is marked as not found and its earlier state is kept.
    std::optional<ProgressDebtModel> stored;
    try {
        if (const std::optional<Uuid> id = idOfText(recordId()))
            stored = ProgressRepository(*database()).findByUuid(*id);
    } catch (const std::exception &) {
        stored.reset();
    }
    setFound(stored.has_value());
    if (stored)
        replaceState(std::make_unique<ProgressEditState>(*stored));
    // Sent also when no account was found, so bindings learn that the attempt is over in either
    // case.
    Q_EMIT loadedChanged();
}

void ProgressAccountModel::setPort(QObject *port)
{
    // An object of another type casts to null and so clears the port, after which begin() refuses
    // to start a flow.
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

void ProgressAccountModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    // This is also the notify signal of the status, value and total texts, so QML reads them again
    // in the new language.
    Q_EMIT editStateChanged();
}

QString ProgressAccountModel::mode() const
{
    return enumName(state().draft().mode);
}

QString ProgressAccountModel::direction() const
{
    return enumName(state().draft().direction);
}

bool ProgressAccountModel::warning() const
{
    return progressIsWarning(state().draft());
}

QString ProgressAccountModel::statusText() const
{
    return progressStatusText(state().draft());
}

QString ProgressAccountModel::valueText() const
{
    return progressValueText(state().draft());
}

QString ProgressAccountModel::totalText() const
{
    return tr("Total Completed") + QStringLiteral(": ") + progressTotalText(state().draft());
}

void ProgressAccountModel::setMode(const QString &mode)
{
    state().setMode(progressModeFromName(mode));
}

// An unknown value does nothing. The two dialog flows are started without being awaited: each runs
// up to its first wait, then control returns here and the coroutine goes on by itself.
void ProgressAccountModel::menu(const QString &value)
{
    if (value == QLatin1String("switch_mode"))
        runSwitchMode();
    else if (value == QLatin1String("switch_direction"))
        switchDirection();
    else if (value == QLatin1String("adjust_sum"))
        runAdjustTotal();
}

// Claims the page for one flow. After true the caller must reach end() on each way out, as the
// flag would otherwise refuse all later flows; after false it must not call end(), since the flag
// may belong to another flow.
bool ProgressAccountModel::begin()
{
    if (m_busy || !found() || !m_port || !m_port->isShown())
        return false;
    m_busy = true;
    Q_EMIT busyChanged();
    return true;
}

void ProgressAccountModel::end()
{
    m_busy = false;
    Q_EMIT busyChanged();
}

// Puts one page between begin() and end(). An invalid QVariant stands for each way of getting no
// answer, so callers need only isValid().
QCoro::Task<QVariant> ProgressAccountModel::askOnce(QString page, QVariantMap properties)
{
    if (!begin())
        co_return QVariant();
    // Both guarded pointers live in the coroutine's frame and turn null when their object is
    // deleted during the wait. No member may be touched after the wait until self has been tested.
    QPointer<ProgressAccountModel> self(this);
    QPointer<ScreenPort> port(m_port);
    const QVariant answer = co_await port->openPage(std::move(page), std::move(properties));
    if (!self)
        co_return QVariant();
    // Released before the port is tested, so the model becomes idle again even when the page is no
    // longer shown and the answer is dropped.
    end();
    if (!port || !port->isShown())
        co_return QVariant();
    co_return answer;
}

QCoro::Task<void> ProgressAccountModel::runAdjust(int sign)
{
    QPointer<ProgressAccountModel> self(this);
    // The mode is taken once, before the sheet opens, so the answer is read in the unit of the
    // sheet that gave it even if the draft's mode changes during the wait.
    const ProgressDebtMode mode = state().draft().mode;
    auto [sheet, properties] = amountSheet(mode);
    QCoro::Task<QVariant> asking = askOnce(std::move(sheet), std::move(properties));
    const QVariant answer = co_await asking;
    if (!self || !answer.isValid())
        co_return;
    const TransferAmount amount = amountOfAnswer(mode, answer);
    ProgressEditState &draft = state();
    switch (mode) {
    case ProgressDebtMode::count:
        // The sign picks the method and is not applied to the amount: an answer of 5 calls
        // addTimes(5) for plus and subtractTimes(5) for minus.
        sign > 0 ? draft.addTimes(*amount.times) : draft.subtractTimes(*amount.times);
        break;
    case ProgressDebtMode::customInt:
        sign > 0 ? draft.addInt(*amount.intAmount) : draft.subtractInt(*amount.intAmount);
        break;
    case ProgressDebtMode::time:
        sign > 0 ? draft.addDuration(*amount.duration) : draft.subtractDuration(*amount.duration);
        break;
    case ProgressDebtMode::customFloat:
        sign > 0 ? draft.addFloat(*amount.floatAmount) : draft.subtractFloat(*amount.floatAmount);
        break;
    }
}

QCoro::Task<void> ProgressAccountModel::runSwitchMode()
{
    QPointer<ProgressAccountModel> self(this);
    QString dialog = pages + QStringLiteral("SwitchModeDialog.qml");
    QVariantMap properties{{QStringLiteral("currentMode"), mode()}};
    QCoro::Task<QVariant> asking = askOnce(std::move(dialog), std::move(properties));
    const QVariant answer = co_await asking;
    // The test of self comes first because setMode works on this object; a dismissed dialog leaves
    // the mode as it is.
    if (self && answer.isValid())
        setMode(answer.toString());
}

QCoro::Task<void> ProgressAccountModel::runAdjustTotal()
{
    QPointer<ProgressAccountModel> self(this);
    // This reference is used only before the wait. Afterwards the state is fetched again, because
    // load() can replace the object that the reference points into.
    const ProgressDebtModel &draft = state().draft();
    const ProgressDebtMode mode = draft.mode;
    QString sheet;
    QVariantMap properties;
    switch (mode) {
    case ProgressDebtMode::count:
        sheet = controls + QStringLiteral("IntAmountSheet.qml");
        // The sum goes out as a double for QML, which holds whole numbers exactly up to 2^53.
        properties = {{QStringLiteral("initialValue"), double(draft.timesSum)}, {QStringLiteral("label"), tr("Count")}};
        break;
    case ProgressDebtMode::customInt:
        sheet = controls + QStringLiteral("IntAmountSheet.qml");
        properties = {{QStringLiteral("initialValue"), double(draft.intSum)},
                      {QStringLiteral("label"), tr("Custom Int")}};
        break;
    case ProgressDebtMode::time:
        sheet = controls + QStringLiteral("DurationFieldsSheet.qml");
        properties = {{QStringLiteral("initialMillis"), double(draft.durationSum)}};
        break;
    case ProgressDebtMode::customFloat:
        sheet = controls + QStringLiteral("FloatAmountSheet.qml");
        properties = {{QStringLiteral("initialValue"), draft.floatSum}};
        break;
    }
    QCoro::Task<QVariant> asking = askOnce(std::move(sheet), std::move(properties));
    const QVariant answer = co_await asking;
    if (!self || !answer.isValid())
        co_return;
    ProgressEditState &edit = state();
    switch (mode) {
    case ProgressDebtMode::count:
        // The answer is handed over as the new sum, not as a difference: with a sum of 12, an
        // answer of 20 asks for 20 and not 32.
        edit.setTimesSum(qint64(answer.toDouble()));
        break;
    case ProgressDebtMode::customInt:
        edit.setIntSum(qint64(answer.toDouble()));
        break;
    case ProgressDebtMode::time:
        // Here the answer counts milliseconds, as initialMillis did on the way out: 90000 sets a
        // total of 90 seconds.
        edit.setDurationSum(std::chrono::milliseconds(qint64(answer.toDouble())));
        break;
    case ProgressDebtMode::customFloat:
        edit.setFloatSum(answer.toDouble());
        break;
    }
}

// Runs under the claim runTransfer already holds, so it calls the port directly; askOnce would be
// refused by begin(). The source comes by value, so the coroutine owns its copy across the waits.
QCoro::Task<std::optional<TransferAmount>> ProgressAccountModel::askTransferAmount(ProgressDebtModel source)
{
    QPointer<ProgressAccountModel> self(this);
    QPointer<ScreenPort> port(m_port);
    if (transferAllAvailable(source)) {
        QString dialog = pages + QStringLiteral("TransferKindDialog.qml");
        const QVariant kind = co_await port->openPage(std::move(dialog));
        if (!self || !port || !port->isShown() || !kind.isValid())
            co_return std::nullopt;
        // True takes the whole balance and skips the amount sheet; false goes on to a typed
        // amount.
        if (kind.toBool())
            co_return transferAllAmount(source);
    }
    auto [sheet, properties] = amountSheet(source.mode);
    const QVariant answer = co_await port->openPage(std::move(sheet), std::move(properties));
    if (!self || !port || !port->isShown() || !answer.isValid())
        co_return std::nullopt;
    co_return amountOfAnswer(source.mode, answer);
}

QCoro::Task<void> ProgressAccountModel::runTransfer()
{
    // The order matters: an account with unsaved changes is refused before begin() sets the busy
    // flag, so there is nothing to release.
    if (!canTransfer() || !begin())
        co_return;
    QPointer<ProgressAccountModel> self(this);
    QPointer<ScreenPort> port(m_port);
    // Releases the busy flag when the coroutine's locals are destroyed, on each early co_return as
    // well as after an exception, and does nothing once the model is gone.
    struct Done
    {
        QPointer<ProgressAccountModel> model;
        ~Done()
        {
            if (model)
                model->end();
        }
    } done{self};
    db::AppDatabase *db = database();
    ProgressRepository repository(*db);

    // The source afresh.
    const std::optional<ProgressDebtModel> source = repository.findByUuid(state().initial().uuid);
    if (!source)
        co_return;

    // The target: another account of the same mode, as the list shows it (none while it has not loaded).
    QVariantList targets;
    // With A (time, the source), B (time) and C (count) in the list, only B is offered. Without a
    // match the dialog opens with an empty list.
    for (const ProgressDebtModel &account : m_accounts)
        if (account.uuid != source->uuid && account.mode == source->mode)
            targets << QVariantMap{{QStringLiteral("name"), account.name},
                                   {QStringLiteral("uuid"), account.uuid.toUrlText()}};
    QString targetDialog = pages + QStringLiteral("TransferTargetDialog.qml");
    QVariantMap targetProperties{{QStringLiteral("items"), targets}};
    const QVariant chosen = co_await port->openPage(std::move(targetDialog), std::move(targetProperties));
    if (!self || !port || !port->isShown() || !chosen.isValid())
        co_return;
    // Only the id is taken from the answer; the target itself is read from the database, because
    // the list's copy may be older.
    const std::optional<Uuid> targetId = idOfText(chosen.toMap().value(QStringLiteral("uuid")).toString());
    const std::optional<ProgressDebtModel> target = targetId ? repository.findByUuid(*targetId) : std::nullopt;
    if (!target)
        co_return;

    QCoro::Task<std::optional<TransferAmount>> asking = askTransferAmount(*source);
    const std::optional<TransferAmount> amount = co_await asking;
    if (!self || !port || !port->isShown() || !amount)
        co_return;
    // Tested before the confirmation, so a zero amount ends the flow with a message and never
    // reaches the write.
    if (isZeroTransfer(source->mode, *amount)) {
        port->showMessage(tr("Transfer amount cannot be zero"));
        co_return;
    }

    // These states serve only the before and after texts of the dialog; the write below starts
    // from the accounts and the amount.
    const TransferAfterStates after = transferAfterStates(*source, *target, *amount);
    QString confirmDialog = pages + QStringLiteral("TransferConfirmDialog.qml");
    QVariantMap confirmProperties{
        {QStringLiteral("sourceName"), source->name},
        {QStringLiteral("sourceBefore"), progressValueText(*source)},
        {QStringLiteral("sourceAfter"), progressValueText(after.source)},
        {QStringLiteral("targetName"), target->name},
        {QStringLiteral("targetBefore"), progressValueText(*target)},
        {QStringLiteral("targetAfter"), progressValueText(after.target)},
        {QStringLiteral("amountText"), transferAmountText(source->mode, *amount)},
    };
    const QVariant confirmed = co_await port->openPage(std::move(confirmDialog), std::move(confirmProperties));
    // A dismissed dialog gives an invalid answer, which is not equal to true, so only an explicit
    // yes goes on.
    if (!self || !port || !port->isShown() || confirmed != QVariant(true))
        co_return;

    try {
        applyBalanceTransfer(*db, *source, *target, *amount);
    } catch (const std::exception &) {
        // After a failure the page stays open and is not replaced; leaving the coroutine releases
        // the busy flag.
        port->showMessage(tr("Error") + QStringLiteral(": ") + describeError(std::current_exception()));
        co_return;
    }
    // The page of the stored state, in the place of this one.
    port->replaceWithNamed(QStringLiteral("progressEdit"), {{QStringLiteral("progressId"), source->uuid.toUrlText()}});
}

QCoro::Task<void> ProgressAccountModel::saveRecord()
{
    db::AppDatabase *db = database();
    // Throws, so that whoever awaits the task cannot take a missing database for a finished save.
    if (!db)
        throw StateError(QStringLiteral("The account page has no database"));
    saveEditedAccount(*db, state());
    co_return;
}

QCoro::Task<void> ProgressAccountModel::deleteRecord()
{
    // Without a database or a loaded account the task completes and does nothing, unlike
    // saveRecord, which throws.
    if (db::AppDatabase *db = database(); db && found())
        ProgressRepository(*db).deleteAccount(state().initial().uuid);
    co_return;
}

QCoro::Task<bool> ProgressAccountModel::copyRecord(ScreenPort &port)
{
    db::AppDatabase *db = database();
    if (!db || !found())
        co_return false;
    try {
        ProgressRepository repository(*db);
        co_return copyAccount(repository, state());
    } catch (const ProgressLimitExceededException &limit) {
        // The refusal's own text, not translated; the page stays.
        port.showMessage(limit.message());
    }
    // Reached after the refusal by the limit; false tells the caller that there is no copy.
    co_return false;
}

QCoro::Task<void> ProgressAccountModel::restoreRecord()
{
    db::AppDatabase *db = database();
    if (!db || !found())
        co_return;
    try {
        ProgressRepository(*db).restoreAccount(state().initial().uuid);
    } catch (const ProgressLimitExceededException &limit) {
        if (m_port && m_port->isShown())
            m_port->showMessage(limit.message());
        // The message alone would let the task end like a successful restore; the exception tells
        // the awaiting caller that the account was not restored.
        throw ActionDeclined(limit.message());
    }
}

QCoro::Task<void> ProgressAccountModel::deleteRecordForever()
{
    // Takes the id from the stored account in initial(), as deletion and restoring do, so unsaved
    // edits play no part.
    if (db::AppDatabase *db = database(); db && found())
        ProgressRepository(*db).purgeAccount(state().initial().uuid);
    co_return;
}

} // namespace zmk
