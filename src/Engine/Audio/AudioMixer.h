#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"

namespace Engine {

class AudioMixer;
class ContentCheck;

/// What the mixer does to a sound.
struct AudioLevel {
    float Gain = 1;    ///< Linear.
    float Treble = 1;  ///< The gain of the high frequencies, on top of that; low values sound muffled.
};

/// A bus that sources play through. Its level is the product of its own volume, its exposed parameter, the current
/// snapshot and its parent's level.
class AudioMixerGroup : public Asset {
    REFLECTED(AudioMixerGroup);

public:
    AudioLevel Level() const;

private:
    void Validate(ContentCheck& check) const;

    Weak<AudioMixer> _Mixer;
    Weak<AudioMixerGroup> _Parent;
    float _Volume = 0;             ///< Decibels.
    std::string _VolumeParameter;  ///< One of the mixer's parameters, in decibels; may be empty.
};

/// A mood of the mix, such as "time is stopped". Groups that it does not name play as usual.
class AudioMixerSnapshot : public Asset {
    REFLECTED(AudioMixerSnapshot);

public:
    /// What a snapshot does to one group.
    struct Setting {
        REFLECTED_STRUCT(Setting);
        Weak<AudioMixerGroup> Group;
        float Volume = 0;  ///< Decibels.
        float Treble = 0;  ///< Decibels, 0 or less.
    };

    /// Moves the mix from wherever it is to this snapshot, over unscaled time.
    void TransitionTo(float seconds);

private:
    Weak<AudioMixer> _Mixer;
    std::vector<Setting> _Groups;
};

/// The state that a family of groups shares: exposed parameters, and the snapshot in force.
class AudioMixer : public Asset {
    REFLECTED(AudioMixer);

public:
    /// This level and anything below it is silence.
    static constexpr float SILENT_DECIBELS = -80;
    static float ToDecibels(float gain);
    static float ToGain(float decibels);

    /// False when no such parameter is exposed.
    bool SetFloat(const std::string& name, float value);
    std::optional<float> GetFloat(const std::string& name) const;

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;
    using Setting = AudioMixerSnapshot::Setting;

    void BeginTransition(const std::vector<Setting>& target, float seconds);
    Setting CurrentSetting(const AudioMixerGroup* group) const;

    OrderedMap<std::string, float> _Parameters;  ///< With their starting values.

    std::vector<Setting> _from;
    std::vector<Setting> _to;
    double _transitionStart = 0;
    float _transitionSeconds = 0;
};

}  // namespace Engine
