/*
 * Helpers that create, walk, flatten and filter rewards. ForEachReward() is the common traversal:
 * flattening uses it to collect the leaves, and FromLeaves() builds one reward from them again.
 * DefinitionQueue does a similar walk over definitions, but breadth first and one match at a time.
 * Flattened results share the leaf instances with the original, so claiming a leaf in one shows in
 * the other.
 */
#include "Korrin/Rewards/RewardUtils.h"

#include "Engine/Reflection/Type.h"

namespace Korrin::RewardUtils {

void SetClaimedState(const Ref<IRewardInstance>& reward, bool isClaimed) {
    if (const auto multi = Cast<IMultiRewardInstance>(reward)) {
        // Elements are marked before the multi reward itself, and nested multi rewards are reached
        // by recursion.
        for (const Ref<IRewardInstance>& element : multi->Rewards()) SetClaimedState(element, isClaimed);
    }
    if (reward) reward->SetClaimed(isClaimed);
}

Ref<MultiRewardInstance> DefaultMultiRewardInstanceFactory() {
    return New<MultiRewardInstance>();
}

Ref<MultiRewardInstance> ToMultiRewardInstance(RewardList rewards) {
    return New<MultiRewardInstance>(std::move(rewards));
}

// An empty definition list gives null whatever returnNullIfNoneGenerated says; that flag matters
// only when there were definitions and none created a reward.
Ref<IRewardInstance> ToRewardInstance(const RewardDefinitionList& definitions, bool returnNullIfNoneGenerated,
                                      const MultiRewardInstanceFactory& factory) {
    if (definitions.empty()) return nullptr;
    const RewardList rewards = ToRewardInstanceList(definitions);
    if (rewards.empty()) return returnNullIfNoneGenerated ? nullptr : OrEmpty(nullptr);
    // The test is on the definitions, not on the rewards: three definitions of which one pays
    // still give a multi reward, made by the factory, with one element.
    if (definitions.size() == 1) return rewards.front();

    const Ref<MultiRewardInstance> multi = factory ? factory() : DefaultMultiRewardInstanceFactory();
    for (const Ref<IRewardInstance>& reward : rewards) multi->AddReward(reward);
    return multi;
}

RewardList ToRewardInstanceList(const RewardDefinitionList& definitions) {
    RewardList rewards;
    for (const Ref<IRewardDefinition>& definition : definitions) {
        // Null definitions are skipped and failed rolls leave no gap, so positions here do not
        // match those in the definition list.
        if (Ref<IRewardInstance> reward = definition ? definition->TryCreateReward() : nullptr)
            rewards.push_back(reward);
    }
    return rewards;
}

RewardList FlattenRewardInstanceToList(const Ref<IRewardInstance>& reward) {
    RewardList leaves;
    ForEachReward(reward, [&](IRewardInstance& each) {
        // Multi rewards and holders are visited too, but only what they contain is kept; their own
        // claimed flags are lost.
        if (!Cast<IMultiRewardInstance>(&each) && !Cast<IRewardInstanceHolder>(&each)) leaves.push_back(&each);
    });
    return leaves;
}

Ref<IRewardInstance> FlattenRewardInstance(const Ref<IRewardInstance>& reward) {
    return reward ? FromLeaves(FlattenRewardInstanceToList(reward)) : nullptr;
}

Ref<IRewardInstance> FromLeaves(RewardList leaves) {
    // SingleOrMulti() would turn an empty list into a multi reward with no elements, so that case
    // is handled first.
    return leaves.empty() ? OrEmpty(nullptr) : SingleOrMulti(std::move(leaves));
}

// Visits contents before their container: {A, {B, C}} gives A, B, C, the inner multi reward, then
// the outer. The search is passed by value, so each branch has its own depth allowance.
void ForEachReward(const Ref<IRewardInstance>& reward, const std::function<void(IRewardInstance&)>& visit,
                   Search search) {
    if (!reward) return;
    if (const auto holder = Cast<IRewardInstanceHolder>(reward)) {
        // The wrapped reward keeps the skipped types but starts again with the default depth.
        ForEachReward(holder->RewardInstance(), visit, {.SkippedMultiRewardTypes = search.SkippedMultiRewardTypes});
    }
    if (const auto multi = Cast<IMultiRewardInstance>(reward)) {
        const auto isItsType = [&](const Type* type) { return type->IsExactTypeOf(*multi); };
        // Only the exact type is skipped, not types derived from it. A skipped multi reward is not
        // visited itself either.
        if (std::ranges::any_of(search.SkippedMultiRewardTypes, isItsType)) return;
        // When the allowance is used up the elements are passed over, but the multi reward is
        // still visited below. With a depth of 1, {A, {B, C}} gives A, the inner multi reward and
        // the outer.
        if (search.MaxMultiRewardDepth-- > 0) {
            for (const Ref<IRewardInstance>& element : multi->Rewards()) ForEachReward(element, visit, search);
        }
    }
    visit(*reward);
}

DefinitionQueue::DefinitionQueue(Ref<IRewardDefinition> definition, int maxDepth)
    : _definition(std::move(definition)), _maxDepth(maxDepth), _queue{_definition} {}

Ref<IRewardDefinition> DefinitionQueue::MoveNext(Matches matches) {
    while (!_queue.empty() && _depth <= _maxDepth) {
        const Ref<IRewardDefinition> next = std::move(_queue.front());
        _queue.pop_front();
        // Entries go to the back of the queue, which makes the walk breadth first. They are added
        // before the match test, so a multi definition that is returned still has its entries
        // searched by later calls.
        if (const auto multi = Cast<MultiRewardDefinition>(next))
            _queue.insert(_queue.end(), multi->RewardDefinitions.begin(), multi->RewardDefinitions.end());
        if (next && matches(*next)) return _current = next;
        if (_leftAtDepth < 1) {
            ++_depth;
            _leftAtDepth = static_cast<int>(_queue.size());
        }
        --_leftAtDepth;
    }
    return _current = nullptr;
}

// Restores the state that the constructor sets up, so the next MoveNext() starts from the root
// definition again.
void DefinitionQueue::Reset() {
    _queue = {_definition};
    _current = nullptr;
    _depth = 0;
    _leftAtDepth = 0;
}

RewardList FilterOutEmptyRewards(RewardList rewards) {
    return FilterOutRewardOfType<IEmptyRewardInstance>(std::move(rewards));
}

RewardList FilterOutHiddenRewards(RewardList rewards) {
    return FilterOutRewardOfType<IHiddenRewardInstance>(std::move(rewards));
}

bool RewardComparer::Equals(const Ref<IRewardInstance>& first, const Ref<IRewardInstance>& second) {
    const auto a = Cast<IRewardComparable>(first);
    const auto b = Cast<IRewardComparable>(second);
    // Unless both rewards can be compared by content, the references themselves are compared.
    return a && b ? a->RewardEquals(*b) : first == second;
}

}  // namespace Korrin::RewardUtils
