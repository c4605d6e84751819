#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// What the state controls do to their targets, any of which may be missing.
namespace PresetTargets {

inline void SetActive(const Weak<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetActive(const std::vector<Weak<SceneObject>>& objects, bool active) {
    for (const Weak<SceneObject>& object : objects) SetActive(object, active);
}

/// The name of a scene object, or of the one that a component sits on.
inline std::string NameOf(const Object& target) {
    if (const auto* component = Cast<Component>(&target)) return component->Owner().Name();
    const auto* object = Cast<SceneObject>(&target);
    return object ? object->Name() : target.ToString();
}

}  // namespace PresetTargets

}  // namespace Korrin
