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

namespace {

class AttackProcessorBehaviourInstance final : public AAttackProcessorBehaviourInstance {
public:
    AttackProcessorBehaviourInstance(IModBehaviourDefinition& definition, AAttackProcessorTemplate& rule)
        : AAttackProcessorBehaviourInstance(definition), _rule(&rule) {}

    void ProcessAttack(AttackProcessingData& attack) override { _rule->ProcessAttack(attack); }

private:
    Ref<AAttackProcessorTemplate> _rule;
};

}  // namespace

void AAttackProcessorBehaviourInstance::Initialize() {
    AModBehaviourInstance::Initialize();
    AGame::Service<LevelManager>()->RegisterAttackProcessor({this, &AAttackProcessorBehaviourInstance::ProcessAttack});
}

void AAttackProcessorBehaviourInstance::Terminate() {
    AModBehaviourInstance::Terminate();
    if (const auto level = AGame::TryGetService<LevelManager>()) {
        level->UnregisterAttackProcessor({this, &AAttackProcessorBehaviourInstance::ProcessAttack});
    }
}

Ref<IModBehaviourInstance> AAttackProcessorTemplate::GenerateInstance(IModBehaviourDefinition& definition) {
    return New<AttackProcessorBehaviourInstance>(definition, *this);
}

bool AFilteredAttackProcessorTemplate::Equals(const IModBehaviourTemplate& other) const {
    if (!HasSameParameters(other)) return false;
    const Ref<ARedadFilter>& theirs = static_cast<const AFilteredAttackProcessorTemplate&>(other)._RedadFilter;
    return _RedadFilter && theirs ? _RedadFilter->Equals(*theirs) : _RedadFilter == theirs;
}

void AFilteredAttackProcessorTemplate::ProcessAttack(AttackProcessingData& attack) const {
    if (_RedadFilter) {
        RedadController* redad = attack.Source ? attack.Source->ParentRedad() : nullptr;
        if (!redad || !_RedadFilter->Check(redad->GetRedadInstance())) return;
    }
    ProcessAccepted(attack);
}

}  // namespace Entities
