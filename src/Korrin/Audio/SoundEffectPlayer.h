#pragma once

#include "Engine/Math/Guid.h"
#include "Korrin/Audio/PlaybackOptions.h"

namespace Korrin {

class EnhancedAudioSource;
class ISoundEffect;

/// Plays effects on a growing pool of sources. A play that loops or fades gets a handle, by which it can be controlled;
/// a handle whose sound is gone does nothing. Only plays without a handle are held to their effect's limits.
class SoundEffectPlayer final : public Component {
    REFLECTED(SoundEffectPlayer);

public:
    /// Without options a play neither fades nor gets a handle unless it loops; PlaybackOptions::Default() fades over
    /// no time, and so gives a handle.
    using Options = std::optional<PlaybackOptions>;

    std::vector<Ref<ISoundEffect>> SoundEffects() const;

    /// The name's case does not matter.
    std::optional<Guid> PlaySound(std::string_view soundName, float volumeModifier = 1, const Options& options = {});
    std::optional<Guid> PlaySound(ISoundEffect* soundEffect, float volumeModifier = 1, const Options& options = {});
    void StopSound(Guid handle, const Options& options = {});
    void PauseSound(Guid handle, const Options& options = {});
    void ResumeSound(Guid handle, const Options& options = {});
    std::optional<Guid> CrossFade(Guid fromHandle, std::string_view toSoundName, float volumeModifier,
                                  Ref<ITransitionParameters> transitionParams);

    float GetSoundVolume(Guid handle);
    /// A later resume comes back to this volume.
    void ChangeSoundVolume(Guid handle, float volume, float transitionDuration = 0, Ease ease = Ease::Unset);

private:
    /// A source of the pool, and what it played last.
    struct SoundEffectPlaybackData {
        bool IsBusy() const;
        /// When it is not fading.
        float Volume() const { return BaseVolume * VolumeModifier; }

        Weak<EnhancedAudioSource> Source;
        Weak<ISoundEffect> SoundEffect;
        std::optional<Guid> Handle;
        float BaseVolume = 0;      ///< The variation's volume times the effect's.
        float VolumeModifier = 1;  ///< The caller's factor.
        double StartTime = 0;
    };

    void OnDestroy() override;
    /// Plays a valid effect.
    std::optional<Guid> PlaySoundEffect(ISoundEffect& soundEffect, float volumeModifier,
                                        const PlaybackOptions& options);

    SoundEffectPlaybackData* Find(Guid handle);
    bool ComesTooSoon(const ISoundEffect& effect) const;
    SoundEffectPlaybackData* FindVoiceToReplace(const ISoundEffect& effect);
    SoundEffectPlaybackData& TakeFreeVoice();
    void FadeIn(SoundEffectPlaybackData& voice, const PlaybackOptions& options);
    void FadeOutOneShot(Guid handle, bool unscaled);
    void Release(Guid handle);

    std::vector<SoundEffectPlaybackData> _voices;
};

}  // namespace Korrin
