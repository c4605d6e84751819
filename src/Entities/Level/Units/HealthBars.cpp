/*
 * Health and shield displays that redraw when a unit signals a change, not in each frame.
 * Initialize listens to the given unit and draws its present state at once, without animation;
 * later signals animate the bars, if they are set to. Both bars go through SetBar, which chooses
 * between a tween and a plain set.
 */
#include "Entities/Level/Units/HealthBars.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(BaseHealthBarDisplay, Component) {
    FIELD(_HealthBar).Required();
    FIELD(_HealthText);
    FIELD(_MaxHealthText);
    FIELD(_MinFillAmount);
    FIELD(_AnimateHealthChange);
    FIELD(_AnimationDuration);
}

REFLECT(PlayerHealthBarDisplay, BaseHealthBarDisplay) {
    FIELD(_ShieldBar).Required();
}

REFLECT(BaseShieldDisplay, Component) {
    FIELD(_ShieldText).Required();
}

namespace {

// Rounds down, so a health of 0.6 reads as 0 while its bar still shows some fill.
void ShowWhole(const Weak<Text>& label, float value) {
    if (label) label->SetText(std::to_string(Math::FloorToInt64(value)));
}

// A maximum of 0 gives an empty bar instead of a division by zero; 150 of 100 is held at 1.
float Share(float value, float maximum) {
    return maximum > 0 ? Math::Clamp01(value / maximum) : 0;
}

}  // namespace

void BaseHealthBarDisplay::Initialize(IDamageable& target) {
    // Otherwise the former unit's changes would go on redrawing this bar.
    if (_target) _target->HealthChangedSignal.RemoveListener(this, &BaseHealthBarDisplay::OnHealthChanged);
    _target = &target;
    target.HealthChangedSignal.AddListener(this, &BaseHealthBarDisplay::OnHealthChanged);
    UpdateHealth(false);
}

void BaseHealthBarDisplay::OnDestroy() {
    if (_target) _target->HealthChangedSignal.RemoveListener(this, &BaseHealthBarDisplay::OnHealthChanged);
    Component::OnDestroy();
}

void BaseHealthBarDisplay::OnHealthChanged(float, float current) {
    if (current >= 0) UpdateHealth(true);
}

void BaseHealthBarDisplay::UpdateHealth(bool animate) {
    const float health = _target->CurrentHealth();
    const float maxHealth = _target->MaxHealth();
    ShowWhole(_HealthText, health);
    ShowWhole(_MaxHealthText, maxHealth);
    const float fill = Share(health, maxHealth);
    // With a minimum of 0.05, half health fills 0.05 + 0.95 * 0.5 = 0.525; only a fill of 0 leaves
    // the bar empty.
    SetBar(*_HealthBar, fill > 0 ? Math::Lerp(_MinFillAmount.EvaluateField(), 1, fill) : 0, animate);
}

void BaseHealthBarDisplay::SetBar(Slider& bar, float fill, bool animate) const {
    // A tween still running from an earlier change would write over the new fill, even one that is
    // set at once.
    if (_AnimateHealthChange) Tweens::Kill(&bar);
    if (_AnimateHealthChange && animate) {
        // Unscaled, so that the bar does not hang half way when the blow stops the game.
        Tweens::Property(bar, &Slider::Value, &Slider::SetValue, fill, _AnimationDuration).SetUnscaled();
    } else {
        bar.SetValue(fill);
    }
}

void PlayerHealthBarDisplay::Initialize(IDamageable& target) {
    if (_player) _player->ShieldChangedSignal.RemoveListener(this, &PlayerHealthBarDisplay::OnShieldChanged);
    BaseHealthBarDisplay::Initialize(target);
    // The target must be a player: AsPlayer gives null for other units, and the next line uses the
    // result unchecked.
    _player = target.AsPlayer();
    _player->ShieldChangedSignal.AddListener(this, &PlayerHealthBarDisplay::OnShieldChanged);
    UpdateShield(false);
}

void PlayerHealthBarDisplay::OnDestroy() {
    if (_player) _player->ShieldChangedSignal.RemoveListener(this, &PlayerHealthBarDisplay::OnShieldChanged);
    BaseHealthBarDisplay::OnDestroy();
}

void PlayerHealthBarDisplay::UpdateShield(bool animate) {
    SetBar(*_ShieldBar, Share(_player->Shield(), _player->MaxShield()), animate);
}

void BaseShieldDisplay::Initialize(PlayerController& player) {
    // Keeps a repeated call for the same player from listening twice.
    player.ShieldChangedSignal.RemoveListener(this, &BaseShieldDisplay::Show);
    player.ShieldChangedSignal.AddListener(this, &BaseShieldDisplay::Show);
    Show(0, player.Shield());
}

void BaseShieldDisplay::Show(float, float shield) {
    ShowWhole(_ShieldText, shield);
}

}  // namespace Entities
