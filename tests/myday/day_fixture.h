#pragma once

// What the Qt Quick tests and the screenshot of the day view arrange through QML ("Fixture"): tasks and proposals of
// a day in the shell's database, the settings of the scope, the clock, and countdowns that ran out.

#include "app/state/catalogue.h"
#include "platform/reactive/scheduler.h"

#include <QObject>
#include <QTcpServer>
#include <QStringList>
#include <memory>

namespace zmk::testing {

class DayFixture : public QObject
{
    Q_OBJECT
public:
    explicit DayFixture(ProviderContainer &scope, QObject *parent = nullptr);

    // The shell's scope.
    ProviderContainer &scope() const { return m_scope; }
    // The scope the pages' engine reads: the shell's, with the waits of the journal pages held for the test.
    ProviderContainer &pageScope() const { return *m_pageScope; }

    // Removes every task, proposal, plan, plan category, order row and day record and the trigger of refuseWrites;
    // the day view's state and the inference server's address back to their start.
    Q_INVOKABLE void clear();
    // A trigger on the database file that aborts the write it names (the SQL trigger head after "BEFORE", such as
    // "INSERT ON independent_tasks") with the message "disk refused": a store that fails part-way.
    Q_INVOKABLE void refuseWrites(const QString &write);
    // A stored task of `day` ("YYYY-MM-DD"; empty: undated) at `time` ("HH:MM", empty for none) taking
    // `minutes`; `flags` may hold "done", "hidden" and "banner". Items are ordered as they are added.
    Q_INVOKABLE void addTask(const QString &content, const QString &day, const QString &time = {}, int minutes = 0,
                             const QStringList &flags = {});
    // The day view lists the undated tasks (what the drawer's "My Task" sets).
    Q_INVOKABLE void setUndated(bool undated);
    // A plan proposal of `day` with its plan; `flags` may hold "banner" (the plan's style shows it in the banner).
    Q_INVOKABLE void addProposal(const QString &content, const QString &day, const QStringList &flags = {});
    // The reference inference server on a loopback port (started once, ended with the application) is the
    // scope's inference server.
    Q_INVOKABLE void useInferenceServer();
    // The settings of the scope: the zone, the day start "HH:MM" and the timeline position.
    Q_INVOKABLE void setSettings(const QString &zone, const QString &dayStart, const QString &timeline);
    // The instant of the fake clock, as "YYYY-MM-DDTHH:MM" in UTC.
    Q_INVOKABLE void setNow(const QString &utc);
    // A plan due every day, with this description.
    Q_INVOKABLE void addDailyPlan(const QString &desc);
    // The inference server stopped (its address a loopback port nothing listens on), or back at the new file's
    // address.
    Q_INVOKABLE void setInferenceServerStopped(bool stopped);
    // An inference server that takes every request and never answers (a loopback listener of the fixture's own)
    // is the scope's inference server.
    Q_INVOKABLE void setInferenceServerSilent();
    // Countdowns of these names that ran out an hour ago.
    Q_INVOKABLE void addExpiredCountdowns(const QStringList &names);
    // The stored tasks' contents with their day ("content@YYYY-MM-DD", "@" alone for undated, "!" after a
    // deleted one, "✓" after a done one), by order number.
    Q_INVOKABLE QStringList storedTasks() const;
    // How many stored tasks wait to be sent to the sync server (sync status pending).
    Q_INVOKABLE int pendingTaskCount() const;
    // Writes a file of the temporary home's "files" folder (a name may hold folders, which are made), in UTF-8 (else in Latin-1, which is no UTF-8 for
    // letters such as "é"), and returns its "file:" URL.
    Q_INVOKABLE QString writeFile(const QString &name, const QString &text, bool utf8 = true) const;
    // The "file:" URL of the folder writeFile writes into.
    Q_INVOKABLE QString filesFolder() const;
    // Every QML file of the program's modules (this test program links each module the program does).
    Q_INVOKABLE QStringList programQmlFiles() const;
    // Runs the journal pages' waits (the load of the days before today, the retries of day texts), also those they
    // start; returns how many ran.
    Q_INVOKABLE int runJournalWork();
    // The folder screenshots are saved in ($ZMK_SCREENSHOT_DIR, made when missing); empty when none are asked for,
    // and offscreen, whose software renderer leaves parts of the controls out.
    Q_INVOKABLE QString screenshotFolder() const;

private:
    void setInferenceServer(const QString &uri);

    ProviderContainer &m_scope;
    std::shared_ptr<ManualScheduler> m_journalWaits = std::make_shared<ManualScheduler>();
    std::unique_ptr<ProviderContainer> m_pageScope;
    // The silent inference server: it accepts connections and keeps them without a word.
    std::unique_ptr<QTcpServer> m_silent;
    int m_next = 0;
};

// The id of the fixtures' `n`-th item of one `kind` (a letter): 16 bytes of the letter ending in the number.
Uuid fixtureId(int n, char kind);

// Sets up the process for the day view's QML: a fake clock, the data folders in a temporary folder (the shell's
// database file lies there), the countdown service, and a standalone shell whose router serves the day view.
// Returns the fixture, made once.
DayFixture &setUpDayViewProcess();
// Ends what setUpDayViewProcess made, as the program ends its shell and scope when it quits (after the last test,
// once the pages are gone).
void tearDownDayViewProcess();

} // namespace zmk::testing
