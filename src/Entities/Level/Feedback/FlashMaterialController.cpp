/*
 * Listens to the health of the unit on its own object while enabled, and at each loss writes the
 * game time to the `_StartTime` of its renderers. The list starts with those set in its fields;
 * the sprites below the given parents join it once, a frame after the first, so sprites added
 * later don't flash.
 */
#include "Entities/Level/Feedback/FlashMaterialController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(FlashMaterialController, Component) {
    FIELD(_RenderersToFlash);
    FIELD(_ParentTransformsToCollect);
}

void FlashMaterialController::OnEnable() {
    if (auto* unit = GetComponent<IDamageable>()) {
        unit->HealthChangedSignal.AddListener(this, &FlashMaterialController::OnHealthChanged);
    }
}

void FlashMaterialController::OnDisable() {
    if (auto* unit = GetComponent<IDamageable>()) {
        unit->HealthChangedSignal.RemoveListener(this, &FlashMaterialController::OnHealthChanged);
    }
}

Task<> FlashMaterialController::CollectRenderers(CancellationToken token) {
    // A unit may put its look together in its own first frame.
    co_await NextFrame(token);
    for (const Weak<SceneObject>& parent : _ParentTransformsToCollect) {
        if (!parent) continue;
        for (SpriteRenderer* sprite : parent->GetComponentsInChildren<SpriteRenderer>())
            _RenderersToFlash.emplace_back(sprite);
    }
}

void FlashMaterialController::OnHealthChanged(float previous, float current) {
    // Healing, or a change that leaves health as it was, must not start a flash.
    if (current >= previous) return;
    for (const Weak<Renderer>& renderer : _RenderersToFlash) {
        // Renderers are held weakly, and one destroyed since it was collected is passed over.
        if (renderer) renderer->SetFloat("_StartTime", static_cast<float>(Time::GameTime()));
    }
}

}  // namespace Entities
