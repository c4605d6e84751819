/*
 * Runs the rules that put effects on units. A template's GenerateInstance makes an instance that
 * holds a reference to the template, and ApplyTo reads the effects from there each time. The
 * player instance applies them once in Initialize. The spawned-unit instance also stays subscribed
 * to the spawner's signal until Terminate, so enemies that arrive later pass through OnSpawned to
 * the same ApplyTo.
 */
#include "Entities/ModBehaviours/EffectBehaviours.h"

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(AApplyEffectsBehaviour, Object) {
    FIELD(_Effects);
}

REFLECT(ApplyEffectToPlayerBehaviour, AApplyEffectsBehaviour) {}
REFLECT(ApplyEffectToSpawnedUnit, AApplyEffectsBehaviour) {}

AApplyEffectsInstance::AApplyEffectsInstance(IModBehaviourDefinition& definition, AApplyEffectsBehaviour& rule)
    : AModBehaviourInstance(definition), _rule(&rule) {}

void AApplyEffectsInstance::ApplyTo(IUnit& unit) const {
    // A unit without an effects controller is passed over.
    if (EffectsController* effects = unit.GetEffectsController()) effects->ApplyEffects(_rule->Effects());
}

void ApplyEffectToPlayerBehaviourInstance::Initialize() {
    AApplyEffectsInstance::Initialize();
    // The level scene and its player controller must exist before this rule starts.
    ApplyTo(*AGame::Service<LevelManager>()->GetLevelSceneHandler()->GetPlayerController());
}

void ApplyEffectToSpawnedUnitBehaviourInstance::Initialize() {
    AApplyEffectsInstance::Initialize();
    const LevelManager& level = *AGame::Service<LevelManager>();
    _spawner = level.GetLevelSceneHandler()->GetEnemySpawnerController();
    // Listening starts before the loop below, so an enemy spawned while the effects are being
    // applied still gets them through OnSpawned.
    _spawner->EnemySpawnedSignal.AddListener(this, &ApplyEffectToSpawnedUnitBehaviourInstance::OnSpawned);
    if (!level.CurrentRunInstance()) return;
    // The loop walks a copy, so the run's list may change during ApplyTo without upsetting the
    // iteration.
    for (const Ref<EnemyController>& enemy : std::vector(level.CurrentRunInstance()->Enemies())) ApplyTo(*enemy);
}

void ApplyEffectToSpawnedUnitBehaviourInstance::Terminate() {
    AApplyEffectsInstance::Terminate();
    // The spawner is null if Initialize has not run.
    if (_spawner)
        _spawner->EnemySpawnedSignal.RemoveListener(this, &ApplyEffectToSpawnedUnitBehaviourInstance::OnSpawned);
}

void ApplyEffectToSpawnedUnitBehaviourInstance::OnSpawned(EnemyController& enemy, EnemyClassDefinition*) {
    ApplyTo(enemy);
}

bool AApplyEffectsBehaviour::IsConflictingWith(const IModBehaviourTemplate& other) const {
    // The exact class match makes the cast below valid, and keeps a player rule from conflicting
    // with one for enemies.
    if (typeid(*this) != typeid(other)) return false;
    const auto& theirs = static_cast<const AApplyEffectsBehaviour&>(other)._Effects;
    return std::ranges::any_of(_Effects, [&](const EffectWithData& own) {
        // Effects A and B conflict with B and C through B, whatever their data. An entry with no
        // effect set is skipped, so two blank entries are not a match.
        return own.Effect() && std::ranges::count(theirs, own.Effect(), &EffectWithData::_Effect) > 0;
    });
}

bool AApplyEffectsBehaviour::Equals(const IModBehaviourTemplate& other) const {
    return typeid(*this) == typeid(other) && _Effects == static_cast<const AApplyEffectsBehaviour&>(other)._Effects;
}

size_t AApplyEffectsBehaviour::GetHashCode() const {
    size_t hash = HashOf(std::type_index(typeid(*this)));
    // Order counts here as it does in Equals: A then B generally gives another code than B then A.
    for (const EffectWithData& effect : _Effects) hash = hash * 31 + HashOf(effect.Effect().Get());
    return hash;
}

Ref<IModBehaviourInstance> ApplyEffectToPlayerBehaviour::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<ApplyEffectToPlayerBehaviourInstance>(definition, *this);
}

void AApplyEffectsBehaviour::PopulateParams(LocalizedString& text, int) const {
    for (const EffectWithData& effect : Effects()) effect.Data()->PopulateParams(text);
}

Ref<IModBehaviourInstance> ApplyEffectToSpawnedUnit::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<ApplyEffectToSpawnedUnitBehaviourInstance>(definition, *this);
}

}  // namespace Entities
