#pragma once

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Reflected.h"
#include "Engine/Scene/Layers.h"

namespace Engine {

/// Which layers make contacts with which: `!PhysicsSettings {Collisions: {Projectile: [Target, Environment]}}`.
/// Naming a pair once is enough. Without any entry all layers collide, which is slow with many colliders.
class PhysicsSettings final : public Object {
    REFLECTED(PhysicsSettings);

public:
    /// For each layer, those it collides with. Logs an error for a name that is no layer.
    std::array<LayerMask, Layers::COUNT> Matrix() const;

    /// The layers are named, not resolved, since the settings that define them may still be loading.
    OrderedMap<std::string, std::vector<std::string>> Collisions;
};

}  // namespace Engine
