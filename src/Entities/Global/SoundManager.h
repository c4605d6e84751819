#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Engine {
class AudioMixer;
}  // namespace Engine

namespace Korrin {
class PlayerPrefsFloatVariable;
}  // namespace Korrin

namespace Entities {

/// The game's music and effects, at the player's volumes. It is registered under its own class and as ISoundManager.
class SoundManager final : public ALoadableServiceManager<SoundManager>, public ISoundManager {
    REFLECTED(SoundManager);

public:
    Korrin::PlaylistController& GetPlaylistController() override;
    Korrin::SoundEffectPlayer& GetSoundEffectPlayer() override;
    float GetVolume(VolumeType type) const override;
    void SetVolume(VolumeType type, float volume) override;

private:
    /// Where one volume is kept, and the mixer's parameter that it drives.
    struct Channel {
        REFLECTED_STRUCT(Channel);

        Ref<PlayerPrefsFloatVariable> Volume;
        std::string MixerParameter;
    };

    Task<> LoadRoutine(ProgressCallback progress) override;
    using ABaseService<>::RegisterService;
    using ABaseService<>::UnregisterService;
    void RegisterService() override;
    void UnregisterService() override;
    const Channel& ChannelOf(VolumeType type) const;
    void UpdateMixer(VolumeType type);

    Weak<Korrin::PlaylistController> _PlaylistController;
    Weak<Korrin::SoundEffectPlayer> _SoundEffectPlayer;
    Ref<AudioMixer> _Mixer;
    Channel _Music;
    Channel _Effects;
};

}  // namespace Entities
