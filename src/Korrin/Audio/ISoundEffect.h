#pragma once

#include "Engine/Math/Vector.h"
#include "Korrin/Data/IValid.h"
#include "Korrin/Prelude.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace Engine

namespace Korrin {

/// One of the clips that an effect chooses from. Content may give just the clip.
struct AudioClipVariation : IValid {
    REFLECTED_STRUCT(AudioClipVariation);

    /// A clip is set.
    bool IsValid() const override { return static_cast<bool>(_AudioClip); }
    const Ref<Engine::AudioClip>& AudioClip() const { return _AudioClip; }
    float Volume() const { return _Volume; }
    bool Loop() const { return _Loop; }

private:
    Ref<Engine::AudioClip> _AudioClip;
    float _Volume = 1;  ///< 0..1
    bool _Loop = false;
};

/// What one play of an effect sounds like.
struct SoundItemParameters {
    Ref<AudioClip> Clip;
    float Volume = 0;
    float Pitch = 0;
    bool Loop = false;
};

/// A named sound: some clips, and a range of pitches.
class ISoundEffect : public virtual Object, public virtual IValid {
public:
    virtual const std::string& Name() const = 0;

    float Volume() const { return _Volume; }
    /// The lowest and the highest.
    Vector2 Pitch() const { return _Pitch; }
    const Ref<AudioMixerGroup>& MixerGroup() const { return _MixerGroup; }
    const std::vector<AudioClipVariation>& AudioClipVariations() const { return _AudioClipVariations; }
    /// A play beyond this many at once takes the place of the oldest; 0 for no limit.
    int MaxVoices() const { return _MaxVoices; }
    /// A play that follows the last within this many unscaled seconds is left out.
    float MinInterval() const { return _MinInterval; }

    /// Picks a variation and a pitch at random; nothing when no variation has a clip.
    std::optional<SoundItemParameters> TryGetSoundItemParameters() const;
    /// Whether the name holds the text, or the text the name, in any case.
    bool IsMatch(std::string_view searchString) const;

protected:
    /// Adds the fields below to the description of a subclass.
    template <class Builder>
    static void DescribeSound(Builder& type) {
        type.AddField("_MixerGroup", &ISoundEffect::_MixerGroup);
        type.AddField("_Volume", &ISoundEffect::_Volume);
        type.AddField("_Pitch", &ISoundEffect::_Pitch);
        type.AddField("_AudioClipVariations", &ISoundEffect::_AudioClipVariations);
        type.AddField("_MaxVoices", &ISoundEffect::_MaxVoices);
        type.AddField("_MinInterval", &ISoundEffect::_MinInterval);
    }

private:
    Ref<AudioMixerGroup> _MixerGroup;
    float _Volume = 1;
    Vector2 _Pitch{1, 1};
    std::vector<AudioClipVariation> _AudioClipVariations;
    int _MaxVoices = 0;
    float _MinInterval = 0;
};

}  // namespace Korrin
