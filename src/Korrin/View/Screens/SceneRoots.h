#pragma once

#include "Engine/Scene/Scene.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The first T of each root object that has one, in the order of the roots.
template <class T>
std::vector<Weak<T>> ComponentsOnRoots(const Scene& scene) {
    std::vector<Weak<T>> found;
    for (const Ref<SceneObject>& root : scene.Roots()) {
        if (T* component = root->GetComponent<T>()) found.emplace_back(component);
    }
    return found;
}

}  // namespace Korrin
