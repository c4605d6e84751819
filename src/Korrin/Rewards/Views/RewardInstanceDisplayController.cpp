/*
 * Shows reward instances for a view in one of two ways. RewardInstanceDisplayController creates
 * displays under a container from a list of presets, while AListRewardInstanceDisplayController
 * offers the reward, element by element, to a virtual method that subclasses override to fill
 * their slots. A small tester feeds rewards to the first kind.
 */
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

namespace Korrin {

REFLECT(ARewardInstanceDisplayController, Component) {}

REFLECT(RewardInstanceDisplayController, ARewardInstanceDisplayController) {
    FIELD(_AvailableDisplays).Required().Alias("AvailableDisplays");
    FIELD(_ParentTransform).Required().Alias("parentTransform");
}

REFLECT(RewardInstanceDisplayTester, Component) {
    FIELD(rewardInstances);
    FIELD(rewardDefinitions);
}

namespace {

std::string KindOf(const Ref<IRewardInstance>& reward) {
    return reward ? std::string(reward->TypeName()) : "null";
}

}  // namespace

void RewardInstanceDisplayController::SetRewardInstance(const Ref<IRewardInstance>& reward) {
    // The callback runs after a display has received its reward, so listeners of
    // OnDisplayAssignedEvent can read a filled display.
    MultiRewardInstanceDisplay::DisplayRewardInstance(
        reward.Get(), *_ParentTransform, _AvailableDisplays->Displays,
        [this](auto& shown, auto& display) { OnDisplayAssignedEvent(shown, display); });
}

void RewardInstanceDisplayController::ReplaceRewardInstance(const Ref<IRewardInstance>& reward) {
    // Must come first, since it would otherwise clear the new displays too. A null reward just
    // leaves the container empty.
    CleanDisplay();
    SetRewardInstance(reward);
}

void RewardInstanceDisplayController::Hide() {
    IRewardDisplay::ReleaseChildren(_ParentTransform);
}

// The base class calls this from OnDestroy as well, so anything added here also runs during
// teardown.
void RewardInstanceDisplayController::CleanDisplay() {
    IRewardDisplay::ClearChildren(_ParentTransform);
}

void AListRewardInstanceDisplayController::SetRewardInstance(const Ref<IRewardInstance>& reward) {
    if (TryDisplayReward(reward)) return;
    Debug::LogWarningFormat("[{0}] DisplayReward - unable to display any reward. Type received: {1}", TypeName(),
                            KindOf(reward));
}

// Elements of a multi reward come back through this virtual method, so an override has to call
// this version, or TryDisplayMultiReward, for nested multi rewards to be opened.
bool AListRewardInstanceDisplayController::TryDisplayReward(const Ref<IRewardInstance>& reward) {
    const auto multi = Cast<IMultiRewardInstance>(reward);
    return multi && TryDisplayMultiReward(*multi);
}

// If the second of three rewards fails, index 1 is logged, the third is still tried and the result
// is false. An empty multi reward gives true.
bool AListRewardInstanceDisplayController::TryDisplayMultiReward(IMultiRewardInstance& multi) {
    bool all = true;
    for (size_t i = 0; i < multi.Rewards().size(); ++i) {
        if (TryDisplayReward(multi.Rewards()[i])) continue;
        Debug::LogWarningFormat("[{0}] DisplayReward - unable to display additional reward on index {1} type {2}",
                                TypeName(), i, KindOf(multi.Rewards()[i]));
        all = false;
    }
    return all;
}

void RewardInstanceDisplayTester::TestReward(size_t index) {
    if (index < rewardInstances.size()) Show(rewardInstances[index]);
}

void RewardInstanceDisplayTester::TestRewardFromDefinition(size_t index) {
    if (index < rewardDefinitions.size()) Show(rewardDefinitions[index]->CreateReward());
}

// Adds to the container, so rewards tried one after another stay visible together.
void RewardInstanceDisplayTester::Show(const Ref<IRewardInstance>& reward) {
    Weak<RewardInstanceDisplayController>(GetComponent<RewardInstanceDisplayController>())->SetRewardInstance(reward);
}

}  // namespace Korrin
