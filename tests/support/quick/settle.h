#pragma once

// What the Qt Quick tests wait for instead of a fixed time (QML singleton `Settle` of module "Zelmarik.Test"):
// the window of an item coming to rest. A window is at rest when its layouts are placed, no pop-up is half-way
// through opening or closing, no transition and no animation that ends (Animation.Infinite ones never do) runs,
// no view or wheel moves, no stack view is busy and no image or loader is still loading. A test waits for the
// state its action produces first (a dialog opened, a page current) and then for rest before it taps what has
// just moved in or takes a screenshot: on a loaded machine a transition may take any time, and the wait lasts
// exactly as long as it does.

#include <QObject>
#include <QString>

namespace zmk::testing {

class Settle : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // "" when the window showing `item` (an item, a pop-up or a window) is at rest, else what still moves there.
    Q_INVOKABLE QString moving(QObject *item) const;
    // Whether that window is at rest.
    Q_INVOKABLE bool settled(QObject *item) const { return moving(item).isEmpty(); }
    // Runs the event loop until that window is at rest, with what was posted before the call handled first.
    // Throws a QML error naming what still moves when `limitMillis` passed first: a limit for a hung scene, not a
    // measure of time.
    Q_INVOKABLE void settle(QObject *item, int limitMillis = 20000);
};

// Registers `Settle` as a singleton of "Zelmarik.Test"; each Qt Quick test program calls it once at its start.
void registerQuickTestSupport();

} // namespace zmk::testing
