#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "Engine/Math/Ray.h"
#include "Engine/Scene/Layers.h"

namespace Engine {

class Collider;

/// What a ray or a cast sphere met.
struct RaycastHit {
    Collider* HitCollider = nullptr;  ///< Good until you next wait.
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;  ///< How far the ray, or the sphere's centre, had come.
};

/// Questions to the enabled colliders, triggers included, as they stand right now. Only a change of layer may
/// go unnoticed until the next step.
namespace Physics {

inline constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

// Casts pass through a collider that they start in. Lists of hits are nearest first.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = UNLIMITED,
                                  LayerMask mask = LayerMask::Everything());
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = UNLIMITED,
                                   LayerMask mask = LayerMask::Everything());
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = UNLIMITED,
                                     LayerMask mask = LayerMask::Everything());
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = UNLIMITED,
                                      LayerMask mask = LayerMask::Everything());

// Overlaps come in the order in which the colliders were enabled.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything());
std::vector<Collider*> OverlapCapsule(Vector3 from, Vector3 to, float radius, LayerMask mask = LayerMask::Everything());

}  // namespace Physics

}  // namespace Engine
