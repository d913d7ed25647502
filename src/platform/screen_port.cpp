/*
 * Turns each question a screen asks into a coroutine that waits until the page side answers. The
 * typed questions pack their fields into a map and go through `ask`, which files the question
 * under a new id, emits `asked` and suspends. `answer` takes the question out again and resolves
 * it, and the typed method then turns the raw value into its own result. A text page can also call
 * `submitText` repeatedly while its question stays open. When the page goes, `dropQuestions` or
 * the destructor resolves what is left with none.
 */
#include "platform/screen_port.h"

#include <QPointer>

namespace zmk {

namespace {

// Accepts only a real string that is not empty, so a dismissal (an invalid value) and a field left
// blank both come out as none.
std::optional<QString> textAnswer(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<bool> yesNoAnswer(const QVariant &value)
{
    // The type is checked, not converted: the number 1 or the text "true" would pass `toBool`, but
    // counts as no answer here.
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

ScreenPort::ScreenPort(QObject *parent) : QObject(parent) {}

ScreenPort::~ScreenPort()
{
    // The waiting flows resume with none on the loop; they find the port gone and stop.
    for (auto &entry : m_questions)
        entry.second.answer->resolve(std::nullopt);
}

QCoro::Task<QVariant> ScreenPort::ask(QString kind, QVariantMap arguments,
                                      std::function<QCoro::Task<QString>(QString)> submit)
{
    PendingPtr<QVariant> pending = makePending<QVariant>();
    if (!isShown()) {
        // A page that is gone shows nothing and answers none.
        co_return QVariant();
    }
    // Ids only grow, so the first entry of the map is the oldest question. They start at 1, which
    // leaves 0 free for `firstOpenQuestion` to mean that none is open.
    const int id = ++m_lastId;
    // Stored before the signals go out, so that a slot which answers straight from `asked` already
    // finds the question.
    m_questions.emplace(id, Question{kind, pending, std::move(submit)});
    Q_EMIT pendingCountChanged();
    Q_EMIT asked(id, kind, arguments);
    // `this` may be gone once this resumes: only the pending's value is read from here on.
    std::optional<QVariant> value = co_await awaitPending(pending);
    co_return value.value_or(QVariant());
}

void ScreenPort::answer(int id, const QVariant &value)
{
    const auto it = m_questions.find(id);
    if (it == m_questions.end())
        return;
    // Copied out because the erase destroys the entry. With the entry gone before anything is
    // resolved, a second answer to the same id finds nothing and is ignored.
    PendingPtr<QVariant> pending = it->second.answer;
    m_questions.erase(it);
    Q_EMIT pendingCountChanged();
    // QML's null and undefined both mean "dismissed"; so does any answer once the page is gone.
    const bool none = !value.isValid() || value.isNull() || !isShown();
    pending->resolve(none ? std::nullopt : std::optional<QVariant>(value));
}

void ScreenPort::submitText(int id, const QString &text)
{
    const auto it = m_questions.find(id);
    if (it == m_questions.end() || !it->second.submit)
        return;
    // The question stays open, so the page may hand over another text after a refusal. The
    // function is passed by value: an answer that erases the entry meanwhile leaves the running
    // call its own copy.
    runSubmit(id, it->second.submit, text);
}

QCoro::Task<void> ScreenPort::runSubmit(int id, std::function<QCoro::Task<QString>(QString)> submit, QString text)
{
    // The port can be destroyed while `submit` is awaited; the guard then reads null and the reply
    // is dropped.
    QPointer<ScreenPort> self(this);
    QString reply;
    try {
        reply = co_await submit(text);
    } catch (const std::exception &error) {
        // A thrown error reaches the page the way a refusal does, as a message to show.
        reply = QString::fromUtf8(error.what());
    }
    if (self)
        Q_EMIT self->textSubmitted(id, reply);
}

void ScreenPort::dropQuestions()
{
    std::map<int, Question> open;
    // The member is emptied first, so slots of the signal see a count of 0, and a question asked
    // from one of them lands in the fresh map, untouched by the loop below. Three open questions
    // give one signal, not three.
    open.swap(m_questions);
    if (!open.empty())
        Q_EMIT pendingCountChanged();
    for (auto &entry : open)
        entry.second.answer->resolve(std::nullopt);
}

QCoro::Task<std::optional<bool>> ScreenPort::confirm(ConfirmQuestion question)
{
    QVariantMap arguments{{QStringLiteral("title"), question.title},
                          {QStringLiteral("message"), question.message},
                          {QStringLiteral("confirmText"), question.confirmText},
                          {QStringLiteral("showCancel"), question.showCancel},
                          {QStringLiteral("emphasised"), question.emphasised}};
    QString kind = QStringLiteral("confirm");
    const QVariant value = co_await ask(kind, std::move(arguments));
    co_return yesNoAnswer(value);
}

QCoro::Task<std::optional<bool>> ScreenPort::askUnsavedChanges(bool copy)
{
    QVariantMap arguments{{QStringLiteral("copy"), copy}};
    QString kind = QStringLiteral("unsavedChanges");
    const QVariant value = co_await ask(kind, std::move(arguments));
    co_return yesNoAnswer(value);
}

QCoro::Task<std::optional<QString>> ScreenPort::pickDate(DateQuestion question)
{
    QVariantMap arguments{{QStringLiteral("initialDate"), question.initialDate},
                          {QStringLiteral("firstDate"), question.firstDate},
                          {QStringLiteral("lastDate"), question.lastDate}};
    QString kind = QStringLiteral("date");
    const QVariant value = co_await ask(kind, std::move(arguments));
    co_return textAnswer(value);
}

QCoro::Task<std::optional<DateRangeAnswer>> ScreenPort::pickDateRange(DateRangeQuestion question)
{
    QVariantMap arguments{{QStringLiteral("earliest"), question.earliest},
                          {QStringLiteral("latest"), question.latest},
                          {QStringLiteral("initialStart"), question.initialStart},
                          {QStringLiteral("initialEnd"), question.initialEnd}};
    QString kind = QStringLiteral("dateRange");
    const QVariant value = co_await ask(kind, std::move(arguments));
    const QVariantMap range = value.toMap();
    // An invalid value gives an empty map, so a dismissal lacks both ends. A start of "2024-05-01"
    // without an end is no range either and answers none.
    const std::optional<QString> start = textAnswer(range.value(QStringLiteral("start")));
    const std::optional<QString> end = textAnswer(range.value(QStringLiteral("end")));
    if (!start || !end)
        co_return std::nullopt;
    co_return DateRangeAnswer{*start, *end};
}

QCoro::Task<bool> ScreenPort::importText(TextImportQuestion question)
{
    QVariantMap arguments{{QStringLiteral("title"), question.title},
                          {QStringLiteral("hint"), question.hint},
                          {QStringLiteral("confirmLabel"), question.confirmLabel},
                          {QStringLiteral("initialText"), question.initialText},
                          {QStringLiteral("monospace"), question.monospace},
                          {QStringLiteral("offerFromFile"), question.offerFromFile},
                          {QStringLiteral("fileExtensions"), question.fileExtensions}};
    QString kind = QStringLiteral("importText");
    // `submit` is moved out of the question only now that its other fields are copied into the
    // arguments; it is kept with the open question for `submitText`.
    const QVariant value = co_await ask(kind, std::move(arguments), std::move(question.submit));
    // A dismissal converts to an empty text and so gives false. The reply of `submit` alone does
    // not end the wait: the page side still has to call `answer` with "success".
    co_return value.toString() == QStringLiteral("success");
}

QCoro::Task<QVariant> ScreenPort::openPage(QString page, QVariantMap properties)
{
    QVariantMap arguments{{QStringLiteral("page"), page}, {QStringLiteral("properties"), properties}};
    QString kind = QStringLiteral("page");
    // Handed on as it came, with no check of its type, so the caller has to test it.
    co_return co_await ask(kind, std::move(arguments));
}

QCoro::Task<std::optional<QString>> ScreenPort::askPassword(PasswordQuestion question)
{
    QVariantMap arguments{{QStringLiteral("title"), question.title},
                          {QStringLiteral("message"), question.message},
                          {QStringLiteral("confirmText"), question.confirmText},
                          {QStringLiteral("username"), question.username}};
    QString kind = QStringLiteral("password");
    const QVariant value = co_await ask(kind, std::move(arguments));
    co_return textAnswer(value);
}

QCoro::Task<std::optional<FullUploadChoice>> ScreenPort::chooseFullUpload(bool keySet)
{
    QVariantMap arguments{{QStringLiteral("keySet"), keySet}};
    QString kind = QStringLiteral("fullUpload");
    const QVariant value = co_await ask(kind, std::move(arguments));
    // A script object from the page arrives as the engine's value, which converts to a map.
    const QVariantMap choice = value.canConvert<QVariantMap>() ? value.toMap() : QVariantMap();
    // The presence of this entry marks a real choice: false under it is still an answer, while a
    // dismissal has no such entry.
    if (!choice.contains(QStringLiteral("enableSyncForAll")))
        co_return std::nullopt;
    // With `keySet` true no new key is asked for, whatever the page sends: enableSyncForAll false
    // and generateKey true come out as false and false.
    co_return FullUploadChoice{choice.value(QStringLiteral("enableSyncForAll")).toBool(),
                               !keySet && choice.value(QStringLiteral("generateKey")).toBool()};
}

} // namespace zmk
