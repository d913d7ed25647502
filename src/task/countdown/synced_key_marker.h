#pragma once

#include <QString>

namespace zmk {

// The two preference keys whose values sync pushes and pulls.
inline const QString taskCountdownsKey = QStringLiteral("zmkTaskCountdowns");
inline const QString taskShortcutsKey = QStringLiteral("zmkTaskShortcuts");

// Tells sync that a synced preference key was written on this device: its meta (under the key followed by
// ".meta") goes back to pending and a sync is asked for. The application's synced-preference store
// implements it; background contexts have no such store and pass none, so nothing is marked there.
class SyncedKeyMarker
{
public:
    virtual ~SyncedKeyMarker() = default;
    virtual void markChanged(const QString &key) = 0;
};

class Logger;

// What a store of a synced preference key is built with besides the preferences store.
struct SyncedKeySetup
{
    // Marks the key changed for sync after each write; none in background contexts.
    SyncedKeyMarker *synced = nullptr;
    // Where unreadable stored entries are reported; none: not reported.
    Logger *logger = nullptr;
};

} // namespace zmk
