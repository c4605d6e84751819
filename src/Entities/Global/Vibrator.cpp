/*
 * Puts vibration behind a saved switch, which counts as on until it has been set.
 */
#include "Entities/Global/Vibrator.h"

#include "Engine/Device/Device.h"
#include "Engine/Storage/Preferences.h"

namespace Entities::Vibrator {
namespace {

constexpr std::string_view ENABLED_KEY = "Vibration";

}  // namespace

bool IsEnabled() {
    return Preferences::GetInt(ENABLED_KEY, 1) != 0;
}

void SetEnabled(bool enabled) {
    Preferences::SetInt(ENABLED_KEY, enabled ? 1 : 0);
    Preferences::Save();
    // The switch is only read when a vibration starts, so one already running has to be stopped
    // here.
    if (!enabled) Device::CancelVibration();
}

void AndroidVibrate(std::vector<int> pattern, std::vector<int> amplitudes, int repeat, bool cancel, bool force) {
    if (!(force || IsEnabled()) || !Device::SupportsVibration()) return;
    // Comes after the check above, so a call that the switch blocks does not stop a running
    // vibration either.
    if (cancel) Device::CancelVibration();
    Device::Vibrate({std::move(pattern), std::move(amplitudes), repeat});
}

void Tap() {
    AndroidVibrate({30}, {160});
}

}  // namespace Entities::Vibrator
