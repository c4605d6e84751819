/*
 * Handles a reward of any shape by recursion. Both methods go through the same steps in the same
 * order: an empty reward succeeds, then the claimers are asked in turn, then a multi reward or a
 * holder is opened and its contents are treated likewise. TryClaim marks rewards as it goes and
 * undoes nothing.
 */
#include "Korrin/Rewards/Claiming/RewardClaimer.h"

namespace Korrin {

bool MultiRewardClaimer::IsFullyClaimable(IRewardInstance& reward) const {
    if (Cast<IEmptyRewardInstance>(&reward)) return true;
    if (std::ranges::any_of(RewardClaimers, [&](const auto& claimer) { return claimer->IsFullyClaimable(reward); }))
        return true;
    if (auto* multi = Cast<IMultiRewardInstance>(&reward)) {
        return std::ranges::all_of(multi->Rewards(),
                                   [&](const auto& each) { return !each || IsFullyClaimable(*each); });
    }
    const auto* holder = Cast<IRewardInstanceHolder>(&reward);
    return holder && holder->RewardInstance() && IsFullyClaimable(*holder->RewardInstance());
}

bool MultiRewardClaimer::TryClaim(IRewardInstance& reward, ClaimResultContext& context) {
    if (Cast<IEmptyRewardInstance>(&reward)) {
        reward.SetClaimed(true);
        return true;
    }
    if (std::ranges::any_of(RewardClaimers, [&](const auto& claimer) { return claimer->TryClaim(reward, context); }))
        return true;

    if (auto* multi = Cast<IMultiRewardInstance>(&reward)) {
        bool all = true;
        for (const Ref<IRewardInstance>& each : RewardList(multi->Rewards())) {
            // A failure does not stop the loop. If the second of three parts fails, the first and
            // third are claimed, and a later call tries just the second.
            if (each && !each->IsClaimed()) all &= TryClaim(*each, context);
        }
        reward.SetClaimed(all);
        return all;
    }

    const auto* holder = Cast<IRewardInstanceHolder>(&reward);
    if (!holder || !holder->RewardInstance() || !TryClaim(*holder->RewardInstance(), context)) return false;
    reward.SetClaimed(true);
    return true;
}

}  // namespace Korrin
