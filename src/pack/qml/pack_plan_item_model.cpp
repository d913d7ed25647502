/*
 * Backs the editor of one plan inside a pack's draft. The pack editor and the index arrive
 * separately, and load() builds a PackPlanItemDraft on the pack editor's draft notifier once both
 * fit; before that the item rests on a shared empty pack. Edits go to the item, saving calls its
 * save(), and deleting and copying go to the notifier by index. The pickers run as coroutines that
 * finish by inserting a snippet at the stored selection. Whenever the item is replaced, the
 * triggers model must be detached first and attached to the new one afterwards.
 */
#include "pack/qml/pack_plan_item_model.h"

#include "model/duration.h"
#include "pack/qml/plan_pack_edit_model.h"
#include "plan_edit/qml/trigger_flows.h"
#include "platform/errors.h"
#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

namespace {

// The holder of an editor opened on no pack: an empty pack that nothing writes to.
PlanPackDraftNotifier &noPack()
{
    // Made on first use and kept until the program ends, so a draft that refers to it cannot
    // outlive it. The index -1 used with it names no plan.
    static PlanPackDraftNotifier pack(newPlanPack(newPlanPackModel(QString()), false));
    return pack;
}

const QString controlsBase = QStringLiteral("qrc:/Zelmarik/Controls/");

} // namespace

PackPlanItemEditModel::PackPlanItemEditModel(QObject *parent)
    : EntityEditModel(std::make_unique<PackPlanItemDraft>(noPack(), -1), parent),
      m_triggers(new PlanTriggersModel(this))
{
    m_triggers->attach(&item());
    // The preview is rendered once per change, however many bindings read it.
    connect(this, &EntityEditModel::editStateChanged, this, [this] { m_preview.reset(); });
}

PackPlanItemEditModel::~PackPlanItemEditModel()
{
    // The triggers model is a child object and is deleted only in QObject's destructor, later than
    // the draft it points to, so it has to let go here.
    m_triggers->attach(nullptr);
}

const PackPlanItemDraft &PackPlanItemEditModel::item() const
{
    // The cast is unchecked: it relies on the constructor and every replaceState call in this
    // class passing a PackPlanItemDraft.
    return static_cast<const PackPlanItemDraft &>(editState());
}

PackPlanItemDraft &PackPlanItemEditModel::item()
{
    return static_cast<PackPlanItemDraft &>(editState());
}

QObject *PackPlanItemEditModel::packEditor() const
{
    return m_packEditor;
}

void PackPlanItemEditModel::setPackEditor(QObject *editor)
{
    // An object of another type becomes null here and is treated like no editor.
    auto *typed = qobject_cast<PlanPackEditModel *>(editor);
    if (typed == m_packEditor)
        return;
    // Without this, the end of a former pack editor would throw away the item that belongs to the
    // new one.
    if (m_packEditor)
        disconnect(m_packEditor, &QObject::destroyed, this, nullptr);
    m_packEditor = typed;
    // The pack editor can go first (the page that holds both closes): the item lets go of its pack draft, which
    // went with it.
    if (typed)
        connect(typed, &QObject::destroyed, this, [this] {
            // The signal comes from QObject's destructor, when the PlanPackEditModel part is
            // already gone, so this must not ask the editor for anything.
            m_triggers->attach(nullptr);
            replaceState(std::make_unique<PackPlanItemDraft>(noPack(), -1));
            m_triggers->attach(&item());
        });
    load();
}

void PackPlanItemEditModel::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    load();
}

void PackPlanItemEditModel::setPort(QObject *port)
{
    auto *typed = qobject_cast<ScreenPort *>(port);
    if (typed == m_port)
        return;
    m_port = typed;
    m_triggers->setPort(port);
    Q_EMIT portChanged();
}

void PackPlanItemEditModel::load()
{
    // Either setter may come first, so an incomplete pair is no error: the current item simply
    // stays. With 3 plans the indexes 0 to 2 pass.
    if (!m_packEditor || m_index < 0 || m_index >= m_packEditor->draftNotifier().draft().plans.size())
        return;
    m_triggers->attach(nullptr);
    replaceState(std::make_unique<PackPlanItemDraft>(m_packEditor->draftNotifier(), m_index));
    m_triggers->attach(&item());
    // The scope is attached once for the model's lifetime. If there is no scope yet, the flag
    // stays false and the next load tries again.
    if (!m_scopeAttached)
        if (ProviderContainer *scope = engineScope(qmlEngine(this))) {
            m_triggers->attachScope(*scope);
            m_scopeAttached = true;
        }
    // Positions in the former plan's text mean nothing in the new one.
    m_selectionStart = m_selectionEnd = -1;
    m_loaded = true;
    Q_EMIT loadedChanged();
    Q_EMIT textReplaced(item().text(), 0);
}

QString PackPlanItemEditModel::previewText() const
{
    if (!m_preview)
        m_preview = const_cast<PackPlanItemDraft &>(item()).previewText();
    return *m_preview;
}

qint64 PackPlanItemEditModel::timeTakenSeconds() const
{
    const std::optional<Duration> taken = item().timeTaken();
    // Fractions of a second are cut off, so 90.5 s reads as 90. No duration reads as 0, which
    // setTimeTakenSeconds turns back into none.
    return taken ? std::chrono::duration_cast<std::chrono::seconds>(*taken).count() : 0;
}

void PackPlanItemEditModel::setAt(const QString &text)
{
    // Trimming only decides whether the text is blank; a text that is not blank is passed on with
    // its spaces.
    item().setAt(text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text));
}

void PackPlanItemEditModel::setTimeTakenSeconds(qint64 seconds)
{
    item().setTimeTaken(seconds > 0 ? std::optional<Duration>(std::chrono::seconds(seconds)) : std::nullopt);
}

void PackPlanItemEditModel::setText(const QString &text)
{
    item().setText(text);
}

void PackPlanItemEditModel::setSelection(int start, int end)
{
    m_selectionStart = start;
    m_selectionEnd = end;
}

void PackPlanItemEditModel::replaceText(const QString &text, qsizetype cursor)
{
    item().setText(text);
    // Both ends move to the new cursor, so a second snippet goes in there instead of replacing the
    // old range.
    m_selectionStart = m_selectionEnd = cursor;
    Q_EMIT textReplaced(text, int(cursor));
}

void PackPlanItemEditModel::insertAtCursor(const QString &snippet)
{
    // The namespace is needed because this method hides the free function of the same name.
    const TextInsertion inserted = zmk::insertAtCursor(item().text(), m_selectionStart, m_selectionEnd, snippet);
    replaceText(inserted.text, inserted.cursor);
}

void PackPlanItemEditModel::showMessage(const QString &text)
{
    if (m_port)
        m_port->showMessage(text);
}

bool PackPlanItemEditModel::canWrite() const
{
    return m_port && m_port->isShown();
}

void PackPlanItemEditModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PackPlanItemEditModel::menuSelected(const QString &value)
{
    std::optional<QString> failure;
    if (value == QLatin1String("toggleMode")) {
        if (item().formMode()) {
            item().enterYamlMode();
            Q_EMIT textReplaced(item().text(), 0);
        } else {
            failure = item().leaveYamlMode();
        }
    } else if (value == QLatin1String("removeNullValues") || value == QLatin1String("fillMissingKeys")) {
        const bool remove = value == QLatin1String("removeNullValues");
        failure = item().applyEdit([remove](const Json &map) { return remove ? removeNullValues(map)
                                                                             : fillMissingKeys(map); });
        // The text is already changed by applyEdit; this call resets the selection and tells the
        // view. After a failure the selection stays as it was.
        if (!failure)
            replaceText(item().text(), 0);
    }
    if (failure)
        showMessage(*failure);
}

void PackPlanItemEditModel::pickTrigger()
{
    QCoro::connect(runPick(QStringLiteral("trigger")), this, [] {});
}

void PackPlanItemEditModel::pickStartTime()
{
    QCoro::connect(runPick(QStringLiteral("time")), this, [] {});
}

void PackPlanItemEditModel::pickDuration()
{
    QCoro::connect(runPick(QStringLiteral("duration")), this, [] {});
}

void PackPlanItemEditModel::pickTag()
{
    QCoro::connect(runPick(QStringLiteral("tag")), this, [] {});
}

void PackPlanItemEditModel::pickColor()
{
    QCoro::connect(runPick(QStringLiteral("color")), this, [] {});
}

// The kind is taken by value because the coroutine still reads it after a picker closes, when the
// caller's temporary is gone.
QCoro::Task<void> PackPlanItemEditModel::runPick(QString kind)
{
    if (!canWrite() || m_busy)
        co_return;
    // The model can be destroyed while a picker is open. Until self is checked below, the code
    // after each co_await may use only locals, not members.
    QPointer<PackPlanItemEditModel> self(this);
    QPointer<ScreenPort> port = m_port;
    setBusy(true);
    QString snippet;
    if (kind == QLatin1String("trigger")) {
        const std::optional<TriggerModel> trigger = co_await pickNewTrigger(*port);
        if (trigger)
            snippet = triggerInsertionText(*trigger);
    } else {
        QString page;
        QVariantMap properties;
        if (kind == QLatin1String("time")) {
            page = QStringLiteral("qrc:/Zelmarik/Pack/PackStartTimeDialog.qml");
        } else if (kind == QLatin1String("duration")) {
            page = controlsBase + QStringLiteral("DurationPickerSheet.qml");
            properties = {{QStringLiteral("initialSeconds"), 0}, {QStringLiteral("maximumSeconds"), -1}};
        } else if (kind == QLatin1String("tag")) {
            page = controlsBase + QStringLiteral("TagPickerDialog.qml");
        } else {
            page = controlsBase + QStringLiteral("ColorPickerDialog.qml");
            properties = {{QStringLiteral("current"), -1}};
        }
        const QVariant answer = co_await port->openPage(std::move(page), std::move(properties));
        if (answer.isValid() && !answer.isNull()) {
            if (kind == QLatin1String("time") || kind == QLatin1String("tag")) {
                if (!answer.toString().trimmed().isEmpty())
                    snippet = answer.toString();
            } else if (kind == QLatin1String("duration")) {
                const qint64 seconds = answer.toLongLong();
                // Zero or less leaves the snippet empty, which inserts nothing.
                if (seconds > 0)
                    snippet = formatDurationCompact(std::chrono::seconds(seconds));
            } else {
                // Zero is a valid colour, so only a missing answer counts as none. The 64-bit read
                // covers values up to 4294967295, where a signed 32-bit one would end at
                // 2147483647.
                snippet = colorInsertionText(quint32(answer.toLongLong()));
            }
        }
    }
    if (!self)
        co_return;
    // Cleared before the checks below, so that a cancelled picker also frees the editor for the
    // next one.
    setBusy(false);
    // Asked again because the screen may have been left while the picker was open.
    if (!canWrite() || snippet.isEmpty())
        co_return;
    insertAtCursor(snippet);
}

QCoro::Task<void> PackPlanItemEditModel::saveRecord()
{
    // Once the pack editor is gone the item rests on the empty pack, so saving it would seem to
    // work and store nothing in the user's pack.
    if (!m_packEditor)
        throw StateError(QStringLiteral("The plan pack editor is gone"));
    item().save();
    co_return;
}

QCoro::Task<void> PackPlanItemEditModel::deleteRecord()
{
    if (m_packEditor)
        m_packEditor->draftNotifier().removePlan(m_index);
    co_return;
}

QCoro::Task<bool> PackPlanItemEditModel::copyRecord(ScreenPort &)
{
    if (!m_packEditor)
        throw StateError(QStringLiteral("The plan pack editor is gone"));
    // A negative result of copyPlan is reported as not copied.
    co_return m_packEditor->draftNotifier().copyPlan(m_index) >= 0;
}

} // namespace zmk
