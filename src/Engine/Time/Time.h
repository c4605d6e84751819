#pragma once

#include <cstdint>

/// The frame's clocks, in seconds. Game time follows the time scale; unscaled time does not. For dates see Clock.
namespace Engine::Time {

inline constexpr float FIXED_DELTA_TIME = 0.02f;
/// A longer frame slows the game down instead of making it jump.
inline constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3;

/// Game time of this frame; inside a physics step, of that step.
float DeltaTime();
float UnscaledDeltaTime();
/// Game time since the engine started; inside a physics step, at that step.
double GameTime();
double UnscaledTime();
/// Unscaled time that also moves within a frame, except on the virtual clock.
double RealtimeSinceStartup();
int64_t FrameCount();
bool InPhysicsStep();

float TimeScale();
/// Takes effect with the next frame; 0 also ends the physics steps of this one. Negative values count as 0.
void SetTimeScale(float scale);

/// For the frame loop.
namespace Driver {
void UseVirtualRealtime();
void BeginFrame(double unscaledSeconds);
/// Begins the next physics step, or answers false when the steps have caught up with game time.
bool BeginPhysicsStep();
}  // namespace Driver

}  // namespace Engine::Time
