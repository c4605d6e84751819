/*
 * Turns the authored groups into a run, in the order Initialize(), Load(), Terminate(). Load()
 * either starts the available groups together, each waiting for its own dependencies, or loads the
 * items one by one in sorted order. The listing methods filter the same groups afresh on each
 * call, so a change in availability shows in the next call.
 */
#include "Korrin/Loader/LoadSetupDefinition.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/LoaderUtils.h"

namespace Korrin {

REFLECT(LoadSetupDefinition, AUniqueDefinition) {
    FIELD(_ApplicationRunInBackground);
    FIELD(_UnloadSceneOnComplete);
    FIELD(_Finalizer);
    FIELD(_Groups);
}

std::vector<Ref<LoadGroupDefinition>> LoadSetupDefinition::GetAvailableLoadGroups() const {
    std::vector<Ref<LoadGroupDefinition>> groups = _Groups;
    std::erase_if(groups, [](const auto& group) { return !group || !group->IsAvailable(); });
    return groups;
}

std::vector<Ref<ALoadItemDefinition>> LoadSetupDefinition::GetValidLoadItems() const {
    std::vector<Ref<ALoadItemDefinition>> items;
    size_t groupIndex = 0;
    for (const auto& group : _Groups) {
        if (group && !group->IsAvailable()) continue;
        // Groups that are switched off are not counted: if the first is off and the second is
        // missing, the log names index 0.
        const size_t index = groupIndex++;
        if (!group) {
            Debug::LogErrorFormat("Group at index {} is null ", index);
            continue;
        }
        for (size_t itemIndex = 0; itemIndex < group->LoadItems().size(); ++itemIndex) {
            const Ref<ALoadItemDefinition>& item = group->LoadItems()[itemIndex];
            if (!item) {
                Debug::LogErrorFormat("Load item at index {} in group '{}' is null", itemIndex, group->UniqueID());
            } else if (item->IsValid() && std::ranges::count(items, item) == 0) {
                // An item that two groups list loads once, and weighs once.
                items.push_back(item);
            }
        }
    }
    return items;
}

std::vector<Ref<ALoadItemDefinition>> LoadSetupDefinition::GetValidLoadItemsSorted() const {
    const auto groups = GetAvailableLoadGroups();
    // An item that only a switched-off group lists would never load in a parallel run, nor does it in this one.
    const auto listed = [&](const Ref<ALoadItemDefinition>& item) {
        return std::ranges::any_of(groups,
                                   [&](const auto& group) { return std::ranges::count(group->LoadItems(), item); });
    };
    // Sorting comes before filtering, and erasing keeps the order of the items that remain.
    auto items = LoaderUtils::SortLoadItems(groups);
    std::erase_if(items, [&](const auto& item) { return !item->IsValid() || !listed(item); });
    return items;
}

void LoadSetupDefinition::Initialize() {
    // A missing group is reported where the valid items are listed.
    for (const auto& group : _Groups) {
        if (group) group->Initialize();
    }
    // Comes after every group has been initialized, and is given only the available groups, the
    // same ones that a parallel Load() starts.
    LoaderUtils::IgnoreImpossibleDependencies(GetAvailableLoadGroups());
}

Task<> LoadSetupDefinition::Load() {
    if (LoaderUtils::DisableParallelLoad()) {
        // The groups' own Load() is not used on this path, so the order rests on the sort alone.
        // Each item ends before the next begins, and one that throws keeps the later ones from
        // starting.
        for (const auto& item : GetValidLoadItemsSorted()) co_await item->Load();
        co_return;
    }
    std::vector<Task<>> loads;
    // The order of the groups does not matter here, since each holds its items back until its
    // dependencies have finished.
    for (const auto& group : GetAvailableLoadGroups()) loads.push_back(group->Load());
    co_await WhenAll(std::move(loads));
}

// Includes groups that are switched off, because Initialize() reached those too.
void LoadSetupDefinition::Terminate() {
    for (const auto& group : _Groups) {
        if (group) group->Terminate();
    }
}

}  // namespace Korrin
