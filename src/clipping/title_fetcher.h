#pragma once

// The link title fetcher: works through the clippings whose title fetch is open, one at a time and newest first,
// finds the first web address in each, downloads that page and stores its address and title with the clipping.
//
// Passes are started without waiting for them (after start-up, after a clipping was added, saved or imported, and
// from a category page's "Fetch title"). One pass runs at a time: a request made while a pass runs is kept, the
// latest one winning, and one more pass runs with its options once the current one ends, however many requests
// came in. Page failures are stored with the clipping (failed, with its address) and the pass goes on; a database
// failure ends the pass and reaches the caller that started the run, leaving the clippings not yet taken open.

#include "clipping/clipping.h"
#include "clipping/page_title.h"
#include "database/app_database.h"
#include "model/record.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <optional>

namespace zmk {

// What a pass takes.
struct TitlePassOptions
{
    // Only the clippings of `category` (none: the uncategorised ones).
    bool restrictToCategory = false;
    std::optional<Uuid> category;
    // Failed clippings too, each at most once in the pass.
    bool retryFailed = false;
    ZMK_RECORD(TitlePassOptions, restrictToCategory, category, retryFailed)
};

// The first web address of a clipping's text: the first match of "https?://\S+" in any case, without a trailing
// run of closing punctuation (".,;:!?)]}\"'" and their full-width forms, "】", "、", "…"); none when there is no
// match or nothing is left.
std::optional<QString> firstUrlOf(const QString &content);

class ClippingTitleFetcher
{
public:
    // The database outlives the fetcher. The pages are downloaded by a client of the fetcher's own.
    explicit ClippingTitleFetcher(db::AppDatabase &database, PageFetchLimits limits = {});

    // Runs passes until no further one was asked for; when a pass is already running, asks for one more with these
    // options and completes at once.
    QCoro::Task<> run(TitlePassOptions options = {});
    // One pass over the clippings the options take.
    QCoro::Task<> runPass(TitlePassOptions options);

    bool isRunning() const { return m_running; }

private:
    db::AppDatabase &m_database;
    PageFetchLimits m_limits;
    QNetworkAccessManager m_network;
    bool m_running = false;
    // The options of the pass asked for while one runs.
    std::optional<TitlePassOptions> m_again;
};

} // namespace zmk
