#pragma once

#include "Entities/Prelude.h"

/// The vibration motor, behind the player's switch for it.
namespace Entities::Vibrator {

bool IsEnabled();
void SetEnabled(bool enabled);

/// Plays steps of `pattern` milliseconds at `amplitudes` (0..255), then again from step `repeat` unless that is -1.
/// `cancel` first stops a running one; `force` overrules the player's switch.
void AndroidVibrate(std::vector<int> pattern, std::vector<int> amplitudes, int repeat = -1, bool cancel = false,
                    bool force = false);
/// One short pulse.
void Tap();

}  // namespace Entities::Vibrator
