/*
 * Ties attack rules to the level: an instance registers its ProcessAttack() with the LevelManager
 * when it starts and withdraws it when it ends. The filtered kind offers a gate that each subclass
 * has to call itself. The filtered template holds the authored filter and adds it to equality and
 * the hash.
 */
#include "Entities/ModBehaviours/AAttackProcessorBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Towers/Filters/RedadFilters.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(AAttackProcessorTemplate, Object) {}

REFLECT(AFilteredAttackProcessorTemplate, AAttackProcessorTemplate) {
    FIELD(_RedadFilter);
}

void AAttackProcessorBehaviourInstance::Initialize() {
    AModBehaviourInstance::Initialize();
    _levelManager = AGame::Service<LevelManager>();
    _levelManager->RegisterAttackProcessor({this, &AAttackProcessorBehaviourInstance::ProcessAttack});
}

void AAttackProcessorBehaviourInstance::Terminate() {
    AModBehaviourInstance::Terminate();
    // Looked up again with the variant that may find nothing, since the level can be gone before
    // the rule ends.
    _levelManager = AGame::TryGetService<LevelManager>();
    if (_levelManager) {
        _levelManager->UnregisterAttackProcessor({this, &AAttackProcessorBehaviourInstance::ProcessAttack});
    }
}

AFilteredAttackProcessorBehaviourInstance::AFilteredAttackProcessorBehaviourInstance(
    IModBehaviourDefinition& definition, Ref<ARedadFilter> redadFilter)
    : AAttackProcessorBehaviourInstance(definition), _redadFilter(std::move(redadFilter)) {}

bool AFilteredAttackProcessorBehaviourInstance::PassesRedadGate(const AttackProcessingData& attack) const {
    if (!_redadFilter) return true;
    // Once there is a filter, an attack with no source or no tower behind it is turned away;
    // without a filter it passes.
    RedadController* redad = attack.Source ? attack.Source->ParentRedad() : nullptr;
    return redad && _redadFilter->Check(redad->GetRedadInstance());
}

size_t AFilteredAttackProcessorTemplate::RedadFilterHash() const {
    return _RedadFilter ? _RedadFilter->GetHashCode() : 0;
}

bool AFilteredAttackProcessorTemplate::Equals(const IModBehaviourTemplate& other) const {
    // This has to come first: the static cast below is valid only if HasSameParameters() has
    // turned down templates of other classes.
    if (!HasSameParameters(other)) return false;
    const Ref<ARedadFilter>& theirs = static_cast<const AFilteredAttackProcessorTemplate&>(other)._RedadFilter;
    return ARedadFilter::AreEqual(_RedadFilter.Get(), theirs.Get());
}

}  // namespace Entities
