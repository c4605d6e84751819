/*
 * Turns the health and shield signals of the PlayerController on the same object into sounds. It
 * subscribes on waking, and without a player there it stays silent.
 */
#include "Entities/Level/Units/PlayerSounds.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"

namespace Entities {

REFLECT(PlayerSounds, Component) {
    FIELD(_Hurt);
    FIELD(_Healed);
    FIELD(_ShieldHit);
}

void PlayerSounds::OnWake() {
    auto* player = GetComponent<PlayerController>();
    if (!player) return;
    player->HealthChangedSignal.AddListener(this, &PlayerSounds::OnHealthChanged);
    player->ShieldChangedSignal.AddListener(this, &PlayerSounds::OnShieldChanged);
}

void PlayerSounds::OnHealthChanged(float previous, float current) {
    // Equal values, such as those sent when the player is initialized, are neither hurt nor
    // healing.
    if (current != previous) Sounds::Play(current < previous ? _Hurt.Get() : _Healed.Get());
}

void PlayerSounds::OnShieldChanged(float previous, float current) {
    // Only a loss is heard; a growing shield makes no sound here.
    if (current < previous) Sounds::Play(_ShieldHit.Get());
}

}  // namespace Entities
