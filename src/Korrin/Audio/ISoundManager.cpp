/*
 * Lets game code play a sound in one call: each Play looks up the manager anew and hands the sound
 * to its effect player. The handle that comes back is dropped.
 */
#include "Korrin/Audio/ISoundManager.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

// Compares with a tolerance, so that a volume which rounding left just above 0 still counts as
// muted.
bool ISoundManager::IsMuted(VolumeType type) const {
    return Math::Approximately(GetVolume(type), 0);
}

void Sounds::Play(ISoundEffect* soundEffect, float volumeModifier) {
    const auto manager = AGame::TryGetService<ISoundManager>();
    if (manager && soundEffect) manager->GetSoundEffectPlayer().PlaySound(soundEffect, volumeModifier);
}

void Sounds::Play(std::string_view soundName, float volumeModifier) {
    const auto manager = AGame::TryGetService<ISoundManager>();
    if (manager && !Strings::IsBlank(soundName)) manager->GetSoundEffectPlayer().PlaySound(soundName, volumeModifier);
}

}  // namespace Korrin
