#pragma once

#include "Korrin/Core/Services/IService.h"

namespace Korrin {

class ISoundEffect;
class PlaylistController;
class SoundEffectPlayer;

/// The two volumes that the player sets.
enum class VolumeType { Music, Effects };

/// The game's music and effects. Volumes are linear and held within 0..1; setting about the same one again does
/// nothing.
class ISoundManager : public virtual IService {
public:
    virtual Korrin::PlaylistController& GetPlaylistController() = 0;
    virtual Korrin::SoundEffectPlayer& GetSoundEffectPlayer() = 0;

    virtual float GetVolume(VolumeType type) const = 0;
    /// Stores it and updates the mixer, then raises the channel's signal, then VolumeChangedSignal.
    virtual void SetVolume(VolumeType type, float volume) = 0;
    bool IsMuted(VolumeType type) const;
    float MusicVolume() const { return GetVolume(VolumeType::Music); }
    void SetMusicVolume(float volume) { SetVolume(VolumeType::Music, volume); }
    float EffectsVolume() const { return GetVolume(VolumeType::Effects); }
    void SetEffectsVolume(float volume) { SetVolume(VolumeType::Effects, volume); }

    Signal<float> EffectsVolumeChangedSignal;
    Signal<float> MusicVolumeChangedSignal;
    Signal<VolumeType, float> VolumeChangedSignal;
};

/// Plays and forgets an optional sound: nothing happens without an effect or a name, or before there is a sound
/// manager.
namespace Sounds {

void Play(ISoundEffect* soundEffect, float volumeModifier = 1);
void Play(std::string_view soundName, float volumeModifier = 1);

}  // namespace Sounds

}  // namespace Korrin
