/*
 * Carries the boost's state between the player and the screen. Presses leave the button as a
 * signal of true or false, while the view is only written to through its setters and keeps no
 * state of its own. The rumble is driven by being enabled and disabled: it remembers the id of the
 * sound it started so that it can stop that one.
 */
#include "Entities/Level/BoostAbility/BoostAbilityViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Slider.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(BoostAbilityButton, Selectable) {}

REFLECT(BoostAbilityView, AViewBehaviour) {
    FIELD(_ToggleState).Required();
    FIELD(_Slider).Required();
    FIELD(_UnlockedToggle).Required();
}

REFLECT(BoostAbilityRumble, Component) {
    FIELD(_Loop).Required();
    FIELD(_Kick);
    FIELD(_Rumble);
}

namespace {

void ShakeCamera(float scale) {
    constexpr float SECONDS = 0.3f;
    if (const auto camera = AGame::Service<CameraShakeController>()) camera->Shake(SECONDS, scale);
}

}  // namespace

void BoostAbilityButton::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) OnPressedStateChanged.Dispatch(true);
}

void BoostAbilityButton::OnPointerUp(const PointerEvent& event) {
    // Dispatched without asking whether the button is interactable, so one disabled under the
    // finger still reports the release; listeners must accept a false with no true before it.
    Selectable::OnPointerUp(event);
    OnPressedStateChanged.Dispatch(false);
}

void BoostAbilityView::SetUnlocked(bool unlocked) {
    _UnlockedToggle->SetState(unlocked);
}

void BoostAbilityView::SetDuration(float remaining, float max) {
    // A reserve of 1.5 out of 6 shows 0.25; a maximum of 0 shows empty instead of dividing by it.
    _Slider->SetValue(max > 0 ? remaining / max : 0);
}

void BoostAbilityView::SetActive(bool active) {
    _ToggleState->SetState(active);
}

void BoostAbilityRumble::OnEnable() {
    ShakeCamera(_Kick);
    if (const auto sound = AGame::Service<ISoundManager>()) {
        _playing = sound->GetSoundEffectPlayer().PlaySound(_Loop.Get());
    }
}

void BoostAbilityRumble::OnFrameUpdate() {
    // While time stands still, no new shake is requested.
    if (Time::DeltaTime() > 0) ShakeCamera(_Rumble);
}

void BoostAbilityRumble::OnDisable() {
    const auto sound = AGame::Service<ISoundManager>();
    // Emptied even when the sound manager is gone, so a stale id is never used later.
    const std::optional<Guid> playing = std::exchange(_playing, std::nullopt);
    if (sound && playing) sound->GetSoundEffectPlayer().StopSound(*playing);
}

}  // namespace Entities
