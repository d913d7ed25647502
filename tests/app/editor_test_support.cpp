/*
 * Gives editor tests two objects to drive from QML: an edit model whose state a test sets freely,
 * and a probe that puts questions to a screen port. The model's record operations touch no store;
 * they all go through act(), which notes the call, can hold it until release() and can make it
 * fail. The probe starts a coroutine for each question and keeps what comes back in a list. Both
 * guard their waits with QPointer, because a test may destroy the model, the probe or the port
 * while an operation is still open.
 */
#include "editor_test_support.h"

#include "model/record.h"
#include "platform/clipboard.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/recording_screen_port.h"

#include <QtQml/qqml.h>

namespace zmk::testing {

namespace {

// The part of the state that is edited as a draft, replaced as a whole through setDraft(); the
// record macro supplies copyWith().
struct TestDraft
{
    QString text;
    std::optional<StyleModel> style;
    ZMK_RECORD(TestDraft, text, style)
};

// The edit state a test sets field by field; only `text` and the style live in the draft.
class TestEditState : public EntityEditDraft<TestDraft>
{
public:
    TestEditState() : EntityEditDraft<TestDraft>(TestDraft{}) {}

    QStringList validationProblems() const override { return problems; }
    bool isCopyMode() const override { return copyMode; }
    bool canCopy() const override { return copyable; }
    // The copy takes over the draft and the kind only. The other fields go back to their defaults:
    // no uuid, not deleted, no conflict, no parent, copyable and without problems.
    std::unique_ptr<EntityEditState> copyModeState() const override
    {
        auto copy = std::make_unique<TestEditState>();
        copy->setDraft(draft());
        copy->kindValue = kindValue;
        copy->copyMode = true;
        return copy;
    }
    EditorEntityKind kind() const override { return kindValue; }
    std::optional<Uuid> uuid() const override { return id; }
    bool isDeleted() const override { return deleted; }
    bool isInConflict() const override { return conflict; }
    bool hasParent() const override { return parent; }
    std::optional<StyleModel> style() const override { return draft().style; }
    void setStyle(const std::optional<StyleModel> &style) override
    {
        // Changes a copy and hands it to setDraft() instead of writing into the draft, so the base
        // class takes part in each change.
        setDraft(draft().copyWith([&](TestDraft &d) { d.style = style; }));
    }

    EditorEntityKind kindValue = EditorEntityKind::task;
    std::optional<Uuid> id;
    bool deleted = false;
    bool conflict = false;
    bool parent = false;
    bool copyMode = false;
    bool copyable = true;
    QStringList problems;
};

// The cast is unchecked. It holds because the constructor below hands the model a TestEditState
// and copyModeState() makes the same type; another state type put into the model would break every
// accessor here.
TestEditState &stateOf(EntityEditModel &model)
{
    return static_cast<TestEditState &>(model.editState());
}

const TestEditState &stateOf(const EntityEditModel &model)
{
    return static_cast<const TestEditState &>(model.editState());
}

} // namespace

TestEditModel::TestEditModel(QObject *parent) : EntityEditModel(std::make_unique<TestEditState>(), parent) {}

QString TestEditModel::text() const
{
    return stateOf(*this).draft().text;
}

void TestEditModel::setText(const QString &text)
{
    TestEditState &state = stateOf(*this);
    state.setDraft(state.draft().copyWith([&](TestDraft &d) { d.text = text; }));
}

QString TestEditModel::testKind() const
{
    return enumName(stateOf(*this).kindValue);
}

void TestEditModel::setTestKind(const QString &kind)
{
    stateOf(*this).kindValue = enumFromName<EditorEntityKind>(kind);
    // The kind lies outside the draft, so setDraft() is not involved and the signal has to be sent
    // by hand. The other setters of plain fields do the same, and do so even when the value stays
    // the same.
    Q_EMIT editStateChanged();
}

QString TestEditModel::testUuid() const
{
    return uuid();
}

void TestEditModel::setTestUuid(const QString &uuid)
{
    // An empty text clears the uuid, giving a record without one, rather than parsing the text.
    stateOf(*this).id = uuid.isEmpty() ? std::nullopt : std::optional<Uuid>(Uuid::fromUrlText(uuid));
    Q_EMIT editStateChanged();
}

bool TestEditModel::testDeleted() const
{
    return stateOf(*this).deleted;
}

void TestEditModel::setTestDeleted(bool deleted)
{
    stateOf(*this).deleted = deleted;
    Q_EMIT editStateChanged();
}

bool TestEditModel::testConflict() const
{
    return stateOf(*this).conflict;
}

void TestEditModel::setTestConflict(bool conflict)
{
    stateOf(*this).conflict = conflict;
    Q_EMIT editStateChanged();
}

bool TestEditModel::testParent() const
{
    return stateOf(*this).parent;
}

void TestEditModel::setTestParent(bool parent)
{
    stateOf(*this).parent = parent;
    Q_EMIT editStateChanged();
}

bool TestEditModel::testCopyMode() const
{
    return stateOf(*this).copyMode;
}

void TestEditModel::setTestCopyMode(bool copyMode)
{
    stateOf(*this).copyMode = copyMode;
    Q_EMIT editStateChanged();
}

bool TestEditModel::testCanCopy() const
{
    return stateOf(*this).copyable;
}

void TestEditModel::setTestCanCopy(bool canCopy)
{
    stateOf(*this).copyable = canCopy;
    Q_EMIT editStateChanged();
}

QStringList TestEditModel::testProblems() const
{
    return stateOf(*this).problems;
}

void TestEditModel::setTestProblems(const QStringList &problems)
{
    stateOf(*this).problems = problems;
    Q_EMIT editStateChanged();
}

QString TestEditModel::styleJson() const
{
    return dumpJson(StyleModel::toJsonOrNull(editState().style()));
}

void TestEditModel::release()
{
    // The list is emptied before anything is resolved: a resumed operation may start another that
    // is held in turn, and that one must land in m_held, not in the list being walked.
    const QList<PendingPtr<bool>> held = std::exchange(m_held, {});
    for (const PendingPtr<bool> &pending : held)
        pending->resolve(true);
}

// The common body of the record operations. The name is taken by value so that it lives in the
// coroutine for as long as the call is held.
QCoro::Task<void> TestEditModel::act(QString name)
{
    QPointer<TestEditModel> self(this);
    // Noted before the wait, so a test can see that an operation has begun while it is still held.
    m_calls.append(name);
    Q_EMIT callsChanged();
    if (m_hold) {
        PendingPtr<bool> pending = makePending<bool>();
        m_held.append(pending);
        co_await awaitPending(pending);
    }
    // Read after the wait, so a failure set while the call was held still counts. If the model is
    // gone by then, the call ends quietly without touching it.
    if (self && !self->m_failure.isEmpty())
        throw Error(self->m_failure);
}

QCoro::Task<void> TestEditModel::saveRecord()
{
    QString name = QStringLiteral("save");
    co_await act(name);
}

QCoro::Task<void> TestEditModel::deleteRecord()
{
    QString name = QStringLiteral("delete");
    co_await act(name);
}

QCoro::Task<bool> TestEditModel::copyRecord(ScreenPort &)
{
    QPointer<TestEditModel> self(this);
    QString name = QStringLiteral("copy");
    co_await act(name);
    // A configured failure is thrown out of act() and never gets here; a model destroyed during
    // the wait answers false.
    co_return self && self->m_copyAnswer;
}

QCoro::Task<void> TestEditModel::restoreRecord()
{
    QString name = QStringLiteral("restore");
    co_await act(name);
}

QCoro::Task<void> TestEditModel::deleteRecordForever()
{
    QString name = QStringLiteral("deleteForever");
    co_await act(name);
}

// An object that is not a ScreenPort becomes null in the cast, and the coroutine then ends without
// an answer. The returned task is dropped on purpose: a QCoro coroutine runs on without it, and
// the outcome arrives through the probe's list and signal.
void PortProbe::confirm(QObject *port, const QString &title)
{
    runConfirm(qobject_cast<ScreenPort *>(port), title);
}

void PortProbe::push(QObject *port, const QString &location)
{
    runPush(qobject_cast<ScreenPort *>(port), location);
}

void PortProbe::openPage(QObject *port, const QString &page, const QVariantMap &properties)
{
    runOpenPage(qobject_cast<ScreenPort *>(port), page, properties);
}

void PortProbe::copy(QObject *port, const QString &text)
{
    if (auto *screen = qobject_cast<ScreenPort *>(port)) {
        screen->clipboard().setText(text);
        screen->showMessage(QStringLiteral("Copied to clipboard"));
    }
}

QCoro::Task<void> PortProbe::runConfirm(QPointer<ScreenPort> port, QString title)
{
    // Taken before the wait, as the probe may be destroyed while the question is open; the same
    // guard opens the other run methods.
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    ConfirmQuestion question{title, QStringLiteral("Sure?"), QString(), true};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // Keeps three outcomes apart: "true", "false", and "none" for a question that ended without an
    // answer.
    if (self)
        record(port, !answer ? QStringLiteral("none") : *answer ? QStringLiteral("true") : QStringLiteral("false"));
}

// The port is looked at after the answer came. If it was destroyed or is no longer shown, "gone"
// is noted in place of the answer, so even a "true" from a hidden page is kept as "gone".
void PortProbe::record(const QPointer<ScreenPort> &port, const QString &answer)
{
    m_answers.append(port && port->isShown() ? answer : QStringLiteral("gone"));
    Q_EMIT changed();
}

void PortProbe::pickDate(QObject *port, const QString &initialDate)
{
    runDate(qobject_cast<ScreenPort *>(port), initialDate);
}

void PortProbe::pickDateRange(QObject *port, const QString &earliest, const QString &latest)
{
    runDateRange(qobject_cast<ScreenPort *>(port), earliest, latest);
}

void PortProbe::importText(QObject *port)
{
    runImport(qobject_cast<ScreenPort *>(port));
}

QCoro::Task<void> PortProbe::runDate(QPointer<ScreenPort> port, QString initialDate)
{
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    // The initial date goes on unchecked; the two fixed dates are the ends of the range on offer.
    DateQuestion question{initialDate, QStringLiteral("2020-01-01"), QStringLiteral("2050-01-01")};
    const std::optional<QString> day = co_await port->pickDate(std::move(question));
    if (self)
        record(port, day.value_or(QStringLiteral("none")));
}

QCoro::Task<void> PortProbe::runDateRange(QPointer<ScreenPort> port, QString earliest, QString latest)
{
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    DateRangeQuestion question{earliest, latest, {}, {}};
    const std::optional<DateRangeAnswer> range = co_await port->pickDateRange(std::move(question));
    // A range is noted as its start and end joined by two dots, a missing one as "none".
    if (self)
        record(port, range ? range->start + QStringLiteral("..") + range->end : QStringLiteral("none"));
}

QCoro::Task<void> PortProbe::runImport(QPointer<ScreenPort> port)
{
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    TextImportQuestion question;
    question.title = QStringLiteral("Import Tasks");
    question.confirmLabel = QStringLiteral("Import");
    // Called with the entered text while the import question is open, and holds the probe weakly
    // since it may outlive it. A text of blanks only is answered with an error and not noted; any
    // other is kept as typed, untrimmed, and noted before the question itself ends.
    question.submit = [self](QString text) -> QCoro::Task<QString> {
        if (text.trimmed().isEmpty())
            co_return QStringLiteral("Empty input");
        if (self) {
            self->m_submitted.append(text);
            Q_EMIT self->changed();
        }
        co_return QStringLiteral("success");
    };
    const bool taken = co_await port->importText(std::move(question));
    if (self)
        record(port, taken ? QStringLiteral("taken") : QStringLiteral("none"));
}

QCoro::Task<void> PortProbe::runPush(QPointer<ScreenPort> port, QString location)
{
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    const QVariant value = co_await port->pushForResult(location);
    if (!self)
        co_return;
    // Kept as it comes, also when the value is invalid, so each finished push adds one entry.
    // Unlike record(), this does not ask whether the port is still shown.
    m_results.append(value);
    Q_EMIT changed();
}

QCoro::Task<void> PortProbe::runOpenPage(QPointer<ScreenPort> port, QString page, QVariantMap properties)
{
    QPointer<PortProbe> self(this);
    if (!port)
        co_return;
    // The arguments are moved into the call, as nothing reads them afterwards; the result joins
    // those of runPush() in the same list, in order of finishing.
    const QVariant value = co_await port->openPage(std::move(page), std::move(properties));
    if (!self)
        co_return;
    m_results.append(value);
    Q_EMIT changed();
}

// Has to run before an engine loads QML that imports this module, or the import and its four types
// are not found.
void registerEditorTestTypes()
{
    const char *uri = "Zelmarik.Test";
    qmlRegisterType<TestEditModel>(uri, 1, 0, "TestEditModel");
    qmlRegisterType<PortProbe>(uri, 1, 0, "PortProbe");
    qmlRegisterType<RecordingScreenPort>(uri, 1, 0, "RecordingScreenPort");
    qmlRegisterType<MemoryClipboard>(uri, 1, 0, "MemoryClipboard");
}

} // namespace zmk::testing
