#pragma once

// The one way a screen's logic reaches its page: whether the page is still shown, short messages, the shared
// questions (confirmation, unsaved changes, date, date range, the multi-line text page), the clipboard, closing the
// page with a value and pushing a route to await the value its page closes with. View models and frame states hold
// a `ScreenPort *` and never reach QML, the router or the clipboard themselves.
//
// Two ports exist: the page's own (`PageScreenPort` in the shared controls, which opens the shared dialogs, shows
// messages in the root's message area and closes the page through the router) and `RecordingScreenPort` for tests.
// A screen that needs another kind of question adds it here, once, for both.
//
// Rules every caller keeps:
// - After every `co_await` on a port, check `isShown()` (and that the caller itself still exists) before changing
//   anything: the page may have gone meanwhile. A page that is gone answers every open question with none.
// - A confirmation counts only when it answered exactly true: `answer == true` on the std::optional<bool>.
// - Dates travel as "YYYY-MM-DD" texts, as between QML and the controls.

#include "platform/clipboard.h"
#include "platform/pending.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace zmk {

struct ConfirmQuestion
{
    QString title;
    QString message;
    // The confirm button's text; empty for the dialog's own ("Confirm").
    QString confirmText;
    // Whether a "Cancel" button is offered beside it.
    bool showCancel = true;
    // The confirm button filled and emphasised (a step that cannot be undone), instead of a text button.
    bool emphasised = false;
};

struct DateQuestion
{
    QString initialDate; // empty: today
    QString firstDate;   // the bounds; empty for the dialog's own
    QString lastDate;
};

struct DateRangeQuestion
{
    QString earliest;
    QString latest;
    QString initialStart; // empty: the latest date
    QString initialEnd;
};

struct DateRangeAnswer
{
    QString start;
    QString end;
};

// The full-window page on which a block of text is typed, pasted or loaded from a file. Each "confirm" hands the
// text to `submit`, which answers "success" when it took it (the page closes) or the message the page shows.
struct TextImportQuestion
{
    QString title;
    QString hint;
    QString confirmLabel;
    QString initialText;
    bool monospace = false;
    bool offerFromFile = false;
    QStringList fileExtensions;
    std::function<QCoro::Task<QString>(QString)> submit;
};

// The account password asked again before an account action (enabling sync for this device).
struct PasswordQuestion
{
    QString title;
    QString message;
    QString confirmText;
    // The signed-in user's name, shown above the field.
    QString username;
};

// What the full-upload dialog answers: whether sync is first enabled for every item, and whether a new master key is
// made so that the upload goes encrypted (offered only when none is set).
struct FullUploadChoice
{
    bool enableSyncForAll = false;
    bool generateKey = false;
};

class ScreenPort : public QObject
{
    Q_OBJECT
    // Whether the page is still shown (not closed, popped or destroyed).
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    // The questions asked and not answered yet.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    static constexpr std::chrono::milliseconds messageDuration{4000};

    explicit ScreenPort(QObject *parent = nullptr);
    ~ScreenPort() override;

    virtual bool isShown() const = 0;
    // A short message at the bottom of the screen; `replaceShown` takes the place of the one on screen instead of
    // waiting for it.
    virtual void showMessage(const QString &text, std::chrono::milliseconds duration = messageDuration,
                             bool replaceShown = false) = 0;
    virtual Clipboard &clipboard() = 0;
    // Closes the page with `value` (an invalid QVariant: with none).
    Q_INVOKABLE virtual void close(const QVariant &value = {}) = 0;
    // Pushes a location and answers the value its page closes with; none (an invalid QVariant) when that page is
    // left another way (back, Cancel, a new location).
    virtual QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {}) = 0;
    // The same for a named route with its path parameters.
    virtual QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap pathParameters, QVariant extra = {}) = 0;
    // Puts the page of a named route in the place of this one (back then does not return here); whoever waits for
    // this page's value gets none, and this page is no longer shown. Nothing when it is not shown.
    virtual void replaceWithNamed(const QString &name, const QVariantMap &pathParameters) = 0;

    // true for confirm, false for "Cancel", none when dismissed.
    QCoro::Task<std::optional<bool>> confirm(ConfirmQuestion question);
    // "Save Changes" (or, for a copy, "Create Copy") before leaving an editor: true for "Save", false for
    // "Discard", none when dismissed.
    QCoro::Task<std::optional<bool>> askUnsavedChanges(bool copy);
    // The picked day, none when dismissed.
    QCoro::Task<std::optional<QString>> pickDate(DateQuestion question);
    QCoro::Task<std::optional<DateRangeAnswer>> pickDateRange(DateRangeQuestion question);
    // true when the page closed after `submit` took a text; false when it was left without.
    QCoro::Task<bool> importText(TextImportQuestion question);
    // Opens a page that is no route of the table (a full-window page or a dialog over this one: the QML component
    // at `page`, given `properties`) and answers the value it closes with, none when it is left another way.
    QCoro::Task<QVariant> openPage(QString page, QVariantMap properties = {});
    // The password typed, none when dismissed (or left empty). Kind "password"; arguments title, message,
    // confirmText, username.
    QCoro::Task<std::optional<QString>> askPassword(PasswordQuestion question);
    // The full-upload dialog's choice, none when cancelled. Kind "fullUpload"; argument keySet (whether a master key
    // is set); the answer is a map of "enableSyncForAll" and "generateKey" (truth values, absent ones false).
    QCoro::Task<std::optional<FullUploadChoice>> chooseFullUpload(bool keySet);

    // showMessage for QML: a duration in milliseconds.
    Q_INVOKABLE void message(const QString &text, int durationMs = int(messageDuration.count()),
                             bool replaceShown = false)
    {
        showMessage(text, std::chrono::milliseconds(durationMs), replaceShown);
    }

    int pendingCount() const { return int(m_questions.size()); }
    // The id of the oldest question not answered yet; 0 when none is open.
    int firstOpenQuestion() const { return m_questions.empty() ? 0 : m_questions.begin()->first; }

    // The page side answers question `id`; an invalid QVariant (QML's undefined) is "dismissed". An answer to a
    // question no longer open, or arriving once the page is gone, changes nothing.
    Q_INVOKABLE void answer(int id, const QVariant &value);
    // The text page of question `id` hands over a text; `textSubmitted(id, answer)` follows with submit's answer
    // ("success" or the message to show).
    Q_INVOKABLE void submitText(int id, const QString &text);

Q_SIGNALS:
    void shownChanged();
    void pendingCountChanged();
    // A question for the page to put on screen; kind is "confirm", "unsavedChanges", "date", "dateRange",
    // "importText", "page", "password" or "fullUpload", and `arguments` holds the question's fields by name.
    void asked(int id, const QString &kind, const QVariantMap &arguments);
    void textSubmitted(int id, const QString &answer);

protected:
    // Answers every open question with none: the page is gone.
    void dropQuestions();
    // Poses a question (emits `asked`) and waits for its answer: an invalid QVariant for none. A page that is not
    // shown is asked nothing and answers none at once.
    QCoro::Task<QVariant> ask(QString kind, QVariantMap arguments,
                              std::function<QCoro::Task<QString>(QString)> submit = {});

private:
    struct Question
    {
        QString kind;
        PendingPtr<QVariant> answer;
        std::function<QCoro::Task<QString>(QString)> submit;
    };
    QCoro::Task<void> runSubmit(int id, std::function<QCoro::Task<QString>(QString)> submit, QString text);

    std::map<int, Question> m_questions;
    int m_lastId = 0;
};

// The answer of a yes/no question: true or false when it answered that boolean, none otherwise.
std::optional<bool> yesNoAnswer(const QVariant &value);

} // namespace zmk
