#pragma once

#include <QObject>

namespace zmk {

class PreferencesStore;

// Whether the first-run intro has been completed. Shared by start-up and the router, whose redirect
// it drives: every change re-runs the redirect.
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
    // Called by the intro pages when the user finishes or restarts the intro.
    void setIntroDone(bool done);

Q_SIGNALS:
    void changed();

private:
    bool m_loaded = false;
    bool m_introDone = false;
};

} // namespace zmk
