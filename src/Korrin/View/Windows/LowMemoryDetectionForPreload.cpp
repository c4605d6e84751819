/*
 * Reacts to the application's low memory signal by switching off the preloading of windows and
 * screens and then unloading unused assets. A stored preference can veto this, in which case the
 * signal only leaves a warning in the log.
 */
#include "Korrin/View/Windows/LowMemoryDetectionForPreload.h"

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(LowMemoryDetectionForPreload, Component) {}

namespace {

// The preload preferences' prefix, and the player's own choice under it.
constexpr std::string_view PREFERENCE_PREFIX = "Preload_";
constexpr std::string_view OVERRIDE_PREFERENCE = "Preload_UserOverride";
// Keeps the two literals in step at compile time: changing the prefix in one of them alone stops
// the build.
static_assert(OVERRIDE_PREFERENCE.starts_with(PREFERENCE_PREFIX) &&
              OVERRIDE_PREFERENCE.substr(PREFERENCE_PREFIX.size()) == "UserOverride");

}  // namespace

bool LowMemoryDetectionForPreload::PreloadUserOverride() {
    // Exactly 1 counts as an override, which is what SetPreloadUserOverride stores for true; false
    // is stored as 0.
    return Preferences::GetInt(OVERRIDE_PREFERENCE) == 1;
}

void LowMemoryDetectionForPreload::SetPreloadUserOverride(bool overrides) {
    Preferences::SetInt(OVERRIDE_PREFERENCE, overrides);
    Preferences::Save();
}

void LowMemoryDetectionForPreload::OnFirstFrame() {
    Application::LowMemorySignal().AddListener(this, &LowMemoryDetectionForPreload::OnLowMemory);
}

void LowMemoryDetectionForPreload::OnLowMemory() {
    // Read at each signal rather than once at the start, so a choice changed during play counts
    // from the next signal on.
    if (PreloadUserOverride())
        return Debug::LogWarning("Low memory detected! User had overriden the preload setting. -> No action");
    Debug::LogWarning("Low memory detected! Setting preloads to false.");
    WindowManager::SetPreloadUserTurnedOn(false);
    ScreenManager::SetPreloadUserTurnedOn(false);
    // Comes last, so that whatever the two calls above let go of can already count as unused.
    Assets::UnloadUnused();
}

}  // namespace Korrin
