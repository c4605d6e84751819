/*
 * Holds the wall's shared stats and decides how a hit is split between shield and health. Damage
 * enters through TakeDamage, which drains the shield by way of SetShield and hands only the
 * remainder to the base class. SetShield is where a changed shield is clamped, shown on the
 * optional bubble and announced. Attackers get their aim points here as well.
 */
#include "Entities/Level/Units/PlayerController.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Units/ShieldController.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/GlobalLayerMask.h"

namespace Entities {

REFLECT(PlayerController, AUnitController) {
    FIELD(_PlayerFrontPosition).Required();
    FIELD(_ArenaStartPosition).Required();
    FIELD(_ShieldController);
    FIELD(_GridController);
    FIELD(_TargetTransforms);
}

void PlayerController::Initialize() {
    AUnitController::Initialize();
    const GameplayGlobalData& tuning = *GameplayGlobalData::Instance();
    MaxHealth().SetBaseValue(static_cast<float>(tuning.BasePlayerMaxHealth()));
    _criticalChance.SetBaseValue(tuning.BasePlayerCriticalChance());
    _criticalMultiplier.SetBaseValue(tuning.BasePlayerCriticalMultiplier());
    _maxShield.SetBaseValue(tuning.BasePlayerMaxShield());
    _dodgeChance.SetBaseValue(tuning.BasePlayerDodgeChance());
    _shield = 0;
    BeginLife();
    // Sending the same value twice announces the starting health without counting as a loss or a
    // gain: PlayerSounds and ScreenFlashController compare the two and stay quiet.
    HealthChangedSignal.Dispatch(CurrentHealth(), CurrentHealth());
}

std::vector<AModifiableVariable<>*> PlayerController::GetAllModifiableVariables() {
    std::vector<AModifiableVariable<>*> variables = AUnitController::GetAllModifiableVariables();
    variables.insert(variables.end(), {&_criticalChance, &_criticalMultiplier, &_dodgeChance, &_maxShield});
    return variables;
}

void PlayerController::SetShield(float value) {
    if (Math::Approximately(value, _shield)) return;
    const float previous = std::exchange(_shield, Math::Clamp(value, 0, _maxShield.CurrentValue()));
    // The bubble gets the requested value, not the clamped one. With a shield of 80 and a maximum
    // lowered to 50, a request for 90 stores 50, yet it is no hit, since 90 is not below 80.
    if (_ShieldController) ShowShieldChange(previous, value);
    ShieldChangedSignal.Dispatch(previous, _shield);
}

void PlayerController::ShowShieldChange(float previous, float requested) {
    // Crossing zero either way shows or breaks the bubble, and that takes the place of the hit
    // flash.
    if ((previous > 0) != (_shield > 0)) {
        _ShieldController->ToggleShield(_shield > 0, false);
    } else if (requested < previous) {
        _ShieldController->GetHit();
    }
}

void PlayerController::TakeDamage(float damage) {
    constexpr float SHAKE_SECONDS = 0.05f;
    if (!IsAlive()) return;
    // The copy keeps the shield from before SetShield changes it. A hit of 50 on a shield of 30
    // asks for -20, which is clamped to 0, and 20 goes on to health; a hit of 20 leaves -10, and
    // health is untouched.
    if (const float shield = _shield; shield > 0) {
        SetShield(shield - damage);
        damage -= shield;
    }
    if (damage <= 0) return;
    if (const auto camera = AGame::TryGetService<CameraShakeController>()) camera->Shake(SHAKE_SECONDS);
    AUnitController::TakeDamage(damage);
}

LayerMaskList PlayerController::TargetCollisionMask() const {
    const GameplayGlobalData& tuning = *GameplayGlobalData::Instance();
    return {tuning.GroundEnemyLayerMask(), tuning.FlyingEnemyLayerMask()};
}

Vector3 PlayerController::GetRandomTargetPosition(std::optional<Vector3> attackerPosition) const {
    // Must come first, as neither a random index nor a minimum exists for an empty list.
    if (_TargetTransforms.empty()) return Position();
    if (!attackerPosition) return _TargetTransforms[Engine::Random::Index(_TargetTransforms.size())]->Position();
    const auto distance = [&](const Weak<SceneObject>& anchor) {
        return SqrMagnitude(anchor->Position() - *attackerPosition);
    };
    // Squared distances rank the anchors just as true ones would; on a tie the first in the list
    // wins.
    return std::ranges::min(_TargetTransforms, {}, distance)->Position();
}

Vector3 PlayerController::GetRandomTargetPositionInTime(std::optional<Vector3> attackerPosition, float) const {
    return GetRandomTargetPosition(attackerPosition);
}

}  // namespace Entities
