#pragma once

// The sync dashboard's request for a clean-up of the cloud sync space: tells the server which deleted task is the
// oldest one this device still keeps, so that the server can free older deleted data. Reports its outcome in a
// message (one of four), replacing the one on screen, only while the page is shown. A press while one runs does
// nothing. The pending automatic report (trash_cleanup.h) is left as it is.

#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

namespace zmk {

enum class CloudCleanupOutcome {
    notConnected,   // "Not connected to sync server"
    nothingToClean, // "No deleted data on this device to clean up."
    requested,      // "Cloud sync space cleanup requested"
    failed,         // "Request failed. Check your network and try again."
};

// The message of an outcome in the interface's language.
QString cloudCleanupMessage(CloudCleanupOutcome outcome);

// How long the action waits for the sync repository.
inline constexpr std::chrono::milliseconds cloudCleanupWaitLimit{10000};

class CloudSpaceCleanup
{
public:
    // The scope (whose scheduler bounds the wait) must outlive the object and its running action.
    explicit CloudSpaceCleanup(ProviderContainer &scope);

    bool isBusy() const { return m_state->busy; }

    // The action (`requestCloudSpaceCleanup`); its outcome, none when a press was already running.
    QCoro::Task<std::optional<CloudCleanupOutcome>> requestCloudSpaceCleanup(ScreenPort *port);

private:
    struct State
    {
        bool busy = false;
    };
    ProviderContainer &m_scope;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace zmk
