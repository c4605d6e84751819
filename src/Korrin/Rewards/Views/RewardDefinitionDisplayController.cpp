#include "Korrin/Rewards/Views/RewardDefinitionDisplayController.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"

namespace Korrin {

REFLECT(ARewardDefinitionDisplayController, Component) {}

REFLECT(RewardDefinitionDisplayController, ARewardDefinitionDisplayController) {
    FIELD(_AvailableDisplays)
        .Required()
        .Alias("_availableDisplays")
        .Alias("availableDisplays")
        .Alias("AvailableDisplays");
    FIELD(_ParentTransform).Required().Alias("parentTransform");
}

REFLECT(SingleRDDisplayController, ARewardDefinitionDisplayController) {
    FIELD(_RewardDefinitionDisplay);
}

REFLECT(RewardDefinitionDisplayTester, Component) {
    FIELD(_RewardDefinitions);
}

void RewardDefinitionDisplayController::SetRewardDefinition(IRewardDefinition& definition) {
    MultiRewardDefinitionDisplay::ShowDefinition(definition, *_ParentTransform, _AvailableDisplays->Displays, 0);
}

void RewardDefinitionDisplayController::CleanDisplay() {
    IRewardDisplay::ClearChildren(_ParentTransform);
}

void SingleRDDisplayController::SetRewardDefinition(IRewardDefinition& definition) {
    if (!_RewardDefinitionDisplay) return Debug::LogErrorFormat("[{}] RewardDefinitionDisplay is null", TypeName());
    if (!_RewardDefinitionDisplay->CanDisplay(definition)) {
        return Debug::LogErrorFormat("[{}] RewardDefinitionDisplay '{}' cannot display reward '{}'", TypeName(),
                                     _RewardDefinitionDisplay->TypeName(), definition.TypeName());
    }
    _RewardDefinitionDisplay->SetRewardDefinition(definition, 0);
    _RewardDefinitionDisplay->Owner().SetActive(true);
}

void SingleRDDisplayController::Hide() {
    if (_RewardDefinitionDisplay) _RewardDefinitionDisplay->Owner().SetActive(false);
}

void RewardDefinitionDisplayTester::TestReward(size_t index) {
    const Weak<RewardDefinitionDisplayController> controller = GetComponent<RewardDefinitionDisplayController>();
    if (index < _RewardDefinitions.size()) controller->SetRewardDefinition(*_RewardDefinitions[index]);
}

}  // namespace Korrin
