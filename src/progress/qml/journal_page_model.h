#pragma once

// The view model of one journal page: it makes the page's journal (progress/journal_model.h) from the scope of its
// QML engine (the database, the settings and the list filter as they are when the page opens), lays the journal's
// entries out as the rows of a list anchored at the centred entry, gives each row its heading and text in the UI
// language, and moves the day view to a chosen day. The page owns it; closing the page disposes of the journal.
//
// The rows: while the past loads, a loading row stands above the centred row (or alone, when the page's day lies
// before today); once the past has arrived, every earlier entry and a start marker stand above it. A page day
// before the first entry shows one start marker as its centred row, followed by the entries.

#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "progress/journal_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

// Where every journal page of a scope waits: the event loop by default; a test gives one it runs by hand.
extern const Provider<std::shared_ptr<Scheduler>> journalSchedulerProvider;

class JournalPageModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page's day as "YYYY-MM-DD", set before the component is complete; today (in the settings' zone) when it
    // is empty or no date.
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    // The UI language ("en", "es", "ja", "zh"): the sign between the two ends of a range.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY rowsChanged)
    // The first load has ended: the rows are there.
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    // The days before today have been merged.
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    // Why the first load failed; empty without a failure.
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)
    // The row of the centred entry; -1 without rows.
    Q_PROPERTY(int centreRow READ centreRow NOTIFY stateChanged)
    // The page's screen port (a ScreenPort): the date choices ask through it, the export copies to its clipboard.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)

public:
    enum Role {
        // "loading", "startTerminal", "task", "emptyDay", "emptyRange" or "terminal".
        KindRole = Qt::UserRole + 1,
        // The day heading, or the range text of a range of more than one day.
        HeadingRole,
        // A day's text with its trailing white space removed; empty when it has none (or is not loaded).
        SummaryRole,
        // The day's text is loading.
        PendingRole,
        // The day's text failed to load; a tap loads it again.
        FailedRole,
        // The entry's day, "YYYY-MM-DD".
        DateRole,
        // The place from the centred entry (negative: earlier).
        RelativeRole,
    };
    Q_ENUM(Role)

    explicit JournalPageModel(QObject *parent = nullptr);
    ~JournalPageModel() override;

    // Reads the scope and starts the journal (QML: the engine's scope, on the event loop's next turn). The scope
    // outlives the model.
    void attach(ProviderContainer &scope);

    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString date() const { return m_day.toText(); }
    void setDate(const QString &date);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    bool loaded() const { return m_journal && m_journal->loaded(); }
    bool ready() const { return m_journal && m_journal->ready(); }
    QString failureText() const { return m_failure; }
    int centreRow() const { return m_centreRow; }
    QObject *port() const { return m_port; }
    void setPort(QObject *port);

    // The journal (none before it is made).
    JournalModel *journal() const { return m_journal.get(); }

    // Today in the settings' zone, "YYYY-MM-DD".
    Q_INVOKABLE QString today() const;
    // The row's day text is wanted (its row is shown); nothing once the page is closed.
    Q_INVOKABLE void requestSummary(int relative);
    // A tap on a row whose text failed.
    Q_INVOKABLE void retrySummary(int relative);
    // "Go to this day": the day view shows midnight of the day in the settings' zone. False for a text that is no
    // date.
    Q_INVOKABLE bool goToDay(const QString &day);
    // "Export Journal" (progress/journal_actions.h); returns at once.
    Q_INVOKABLE void exportJournal();
    // "Select Date": the picker, then `dayChosen` with the picked day; returns at once.
    Q_INVOKABLE void selectDate();

    // The heading of a day, `today` being the current day: "Today", "Yesterday", "Tomorrow", else its month and day
    // in the current year ("03-05") or its full date; then its short weekday name.
    QString dayHeading(const CivilDate &day, const CivilDate &today) const;
    // The heading of an empty range: a one-day range its day heading, else both ends (month and day when both fall
    // in the current year, else full dates) around the language's range sign.
    QString rangeHeading(const CivilDate &first, const CivilDate &last, const CivilDate &today) const;

Q_SIGNALS:
    void dateChanged();
    void rowsChanged();
    void stateChanged();
    // The centred row is new (the first rows, or the past replaced it): the list places it at its top.
    void recentre();
    void portChanged();
    // "Select Date" picked a day ("YYYY-MM-DD"): its journal page opens on top.
    void dayChosen(const QString &day);

private:
    // A row: an entry `relative` places from the centred one, or the loading row.
    struct Row
    {
        bool loading = false;
        int relative = 0;
        JournalEntryKind kind = JournalEntryKind::task;
        CivilDate date;
        friend bool operator==(const Row &, const Row &) = default;
    };

    void open();
    void relayout();
    QList<Row> layoutRows() const;
    CivilDate currentDay() const;

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    SettingsModel m_settings;
    DateLocaleNames m_names;
    ProviderSubscription<DateLocaleNames> m_namesSub;
    CivilDate m_day;
    bool m_dayGiven = false;
    QString m_language = QStringLiteral("en");
    std::shared_ptr<JournalModel> m_journal;
    QString m_failure;
    QList<Row> m_rows;
    int m_centreRow = -1;
};

} // namespace zmk
