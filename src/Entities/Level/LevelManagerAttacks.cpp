// The level service's resolution of attacks. It runs for every hit, so it neither casts nor allocates.

#include "Engine/Core/ScopeExit.h"
#include "Engine/Math/Random.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/Feedback/VitalNumberSpawnerService.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/View/Camera/CameraService.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

namespace {

constexpr float CRITICAL_SHAKE_SECONDS = 0.1f;

// Null when the attack has no source or its source belongs to no tower, so callers must test it.
RedadController* TowerBehind(const AttackProcessingData& attack) {
    return attack.Source ? attack.Source->ParentRedad() : nullptr;
}

// Adds the weapon's chance to the player's but multiplies their multipliers. Without a weapon
// these parts are 0 and 1. With chances 0.2 and 0.1, a roll of 0.25 is below 0.3 and hits
// critically; 10 damage with multipliers 1.5 and 2 then becomes 30.
void RollCritical(AttackProcessingData& attack, PlayerController& player) {
    const RedadController* tower = TowerBehind(attack);
    IWeaponController* weapon = tower ? tower->Weapon() : nullptr;
    const float chance =
        (weapon ? weapon->CriticalChance().CurrentValue() : 0) + player.CriticalChance().CurrentValue();
    // The strict comparison keeps a chance of 0 from succeeding even on a roll of exactly 0.
    if (!(chance > Engine::Random::Value())) return;
    attack.IsCritical = true;
    attack.Damage *=
        (weapon ? weapon->CriticalMultiplier().CurrentValue() : 1) * player.CriticalMultiplier().CurrentValue();
}

// An enemy scales the damage by its affinity, critical bonus included. A player instead rolls to
// dodge, which only sets a flag and leaves the damage as it was.
void ApplyDefences(AttackProcessingData& attack) {
    if (const EnemyController* enemy = attack.Target->AsEnemy()) {
        attack.Damage = enemy->Definition()->ScaleDamageByAffinity(attack.Damage, attack.DamageType);
    } else if (PlayerController* player = attack.Target->AsPlayer()) {
        attack.IsDodge = player->DodgeChance().CurrentValue() > Engine::Random::Value();
    }
}

void ShowNumber(const Weak<VitalNumberSpawnerService>& numbers, int value, const Vector3& position,
                VitalNumberType type, float jitter) {
    if (numbers) numbers->SpawnVitalNumber(value, position, type, jitter);
}

}  // namespace

// Builds the attack, then rolls the critical, applies defences and runs the processors, in that
// order, so processors see the scaled damage and may still change any result. Ignore, IsDodge and
// Damage are read only afterwards.
void LevelManager::InitiateAttack(IUnit* attacker, IDamageable& target, const AttackInfo& attackInfo,
                                  std::optional<Vector3> position,
                                  std::span<const AttackProcessor> additiveProcessors) {
    if (!target.IsAlive()) return;
    AttackProcessingData attack{
        .Attacker = attacker,
        .Target = &target,
        .Source = attackInfo.Source.Get(),
        .Position = position ? *position : target.Position(),
        .Damage = attackInfo.GetVariableDamage(),
        .DamageType = attackInfo.DamageType().Get(),
    };
    // Only a player's attack rolls here; an attack without an attacker skips the roll.
    if (PlayerController* player = attacker ? attacker->AsPlayer() : nullptr) RollCritical(attack, *player);
    ApplyDefences(attack);
    RunProcessors(attack, additiveProcessors);

    if (attack.Ignore) return;
    // A dodge shows its number one step above the attack position and deals nothing, whatever
    // damage is left.
    if (attack.IsDodge)
        return ShowNumber(_vitalNumberSpawner, 0, attack.Position + Vectors::UP, VitalNumberType::Dodge, 0);
    // A processor's own attack may have finished the target.
    if (attack.Damage != 0 && attack.Target->IsAlive()) DealDamage(attack);
}

// Runs a private copy of the registered processors with the additive ones merged in by priority. A
// processor may start another attack, whose entries are stacked behind this one's in the same
// buffer, so registering or unregistering meanwhile affects later attacks only.
void LevelManager::RunProcessors(AttackProcessingData& attack, std::span<const AttackProcessor> additiveProcessors) {
    const size_t first = _runningProcessors.size();
    // Cuts the buffer back to this call's start, even on an exception. A nested attack that began
    // at index 3 leaves the outer attack's 3 entries in place.
    const ScopeExit pop([&] { _runningProcessors.resize(first); });
    _runningProcessors.insert(_runningProcessors.end(), _attackProcessors.begin(), _attackProcessors.end());
    for (const AttackProcessor& additive : additiveProcessors) {
        // Taken anew on each pass, because the insertion below may move the buffer.
        const auto own = std::span(_runningProcessors).subspan(first);
        // The search needs the entries in ascending priority. An additive processor goes before
        // its equals: with 0, 10, 10 registered, an additive 10 lands at index 1.
        const auto place = std::ranges::lower_bound(own, additive.Priority, {}, &AttackProcessor::Priority);
        // Counts back from the end to turn the span's position into one in the whole buffer.
        _runningProcessors.insert(_runningProcessors.end() - (own.end() - place), additive);
    }
    for (size_t index = first, end = _runningProcessors.size(); index < end; ++index) {
        // Moved out before the call, since a nested attack can grow the buffer and relocate the
        // entry while it is still running.
        const auto process = std::move(_runningProcessors[index].ProcessAction);
        process(attack);
    }
}

void LevelManager::DealDamage(const AttackProcessingData& attack) {
    IDamageable& target = *attack.Target;
    const RedadController* tower = TowerBehind(attack);
    // Read before the damage lands, because the amount really dealt is worked out from it.
    const float healthBefore = target.CurrentHealth();
    target.TakeDamage(attack.Damage);

    if (attack.IsCritical) {
        if (const auto shake = AGame::Service<CameraShakeController>()) shake->Shake(CRITICAL_SHAKE_SECONDS);
    }
    // A player who is hit gets no number and no tower statistics, though a critical has already
    // shaken the camera.
    if (target.AsPlayer()) return;
    // Shows the full damage rounded down, overkill included: 50.7 against 30 health shows 50,
    // while 30 is tracked below.
    ShowNumber(_vitalNumberSpawner, Math::FloorToInt(attack.Damage), target.Position(),
               attack.IsCritical ? VitalNumberType::Critical : VitalNumberType::Default, 1);
    if (!tower) return;
    // What went past the target's health was not dealt.
    const float dealt = std::min(healthBefore, attack.Damage);
    if (_levelStatistics) _levelStatistics->TrackRedadDamage(tower->Definition(), dealt);
    RedadDamageDealtSignal.Dispatch(tower->Definition(), dealt);
}

// Takes effect from the next attack; one already running keeps its own copy of the list.
void LevelManager::RegisterAttackProcessor(Action<AttackProcessingData&> action, int priority) {
    _attackProcessors.Add({std::move(action), priority});
}

void LevelManager::RegisterAttackProcessor(AttackProcessor processor) {
    _attackProcessors.Add(std::move(processor));
}

void LevelManager::RegisterAttackProcessors(std::span<const AttackProcessor> processors) {
    _attackProcessors.AddRange(processors);
}

// Matches on the action alone, whatever its priority, and removes the first match. An action
// registered twice must be unregistered twice.
void LevelManager::UnregisterAttackProcessor(const Action<AttackProcessingData&>& action) {
    const auto found = std::ranges::find(_attackProcessors, action, &AttackProcessor::ProcessAction);
    if (found != _attackProcessors.end()) _attackProcessors.RemoveAt(found - _attackProcessors.begin());
}

// Compares the whole processor, and likewise removes one entry at most.
void LevelManager::UnregisterAttackProcessor(const AttackProcessor& processor) {
    const auto found = std::ranges::find(_attackProcessors, processor);
    if (found != _attackProcessors.end()) _attackProcessors.RemoveAt(found - _attackProcessors.begin());
}

// Unlike the single forms, this drops every entry equal to one in the span, so duplicates go
// together.
void LevelManager::UnregisterAttackProcessors(std::span<const AttackProcessor> processors) {
    _attackProcessors.RemoveAll([&](const AttackProcessor& own) { return std::ranges::count(processors, own) > 0; });
}

}  // namespace Entities
