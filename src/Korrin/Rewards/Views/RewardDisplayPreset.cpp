/*
 * Supplies what display presets share: emptying a parent of its displays, creating an object from
 * the template and finding the pool. A missing pool is reported but not fatal, because the typed
 * preset then makes a new display.
 */
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"

#include "Engine/Scene/Instantiate.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardDisplaysPool.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

REFLECT(ARewardDisplayPreset, Asset) {
    FIELD(_displayTemplate).Required().Alias("_displayTemplate").Alias("_DisplayTemplate");
    FIELD(DisplayListModification);
    FIELD(Pooled);
    FIELD(InitInstances);
    FIELD(MaxPoolSize).Alias("MaxPooledInstances");
}

void IRewardDisplay::ReleaseChildren(const Weak<SceneObject>& parent) {
    if (!parent) return;
    // Releasing can change the parent's children, so the loop runs over a copy that keeps them
    // referenced.
    const std::vector<Ref<SceneObject>> children = parent->Children().ToVector();
    for (const Ref<SceneObject>& child : children | std::views::reverse) {
        if (auto* display = child->GetComponent<IRewardDisplay>()) display->ReleaseToPool();
    }
}

void IRewardDisplay::ClearChildren(const Weak<SceneObject>& parent) {
    // Has to precede the destruction below, which would otherwise take the poolable displays too.
    ReleaseChildren(parent);
    if (parent) TransformExtensions::DestroyChildren(*parent);
}

SceneObject& ARewardDisplayPreset::InstantiateTemplate(SceneObject* parent, bool worldPositionStays) const {
    if (!parent || !worldPositionStays) return Instantiate(*_displayTemplate, parent);
    // Created without a parent first, so that attaching it can preserve its world placement.
    SceneObject& root = Instantiate(*_displayTemplate);
    root.SetParent(parent, Keep::WorldPlacement);
    return root;
}

Weak<RewardDisplaysPool> ARewardDisplayPreset::FindPool() const {
    const Weak<RewardDisplaysPool> pool = AGame::Service<RewardDisplaysPool>();
    // The caller caches only a pool that was found, so the lookup and this error repeat for later
    // displays until one is registered.
    if (!pool) {
        Debug::LogErrorFormat(
            "[{}] RewardDisplaysPool not found while Pooled is set to true. New instance will be created", TypeName());
    }
    return pool;
}

}  // namespace Korrin
