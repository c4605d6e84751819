/*
 * Holds the basic reward instances: a multi reward that owns a list of others, and an empty one
 * that stands for nothing. Copying recurses through the virtual GetCopy() of each element and
 * carries the claimed flag along. OrEmpty() and SingleOrMulti() are how other code normalises a
 * null or a list into one reward.
 */
#include "Korrin/Rewards/RewardInstance.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ARewardInstance, Object) {
    FIELD(_isClaimed).Json("clmd");
}

REFLECT(MultiRewardInstance, ARewardInstance) {
    type.JsonName("multiRew").Shorthand("Rewards");
    FIELD(_rewards).Json("rews").Alias("Rewards");
}

REFLECT(EmptyRewardInstance, ARewardInstance) {
    type.JsonName("EmptyRew");
}

REFLECT(ClaimedRewardContainer, Object) {
    type.JsonName("ClaimRewCont");
    FIELD(GeneratedReward).Json("GenReward");
}

MultiRewardInstance::MultiRewardInstance(const Ref<IRewardInstance>& reward) {
    if (const auto multi = Cast<MultiRewardInstance>(reward)) {
        // The list is copied but its elements are shared with the source, and the source's claimed
        // flag is not taken over.
        _rewards = multi->_rewards;
    } else if (reward) {
        _rewards = {reward};
    }
}

MultiRewardInstance& MultiRewardInstance::AddReward(Ref<IRewardInstance> reward) {
    _rewards.push_back(std::move(reward));
    return *this;
}

// Null elements count as empty, and so does a list without elements. A nested multi reward counts
// as content even if it holds nothing itself.
bool MultiRewardInstance::IsEmpty() const {
    return std::ranges::all_of(_rewards,
                               [](const auto& reward) { return !reward || Cast<IEmptyRewardInstance>(reward); });
}

// The elements are copied whether or not deepCopy is set; the flag is merely handed on to them.
// The new list starts unclaimed, so the flag has to be set separately.
Ref<IRewardInstance> MultiRewardInstance::GetCopy(bool deepCopy) const {
    const auto copy = New<MultiRewardInstance>(GetFlattenCopy(deepCopy));
    copy->SetClaimed(IsClaimed());
    return copy;
}

RewardList MultiRewardInstance::GetRewardsCopy(const RewardList& source, bool deepCopy) {
    RewardList copies;
    copies.reserve(source.size());
    return GetRewardsCopy(source, deepCopy, copies);
}

// Null elements are dropped, so positions in the copy may differ from the source. The destination
// must not be the source list itself, because appending while iterating would invalidate the loop.
RewardList& MultiRewardInstance::GetRewardsCopy(const RewardList& source, bool deepCopy, RewardList& destination) {
    for (const Ref<IRewardInstance>& reward : source) {
        if (reward) destination.push_back(reward->GetCopy(deepCopy));
    }
    return destination;
}

void MultiRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    for (const Ref<IRewardInstance>& reward : _rewards) {
        if (reward) reward->PopulateAnalyticsRewardData(data);
    }
}

Ref<IRewardInstance> EmptyRewardInstance::GetCopy(bool) const {
    const auto copy = New<EmptyRewardInstance>();
    copy->SetClaimed(IsClaimed());
    return copy;
}

Ref<IRewardInstance> OrEmpty(Ref<IRewardInstance> reward) {
    if (reward) return reward;
    return New<EmptyRewardInstance>();
}

// A single element is returned as it is, without a wrapper, so callers cannot count on getting a
// multi reward.
Ref<IRewardInstance> SingleOrMulti(RewardList rewards) {
    if (rewards.size() == 1) return rewards.front();
    return New<MultiRewardInstance>(std::move(rewards));
}

}  // namespace Korrin
