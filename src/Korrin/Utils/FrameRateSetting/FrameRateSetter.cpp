/*
 * Keeps the engine's target frame rate in step with the number stored in the preferences. A stored
 * rate is applied by a launch step, a new choice is applied, saved and announced in one call, and
 * a default takes effect only while nothing is stored.
 */
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"

#include "Engine/Application/Application.h"
#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Storage/Preferences.h"

namespace Korrin {

namespace {

EngineLocal<Signal<int>> targetFpsChanged;

}  // namespace

const FrameStep FrameRateSetter::applyStoredRate{Phase::Launched, 110, &FrameRateSetter::ApplyStoredRate};

void FrameRateSetter::ApplyStoredRate() {
    const int stored = GetDefaultSavedFPSValue();
    // DefaultSaveValue is negative, so this one test also covers the case of nothing stored.
    if (stored > 0) Application::Platform().TargetFrameRate = stored;
}

int FrameRateSetter::GetTargetFps() {
    return Application::Platform().TargetFrameRate;
}

void FrameRateSetter::SetTargetFps(int value) {
    Application::Platform().TargetFrameRate = value;
    Preferences::SetInt(TargetFpsID, value);
    Preferences::Save();
    // Listeners are told last, when the rate is both applied and saved, and they get the value
    // read back from the platform.
    OnTargetFpsChanged().Dispatch(GetTargetFps());
}

void FrameRateSetter::SetDefaultFrameRate(int defaultValue) {
    // Only the missing entry lets the default in. A stored 0 counts as a choice here, though
    // ApplyStoredRate passes over it.
    if (GetDefaultSavedFPSValue() == DefaultSaveValue) Application::Platform().TargetFrameRate = defaultValue;
}

int FrameRateSetter::GetDefaultSavedFPSValue() {
    return Preferences::GetInt(TargetFpsID, DefaultSaveValue);
}

Signal<int>& FrameRateSetter::OnTargetFpsChanged() {
    return *targetFpsChanged;
}

void FrameRateSetter::ClearOnReload() {
    targetFpsChanged->RemoveAllListeners();
}

}  // namespace Korrin
