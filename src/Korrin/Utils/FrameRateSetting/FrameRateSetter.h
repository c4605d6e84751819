#pragma once

#include <limits>

#include "Korrin/Prelude.h"

namespace Engine {
struct FrameStep;
}

namespace Korrin {

/// The player's choice of frame rate, which is kept in the preferences and applied at every launch.
class FrameRateSetter final {
public:
    static constexpr const char* TargetFpsID = "TargetFPS";
    /// What GetDefaultSavedFPSValue gives when nothing is stored.
    static constexpr int DefaultSaveValue = std::numeric_limits<int>::min();

    FrameRateSetter() = delete;

    static int GetTargetFps();
    static void SetTargetFps(int value);
    /// Applies a rate, without storing it, unless the player has chosen one.
    static void SetDefaultFrameRate(int defaultValue);
    static int GetDefaultSavedFPSValue();
    static Signal<int>& OnTargetFpsChanged();

private:
    /// Once a launch, after the first scene has woken: a stored rate above 0 replaces the engine's own.
    static void ApplyStoredRate();
    /// Drops every listener of OnTargetFpsChanged: the authoring tools' reload of the code does, the game never does.
    static void ClearOnReload();

    static const FrameStep applyStoredRate;
};

}  // namespace Korrin
