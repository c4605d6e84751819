/*
 * Hands out reward displays and takes them back, so that a pooled preset can reuse objects.
 * GetDisplay tries Unpark first and asks the preset for a new display when that yields null.
 * Release runs the other way: ReleaseOrDestroy parks the root on the stack for its preset's pool
 * id, or destroys it. Both directions share _pools, whose weak entries do not keep the parked
 * objects alive.
 */
#include "Korrin/Rewards/Views/RewardDisplaysPool.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

namespace Korrin {

REFLECT(RewardDisplaysPool, ABaseServiceManager<>) {
    FIELD(RewardDisplayPresets);
}

// Fills the stacks by the same route as a normal release. From an empty stack, InitInstances 5
// with a maximum of 3 parks three roots and destroys the other two as they are made.
void RewardDisplaysPool::OnFirstFrame() {
    for (const Ref<ARewardDisplayPreset>& preset : RewardDisplayPresets) {
        if (!preset || !preset->Pooled) continue;
        for (int made = 0; made < preset->InitInstances; ++made) {
            SceneObject* root = preset->InstantiateForPool();
            if (!root) break;
            if (!ReleaseDisplay(*preset, *root)) root->Destroy();
        }
    }
}

ABaseRewardInstanceDisplay* RewardDisplaysPool::GetDisplay(RewardInstanceDisplayPreset& preset, SceneObject* parent,
                                                           bool worldPositionStays) {
    auto* display = Unpark<ABaseRewardInstanceDisplay>(preset, parent, worldPositionStays);
    return display ? display : preset.GetNewRewardInstanceDisplay(parent, worldPositionStays);
}

ABaseRewardDefinitionDisplay* RewardDisplaysPool::GetDisplay(RewardDefinitionDisplayPreset& preset, SceneObject* parent,
                                                             bool worldPositionStays) {
    auto* display = Unpark<ABaseRewardDefinitionDisplay>(preset, parent, worldPositionStays);
    return display ? display : preset.GetNewRewardDefinitionDisplay(parent, worldPositionStays);
}

void RewardDisplaysPool::ReleaseDisplay(ABaseRewardInstanceDisplay& display) {
    ReleaseOrDestroy(display.Preset.Get(), display.Owner());
}

void RewardDisplaysPool::ReleaseDisplay(ABaseRewardDefinitionDisplay& display) {
    ReleaseOrDestroy(display.DisplayPreset().Get(), display.Owner());
}

template <class T>
T* RewardDisplaysPool::Unpark(const ARewardDisplayPreset& preset, SceneObject* parent, bool worldPositionStays) {
    T* display = preset.Pooled ? GetPooledObject<T>(preset) : nullptr;
    if (!display) return nullptr;
    // Moved before it is activated, so it wakes under its new parent. Without a parent it is
    // activated where it was parked.
    if (parent) display->Owner().SetParent(parent, worldPositionStays ? Keep::WorldPlacement : Keep::LocalPlacement);
    display->Owner().SetActive(true);
    return display;
}

void RewardDisplaysPool::ReleaseOrDestroy(const ARewardDisplayPreset* preset, SceneObject& root) {
    if (root.IsDoomed()) return;
    // The whole object goes: one left without its display would stay in view under a container that is only hidden.
    if (!preset || !ReleaseDisplay(*preset, root)) root.Destroy();
}

template <class T>
T* RewardDisplaysPool::GetPooledObject(const IPooledObject& pooledObject) {
    const auto found = _pools.find(pooledObject.GetPoolID());
    if (found == _pools.end() || found->second.empty()) return nullptr;
    Stack& stack = found->second;
    // Copied, because pop_back would leave a reference dangling. The entry goes before the check,
    // so a dead root is not met again.
    const Weak<SceneObject> root = stack.back();
    stack.pop_back();
    if (!root) {
        Debug::LogError("[RewardDisplaysPool] Pooled object contained reference to destroyed object");
        return nullptr;
    }
    return root->GetComponent<T>();
}

bool RewardDisplaysPool::ReleaseDisplay(const IPooledObject& pooledObject, SceneObject& root) {
    Stack& stack = _pools[pooledObject.GetPoolID()];
    // A maximum of 0 refuses every root. Presets that return the same id share one stack, and so
    // its room.
    if (std::ssize(stack) >= pooledObject.GetMaxPoolSize()) return false;
    stack.push_back(&root);
    root.SetActive(false);
    root.SetParent(&Owner(), Keep::LocalPlacement);
    return true;
}

}  // namespace Korrin
