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
    std::vector<Ref<ISoundEffect>> SoundEffects() const;

    /// The name's case does not matter.
    std::optional<Guid> PlaySound(std::string_view soundName, float volumeModifier = 1,
                                  const PlaybackOptions& options = {});
    std::optional<Guid> PlaySound(ISoundEffect* soundEffect, float volumeModifier = 1,
                                  const PlaybackOptions& options = {});
    void StopSound(Guid handle, const PlaybackOptions& options = {});
    void PauseSound(Guid handle, const PlaybackOptions& options = {});
    void ResumeSound(Guid handle, const PlaybackOptions& options = {});
    std::optional<Guid> CrossFade(Guid fromHandle, std::string_view toSoundName, float volumeModifier,
                                  Ref<ITransitionParameters> transitionParams);

    float GetSoundVolume(Guid handle);
    /// A later resume comes back to this volume.
    void ChangeSoundVolume(Guid handle, float volume, float transitionDuration = 0, Ease ease = Ease::Unset);

private:
    /// A source of the pool, and what it played last.
    struct Voice {
        bool IsBusy() const;

        Weak<EnhancedAudioSource> Source;
        Weak<ISoundEffect> SoundEffect;
        std::optional<Guid> Handle;
        float Volume = 0;  ///< When it is not fading.
        double StartTime = 0;
    };

    void OnDestroy() override;

    Voice* Find(Guid handle);
    bool ComesTooSoon(const ISoundEffect& effect) const;
    Voice* FindVoiceToReplace(const ISoundEffect& effect);
    Voice& TakeFreeVoice();
    void FadeIn(Voice& voice, const PlaybackOptions& options);
    void FadeOutOneShot(Guid handle, bool unscaled);
    void Release(Guid handle);

    std::vector<Voice> _voices;
};

}  // namespace Korrin
