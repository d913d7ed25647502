#pragma once

// The screen port of tests: it shows nothing and records everything. Messages, questions and closes are kept in
// order; each question waits until the test answers it (`answer`, `answerNext`), so a test plays the user at its own
// pace, answers late or lets the page go first (`setShown(false)`, after which every question answers none).
// Pushes are questions of the kind "push" whose answer is the value the pushed page closes with.

#include "platform/screen_port.h"

#include <QVariantList>

namespace zmk {

class RecordingScreenPort : public ScreenPort
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The messages shown, in order.
    Q_PROPERTY(QStringList messages READ messages NOTIFY recordsChanged)
    // Every question asked, in order: a map of its arguments with "id" and "kind" ("confirm", "unsavedChanges",
    // "date", "dateRange", "importText", "page", "push").
    Q_PROPERTY(QVariantList questions READ questions NOTIFY recordsChanged)
    // The values the page was closed with, in order (an invalid QVariant, QML's undefined, for none).
    Q_PROPERTY(QVariantList closes READ closes NOTIFY recordsChanged)
    // The routes the page was replaced by, in order: maps of "name" and "parameters".
    Q_PROPERTY(QVariantList replacements READ replacements NOTIFY recordsChanged)
    Q_PROPERTY(zmk::Clipboard *clipboard READ clipboardObject CONSTANT)

public:
    explicit RecordingScreenPort(QObject *parent = nullptr);

    bool isShown() const override { return m_shown; }
    // Not shown any more: every open question answers none, as on a page that is gone.
    void setShown(bool shown);
    void showMessage(const QString &text, std::chrono::milliseconds duration = messageDuration,
                     bool replaceShown = false) override;
    Clipboard &clipboard() override { return m_clipboard; }
    Clipboard *clipboardObject() { return &m_clipboard; }
    // Records the value; the page is then no longer shown.
    void close(const QVariant &value = {}) override;
    QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {}) override;
    QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap pathParameters, QVariant extra = {}) override;
    // Records the route in `replacements` ("name" and "parameters"); the page is then no longer shown.
    void replaceWithNamed(const QString &name, const QVariantMap &pathParameters) override;

    QStringList messages() const { return m_messages; }
    QVariantList questions() const { return m_questions; }
    QVariantList closes() const { return m_closes; }
    QVariantList replacements() const { return m_replacements; }
    // The last question asked; empty when none was.
    Q_INVOKABLE QVariantMap lastQuestion() const;
    // Answers the oldest open question (see ScreenPort::answer); false when none is open.
    Q_INVOKABLE bool answerNext(const QVariant &value);
    // Forgets what was recorded (open questions stay open) and shows the page again.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void recordsChanged();

private:
    bool m_shown = true;
    QStringList m_messages;
    QVariantList m_questions;
    QVariantList m_closes;
    QVariantList m_replacements;
    MemoryClipboard m_clipboard;
};

} // namespace zmk
