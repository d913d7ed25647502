/*
 * Plays the page in tests by turning each call into a record. Questions enter the list through the
 * inherited `asked` signal, and both kinds of push go through `ask` as well. Closing and replacing
 * first store their record and then call setShown(false), which drops the open questions.
 */
#include "platform/recording_screen_port.h"

namespace zmk {

RecordingScreenPort::RecordingScreenPort(QObject *parent) : ScreenPort(parent)
{
    // "id" and "kind" are inserted after the arguments are copied, so they win over arguments with
    // the same keys.
    connect(this, &ScreenPort::asked, this, [this](int id, const QString &kind, const QVariantMap &arguments) {
        QVariantMap entry = arguments;
        entry.insert(QStringLiteral("id"), id);
        entry.insert(QStringLiteral("kind"), kind);
        m_questions.append(entry);
        Q_EMIT recordsChanged();
    });
}

void RecordingScreenPort::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // m_shown is already false here, so code that runs because its question was dropped finds the
    // page gone.
    if (!shown)
        dropQuestions();
    Q_EMIT shownChanged();
}

void RecordingScreenPort::showMessage(const QString &text, std::chrono::milliseconds, bool)
{
    m_messages.append(text);
    Q_EMIT recordsChanged();
}

void RecordingScreenPort::close(const QVariant &value)
{
    m_closes.append(value);
    Q_EMIT recordsChanged();
    setShown(false);
}

void RecordingScreenPort::replaceWithNamed(const QString &name, const QVariantMap &pathParameters)
{
    // A page that is gone records no replacement, whereas close() records each call.
    if (!m_shown)
        return;
    m_replacements.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("parameters"), pathParameters}});
    Q_EMIT recordsChanged();
    setShown(false);
}

QCoro::Task<QVariant> RecordingScreenPort::pushForResult(QString location, QVariant extra)
{
    QVariantMap arguments{{QStringLiteral("location"), location}, {QStringLiteral("extra"), extra}};
    QString kind = QStringLiteral("push");
    co_return co_await ask(kind, std::move(arguments));
}

QCoro::Task<QVariant> RecordingScreenPort::pushNamedForResult(QString name, QVariantMap pathParameters, QVariant extra)
{
    QVariantMap arguments{{QStringLiteral("name"), name},
                          {QStringLiteral("parameters"), pathParameters},
                          {QStringLiteral("extra"), extra}};
    QString kind = QStringLiteral("push");
    co_return co_await ask(kind, std::move(arguments));
}

QVariantMap RecordingScreenPort::lastQuestion() const
{
    return m_questions.isEmpty() ? QVariantMap() : m_questions.last().toMap();
}

bool RecordingScreenPort::answerNext(const QVariant &value)
{
    const int id = firstOpenQuestion();
    if (id == 0)
        return false;
    answer(id, value);
    return true;
}

void RecordingScreenPort::reset()
{
    m_messages.clear();
    m_questions.clear();
    m_closes.clear();
    m_replacements.clear();
    Q_EMIT recordsChanged();
    // On a page still shown this changes nothing, so recordsChanged is then the only signal.
    setShown(true);
}

} // namespace zmk
