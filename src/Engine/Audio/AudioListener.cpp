/*
 * Holds the volume and the pause flag in one EngineLocal state, behind plain functions; the volume
 * is clamped when set, so 1.5 is stored as 1.
 */
#include "Engine/Audio/AudioListener.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"

namespace Engine::AudioListener {
namespace {

struct State {
    float volume = 1;
    bool paused = false;
};

EngineLocal<State> state;

}  // namespace

float Volume() {
    return state->volume;
}
void SetVolume(float volume) {
    state->volume = Math::Clamp01(volume);
}

bool IsPaused() {
    return state->paused;
}
void SetPaused(bool paused) {
    state->paused = paused;
}

}  // namespace Engine::AudioListener
