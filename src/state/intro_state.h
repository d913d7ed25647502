#pragma once

// Whether the first-run intro has been completed: one process-wide state that start-up loads from the preference
// "intro_done" and gives to the router, whose intro redirect it drives (every change re-runs the redirect), and
// that the intro's last page completes. The scope hands it to the pages (`introStateProvider`), so a test's shell
// gives its own.

#include "platform/reactive/provider.h"

#include <QObject>

namespace zmk {

class PreferencesStore;

class IntroState : public QObject
{
    Q_OBJECT
    // False until load() has run.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // Whether the user has finished the intro ("intro_done").
    Q_PROPERTY(bool introDone READ introDone NOTIFY changed)

public:
    static inline const QString introDoneKey = QStringLiteral("intro_done");

    explicit IntroState(QObject *parent = nullptr) : QObject(parent) {}
    // The process-wide instance, created on first use.
    static IntroState &instance();

    bool loaded() const { return m_loaded; }
    bool introDone() const { return m_introDone; }

    // Reads "intro_done" (false when absent), marks the state loaded and tells the listeners.
    void load(const PreferencesStore &store);
    // The intro is finished: stores "intro_done" = true, then marks the state done (the router leaves "/intro" for
    // "/"). A failing write raises its error and leaves the state as it was, so the intro stays on screen. The
    // program never clears the flag; completing twice writes it twice and stays done.
    void complete(PreferencesStore &store);
    // Tells the listeners of a new done flag without storing it.
    void setIntroDone(bool done);

Q_SIGNALS:
    void changed();

private:
    bool m_loaded = false;
    bool m_introDone = false;
};

// The intro state the scope's pages complete: the process-wide one unless an entry point (or a test's shell) gives
// another. Not owned.
extern const Provider<IntroState *> introStateProvider;

} // namespace zmk
