/*
 * Keeps the clocks of the frame loop in one engine-local state. BeginFrame moves them once per
 * frame; BeginPhysicsStep is then called until it answers false, which also leaves the step. In
 * between, InStep makes DeltaTime and GameTime answer for the step instead of the frame.
 */
#include "Engine/Time/Time.h"

#include <algorithm>
#include <chrono>

#include "Engine/Core/EngineLocal.h"

namespace Engine::Time {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct State {
    double GameTime = 0;
    double UnscaledTime = 0;
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
    float TimeScale = 1;
    int64_t Frame = 0;
    int64_t Steps = 0;
    bool InStep = false;
    bool VirtualRealtime = false;
    SteadyClock::time_point FrameStart = SteadyClock::now();
};

EngineLocal<State> state;

// Multiplied from the count instead of summed, so rounding errors do not pile up.
double TimeOfStep(int64_t step) {
    return static_cast<double>(step) * FIXED_DELTA_TIME;
}

}  // namespace

float DeltaTime() {
    return state->InStep ? FIXED_DELTA_TIME : state->DeltaTime;
}

float UnscaledDeltaTime() {
    return state->UnscaledDeltaTime;
}

double GameTime() {
    return state->InStep ? TimeOfStep(state->Steps) : state->GameTime;
}

double UnscaledTime() {
    return state->UnscaledTime;
}

double RealtimeSinceStartup() {
    if (state->VirtualRealtime) return state->UnscaledTime;
    return state->UnscaledTime + std::chrono::duration<double>(SteadyClock::now() - state->FrameStart).count();
}

int64_t FrameCount() {
    return state->Frame;
}

bool InPhysicsStep() {
    return state->InStep;
}

float TimeScale() {
    return state->TimeScale;
}

void SetTimeScale(float scale) {
    // Written so that NaN also ends up as 0.
    state->TimeScale = scale > 0 ? scale : 0;
}

void Driver::UseVirtualRealtime() {
    state->VirtualRealtime = true;
}

void Driver::BeginFrame(double unscaledSeconds) {
    ++state->Frame;
    state->FrameStart = SteadyClock::now();
    state->UnscaledTime += unscaledSeconds;
    state->UnscaledDeltaTime = static_cast<float>(unscaledSeconds);
    // Capped before scaling: a frame of one second at scale 2 advances the game by 2/3 of a
    // second.
    state->DeltaTime = std::min(state->UnscaledDeltaTime, MAXIMUM_DELTA_TIME) * state->TimeScale;
    state->GameTime += state->DeltaTime;
}

bool Driver::BeginPhysicsStep() {
    // With game time at 0.05, steps begin for 0.02 and 0.04; the one for 0.06 has to wait for a
    // later frame.
    state->InStep = state->TimeScale > 0 && TimeOfStep(state->Steps + 1) <= state->GameTime;
    if (state->InStep) ++state->Steps;
    return state->InStep;
}

}  // namespace Engine::Time
