#pragma once

#include <functional>
#include <limits>
#include <span>

#include "Korrin/Rewards/RewardDefinition.h"

/// Rewards arrive as trees of multi rewards and holders; these get at their leaves.
namespace Korrin::RewardUtils {

using MultiRewardInstanceFactory = std::function<Ref<MultiRewardInstance>()>;
/// A new empty multi reward: the factory that the definitions' rewards go into unless a caller gives another.
Ref<MultiRewardInstance> DefaultMultiRewardInstanceFactory();

/// Of the reward and of all that its multi rewards hold; holders are not opened.
void SetClaimedState(const Ref<IRewardInstance>& reward, bool isClaimed);
inline void ResetClaimedState(const Ref<IRewardInstance>& reward) {
    SetClaimedState(reward, false);
}

/// What the definitions create, each with its own roll. Null for no definitions.
Ref<IRewardInstance> ToRewardInstance(const RewardDefinitionList& definitions, bool returnNullIfNoneGenerated = false,
                                      const MultiRewardInstanceFactory& factory = DefaultMultiRewardInstanceFactory);
RewardList ToRewardInstanceList(const RewardDefinitionList& definitions);

/// The leaves in order, with holders and multi rewards opened.
RewardList FlattenRewardInstanceToList(const Ref<IRewardInstance>& reward);
/// The only leaf, a multi reward of the leaves, or an empty reward.
Ref<IRewardInstance> FlattenRewardInstance(const Ref<IRewardInstance>& reward);
/// The same for a list of leaves.
Ref<IRewardInstance> FromLeaves(RewardList leaves);
/// A new multi reward that holds them.
Ref<MultiRewardInstance> ToMultiRewardInstance(RewardList rewards);

/// Which multi rewards a search opens.
struct Search {
    int MaxMultiRewardDepth = std::numeric_limits<int>::max();
    std::span<const Type* const> SkippedMultiRewardTypes;  ///< Neither opened nor visited.
};

/// Visits every reward of the tree, each after what it holds.
void ForEachReward(const Ref<IRewardInstance>& reward, const std::function<void(IRewardInstance&)>& visit,
                   Search search = {});

template <class T>
std::vector<Ref<T>> ExtractRewardInstanceType(const Ref<IRewardInstance>& reward, Search search = {}) {
    std::vector<Ref<T>> found;
    const auto collect = [&](IRewardInstance& each) {
        if (T* match = Cast<T>(&each)) found.push_back(match);
    };
    ForEachReward(reward, collect, search);
    return found;
}

/// The same, but a multi reward of one of these types is neither opened nor taken.
template <class T>
std::vector<Ref<T>> FilteredExtractRewardInstanceType(const Ref<IRewardInstance>& reward,
                                                      std::span<const Type* const> filterMultiRewardTypes) {
    return ExtractRewardInstanceType<T>(reward, {.SkippedMultiRewardTypes = filterMultiRewardTypes});
}

template <class T>
std::vector<Ref<T>> DeepCopyRewards(const std::vector<Ref<T>>& rewards) {
    std::vector<Ref<T>> copies;
    for (const Ref<T>& reward : rewards) {
        if (Ref<T> copy = reward ? Cast<T>(reward->GetCopy()) : nullptr) copies.push_back(copy);
    }
    return copies;
}

/// Walks the definition and the entries of its multi definitions breadth first, giving `take` each in turn, while the
/// depth is at most `maxDepth`. A definition that `take` accepts does not count towards the depth: only those passed
/// over make it grow, a level's worth at a time.
void WalkDefinitions(const Ref<IRewardDefinition>& definition, int maxDepth,
                     const std::function<bool(const Ref<IRewardDefinition>&)>& take);

/// The definitions of type T in the definition and in the entries of its multi definitions, breadth first.
template <class T>
std::vector<Ref<T>> RewardDefinitionType(const Ref<IRewardDefinition>& definition, int maxDepth) {
    std::vector<Ref<T>> found;
    WalkDefinitions(definition, maxDepth, [&](const Ref<IRewardDefinition>& each) {
        Ref<T> match = Cast<T>(each);
        if (!match) return false;
        found.push_back(std::move(match));
        return true;
    });
    return found;
}

template <class T>
RewardList FilterOutRewardOfType(RewardList rewards) {
    std::erase_if(rewards, [](const Ref<IRewardInstance>& reward) { return Cast<T>(reward.Get()) != nullptr; });
    return rewards;
}
RewardList FilterOutEmptyRewards(RewardList rewards);
RewardList FilterOutHiddenRewards(RewardList rewards);

/// Rewards compared by what they give where both can tell, else by identity. Serves as both the hash and the equality
/// of a hashed container: every reward hashes to 0, so such a container asks Equals of every pair.
struct RewardComparer {
    static bool Equals(const Ref<IRewardInstance>& first, const Ref<IRewardInstance>& second);
    static size_t GetHashCode(const Ref<IRewardInstance>&) { return 0; }

    bool operator()(const Ref<IRewardInstance>& first, const Ref<IRewardInstance>& second) const {
        return Equals(first, second);
    }
    size_t operator()(const Ref<IRewardInstance>& reward) const { return GetHashCode(reward); }
};

}  // namespace Korrin::RewardUtils
