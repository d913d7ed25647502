#pragma once

#include <memory>

namespace zmk {

// The short alert a countdown plays when it reaches zero while its panel is shown.
class AlertSound
{
public:
    virtual ~AlertSound() = default;
    virtual void play() = 0;
};

// The program's alert: its own short WAV file through Qt Multimedia, loaded on first use.
std::unique_ptr<AlertSound> createCountdownAlertSound();

} // namespace zmk
