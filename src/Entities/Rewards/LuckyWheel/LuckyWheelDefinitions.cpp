/*
 * Rolls the rewards of a draw, picks its winners and hands the whole context, boxed, to the window
 * of its wheel. Winners are told apart by position alone, so the order of the list matters from
 * the roll onward.
 */
#include "Entities/Rewards/LuckyWheel/LuckyWheelDefinitions.h"

#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(ALuckyWheelTypeDefinition, SavedDefinition) {
    FIELD(_WindowDefinition).Required();
    FIELD(_SlotCount);
}

REFLECT(LuckyWheelCoinsTypeDefinition, ALuckyWheelTypeDefinition) {
    FIELD(_PossibleRewards).Required();
    FIELD(_MediumVisualThreshold);
    FIELD(_LargeVisualThreshold);
}

RewardList LuckyWheelContext::WonRewards() const {
    // The enum's value serves as the count: Triple takes the first 3 of 16 rewards, and a list
    // shorter than the count is taken whole.
    const auto won = _Rewards | std::views::take(static_cast<int>(_LuckyWheelCountType));
    return {won.begin(), won.end()};
}

Ref<WindowDetail> ALuckyWheelTypeDefinition::OpenWindow(LuckyWheelContext context) const {
    return _WindowDefinition->OpenWindow(Boxed(std::move(context)));
}

RewardList LuckyWheelCoinsTypeDefinition::GenerateRewards(LuckyWheelCountType) const {
    RewardList rewards = _PossibleRewards->GenerateRewards(_SlotCount, false);
    // WonRewards takes from the front, so this shuffle settles which of the rolled rewards win.
    RandomHelper::Shuffle(rewards);
    return rewards;
}

void LuckyWheelCoinsTypeDefinition::HandleRewardClaim(IRewardInstance& reward) const {
    AGame::Service<IGlobalRewardClaimer>()->TryClaim(reward, nullptr);
}

}  // namespace Entities
