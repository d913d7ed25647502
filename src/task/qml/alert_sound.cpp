/*
 * Plays the countdown's alert through a sound effect that is built at the first play and kept for
 * later ones.
 */
#include "alert_sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace zmk {

namespace {

class SoundEffectAlert final : public AlertSound
{
public:
    void play() override
    {
        if (!m_effect) {
            m_effect = std::make_unique<QSoundEffect>();
            m_effect->setSource(QUrl(QStringLiteral("qrc:/Zelmarik/Task/sounds/countdown_alert.wav")));
            // QSoundEffect's volume is linear from 0 to 1, so this is a little under full.
            m_effect->setVolume(0.8f);
        }
        m_effect->play();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

std::unique_ptr<AlertSound> createCountdownAlertSound()
{
    return std::make_unique<SoundEffectAlert>();
}

} // namespace zmk
