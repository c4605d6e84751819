#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Entities {

class IDamageable;
class PlayerController;

/// A bar, and if authored the numbers, that follow a unit's health.
class BaseHealthBarDisplay : public Component {
    REFLECTED(BaseHealthBarDisplay);

public:
    /// May be called again, for another unit.
    virtual void Initialize(IDamageable& target);

protected:
    void OnDestroy() override;
    virtual void UpdateHealth(bool animate);
    const Weak<IDamageable>& Target() const { return _target; }
    void SetBar(Slider& bar, float fill, bool animate) const;

private:
    void OnHealthChanged(float previous, float current);

    Weak<Slider> _HealthBar;
    Weak<Text> _HealthText;
    Weak<Text> _MaxHealthText;
    ToggleableField<float> _MinFillAmount{0.05f, true};  ///< The least that a living unit shows.
    bool _AnimateHealthChange = false;
    float _AnimationDuration = 0.3f;

    Weak<IDamageable> _target;
};

/// The base's health bar, with a second bar for its shield.
class PlayerHealthBarDisplay final : public BaseHealthBarDisplay {
    REFLECTED(PlayerHealthBarDisplay);

public:
    void Initialize(IDamageable& target) override;

private:
    void OnDestroy() override;
    void OnShieldChanged() { UpdateShield(true); }
    void UpdateShield(bool animate);

    Weak<Slider> _ShieldBar;

    Weak<PlayerController> _player;
};

/// The base's shield as a number.
class BaseShieldDisplay final : public Component {
    REFLECTED(BaseShieldDisplay);

public:
    void Initialize(PlayerController& player);

private:
    void Show(float previous, float shield);

    Weak<Text> _ShieldText;
};

}  // namespace Entities
