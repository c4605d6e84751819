/*
 * Keeps the list of colliders inside a trigger in step with its enter and exit events, and updates
 * it before listeners hear of either.
 */
#include "Entities/Level/Attachments/ColliderEventPropagator.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(ColliderEventPropagator, Component) {}

void ColliderEventPropagator::OnTriggerEnter(Collider& other) {
    _colliders.emplace_back(&other);
    ColliderEntered.Dispatch(other);
}

void ColliderEventPropagator::OnTriggerExit(Collider& other) {
    const auto found = std::ranges::find(_colliders, other.Identity(), &Weak<Collider>::Identity);
    // An exit without a recorded entry is still dispatched.
    if (found != _colliders.end()) _colliders.erase(found);
    ColliderExited.Dispatch(other);
}

}  // namespace Entities
