/*
 * Casts a ray through a screen point from each camera that has an enabled raycaster and whose
 * pixel rectangle holds the point. Hits are appended to what the list already contains.
 */
#include "Engine/UI/PhysicsRaycaster.h"

#include <ranges>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

REFLECT(PhysicsRaycaster, Component) {
    FIELD(_EventMask);
}

void PhysicsRaycaster::RaycastAll(Vector2 screenPosition, std::vector<PointerHit>& hits) {
    for (Camera* camera : Camera::All() | std::views::reverse) {
        const auto* raycaster = camera->GetComponent<PhysicsRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled() || !camera->PixelRect().Contains(screenPosition)) continue;
        const Ray ray = camera->ScreenPointToRay(screenPosition);
        // A layer must be in both masks to be hit. A collider found through two cameras is added
        // once for each.
        for (const RaycastHit& hit :
             Physics::RaycastAll(ray, camera->FarClip, raycaster->_EventMask & camera->CullingMask)) {
            hits.push_back({&hit.HitCollider->Owner(), camera, false});
        }
    }
}

}  // namespace Engine
