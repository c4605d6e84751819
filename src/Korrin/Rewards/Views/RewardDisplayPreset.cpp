#include "Korrin/Rewards/Views/RewardDisplayPreset.h"

#include "Engine/Scene/Instantiate.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDisplaysPool.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

REFLECT(ARewardDisplayPreset, Asset) {
    FIELD(_DisplayTemplate).Required().Alias("_displayTemplate");
    FIELD(DisplayListModification);
    FIELD(Pooled);
    FIELD(InitInstances);
    FIELD(MaxPoolSize).Alias("MaxPooledInstances");
}

void IRewardDisplay::ReleaseChildren(const Weak<SceneObject>& parent) {
    if (!parent) return;
    const std::vector<Ref<SceneObject>> children = TransformExtensions::GetChildren(*parent);
    for (const Ref<SceneObject>& child : children | std::views::reverse) {
        if (auto* display = child->GetComponent<IRewardDisplay>()) display->ReleaseToPool();
    }
}

void IRewardDisplay::ClearChildren(const Weak<SceneObject>& parent) {
    ReleaseChildren(parent);
    if (parent) TransformExtensions::DestroyChildren(*parent);
}

void IRewardDisplay::Release(SceneObject& root) const {
    if (root.IsDoomed()) return;
    const auto pool = AGame::Service<RewardDisplaysPool>();
    if (!pool || !Preset || !pool->TryPark(*Preset, root)) root.Destroy();
}

SceneObject& ARewardDisplayPreset::InstantiateDisplay(SceneObject* parent) {
    SceneObject& root = Instantiate(*_DisplayTemplate, parent);
    for (IRewardDisplay* display : root.GetComponents<IRewardDisplay>()) display->Preset = this;
    return root;
}

SceneObject& ARewardDisplayPreset::ObtainDisplay(SceneObject* parent) {
    if (!Pooled) return InstantiateDisplay(parent);
    const auto pool = AGame::Service<RewardDisplaysPool>();
    if (!pool) {
        Debug::LogErrorFormat(
            "[{}] RewardDisplaysPool not found while Pooled is set to true. New instance will be created", TypeName());
    }
    SceneObject* parked = pool ? pool->TryTake(*this, parent) : nullptr;
    return parked ? *parked : InstantiateDisplay(parent);
}

}  // namespace Korrin
