#include "Korrin/Rewards/Views/RewardDisplaysPool.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"

namespace Korrin {

REFLECT(RewardDisplaysPool, ABaseServiceManager) {
    FIELD(_RewardDisplayPresets);
}

void RewardDisplaysPool::OnFirstFrame() {
    for (const Ref<ARewardDisplayPreset>& preset : _RewardDisplayPresets) {
        if (!preset || !preset->Pooled) continue;
        for (int made = 0; made < preset->InitInstances; ++made) {
            SceneObject& root = preset->InstantiateDisplay(&Owner());
            if (!TryPark(*preset, root)) root.Destroy();
        }
    }
}

SceneObject* RewardDisplaysPool::TryTake(const ARewardDisplayPreset& preset, SceneObject* parent) {
    Stack& stack = StackOf(preset);
    if (stack.empty()) return nullptr;
    const Weak<SceneObject> root = stack.back();
    stack.pop_back();
    if (!root) {
        Debug::LogError("[RewardDisplaysPool] Pooled object contained reference to destroyed object");
        return nullptr;
    }
    root->SetParent(parent, Keep::LocalPlacement);
    root->SetActive(true);
    return root.Get();
}

bool RewardDisplaysPool::TryPark(const ARewardDisplayPreset& preset, SceneObject& root) {
    Stack& stack = StackOf(preset);
    if (std::ssize(stack) >= preset.MaxPoolSize) return false;
    stack.push_back(&root);
    root.SetActive(false);
    root.SetParent(&Owner(), Keep::LocalPlacement);
    return true;
}

RewardDisplaysPool::Stack& RewardDisplaysPool::StackOf(const ARewardDisplayPreset& preset) {
    return _pools[&preset];
}

}  // namespace Korrin
