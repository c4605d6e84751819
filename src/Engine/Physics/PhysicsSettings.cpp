/*
 * Turns the layer names of the settings into one mask per layer, from which the physics world
 * chooses the pairs it searches.
 */
#include "Engine/Physics/PhysicsSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(PhysicsSettings, Object) {
    FIELD(Collisions);
}

std::array<LayerMask, Layers::COUNT> PhysicsSettings::Matrix() const {
    std::array<LayerMask, Layers::COUNT> matrix;
    if (Collisions.empty()) matrix.fill(LayerMask::Everything());
    for (const auto& [name, partners] : Collisions) {
        for (const std::string& partner : partners) {
            const auto first = Layers::Find(name);
            const auto second = Layers::Find(partner);
            if (!first || !second) {
                // If both names are unknown, only the key is logged.
                Log::Error("[PhysicsSettings] There is no layer '{}'", first ? partner : name);
                continue;
            }
            // Both rows are written because the step's loop reads a pair only from its lower
            // layer: 5 naming 2 must also put 5 in row 2.
            matrix[*first] = matrix[*first] | LayerMask::Of(*second);
            matrix[*second] = matrix[*second] | LayerMask::Of(*first);
        }
    }
    return matrix;
}

}  // namespace Engine
