/*
 * Runs a batch of load items as one step of start-up. Waking fills the item list from the content
 * folder and works out the defines; a run then goes through Initialize(), Load() and Terminate().
 * Initialize() and Terminate() reach every present item, while Load() starts only the valid ones.
 * Groups wait for each other through their completions.
 */
#include "Korrin/Loader/LoadGroupDefinition.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(LoadGroupDefinition, AUniqueDefinition) {
    type.With(AssetMenu("Korrin/Loader/Load Group Definition", "LoadGroupDefinition", 100));
    FIELD(_RequiredDefines);
    FIELD(_LoadItems);
    FIELD(_Folder);
    FIELD(_Dependencies);
    FIELD(_Disabled);
    FIELD(_IsCurrentlyDisabledByDefines);
}

void LoadGroupDefinition::OnWake() {
    for (const std::string& key : Assets::KeysOf(TypeOf<ALoadItemDefinition>())) {
        // The slash keeps out neighbours with a longer name: for the folder "ui", the key
        // "ui/fonts" matches and "ui2/fonts" does not.
        if (key.starts_with(_Folder + "/")) _LoadItems.push_back(Assets::Load<ALoadItemDefinition>(key));
    }
    if (_RequiredDefines.empty()) return;
    _IsCurrentlyDisabledByDefines =
        RuntimeDefineUtils::ResolveState(_RequiredDefines, GlobalRuntimeDefines::CurrentDefines());
}

std::vector<Ref<ALoadItemDefinition>> LoadGroupDefinition::GetPresentItems() const {
    std::vector<Ref<ALoadItemDefinition>> items = _LoadItems;
    std::erase(items, nullptr);
    return items;
}

// Walks the list with its holes, so that a logged index is the position in _LoadItems.
std::vector<Ref<ALoadItemDefinition>> LoadGroupDefinition::GetLoadItems() const {
    std::vector<Ref<ALoadItemDefinition>> items;
    for (size_t index = 0; index < _LoadItems.size(); ++index) {
        const Ref<ALoadItemDefinition>& item = _LoadItems[index];
        if (!item) {
            Debug::LogErrorFormat("Load item at index {} in group '{}' is null", index, UniqueID());
        } else if (!item->IsValid()) {
            Debug::LogErrorFormat("[{}] Load item at index {} '{}' in group '{}' is not valid", TypeName(), index,
                                  item->AssetName(), UniqueID());
        } else {
            items.push_back(item);
        }
    }
    return items;
}

void LoadGroupDefinition::Initialize() {
    for (const auto& item : GetPresentItems()) item->Initialize();
    ALoadStep::Initialize();
}

void LoadGroupDefinition::Terminate() {
    for (const auto& item : GetPresentItems()) item->Terminate();
    ALoadStep::Terminate();
}

Task<> LoadGroupDefinition::Load() {
    // Taken before the first wait, so that the result goes to the source this run began with. If a
    // wait throws, the last line is not reached and the completion is not set here.
    const CompletionSource<> completion = Completion();
    std::vector<Task<>> dependencies;
    for (const Weak<LoadGroupDefinition>& dependency : _Dependencies) dependencies.push_back(WaitFor(dependency.Get()));
    co_await WhenAll(std::move(dependencies));

    std::vector<Task<>> loads;
    for (const auto& item : GetLoadItems()) loads.push_back(item->Load());
    co_await WhenAll(std::move(loads));
    completion.TrySetResult();
}

void LoadGroupDefinition::PrepareSorting() {
    // An item holds one group here, so an item that several groups list keeps the group prepared
    // last.
    for (const auto& item : GetPresentItems()) item->SortingPreparedGroup = this;
}

}  // namespace Korrin
