/*
 * Folds a group's alpha and raycast blocking into the state that a canvas walk hands down, while
 * interactability is asked for separately, by climbing the parents.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasWalk.h"

namespace Engine {

REFLECT(CanvasGroup, UIComponent) {
    FIELD(_Alpha);
    FIELD(_Interactable);
    FIELD(_BlocksRaycasts);
    FIELD(_IgnoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const auto* group = above->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->_Interactable) return false;
        // Tested after the group's own flag, so a group that ignores its parents can still refuse
        // input itself.
        if (group->_IgnoreParentGroups) break;
    }
    return true;
}

void CanvasGroup::SetAlpha(float alpha) {
    _Alpha = Math::Clamp01(alpha);
}

void CanvasGroup::Describe(CanvasNode& node) {
    // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25, or 0.5 when the parents are
    // ignored.
    node.State.Alpha = _Alpha * (_IgnoreParentGroups ? 1 : node.State.Alpha);
    node.State.BlocksRaycasts = _BlocksRaycasts && (_IgnoreParentGroups || node.State.BlocksRaycasts);
}

}  // namespace Engine
