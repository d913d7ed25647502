#pragma once

// The daily and background work that start-up leaves to the first frame, in this order: the clean-up of old
// progress logs, the daily trash clean-up, the plan packs' load, a run of the clipping title fetcher (not awaited),
// the purge of ended timers, the check of yesterday's unfinished tasks (whose count the day view reports), and last
// the signed-in user's check (account/user_state.h), not awaited. The first sync and the generation after it are
// the root's (RootReactions).

#include "platform/reactive/provider.h"

#include <functional>

namespace zmk {

class StartupDuties
{
public:
    // The scope outlives the duties.
    explicit StartupDuties(ProviderContainer &scope) : m_scope(scope) {}

    // Has `afterFrame` run the duties once after the next frame; later calls (a rebuilt view) do nothing.
    void schedule(const std::function<void(std::function<void()>)> &afterFrame);
    bool isScheduled() const { return m_scheduled; }

    // The duties in their order. A failing duty is logged and the next one runs, except that a countdown service
    // that is not initialised ends the remaining ones.
    void run();

private:
    ProviderContainer &m_scope;
    bool m_scheduled = false;
};

} // namespace zmk
