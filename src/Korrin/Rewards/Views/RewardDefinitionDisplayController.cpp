/*
 * Gives views two ways to show a reward definition: building displays from presets under a parent,
 * or filling one display that is already in place. Building adds to what the parent holds, so
 * CleanDisplay has to come before another definition that should replace the first. The single
 * display is reused instead: filling overwrites it, and Hide merely deactivates it.
 */
#include "Korrin/Rewards/Views/RewardDefinitionDisplayController.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

REFLECT(ARewardDefinitionDisplayController, Component) {}

REFLECT(RewardDefinitionDisplayController, ARewardDefinitionDisplayController) {
    FIELD(_availableDisplays)
        .Required()
        .Alias("_availableDisplays")
        .Alias("availableDisplays")
        .Alias("_AvailableDisplays")
        .Alias("AvailableDisplays");
    FIELD(parentTransform).Required().Alias("_ParentTransform").Alias("ParentTransform");
}

REFLECT(SingleRDDisplayController, ARewardDefinitionDisplayController) {
    FIELD(RewardDefinitionDisplay).Alias("_RewardDefinitionDisplay");
}

REFLECT(RewardDefinitionDisplayTester, Component) {
    FIELD(rewardDefinitions).Alias("_RewardDefinitions");
}

void RewardDefinitionDisplayController::SetRewardDefinition(IRewardDefinition& definition) {
    // A definition shown at the top belongs to no table, hence the total weight of 0; one in
    // WeightedChance mode therefore shows no chance.
    MultiRewardDefinitionDisplay::DisplayRewardDefinition(definition, *parentTransform, _availableDisplays->Displays,
                                                          0);
}

void RewardDefinitionDisplayController::CleanDisplay() {
    // Displays are released before the parent is emptied; in the reverse order they would be
    // destroyed along with the other children instead of pooled.
    MultiRewardDefinitionDisplay::ReleaseToPool(parentTransform);
    if (parentTransform) TransformExtensions::DestroyChildren(*parentTransform);
}

void SingleRDDisplayController::SetRewardDefinition(IRewardDefinition& definition) {
    if (!RewardDefinitionDisplay) return Debug::LogErrorFormat("[{}] RewardDefinitionDisplay is null", TypeName());
    // A refused definition leaves the display's content and active state as they were.
    if (!RewardDefinitionDisplay->CanDisplay(definition)) {
        return Debug::LogErrorFormat("[{}] RewardDefinitionDisplay '{}' cannot display reward '{}'", TypeName(),
                                     RewardDefinitionDisplay->TypeName(), definition.TypeName());
    }
    RewardDefinitionDisplay->SetRewardDefinition(definition, 0);
    RewardDefinitionDisplay->Owner().SetActive(true);
}

void SingleRDDisplayController::Hide() {
    if (RewardDefinitionDisplay) RewardDefinitionDisplay->Owner().SetActive(false);
}

void RewardDefinitionDisplayTester::TestReward(size_t index) {
    const Weak<RewardDefinitionDisplayController> controller = GetComponent<RewardDefinitionDisplayController>();
    // An index past the end of the list shows nothing.
    if (index < rewardDefinitions.size()) controller->SetRewardDefinition(*rewardDefinitions[index]);
}

}  // namespace Korrin
