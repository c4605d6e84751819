#pragma once

#include <limits>

#include "Korrin/Prelude.h"

/// The player's choice of frame rate, which is kept in the preferences and applied at every launch.
namespace Korrin::FrameRateSetter {

inline constexpr const char* TargetFpsID = "TargetFPS";
/// What GetDefaultSavedFPSValue gives when nothing is stored.
inline constexpr int DefaultSaveValue = std::numeric_limits<int>::min();

int GetTargetFps();
void SetTargetFps(int value);
/// Applies a rate, without storing it, unless the player has chosen one.
void SetDefaultFrameRate(int defaultValue);
int GetDefaultSavedFPSValue();
Signal<int>& OnTargetFpsChanged();
/// Drops every listener of OnTargetFpsChanged: the authoring tools' reload of the code does, the game never does.
void ClearOnReload();

}  // namespace Korrin::FrameRateSetter
