#pragma once

#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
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

/// The walk behind RewardDefinitionType: the definition and the entries of its multi definitions, breadth first, while
/// the depth is at most `maxDepth`. A definition that is returned does not count towards the depth: only those passed
/// over make it grow, a level's worth at a time.
class DefinitionQueue {
public:
    using Matches = bool (*)(const IRewardDefinition&);

    DefinitionQueue(Ref<IRewardDefinition> definition, int maxDepth);

    /// The next definition that `matches` accepts, or null once the walk has ended.
    Ref<IRewardDefinition> MoveNext(Matches matches);
    /// Back to the start: the definition alone in the queue, at depth 0, with nothing current.
    void Reset();
    const Ref<IRewardDefinition>& Current() const { return _current; }

private:
    Ref<IRewardDefinition> _definition;
    int _maxDepth;
    std::deque<Ref<IRewardDefinition>> _queue;
    Ref<IRewardDefinition> _current;
    int _depth = 0;
    int _leftAtDepth = 0;
};

/// The definitions of type T that a walk finds, one at a time as it goes; each walk starts again at the definition.
template <class T>
class RewardDefinitionSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Ref<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = const Ref<T>*;
        using reference = const Ref<T>&;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<DefinitionQueue> queue) : _queue(std::move(queue)) { ++*this; }

        reference operator*() const { return _current; }
        pointer operator->() const { return &_current; }
        Iterator& operator++() {
            _current =
                Cast<T>(_queue->MoveNext([](const IRewardDefinition& each) { return Cast<T>(&each) != nullptr; }));
            if (!_current) _queue = nullptr;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _queue == other._queue && _current == other._current; }

    private:
        std::shared_ptr<DefinitionQueue> _queue;
        Ref<T> _current;
    };

    RewardDefinitionSequence(Ref<IRewardDefinition> definition, int maxDepth)
        : _definition(std::move(definition)), _maxDepth(maxDepth) {}

    Iterator begin() const { return Iterator(std::make_shared<DefinitionQueue>(_definition, _maxDepth)); }
    Iterator end() const { return {}; }

private:
    Ref<IRewardDefinition> _definition;
    int _maxDepth;
};

/// The definitions of type T in the definition and in the entries of its multi definitions, breadth first; nothing is
/// looked at before the walk reaches it.
template <class T>
RewardDefinitionSequence<T> RewardDefinitionType(Ref<IRewardDefinition> definition, int maxDepth) {
    return {std::move(definition), maxDepth};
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
