#pragma once

/// The player's ears. Sounds have no place in the world, so there is nothing to put in a scene.
namespace Engine::AudioListener {

/// 0..1, over everything else.
float Volume();
void SetVolume(float volume);

/// While paused, sources stand still unless they ignore the pause. They still count as playing.
bool IsPaused();
void SetPaused(bool paused);

}  // namespace Engine::AudioListener
