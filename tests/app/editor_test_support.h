#pragma once

// What the Qt Quick tests of the editor frame, the style section and the screen port arrange through QML
// (module "Zelmarik.Test"):
// - `TestEditModel`: an editor whose edit state a test sets field by field (kind, id, trash, conflict, parent,
//   problems, copy), whose draft becomes dirty when its `text` changes, and whose actions count their calls, can
//   fail with a message and can be held until the test releases them;
// - `PortProbe`: runs questions and pushes on a screen port as a view model would, and records what came back.

#include "platform/screen_port.h"
#include "ui/controls/entity_edit_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk::testing {

class TestEditModel : public EntityEditModel
{
    Q_OBJECT
    // The draft's one text field: changing it makes the draft dirty (and back again when it returns).
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY editStateChanged)
    Q_PROPERTY(QString testKind READ testKind WRITE setTestKind NOTIFY editStateChanged)
    // The record's id as URL text; empty for a record not stored yet.
    Q_PROPERTY(QString testUuid READ testUuid WRITE setTestUuid NOTIFY editStateChanged)
    Q_PROPERTY(bool testDeleted READ testDeleted WRITE setTestDeleted NOTIFY editStateChanged)
    Q_PROPERTY(bool testConflict READ testConflict WRITE setTestConflict NOTIFY editStateChanged)
    Q_PROPERTY(bool testParent READ testParent WRITE setTestParent NOTIFY editStateChanged)
    Q_PROPERTY(bool testCopyMode READ testCopyMode WRITE setTestCopyMode NOTIFY editStateChanged)
    Q_PROPERTY(bool testCanCopy READ testCanCopy WRITE setTestCanCopy NOTIFY editStateChanged)
    Q_PROPERTY(QStringList testProblems READ testProblems WRITE setTestProblems NOTIFY editStateChanged)
    Q_PROPERTY(bool offersRestore MEMBER m_offersRestore NOTIFY editStateChanged)
    Q_PROPERTY(bool offersDeleteForever MEMBER m_offersDeleteForever NOTIFY editStateChanged)
    // The draft's style as JSON text; "null" without one.
    Q_PROPERTY(QString styleJson READ styleJson NOTIFY editStateChanged)
    // Non-empty: every action fails with this message.
    Q_PROPERTY(QString failure MEMBER m_failure NOTIFY behaviourChanged)
    // Actions wait until `release()`.
    Q_PROPERTY(bool hold MEMBER m_hold NOTIFY behaviourChanged)
    // What the copy action answers.
    Q_PROPERTY(bool copyAnswer MEMBER m_copyAnswer NOTIFY behaviourChanged)
    // The calls of each action ("save", "delete", "copy", "restore", "deleteForever"), in order.
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit TestEditModel(QObject *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString testKind() const;
    void setTestKind(const QString &kind);
    QString testUuid() const;
    void setTestUuid(const QString &uuid);
    bool testDeleted() const;
    void setTestDeleted(bool deleted);
    bool testConflict() const;
    void setTestConflict(bool conflict);
    bool testParent() const;
    void setTestParent(bool parent);
    bool testCopyMode() const;
    void setTestCopyMode(bool copyMode);
    bool testCanCopy() const;
    void setTestCanCopy(bool canCopy);
    QStringList testProblems() const;
    void setTestProblems(const QStringList &problems);
    QStringList calls() const { return m_calls; }
    QString styleJson() const;

    bool canRestore() const override { return m_offersRestore; }
    bool canDeleteForever() const override { return m_offersDeleteForever; }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

    // Lets the held actions go on.
    Q_INVOKABLE void release();

Q_SIGNALS:
    void behaviourChanged();
    void callsChanged();

private:
    QCoro::Task<void> act(QString name);

    bool m_offersRestore = false;
    bool m_offersDeleteForever = false;
    QString m_failure;
    bool m_hold = false;
    bool m_copyAnswer = true;
    QStringList m_calls;
    QList<PendingPtr<bool>> m_held;
};

class PortProbe : public QObject
{
    Q_OBJECT
    // What each question came back as, in order: a confirmation "true", "false" or "none"; a day, a range
    // "start..end" or "none"; a text page "taken" or "none"; and "gone" when the page was no longer shown once the
    // answer came.
    Q_PROPERTY(QStringList answers READ answers NOTIFY changed)
    // The values pushed and opened pages answered, in order (undefined for none).
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    // The texts the text page's submit step took.
    Q_PROPERTY(QStringList submitted READ submitted NOTIFY changed)

public:
    using QObject::QObject;

    QStringList answers() const { return m_answers; }
    QVariantList results() const { return m_results; }
    QStringList submitted() const { return m_submitted; }

    Q_INVOKABLE void confirm(QObject *port, const QString &title);
    Q_INVOKABLE void push(QObject *port, const QString &location);
    // Opens the QML component `page` (no route) with `properties` and records its answer in `results`.
    Q_INVOKABLE void openPage(QObject *port, const QString &page, const QVariantMap &properties);
    Q_INVOKABLE void pickDate(QObject *port, const QString &initialDate);
    Q_INVOKABLE void pickDateRange(QObject *port, const QString &earliest, const QString &latest);
    // The text page; its submit step refuses an empty text ("Empty input") and keeps the others in `submitted`.
    Q_INVOKABLE void importText(QObject *port);
    // Puts the text on the port's clipboard and tells it ("Copied to clipboard").
    Q_INVOKABLE void copy(QObject *port, const QString &text);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runConfirm(QPointer<ScreenPort> port, QString title);
    QCoro::Task<void> runPush(QPointer<ScreenPort> port, QString location);
    QCoro::Task<void> runOpenPage(QPointer<ScreenPort> port, QString page, QVariantMap properties);
    QCoro::Task<void> runDate(QPointer<ScreenPort> port, QString initialDate);
    QCoro::Task<void> runDateRange(QPointer<ScreenPort> port, QString earliest, QString latest);
    QCoro::Task<void> runImport(QPointer<ScreenPort> port);
    // Records an answer, or "gone" when the page left meanwhile.
    void record(const QPointer<ScreenPort> &port, const QString &answer);

    QStringList m_answers;
    QStringList m_submitted;
    QVariantList m_results;
};

// Registers the types above and the test port and clipboard as "Zelmarik.Test".
void registerEditorTestTypes();

} // namespace zmk::testing
