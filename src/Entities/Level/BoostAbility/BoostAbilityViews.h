#pragma once

#include "Engine/Math/Guid.h"
#include "Engine/UI/Selectable.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Slider;
}

namespace Korrin {
class AToggleableBehaviour;
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

/// A button that tells when it goes down and when it comes up.
class BoostAbilityButton final : public Selectable {
    REFLECTED(BoostAbilityButton);

public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Signal<bool> OnPressedStateChanged;
};

/// Shows the boost's reserve, and whether it is unlocked and active.
class BoostAbilityView final : public AViewBehaviour {
    REFLECTED(BoostAbilityView);

public:
    void SetUnlocked(bool unlocked);
    void SetDuration(float remaining, float max);
    void SetActive(bool active);

private:
    Weak<AToggleableBehaviour> _ToggleState;
    Weak<Slider> _Slider;
    Weak<AToggleableBehaviour> _UnlockedToggle;
};

/// Kicks the camera when it is enabled, then hums and rumbles until it is disabled.
class BoostAbilityRumble final : public Component {
    REFLECTED(BoostAbilityRumble);

    void OnEnable() override;
    void OnFrameUpdate() override;
    void OnDisable() override;

    Ref<SoundEffectDefinition> _Loop;
    // Multiples of the camera's own strength of shake.
    float _Kick = 1;
    float _Rumble = 0;

    std::optional<Guid> _playing;
};

}  // namespace Entities
