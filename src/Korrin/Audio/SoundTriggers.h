#pragma once

#include "Engine/Physics/Contacts.h"
#include "Korrin/Prelude.h"

// These carry the sounds of an audio middleware, by group and variation. The game is built without one, so they are
// silent; its own sounds go through SoundEffectPlayer.

namespace Korrin {

/// The sounds that an animation's events ask for by index.
class AnimatorTriggerSounds final : public Component {
    REFLECTED(AnimatorTriggerSounds);

public:
    struct SoundPreset {
        REFLECTED_STRUCT(SoundPreset);

        SoundPreset() = default;
        SoundPreset(std::string groupName, std::string variationName, float volume)
            : GroupName(std::move(groupName)), VariationName(std::move(variationName)), Volume(volume) {}
        /// Overrides the variation's pitch.
        SoundPreset(std::string groupName, std::string variationName, float volume, float pitch)
            : SoundPreset(std::move(groupName), std::move(variationName), volume) {
            OverridePitch = true;
            Pitch = pitch;
        }
        /// What a new entry of the list starts as.
        static SoundPreset GetDefault() { return {}; }

        std::string GroupName;
        std::string VariationName;
        float Volume = 1;
        bool OverridePitch = false;
        float Pitch = 1;
    };

    void PlaySound(int index);
    void PlaySound(const SoundPreset& preset) {}
    void PlaySpecificSound(std::string_view groupName) {}

private:
    std::vector<SoundPreset> _Sounds;
};

enum class SoundVariationType { PlaySpecific, PlayRandom };

/// One sound for a button or an event to ask for.
class PlayGroupSound final : public Component {
    REFLECTED(PlayGroupSound);

public:
    void PlaySoundAndForget() {}

private:
    std::string _GroupName;
    SoundVariationType _VariationType = SoundVariationType::PlayRandom;
    std::string _VariationName;
    float _Volume = 1;
    float _Pitch = 1;
    float _Delay = 0;
};

/// The sound of a contact. It warns at each one that it cannot be heard.
class PlaySoundOnCollision : public Component, public ICollisionListener {
    REFLECTED(PlaySoundOnCollision);

public:
    void OnCollisionEnter(const Collision& collision) override;

protected:
    virtual void TriggerEvent() {}
    virtual bool Filter(const Collision& collision) const { return true; }

private:
    std::string _GroupName;
};

}  // namespace Korrin
