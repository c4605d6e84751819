/*
 * Turns a weapon's stats into attacks and delivers hits that need no projectile. Initialization
 * seeds the stats from the config, and adopting the hit modifiers registers copies of them with
 * the modifier manager. Attacks then read the live stats and share one cached modifier set, which
 * is dropped when a stat of a copy changes and rebuilt on the next request. Termination keeps the
 * last damage and the last set, so that both can still be asked for afterwards.
 */
#include "Entities/Level/Attachments/AWeaponController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/IUnit.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Utils/GlobalLayerMask.h"

namespace Entities {

REFLECT(AWeaponController<>, AAttachmentController<>) {}

void AWeaponController<>::OnInitialized() {
    _BaseDamage.SetBaseValue(Config().Damage);
    _Damage.SetBaseValue(Config().Damage);
    _criticalChance.SetBaseValue(BASE_CRITICAL_CHANCE);
    _criticalMultiplier.SetBaseValue(BASE_CRITICAL_MULTIPLIER);
    // A value kept from an earlier termination would hide the live damage stat from
    // `GetAttackInfo`.
    _finalDamage.reset();
    _attackIndex = 0;
}

void AWeaponController<>::Terminate() {
    // Shots that are still in the air may split, and their offspring should be as strong as they are.
    if (!_finalDamage) _finalDamage = _BaseDamage;
    // Fetched first, because the release below clears both the copies and the cached set. Put back
    // at the end, the set is still what `CurrentHitModifiers` returns although no copies remain.
    const Ref<HitModifierSet> finalHitModifiers = CurrentHitModifiers();
    AAttachmentController<>::Terminate();
    ReleaseHitModifiers();
    _currentHitModifiers = finalHitModifiers;
}

std::vector<AModifiableVariable<>*> AWeaponController<>::GetAllModifiableVariables() {
    return {&Cooldown(), &_BaseDamage, &_Damage, &_criticalChance, &_criticalMultiplier};
}

AttackInfo AWeaponController<>::GetAttackInfo(float multiplyDamageBy) {
    const RedadController* redad = ParentRedad();
    // With a base damage of 20, a multiplier of 0.5 and a variability of 10 percent, the attack
    // gets 10 damage and a spread of 0.1.
    return AttackInfo(_finalDamage.value_or(_BaseDamage) * multiplyDamageBy, Config().DamageVariabilityPct() / 100,
                      this, LayerMaskList(CollisionMasks()), _attackIndex,
                      redad ? redad->Definition().DamageType() : nullptr);
}

LayerMask AWeaponController<>::CollisionMask() {
    if (const RedadController* redad = ParentRedad()) return redad->CollisionMask();
    const IUnit* owner = OwnerUnit();
    return owner ? owner->TargetCollisionMask().Combined() : LayerMask();
}

std::vector<LayerMask> AWeaponController<>::CollisionMasks() {
    if (const RedadController* redad = ParentRedad()) return redad->LayerMasks();
    const IUnit* owner = OwnerUnit();
    // Without a tower or an owner the list still holds one default mask; it is not empty.
    if (!owner) return {LayerMask()};
    const LayerMaskList masks = owner->TargetCollisionMask();
    return {masks.begin(), masks.end()};
}

void AWeaponController<>::AdoptHitModifiers() {
    // Lets go of the copies from an earlier call, which would otherwise stay registered beside the
    // new ones.
    ReleaseHitModifiers();
    const Weak<ModifierManager> modifiers = AGame::Service<ModifierManager>();
    const HitModifierList& originals = Config().RuntimeHitModifiers();
    for (size_t index = 0; index < originals.size(); ++index) {
        if (!originals[index]) {
            Debug::LogErrorFormat(this, "[{}] {} has a null hit modifier at index {}", TypeName(), Owner().Name(),
                                  index);
            continue;
        }
        // The reference points into the vector and holds only until the next `emplace_back`, so
        // all work on the copy is done within this pass. Filters and listeners go on the copy,
        // which leaves the config's original without them.
        const Ref<AHitModifier>& copy = _hitModifiers.emplace_back(originals[index]->GetCopy());
        if (const RedadController* redad = ParentRedad()) copy->ModifierFiltersList = {redad->Definition().UniqueID()};
        if (modifiers) modifiers->AddReceiver(copy);
        for (AModifiableVariable<>* stat : copy->GetAllModifiableVariables()) {
            stat->ValueChanged.AddListener(this, &AWeaponController<>::OnHitModifierChanged);
        }
    }
}

Ref<HitModifierSet> AWeaponController<>::CurrentHitModifiers() {
    // Stays null when there are no copies, so callers must expect null.
    if (!_currentHitModifiers && !_hitModifiers.empty()) _currentHitModifiers = New<HitModifierSet>(_hitModifiers);
    return _currentHitModifiers;
}

void AWeaponController<>::DamageTarget(IDamageable& target, const AttackInfo& attack, std::optional<Vector3> position) {
    if (!target.IsAlive()) return;
    DamageTarget(target, attack, CurrentHitModifiers(), position);
}

void AWeaponController<>::DamageTarget(IDamageable& target, const AttackInfo& attack,
                                       const Ref<HitModifierSet>& hitModifiers, std::optional<Vector3> position) {
    if (!target.IsAlive()) return;
    // The modifiers see the target before the attack is initiated.
    if (hitModifiers) hitModifiers->ModifyHit(target, attack);
    _levelManager->InitiateAttack(OwnerUnit(), target, attack, position);
}

void AWeaponController<>::ReleaseHitModifiers() {
    const Weak<ModifierManager> modifiers = AGame::Service<ModifierManager>();
    // The member is already empty when the first receiver is removed; the exchanged list keeps the
    // copies alive until the loop ends.
    for (const Ref<AHitModifier>& copy : std::exchange(_hitModifiers, {})) {
        if (modifiers) modifiers->RemoveReceiver(copy);
    }
    _currentHitModifiers = nullptr;
}

void AWeaponController<>::OnHitModifierChanged() {
    // Only the pointer is dropped: shots that hold the old set keep it, and several changes
    // between two shots cost one rebuild.
    _currentHitModifiers = nullptr;
}

}  // namespace Entities
