/*
 * Orders load items by their dependencies, drops dependencies that a run could never satisfy, and
 * stores the switch for loading one at a time. WaitGraph starts with the waits that group
 * membership forces, then takes the declared dependencies one by one and refuses any that would
 * close a cycle. The sort is a separate depth-first walk, which ends on a cycle but does not
 * report it.
 */
#include "Korrin/Loader/LoaderUtils.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/LoadGroupDefinition.h"

namespace Korrin {

namespace {

using VisitedSet = std::unordered_set<const void*>;

/// Who waits for whom in one run. A group is two nodes: its start, for which its items wait, and its end, which waits
/// for them. That way a cycle that runs through both items and groups shows too.
class WaitGraph {
public:
    // Gives every group and present item an entry under its end node, so that having an entry also
    // means being part of this run. Add relies on that.
    explicit WaitGraph(const std::vector<Ref<LoadGroupDefinition>>& groups) {
        for (const auto& group : groups) {
            _waitsFor[End(*group)].push_back(Start(*group));
            for (const auto& item : group->GetPresentItems()) {
                _waitsFor[End(*group)].push_back(End(*item));
                _waitsFor[End(*item)].push_back(Start(*group));
            }
        }
    }

    void Add(LoadGroupDefinition& group, ALoadStep& dependency) { Add(Start(group), group, dependency); }
    void Add(ALoadItemDefinition& item, ALoadItemDefinition& dependency) {
        // An invalid dependency is dropped here without the error that the other refusals log.
        if (!dependency.IsValid()) return item.IgnoreDependency(dependency);
        Add(End(item), item, dependency);
    }

private:
    using Node = const void*;

    // The address of the dependency list serves as the group's second node, so Dependencies must
    // keep returning the same object.
    static Node Start(const LoadGroupDefinition& group) { return &group.Dependencies(); }
    static Node End(const ALoadStep& step) { return &step; }

    void Add(Node waiter, ALoadStep& owner, ALoadStep& dependency) {
        VisitedSet visited;
        const bool loads = _waitsFor.contains(End(dependency));
        // Adding an edge only when the dependency does not already lead back to the waiter keeps
        // the graph free of cycles. Say group H depends on group G, and item a of G on item b of
        // H: b waits for H's start, that for G's end, and that for a, so a may not wait for b.
        if (loads && !Reaches(End(dependency), waiter, visited)) return _waitsFor[waiter].push_back(End(dependency));
        Debug::LogErrorFormat(&owner, "[Loader] '{}' will not wait for '{}', which {}", owner.UniqueID(),
                              dependency.UniqueID(),
                              loads ? "waits for it in turn" : "is switched off or not in the setup");
        owner.IgnoreDependency(dependency);
    }

    bool Reaches(Node from, Node to, VisitedSet& visited) {
        if (from == to) return true;
        if (!visited.insert(from).second) return false;
        // The lookup can insert an entry for a start node while callers still loop over theirs;
        // references to an unordered_map's elements survive a rehash.
        for (const Node next : _waitsFor[from]) {
            if (Reaches(next, to, visited)) return true;
        }
        return false;
    }

    std::unordered_map<Node, std::vector<Node>> _waitsFor;
};

}  // namespace

bool LoaderUtils::DisableParallelLoad() {
    return Preferences::GetInt(DISABLE_PARALLEL_LOAD_PREFS_KEY) != 0;
}

void LoaderUtils::SetDisableParallelLoad(bool disable) {
    Preferences::SetInt(DISABLE_PARALLEL_LOAD_PREFS_KEY, disable ? 1 : 0);
}

float LoaderUtils::MillisecondsSince(double startTime) {
    // Rounds down: from 2.5 to 2.7505 seconds gives 250.
    return static_cast<float>(std::floor((Time::RealtimeSinceStartup() - startTime) * 1000));
}

void LoaderUtils::TopologicalSortUtil(const Ref<ALoadItemDefinition>& item,
                                      std::unordered_set<const ALoadItemDefinition*>& visited,
                                      std::vector<Ref<ALoadItemDefinition>>& result) {
    // Marked before its dependencies are visited, so a cycle ends here instead of recursing
    // forever.
    if (!item || !visited.insert(item.Get()).second) return;
    for (const auto& dependency : item->GetSortingDependencies()) TopologicalSortUtil(dependency, visited, result);
    result.push_back(item);
}

std::vector<Ref<ALoadItemDefinition>> LoaderUtils::SortLoadItems(const std::vector<Ref<LoadGroupDefinition>>& groups) {
    // All groups are prepared before the first visit, since a dependency can lead into a later
    // group's items.
    for (const auto& group : groups) group->PrepareSorting();
    std::unordered_set<const ALoadItemDefinition*> visited;
    std::vector<Ref<ALoadItemDefinition>> sorted;
    for (const auto& group : groups) {
        for (const auto& item : group->LoadItems()) TopologicalSortUtil(item, visited, sorted);
    }
    return sorted;
}

void LoaderUtils::IgnoreImpossibleDependencies(const std::vector<Ref<LoadGroupDefinition>>& groups) {
    WaitGraph graph(groups);
    const auto addDependenciesOf = [&](auto& step) {
        for (const auto& dependency : step.Dependencies()) {
            if (dependency) graph.Add(step, *dependency);
        }
    };
    // Groups go first, so where a group's dependency and an item's contradict each other, the
    // item's is refused.
    for (const auto& group : groups) addDependenciesOf(*group);
    for (const auto& group : groups) {
        for (const auto& item : group->GetPresentItems()) addDependenciesOf(*item);
    }
}

}  // namespace Korrin
