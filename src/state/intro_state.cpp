#include "state/intro_state.h"

#include "platform/preferences.h"

namespace zmk {

IntroState &IntroState::instance()
{
    static IntroState *state = new IntroState(); // lives as long as the process
    return *state;
}

void IntroState::load(const PreferencesStore &store)
{
    m_introDone = store.getBool(introDoneKey).value_or(false);
    m_loaded = true;
    Q_EMIT changed();
}

void IntroState::complete(PreferencesStore &store)
{
    store.setBool(introDoneKey, true);
    setIntroDone(true);
}

void IntroState::setIntroDone(bool done)
{
    if (m_introDone == done)
        return;
    m_introDone = done;
    Q_EMIT changed();
}

const Provider<IntroState *> introStateProvider(QStringLiteral("introStateProvider"),
                                                [](Ref &) { return &IntroState::instance(); });

} // namespace zmk
