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
            : _GroupName(std::move(groupName)), _VariationName(std::move(variationName)), _Volume(volume) {}
        /// Overrides the variation's pitch.
        SoundPreset(std::string groupName, std::string variationName, float volume, float pitch)
            : SoundPreset(std::move(groupName), std::move(variationName), volume) {
            _OverridePitch = true;
            _Pitch = pitch;
        }
        /// No names, full volume, the variation's own pitch.
        static SoundPreset GetDefault() { return {}; }

        const std::string& GroupName() const { return _GroupName; }
        const std::string& VariationName() const { return _VariationName; }
        float Volume() const { return _Volume; }
        bool OverridePitch() const { return _OverridePitch; }
        float Pitch() const { return _Pitch; }

    private:
        std::string _GroupName;
        std::string _VariationName;
        float _Volume = 1;
        bool _OverridePitch = false;
        float _Pitch = 1;
    };

    /// What a new entry of the list starts as.
    static SoundPreset GetDefaultValue() { return SoundPreset::GetDefault(); }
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
    /// What a contact that passes the filter sets off; nothing in the base.
    virtual void TriggerEvent() {}
    /// Which contacts sound; every one in the base.
    virtual bool Filter(const Collision& collision) const { return true; }

private:
    std::string _GroupName;
};

}  // namespace Korrin
